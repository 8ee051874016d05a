/*
 * Tests the piano roll by its geometry, its answers to clicks and the pixels it paints. rowTop
 * gives the place of a note before scaling; tests that touch the real canvas multiply it by
 * dpiScale, while keyAt is given the unscaled value. The rolls that need a window share one owner,
 * which initTestCase shows before any of them is created. Clicks go to the canvas inside the
 * scroll area, and their results are read from the roll's pianoRollEvent signal and its list of
 * pressed keys.
 */
#include "instrument_shot.h"

#include "widget/skin/skinning.h"
#include "widget/sound/piano_roll_widget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

using namespace TNoteNameNS;
using ControllerOptions::NamesOnKeys;

namespace {

// The top of a row in device-independent canvas pixels.
int rowTop(int midi)
{
    // High notes are at the top, so y grows as the pitch falls. Rows are 12 high after a margin of
    // 2: note 96 starts at 2, note 95 at 14 and middle C at 36 * 12 + 2 = 434.
    return (TPianoRollWidget::kHighNote - midi) * TPianoRollWidget::kRowHeight + TPianoRollWidget::kMargin;
}

} // namespace

// QTEST_MAIN creates the application object before this class, which lets the class hold a widget
// as a plain member.
class tst_PianoRollWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyRowClicks();
    void initTestCase();
    void layout();
    void keyAt_data();
    void keyAt();
    void labels_data();
    void labels();
    void clicks_data();
    void clicks();
    void presetFocus();
    void screenshot();

private:
    // Parent of the windows under test. It stays alive through all tests, while each roll is a
    // local that leaves its parent when the slot ends.
    QWidget mOwner;
};

// Qt Test calls this slot once before the others, wherever it is declared. The colour table is
// built here so that it exists before the first roll.
void tst_PianoRollWidget::initTestCase()
{
    TSkinning::buildColorTable(2);
    mOwner.resize(200, 100);
    mOwner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mOwner));
}

void tst_PianoRollWidget::layout()
{
    TPianoRollWidget roll(&mOwner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QCOMPARE(roll.objectName(), QStringLiteral("PianoRollWidget"));
    roll.setShown(true);
    QVERIFY(QTest::qWaitForWindowExposed(&roll));
    const double scale = roll.dpiScale();
    // 61 rows cover the notes 36 to 96 with both ends included, and the 4 is the margin above and
    // below. This height is unscaled; the canvas size below is not.
    QCOMPARE(roll.gridHeight(), 61 * 12 + 4);
    QCOMPARE(roll.canvasWidth(), qRound(224 * scale));
    QCOMPARE(roll.canvas()->size(), QSize(qRound(224 * scale), qRound(736 * scale)));
    // Two octaves in view; the window only as wide as the canvas and the scroll bar.
    QVERIFY(roll.width() > roll.canvasWidth());
    QVERIFY(roll.width() < roll.canvasWidth() + 60);
    // Two octaves are 24 * 12 = 288 pixels. The upper limit makes sure that the window scrolls
    // instead of showing all 736.
    QVERIFY(roll.height() >= qRound(288 * scale));
    QVERIFY(roll.height() < qRound(736 * scale));
}

// Points outside the grid give the nearest row and not an empty answer: y 0 lies in the top margin
// and still means note 96, and 2000 is past the end at 736 and means note 36. Within the grid, 31
// falls in the row of (31 - 2) / 12 = 2, which is note 96 - 2 = 94.
void tst_PianoRollWidget::keyAt_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<int>("midi");
    QTest::addColumn<int>("noteName");
    QTest::newRow("top row C7") << 2 << false << 96 << int(nnC);
    QTest::newRow("above the first row still C7") << 0 << false << 96 << int(nnC);
    QTest::newRow("last pixel of the top row") << 13 << false << 96 << int(nnC);
    QTest::newRow("second row, flat") << 14 << false << 95 << int(nnB);
    QTest::newRow("B flat") << rowTop(94) + 5 << false << 94 << int(nnBfl);
    QTest::newRow("A sharp") << rowTop(94) + 5 << true << 94 << int(nnAsh);
    QTest::newRow("middle C") << rowTop(60) << false << 60 << int(nnC);
    QTest::newRow("below the grid clamps to C2") << 2000 << false << 36 << int(nnC);
}

void tst_PianoRollWidget::keyAt()
{
    QFETCH(int, y);
    QFETCH(bool, sharps);
    QFETCH(int, midi);
    QFETCH(int, noteName);
    TPianoRollWidget roll(nullptr, Qt::Widget);
    roll.setTreatAsSharp(sharps);
    const TPressedKey key = roll.keyAt(y);
    QCOMPARE(key.midiNum, midi);
    QCOMPARE(int(key.pitch.noteName), noteName);
    QCOMPARE(key.pitch.midiNote(), midi);
    // A position carries no strength, so keyAt fills in 80, the same value that clicks_data
    // expects for a key going down.
    QCOMPARE(key.velocity, 80);
}

// C rows carry their octave even in the mode that shows only names, as landmarks; F stays a bare
// letter. The printed octave is the MIDI number divided by 12, less 1, so 60 gives C4 although its
// pitch has octave 5. Black rows have no label in any of the modes tried here.
void tst_PianoRollWidget::labels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("midi");
    QTest::addColumn<QString>("label");
    QTest::newRow("C2") << int(NamesOnKeys::NameOnly) << 36 << "C2";
    QTest::newRow("C7") << int(NamesOnKeys::NameOnly) << 96 << "C7";
    QTest::newRow("middle C") << int(NamesOnKeys::NameOnly) << 60 << "C4";
    QTest::newRow("letter only") << int(NamesOnKeys::NameOnly) << 65 << "F";
    QTest::newRow("hidden") << int(NamesOnKeys::Hide) << 65 << "";
    QTest::newRow("letter and octave") << int(NamesOnKeys::NameOctave) << 71 << "B4";
    QTest::newRow("black row") << int(NamesOnKeys::NameOctave) << 70 << "";
}

void tst_PianoRollWidget::labels()
{
    QFETCH(int, mode);
    QFETCH(int, midi);
    QFETCH(QString, label);
    TPianoRollWidget roll(nullptr, Qt::Widget);
    roll.setKeyboardNamesOnWhite(NamesOnKeys(mode));
    QCOMPARE(roll.rowLabel(midi), label);
}

void tst_PianoRollWidget::clicks_data()
{
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("presetEditable");
    // 80 stands for a key going down and 0 for one coming up. A sticky click sends one of the two,
    // a plain click both.
    QTest::addColumn<QList<int>>("velocities"); // two clicks: press, release each
    QTest::addColumn<bool>("heldAfter");
    QTest::newRow("sticky editable: lift, then hold again") << true << true << QList<int>{0, 80} << true;
    QTest::newRow("sticky fixed: nothing") << true << false << QList<int>{} << true;
    QTest::newRow("plain: down and up each click") << false << false << QList<int>{80, 0, 80, 0} << false;
}

void tst_PianoRollWidget::clicks()
{
    QFETCH(bool, sticky);
    QFETCH(bool, presetEditable);
    QFETCH(QList<int>, velocities);
    QFETCH(bool, heldAfter);
    TPianoRollWidget roll(&mOwner, Qt::Tool);
    roll.setShown(true);
    QVERIFY(QTest::qWaitForWindowExposed(&roll));
    roll.setSticky(sticky);
    // E with octave 5 is note 64, the row clicked below. Pressing it before the spy is created
    // keeps the preset out of the recorded events.
    roll.pressNote(TPitch(nnE, 5), presetEditable);
    QSignalSpy spy(&roll, &TPianoRollWidget::pianoRollEvent);
    const double scale = roll.dpiScale();
    // Six pixels down is the middle of a 12 pixel row: 32 * 12 + 2 + 6 = 392, then scaled. Aiming
    // at the middle leaves room for the rounding.
    const int y = qRound((rowTop(64) + 6) * scale);
    // One click on the key, one far out on the grid: the same row, the same note.
    for (const int x : {10, roll.canvas()->width() - 5}) {
        QTest::mousePress(roll.canvas(), Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(roll.canvas(), Qt::LeftButton, {}, QPoint(x, y));
    }
    QList<int> got;
    for (const QList<QVariant> &args : spy) {
        QCOMPARE(args.at(0).value<TNoteName>(), nnE);
        QCOMPARE(args.at(1).toInt(), 5);
        got << args.at(2).toInt();
    }
    QCOMPARE(got, velocities);
    QCOMPARE(roll.pressedKeys().size(), heldAfter ? 1 : 0);
}

void tst_PianoRollWidget::presetFocus()
{
    TPianoRollWidget roll(&mOwner, Qt::Tool);
    roll.setShown(true);
    QVERIFY(QTest::qWaitForWindowExposed(&roll));
    roll.setSticky(true);
    // Out of range pitches are skipped.
    roll.setPressedNotes(TPitchList({TPitch(nnC, 5), TPitch(nnE, 5), TPitch(nnC, 9)}), false);
    QCOMPARE(roll.pressedKeys().size(), 2);
    // C with octave 9 is note 108 and gets no key, but it still counts for the focus: halfway
    // between 60 and 108 is 84. Without it the next list gives (60 + 64) / 2 = 62.
    QCOMPARE(roll.focusNote(), (60 + 108) / 2);
    roll.setPressedNotes(TPitchList({TPitch(nnC, 5), TPitch(nnE, 5)}), false);
    QCOMPARE(roll.focusNote(), 62);
    // The view shows the focused row.
    const int top = roll.scrollArea()->verticalScrollBar()->value();
    // Scroll bar values are scaled canvas pixels, so the row has to be scaled before comparing.
    // Row 62 starts at 34 * 12 + 2 = 410.
    const int rowY = qRound(rowTop(62) * roll.dpiScale());
    QVERIFY(rowY >= top);
    QVERIFY(rowY < top + roll.scrollArea()->viewport()->height());

    TPitchList pitches;
    roll.getPressedNotes(pitches);
    QCOMPARE(pitches, TPitchList({TPitch(nnC, 5), TPitch(nnE, 5)}));
    QCOMPARE(roll.pressedKeys().first().editable, false);
    roll.releaseNote(TPitch(nnE, 5));
    QCOMPARE(roll.pressedKeys().size(), 1);
}

void tst_PianoRollWidget::screenshot()
{
    QCOMPARE(TPianoRollWidget::heldNoteColour(), QColor(QStringLiteral("#6db5ff")));
    TPianoRollWidget roll(&mOwner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    roll.setKeyboardNamesOnWhite(NamesOnKeys::NameOnly);
    roll.setShown(true);
    QVERIFY(QTest::qWaitForWindowExposed(&roll));
    roll.setPressedNotes(TPitchList({TPitch(nnC, 5), TPitch(nnE, 5)}), true);
    instrumentShot(&roll, QStringLiteral("piano_roll"));
    // Grabbing the canvas and not the window puts the origin at the top of the grid and includes
    // the rows that are scrolled out of view.
    const QImage canvas = roll.canvas()->grab().toImage();
    const double scale = roll.dpiScale();
    for (int n = TPianoRollWidget::kLowNote; n <= TPianoRollWidget::kHighNote; ++n) {
        const double centre = (rowTop(n) + 5) * scale;
        // The remainder by 12 is the step above C, and these five are the black keys. Note 61
        // gives 1 and is black, note 64 gives 4 and is white.
        const bool black = QList<int>{1, 3, 6, 8, 10}.contains(n % 12);
        // The black keys fill the left 40 pixels of their rows; the white rows stay white.
        QCOMPARE(lightnessAt(canvas, 20 * scale, centre) < 60, black);
        // Held notes: a bar across the grid in the product's colour.
        const QColor grid(canvas.pixel(int(200 * scale * canvas.devicePixelRatio()), int(centre * canvas.devicePixelRatio())));
        if (n == 60 || n == 64)
            QCOMPARE(grid, QColor(QStringLiteral("#6db5ff")));
        else
            QVERIFY2(grid != QColor(QStringLiteral("#6db5ff")), qPrintable(QString::number(n)));
    }
    // Row edges: the boundary line between B and C sits at the bottom of the C row.
    const double boundary = (rowTop(60) + 11) * scale;
    QVERIFY(lightnessAt(canvas, 30 * scale, boundary) < 230);
    QVERIFY(lightnessAt(canvas, 30 * scale, boundary - 3 * scale) > 240);
}

// Clicks each of the 61 rows, also those outside the visible part, since the events go straight to
// the canvas without scrolling.
void tst_PianoRollWidget::everyRowClicks()
{
    TPianoRollWidget roll(&mOwner, Qt::Tool);
    roll.setShown(true);
    QVERIFY(QTest::qWaitForWindowExposed(&roll));
    roll.setTreatAsSharp(true);
    QSignalSpy spy(&roll, &TPianoRollWidget::pianoRollEvent);
    for (int n = TPianoRollWidget::kLowNote; n <= TPianoRollWidget::kHighNote; ++n) {
        // Emptied for each note, so that index 0 is the press of the current row.
        spy.clear();
        const QPoint at(100, qRound((rowTop(n) + 6) * roll.dpiScale()));
        QTest::mousePress(roll.canvas(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(roll.canvas(), Qt::LeftButton, {}, at);
        TPitch expected;
        // The true asks for sharps and has to match setTreatAsSharp above; otherwise note 61 would
        // be expected as D flat while the roll reports C sharp.
        expected.setFromMidi(n, true, TSpellingMap());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).value<TNoteName>(), expected.noteName);
        QCOMPARE(spy.at(0).at(1).toInt(), expected.octave);
    }
}

QTEST_MAIN(tst_PianoRollWidget)
#include "tst_piano_roll_widget.moc"
