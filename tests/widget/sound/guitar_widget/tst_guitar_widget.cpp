/*
 * Drives the guitar neck widgets with pitches, points and mouse clicks and compares the answers
 * with positions worked out here. fretRight and onString turn a string and fret into a pixel of
 * the unscaled neck, so a test that clicks must call loadPictures first to give the widget that
 * size. The mapping is tested both ways: setFromPitch finds a string and fret for a pitch, noteAt
 * finds the note under a point, and markerPosition leads from a string and fret back to a point.
 * Pitch octaves run one above the printed names, so C with octave 5 is C4, MIDI 60.
 */
#include "instrument_shot.h"

#include "widget/sound/guitar_widget_desktop.h"
#include "widget/sound/guitar_widget_mobile.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>

using namespace TNoteNameNS;

namespace {

// Without a window the neck keeps its drawn size: 2100 x 390, strings 59 apart from 30.
int fretRight(int fret)
{
    // Multiplying before the integer division leaves a single truncation. With the 94 that
    // mobileShrinksToItsScrollArea expects for fret 0, 2100 * 94 / 2386 gives 82.
    return 2100 * TGuitarWidget::kFretTable[fret] / 2386;
}

// A point well inside the zone of one string and fret. Zones are 59 high and start at y 30, with
// the string in the middle, so string 0 gives y 60 and string 5 gives y 355.
QPoint onString(int string, int fret)
{
    // The open string lies left of the nut and needs its own x, because fretRight(fret - 1) would
    // read before the start of the table. Other frets use the middle between two fret lines.
    const int x = fret == 0 ? 20 : (fretRight(fret - 1) + fretRight(fret)) / 2;
    return QPoint(x, 30 + 59 * string + 30);
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data is not a test
// itself: it fills the rows, and the slot without the suffix runs once for each row.
class tst_GuitarWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFretClicks();
    void fromPitch_data();
    void fromPitch();
    void noteAt_data();
    void noteAt();
    void clicks_data();
    void clicks();
    void samePitchOnTwoStrings();
    void presetNotes();
    void relaidOnNewScreen();
    void screenshot();
    void mobileShrinksToItsScrollArea();
};

// A pitch that fits several strings goes to the one with the lowest fret. D4 is MIDI 62, below the
// high E (64), so it lands on the B string at 62 - 59 = fret 3, not further up a lower string. The
// reachable range is 40, the open low E, to 84, which is 64 + 20; D sharp at 39 and C sharp at 85
// fall just outside and give -1 for both string and fret.
void tst_GuitarWidget::fromPitch_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("string");
    QTest::addColumn<int>("fret");
    QTest::newRow("D4 on the B string") << int(nnD) << 5 << 1 << 3;
    QTest::newRow("C6, the top fret") << int(nnC) << 7 << 0 << 20;
    QTest::newRow("open low E") << int(nnE) << 3 << 5 << 0;
    QTest::newRow("G4 on the high E") << int(nnG) << 5 << 0 << 3;
    QTest::newRow("spelling kept: F flat 4 is E4") << int(nnFfl) << 5 << 0 << 0;
    QTest::newRow("below the low E") << int(nnDsh) << 3 << -1 << -1;
    QTest::newRow("C2") << int(nnC) << 3 << -1 << -1;
    QTest::newRow("above fret 20") << int(nnCsh) << 7 << -1 << -1;
}

void tst_GuitarWidget::fromPitch()
{
    QFETCH(int, noteName);
    QFETCH(int, octave);
    QFETCH(int, string);
    QFETCH(int, fret);
    TGuitarNote note;
    note.setFromPitch(TPitch(TNoteName(noteName), octave));
    QCOMPARE(note.string, string);
    QCOMPARE(note.fret, fret);
    QCOMPARE(note.holdsNote(), string >= 0);
    // F flat and E share MIDI 64, so comparing numbers would not notice a respelled note; the name
    // has to come back unchanged.
    if (note.holdsNote())
        QCOMPARE(int(note.pitch.noteName), noteName);
}

void tst_GuitarWidget::noteAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<int>("string");
    QTest::addColumn<int>("fret");
    QTest::addColumn<int>("noteName");
    QTest::newRow("left of the nut: open string") << QPoint(5, 60) << false << 0 << 0 << int(nnE);
    QTest::newRow("top margin counts as string 0") << QPoint(300, 2) << false << 0 << 2 << int(nnGfl);
    // The right edge of a fret belongs to that fret: x equal to fretRight(0) is still the open
    // string, one pixel more is fret 1. Row y 100 lies on string 1, since (100 - 30) / 59 is 1.
    QTest::newRow("on the nut's right edge") << QPoint(fretRight(0), 100) << false << 1 << 0 << int(nnB);
    QTest::newRow("just past the nut") << QPoint(fretRight(0) + 1, 100) << false << 1 << 1 << int(nnC);
    QTest::newRow("A string fret 1, flat") << onString(4, 1) << false << 4 << 1 << int(nnBfl);
    QTest::newRow("A string fret 1, sharp") << onString(4, 1) << true << 4 << 1 << int(nnAsh);
    QTest::newRow("low E fret 12") << onString(5, 12) << false << 5 << 12 << int(nnE);
    QTest::newRow("last fret at the right edge") << QPoint(2099, 60) << false << 0 << 20 << int(nnC);
    // This y is 385, still inside the 390 high widget but past the sixth zone, which ends at 30 +
    // 354 = 384. The top margin is treated differently: there a point still counts as string 0.
    QTest::newRow("below the sixth string's zone") << QPoint(300, 30 + 6 * 59 + 1) << false << -1 << -1 << int(nnNone);
}

void tst_GuitarWidget::noteAt()
{
    QFETCH(QPoint, point);
    QFETCH(bool, sharps);
    QFETCH(int, string);
    QFETCH(int, fret);
    QFETCH(int, noteName);
    TGuitarWidgetDesktop guitar(nullptr, Qt::Widget);
    guitar.loadPictures();
    // The points of the data rows are valid only for this size, so a neck drawn at another size
    // fails here and not later with puzzling fret numbers.
    QCOMPARE(guitar.size(), QSize(2100, 390));
    QCOMPARE(guitar.markerSize(), QSize(50, 50));
    guitar.setTreatAsSharp(sharps);
    const TGuitarNote note = guitar.noteAt(point.x(), point.y());
    QCOMPARE(note.string, string);
    QCOMPARE(note.fret, fret);
    QCOMPARE(int(note.pitch.noteName), noteName);
    // The pitch must agree with the position as well as with the name: low E at fret 12 is 40 + 12
    // = 52. There is no open string to look up for -1.
    if (string >= 0)
        QCOMPARE(note.pitch.midiNote(), TGuitarNote::openString(string) + fret);
}

void tst_GuitarWidget::clicks_data()
{
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("presetEditable");
    // Each entry is the third argument of guitarEvent: true when the note goes on, false when it
    // goes off. A plain click sends both, a sticky click on an editable note just one, and a fixed
    // preset note none.
    QTest::addColumn<QList<bool>>("events"); // two clicks
    QTest::addColumn<bool>("heldAfter");
    QTest::newRow("sticky editable: lift, then hold") << true << true << QList<bool>{false, true} << true;
    QTest::newRow("sticky preset: nothing") << true << false << QList<bool>{} << true;
    QTest::newRow("plain: on and off each click") << false << false << QList<bool>{true, false, true, false} << false;
}

void tst_GuitarWidget::clicks()
{
    QFETCH(bool, sticky);
    QFETCH(bool, presetEditable);
    QFETCH(QList<bool>, events);
    QFETCH(bool, heldAfter);
    TGuitarWidgetDesktop guitar(nullptr, Qt::Widget);
    guitar.loadPictures();
    guitar.setSticky(sticky);
    // G with octave 5 is MIDI 67, which is string 0 at fret 3, the very place clicked below. It is
    // pressed before the spy exists, so that only the clicks are recorded.
    guitar.pressNote(TPitch(nnG, 5), presetEditable);
    QSignalSpy spy(&guitar, &TGuitarWidget::guitarEvent);
    for (int i = 0; i < 2; ++i) {
        QTest::mousePress(&guitar, Qt::LeftButton, {}, onString(0, 3));
        QTest::mouseRelease(&guitar, Qt::LeftButton, {}, onString(0, 3));
    }
    QList<bool> got;
    for (const QList<QVariant> &args : spy) {
        QCOMPARE(args.at(0).value<TNoteName>(), nnG);
        QCOMPARE(args.at(1).toInt(), 5);
        got << args.at(2).toBool();
    }
    QCOMPARE(got, events);
    // In plain mode the release also takes away the preset note, so nothing stays held.
    QCOMPARE(guitar.pressedNotes().size(), heldAfter ? 1 : 0);
}

void tst_GuitarWidget::samePitchOnTwoStrings()
{
    TGuitarWidgetDesktop guitar(nullptr, Qt::Widget);
    guitar.loadPictures();
    guitar.setSticky(true);
    // Both places sound E4: the open high E is 64, and the B string at fret 5 is 59 + 5 = 64. They
    // are held as two notes because they are two places on the neck, but getPressedNotes reports
    // the pitch once.
    QTest::mouseClick(&guitar, Qt::LeftButton, {}, onString(0, 0));
    QTest::mouseClick(&guitar, Qt::LeftButton, {}, onString(1, 5));
    QCOMPARE(guitar.pressedNotes().size(), 2);
    TPitchList pitches;
    guitar.getPressedNotes(pitches);
    QCOMPARE(pitches, TPitchList({TPitch(nnE, 5)}));
}

void tst_GuitarWidget::presetNotes()
{
    TGuitarWidgetDesktop guitar(nullptr, Qt::Widget);
    guitar.loadPictures();
    // C2 fits no string and is skipped.
    guitar.setPressedNotes(TPitchList({TPitch(nnC, 3), TPitch(nnC, 5), TPitch(nnE, 5)}), false);
    QCOMPARE(guitar.pressedNotes().size(), 2);
    // The false passed above applies to the first pitch of the list, not to the first note that
    // finds a place. C2 used it up, so the C4 now in front is editable.
    QCOMPARE(guitar.pressedNotes().at(0).editable, true); // the first placed is the list's second
    // A new list replaces the held notes. C4 is below the open high E and goes to the B string at
    // 60 - 59 = fret 1, and being first in the list it takes the false flag.
    guitar.setPressedNotes(TPitchList({TPitch(nnC, 5), TPitch(nnE, 5)}), false);
    QCOMPARE(guitar.pressedNotes().at(0).editable, false);
    QCOMPARE(guitar.pressedNotes().at(0).string, 1);
    QCOMPARE(guitar.pressedNotes().at(0).fret, 1);
    guitar.releaseNote(TPitch(nnE, 5));
    QCOMPARE(guitar.pressedNotes().size(), 1);
    guitar.clearPressedNotes();
    QVERIFY(guitar.pressedNotes().isEmpty());
}

void tst_GuitarWidget::relaidOnNewScreen()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    TGuitarWidgetDesktop guitar(nullptr, Qt::Widget);
    guitar.loadPictures();
    guitar.setSticky(true);
    QTest::mouseClick(&guitar, Qt::LeftButton, {}, onString(1, 5));
    QCOMPARE(guitar.pressedNotes().first().string, 1);
    // After the change of parent, loadPictures places the held notes again from their pitch. The
    // E4 clicked on string 1 at fret 5 therefore moves to the open string 0: the pitch survives,
    // the chosen string does not.
    guitar.setParent(&owner, Qt::Tool);
    guitar.loadPictures();
    QCOMPARE(guitar.pressedNotes().size(), 1);
    QCOMPARE(guitar.pressedNotes().first().string, 0);
    QCOMPARE(guitar.pressedNotes().first().fret, 0);
}

void tst_GuitarWidget::screenshot()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    TGuitarWidgetDesktop guitar(&owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    guitar.setShown(true);
    QVERIFY(QTest::qWaitForWindowExposed(&guitar));
    guitar.setPressedNotes(TPitchList({TPitch(nnC, 5), TPitch(nnG, 5), TPitch(nnA, 3)}), true);
    const QImage image = instrumentShot(&guitar, QStringLiteral("guitar"));
    const double r = image.devicePixelRatio();
    const QSize size = guitar.size();
    QCOMPARE(image.size(), QSize(qRound(size.width() * r), qRound(size.height() * r)));

    // Fret lines: metal ends within a device pixel of the fret position, wood after it.
    const double spacing = guitar.stringSpacing();
    // The strings run through the middle of their zones, so the border between two zones shows
    // wood and fret metal without a string in the way.
    const int woodRow = int((guitar.topMargin() + spacing) * r); // between strings 0 and 1
    // Fret 20 is left out because its line is the right edge of the neck, and edge + 2 would lie
    // outside the image.
    for (int f = 1; f < 20; ++f) {
        const int edge = int(guitar.fretX()[f] * r);
        int brightest = 0;
        for (int x = edge - 2; x <= edge; ++x)
            brightest = std::max(brightest, QColor(image.pixel(x, woodRow)).lightness());
        QVERIFY2(brightest > 110, qPrintable(QStringLiteral("fret %1 not at %2").arg(f).arg(edge)));
        QVERIFY2(QColor(image.pixel(edge + 2, woodRow)).lightness() < 100,
                 qPrintable(QStringLiteral("fret %1 wider than drawn").arg(f)));
    }
    // Strings: lighter than the wood at their centres, within a device pixel.
    const int column = int((guitar.fretX()[5] + guitar.fretX()[6]) / 2 * r); // fret 6 has no inlay
    for (int s = 0; s < 6; ++s) {
        const double centre = guitar.topMargin() + spacing * (s + 0.5);
        // A quarter of the spacing above the string is bare wood. Measuring it for each string
        // makes the limit relative to the wood there, not a fixed lightness.
        const int wood = QColor(image.pixel(column, int((centre - spacing / 4) * r))).lightness();
        int brightest = 0;
        for (int y = int(centre * r) - 1; y <= int(centre * r) + 1; ++y)
            brightest = std::max(brightest, QColor(image.pixel(column, y)).lightness());
        QVERIFY2(brightest > wood + 30, qPrintable(QStringLiteral("string %1").arg(s)));
    }
    // Markers: blue at the positions the layout computes.
    for (const TGuitarNote &note : guitar.pressedNotes()) {
        // markerPosition is the top left corner. The sample is taken a fifth of the width in at
        // half height, which for a 50 pixel marker is 10 across and 25 down.
        const QPoint at = guitar.markerPosition(note);
        const QSize m = guitar.markerSize();
        const QColor edge(image.pixel(int((at.x() + m.width() * 0.2) * r), int((at.y() + m.height() / 2) * r)));
        QVERIFY2(edge.blue() > edge.red() + 60, qPrintable(note.name));
    }
}

void tst_GuitarWidget::mobileShrinksToItsScrollArea()
{
    QScrollArea area;
    area.resize(400, 150);
    // A scroll bar that is always there takes its height from the viewport from the start, so the
    // height does not depend on whether the neck turns out too wide.
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *guitar = new TGuitarWidgetMobile;
    // The scroll area takes ownership of the widget, which is why it is created with new and not
    // deleted here.
    area.setWidget(guitar);
    guitar->setScrollArea(&area);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The half-size neck (1050 x 195) shrinks to the viewport's height, frets with it.
    const int height = area.viewport()->height();
    QVERIFY(height < 195);
    QCOMPARE(guitar->size().height(), height);
    // Width is rounded, while fret positions and marker size are truncated. A viewport 130 high
    // would give a width of 1050 * 130 / 195 = 700, fret 0 at 700 * 94 / 2386 = 27 and a marker
    // height of 16.
    QCOMPARE(guitar->size().width(), qRound(1050.0 * height / 195));
    QCOMPARE(guitar->fretX()[20], guitar->width());
    QCOMPARE(guitar->fretX()[0], guitar->width() * 94 / 2386);
    QCOMPARE(guitar->markerSize().height(), int(25 * double(height) / 195));
}

void tst_GuitarWidget::everyFretClicks()
{
    TGuitarWidgetDesktop guitar(nullptr, Qt::Widget);
    guitar.loadPictures();
    QSignalSpy spy(&guitar, &TGuitarWidget::guitarEvent);
    for (int string = 0; string < 6; ++string) {
        for (int fret = 0; fret <= 20; ++fret) {
            spy.clear();
            QTest::mousePress(&guitar, Qt::LeftButton, {}, onString(string, fret));
            QTest::mouseRelease(&guitar, Qt::LeftButton, {}, onString(string, fret));
            TPitch expected;
            // The false asks for flats, matching a widget on which setTreatAsSharp was not called.
            expected.setFromMidi(TGuitarNote::openString(string) + fret, false, TSpellingMap());
            // A failed comparison leaves the slot, so the spy is not indexed unless both events,
            // on and off, are there.
            QCOMPARE(spy.count(), 2);
            QCOMPARE(spy.at(0).at(0).value<TNoteName>(), expected.noteName);
            QCOMPARE(spy.at(0).at(1).toInt(), expected.octave);
            QVERIFY(spy.at(0).at(2).toBool());
            // The marker of that note is drawn in the clicked zone.
            TGuitarNote note;
            // Name and octave cannot tell E4 on string 0 from E4 on string 1, so the place is
            // checked separately: markerPosition gets just string and fret, and noteAt must lead
            // back to the same two numbers.
            note.string = string;
            note.fret = fret;
            // Half of the 50 pixel marker moves from its top left corner to its centre.
            const QPoint marker = guitar.markerPosition(note) + QPoint(25, 25);
            const TGuitarNote under = guitar.noteAt(marker.x(), marker.y());
            QCOMPARE(under.string, string);
            QCOMPARE(under.fret, fret);
        }
    }
}

QTEST_MAIN(tst_GuitarWidget)
#include "tst_guitar_widget.moc"
