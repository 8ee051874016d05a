/*
 * Checks the on-screen piano through its public interface: where the keys lie, which pitch and
 * velocity a point gives, what the keys are labelled and which events clicks send. Qt Test runs
 * each slot, and a slot with a matching _data function once per table row. Most tests build their
 * own unparented desktop piano, so the drawn sizes apply and no state passes from one test to the
 * next; the screenshot and scrolling tests open real windows instead. Events are collected with a
 * spy on pianoEvent, whose arguments are read as note name, octave and velocity, where 0 is a
 * release.
 */
#include "instrument_shot.h"

#include "content/music/note_desc.h"
#include "widget/sound/piano_widget_desktop.h"
#include "widget/sound/piano_widget_mobile.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

using namespace TNoteNameNS;
using ControllerOptions::NamesOnKeys;

namespace {

// Without a parent window the pictures keep their drawn size: white keys 24 x 130 with a
// 1-pixel gap, black keys 14 x 84.
constexpr int kPitch = 25;

// The left edge of the white key with the given index from A0.
int whiteLeft(int index)
{
    // The gap pixel counts as part of the key to its left, so the step is 25 and not 24: index 23
    // starts at x 575.
    return index * kPitch;
}

// A0 and B0 come before the first C, then seven white keys an octave: 2 + 3 * 7 = 23.
constexpr int kC4 = 23; // index of middle C among the white keys from A0

} // namespace

class tst_PianoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKeyClicks();
    void geometry_data();
    void geometry();
    void keyAt_data();
    void keyAt();
    void labels_data();
    void labels();
    void clicks_data();
    void clicks();
    void presetNotes();
    void screenshot();
    void mobileScrollsToHeldKeys();
};

void tst_PianoWidget::geometry_data()
{
    QTest::addColumn<bool>("oneOctave");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("width");
    // A0 and B0, six full octaves from C1 to B6 and six keys from C7 to A7 make 2 + 42 + 6 = 50,
    // or 1250 pixels.
    QTest::newRow("full keyboard, 50 white keys") << false << 21 << 105 << 50 * kPitch;
    // Both Cs count, so the octave has 8 white keys and is 200 pixels wide.
    QTest::newRow("one octave, 8 white keys") << true << 60 << 72 << 8 * kPitch;
}

// QFETCH finds a column by its name, so the order of these lines is free, but the type must be
// exactly the one given to addColumn().
void tst_PianoWidget::geometry()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, width);
    QFETCH(bool, oneOctave);
    TPianoWidgetDesktop piano(nullptr, Qt::Widget);
    // The pictures are loaded before the octave choice here and after it in keyAt(), so the layout
    // has to come out right in both orders.
    piano.loadKeyImages(true);
    piano.setOneOctave(oneOctave);
    QCOMPARE(piano.lowNote(), low);
    QCOMPARE(piano.highNote(), high);
    QCOMPARE(piano.whitePitch(), kPitch);
    QCOMPARE(piano.whiteKeyHeight(), 130);
    QCOMPARE(piano.blackKeyWidth(), 14);
    QCOMPARE(piano.blackKeyHeight(), 84);
    QCOMPARE(piano.size(), QSize(width, 130));
    QCOMPARE(piano.labelFont().pixelSize(), 20);
}

// Each row gives a point and the key it must hit. Velocity grows with the depth of the point, 50 +
// 77 * y / height in integer arithmetic, where the height is 130 on a white key and 84 on a black
// one. So y 42 gives 88 on a black key but would give 74 on a white one. Note names are cast to
// int to match the column type.
void tst_PianoWidget::keyAt_data()
{
    QTest::addColumn<bool>("oneOctave");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<bool>("expectEflat");
    QTest::addColumn<int>("midi");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("velocity");

    const int c4 = whiteLeft(kC4);
    const int d4 = whiteLeft(kC4 + 1);
    const int e4 = whiteLeft(kC4 + 2);
    QTest::newRow("A0, top of the key") << false << 5 << 0 << false << false << 21 << int(nnA) << 50;
    QTest::newRow("C1 is the third white key") << false << whiteLeft(2) + 12 << 120 << false << false << 24 << int(nnC)
                                               << 50 + 77 * 120 / 130;
    // Row 129 is the last of the key: 77 * 129 / 130 is 76, so the hardest hit reaches 126 and not
    // 127.
    QTest::newRow("middle C low on the key") << false << c4 + 12 << 129 << false << false << 60 << int(nnC) << 126;
    // C sharp's drawn span starts 8 pixels left of the C-D boundary (offset 4).
    QTest::newRow("C4 just left of the black key") << false << c4 + 16 << 10 << false << false << 60 << int(nnC)
                                                   << 50 + 77 * 10 / 130;
    // C sharp covers offsets 17 to 30 from the left edge of C4, so 16 is still C and 18 is the
    // black key. With sharps off and no expected spelling it is named D flat.
    QTest::newRow("black key from the C side, flat") << false << c4 + 18 << 42 << false << false << 61 << int(nnDfl)
                                                     << 50 + 77 * 42 / 84;
    QTest::newRow("black key from the C side, sharp") << false << c4 + 18 << 42 << true << false << 61 << int(nnCsh)
                                                      << 50 + 77 * 42 / 84;
    // Offset 5 in D is offset 30 from C, the last column of the black key; offset 6 in the next
    // row is already D.
    QTest::newRow("black key from the D side") << false << d4 + 5 << 10 << true << false << 61 << int(nnCsh)
                                               << 50 + 77 * 10 / 84;
    QTest::newRow("D4 right of the black key") << false << d4 + 6 << 10 << false << false << 62 << int(nnD)
                                               << 50 + 77 * 10 / 130;
    // Black keys fill rows 0 to 83, so row 84 is white even at a column inside a black key's span.
    // The velocity is then scaled by 130: 50 + 49 = 99.
    QTest::newRow("below the black keys is white") << false << c4 + 20 << 84 << false << false << 60 << int(nnC)
                                                   << 50 + 77 * 84 / 130;
    // Offset 3 in E is offset 28 from D, inside the span of 20 to 33 that this black key covers.
    // The expected spelling wins although sharps are on.
    QTest::newRow("E flat from E, expected spelling over sharps") << false << e4 + 3 << 30 << true << true << 63
                                                                   << int(nnEfl) << 50 + 77 * 30 / 84;
    // Offset 24 is the gap pixel, which answers for E on its left.
    QTest::newRow("no black key between E and F") << false << e4 + 24 << 10 << false << false << 64 << int(nnE)
                                                  << 50 + 77 * 10 / 130;
    // x is 1290, 40 pixels past the keyboard's width of 1250, and the last key, MIDI 105, answers.
    QTest::newRow("beyond the right end clamps to C8") << false << 50 * kPitch + 40 << 120 << false << false << 105
                                                       << int(nnA) << 50 + 77 * 120 / 130;
    QTest::newRow("one octave: first key C4") << true << 3 << 120 << false << false << 60 << int(nnC)
                                              << 50 + 77 * 120 / 130;
    QTest::newRow("one octave: last key C5") << true << 7 * kPitch + 3 << 120 << false << false << 72 << int(nnC)
                                             << 50 + 77 * 120 / 130;
    QTest::newRow("one octave: F sharp") << true << 3 * kPitch + 20 << 10 << true << false << 66 << int(nnFsh)
                                         << 50 + 77 * 10 / 84;
}

// Asks keyAt() directly, without mouse events, and checks that the number, the spelled pitch and
// the text name in the answer describe the same key.
void tst_PianoWidget::keyAt()
{
    QFETCH(bool, sharps);
    QFETCH(bool, expectEflat);
    QFETCH(int, velocity);
    QFETCH(bool, oneOctave);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, midi);
    QFETCH(int, noteName);
    TPianoWidgetDesktop piano(nullptr, Qt::Widget);
    piano.setOneOctave(oneOctave);
    piano.loadKeyImages(true);
    piano.setTreatAsSharp(sharps);
    // Spellings are keyed by pitch class: 63 % 12 is 3. Rows that leave the map unset are spelled
    // by the sharps setting alone.
    if (expectEflat)
        piano.setExpectedSpellings(TSpellingMap{{3, nnEfl}});
    const TPressedKey key = piano.keyAt(x, y);
    QCOMPARE(key.midiNum, midi);
    QCOMPARE(int(key.pitch.noteName), noteName);
    // Converting the pitch back to a number catches a right name paired with a wrong octave.
    QCOMPARE(key.pitch.midiNote(), midi);
    QCOMPARE(key.name, TNoteDesc::name(noteName));
    QCOMPARE(key.velocity, velocity);
    QVERIFY(key.editable);
}

// The octave in a label is midi / 12 plus the adjustment. With -1, MIDI 60 gives 5 - 1 = 4; with
// 0, MIDI 59 gives 4, so the B just below middle C reads B4. The mode travels as an int and
// labels() casts it back.
void tst_PianoWidget::labels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("adjust");
    QTest::addColumn<int>("midi");
    QTest::addColumn<QString>("label");
    QTest::newRow("hide still numbers C") << int(NamesOnKeys::Hide) << -1 << 24 << "C1";
    QTest::newRow("hide: other white keys bare") << int(NamesOnKeys::Hide) << -1 << 64 << "";
    QTest::newRow("middle C") << int(NamesOnKeys::Hide) << -1 << 60 << "C4";
    QTest::newRow("name only") << int(NamesOnKeys::NameOnly) << -1 << 62 << "D";
    QTest::newRow("name only keeps C numbered") << int(NamesOnKeys::NameOnly) << -1 << 72 << "C5";
    QTest::newRow("name and octave") << int(NamesOnKeys::NameOctave) << -1 << 21 << "A0";
    QTest::newRow("octave adjustment 0") << int(NamesOnKeys::NameOctave) << 0 << 59 << "B4";
    QTest::newRow("black keys have none") << int(NamesOnKeys::NameOctave) << -1 << 61 << "";
}

// The key pictures are not loaded here: a label has to be available before there is any layout.
void tst_PianoWidget::labels()
{
    QFETCH(int, mode);
    QFETCH(int, adjust);
    QFETCH(int, midi);
    QFETCH(QString, label);
    TPianoWidgetDesktop piano(nullptr, Qt::Widget);
    piano.setKeyboardNamesOnWhite(NamesOnKeys(mode));
    piano.setOctaveAdjustDisplay(adjust);
    QCOMPARE(piano.keyLabel(midi), label);
}

void tst_PianoWidget::clicks_data()
{
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("presetEditable");
    QTest::addColumn<QList<int>>("velocitiesOfTwoClicks"); // press, release, press, release
    QTest::addColumn<bool>("heldAfter");
    // 100 is the y at which clicks() presses, so the two must change together: 77 * 100 / 130 is
    // 59 and v is 109.
    const int v = 50 + 77 * 100 / 130;
    // In sticky mode the mouse release sends nothing, so two clicks make two events and not four.
    QTest::newRow("sticky editable: a click lifts, the next holds again") << true << true << QList<int>{0, v} << true;
    QTest::newRow("sticky preset: clicks do nothing") << true << false << QList<int>{} << true;
    // The key is already held when the first press comes, and the press still sends v; the release
    // then drops the key.
    QTest::newRow("plain: press and release each time") << false << false << QList<int>{v, 0, v, 0} << false;
}

void tst_PianoWidget::clicks()
{
    QFETCH(bool, presetEditable);
    QFETCH(bool, heldAfter);
    QFETCH(bool, sticky);
    QFETCH(QList<int>, velocitiesOfTwoClicks);
    TPianoWidgetDesktop piano(nullptr, Qt::Widget);
    piano.loadKeyImages(true);
    piano.setSticky(sticky);
    // Octaves in a pitch count from MIDI 0, so octave 5 is the one labelled 4: 5 * 12 + 4 = 64,
    // the key under onE4.
    piano.pressNote(TPitch(nnE, 5), presetEditable);
    QCOMPARE(piano.pressedKeys().size(), 1);
    // The spy starts after pressNote(), so it records what the mouse causes and nothing from the
    // setup.
    QSignalSpy spy(&piano, &TPianoWidget::pianoEvent);
    const QPoint onE4(whiteLeft(kC4 + 2) + 12, 100);
    for (int i = 0; i < 2; ++i) {
        QTest::mousePress(&piano, Qt::LeftButton, {}, onE4);
        QTest::mouseRelease(&piano, Qt::LeftButton, {}, onE4);
    }
    QList<int> velocities;
    for (const QList<QVariant> &args : spy) {
        QCOMPARE(args.at(0).value<TNoteName>(), nnE);
        QCOMPARE(args.at(1).toInt(), 5);
        velocities << args.at(2).toInt();
    }
    QCOMPARE(velocities, velocitiesOfTwoClicks);
    QCOMPARE(piano.pressedKeys().size(), heldAfter ? 1 : 0);

    // A disabled piano ignores the mouse.
    spy.clear();
    piano.setEnabled(false);
    QTest::mouseClick(&piano, Qt::LeftButton, {}, onE4);
    QCOMPARE(spy.count(), 0);
}

// Follows one piano from preset notes through clicks to an empty keyboard. Each step builds on the
// keys the step before left held, so the order matters.
void tst_PianoWidget::presetNotes()
{
    TPianoWidgetDesktop piano(nullptr, Qt::Widget);
    piano.loadKeyImages(true);
    piano.setSticky(true);
    // C0 (MIDI 12) is below the keyboard and skipped.
    piano.setPressedNotes(TPitchList({TPitch(nnC, 5), TPitch(nnE, 5), TPitch(nnC, 1), TPitch(nnG, 5)}), false);
    // The false passed above fixes the first note alone; the notes after it stay editable.
    QCOMPARE(piano.pressedKeys().size(), 3);
    QCOMPARE(piano.pressedKeys().at(0).editable, false);
    QCOMPARE(piano.pressedKeys().at(1).editable, true);
    QCOMPARE(piano.pressedKeys().at(2).editable, true);

    QSignalSpy spy(&piano, &TPianoWidget::pianoEvent);
    QTest::mouseClick(&piano, Qt::LeftButton, {}, QPoint(whiteLeft(kC4) + 12, 100));
    QTest::mouseClick(&piano, Qt::LeftButton, {}, QPoint(whiteLeft(kC4 + 4) + 12, 100));
    // The fixed C ignores its click, so the single event is the lift of G. C and E stay held.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<TNoteName>(), nnG);
    QCOMPARE(spy.at(0).at(2).toInt(), 0);

    // The list is not emptied, and a pitch already listed is not added again.
    TPitchList pitches({TPitch(nnE, 5)});
    piano.getPressedNotes(pitches);
    QCOMPARE(pitches, TPitchList({TPitch(nnE, 5), TPitch(nnC, 5)}));

    // A preset key is lifted by a plain release over it.
    piano.setSticky(false);
    QTest::mouseRelease(&piano, Qt::LeftButton, {}, QPoint(whiteLeft(kC4) + 12, 100));
    // E is left, so a release affects the key under the pointer and not the whole set.
    QCOMPARE(piano.pressedKeys().size(), 1);
    piano.clearPressedKeys();
    QVERIFY(piano.pressedKeys().isEmpty());
}

// Draws a real piano window and probes its pixels. Positions are worked out in the widget's units
// and multiplied by the device pixel ratio, because the image has that many more columns and rows.
// Key sizes are asked of the widget, since with a parent window the drawn sizes need not hold.
void tst_PianoWidget::screenshot()
{
    QWidget owner;
    owner.resize(320, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // The owner deletes the piano with its other children, so there is no delete here.
    auto *piano = new TPianoWidgetDesktop(&owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    piano->setKeyboardNamesOnWhite(NamesOnKeys::NameOnly);
    piano->setShown(true);
    QVERIFY(QTest::qWaitForWindowExposed(piano));
    piano->setPressedNotes(TPitchList({TPitch(nnC, 5), TPitch(nnFsh, 5)}), true);
    const QImage image = instrumentShot(piano, QStringLiteral("piano"));
    const int p = piano->whitePitch();
    const int h = piano->whiteKeyHeight();
    QCOMPARE(image.width(), qRound(piano->width() * image.devicePixelRatio()));

    // Between every two white keys a dark gap one pixel wide, within one device pixel of
    // where the keys are laid out; the keys themselves light.
    const double ratio = image.devicePixelRatio();
    // At 70 percent of the height the row runs below the black keys, which end at 84 of 130, about
    // 65 percent.
    const int row = int((h * 0.70) * ratio);
    // Clamping keeps a probe beside the outermost keys inside the image.
    auto dark = [&](int deviceX) { return QColor(image.pixel(std::clamp(deviceX, 0, image.width() - 1), row)).lightness() < 80; };
    for (int k = 0; k < 49; ++k) {
        // Rounding down on the left and up on the right brackets the gap: pitch 25 at ratio 1.5
        // gives 36 to 38 for the first one, and the search begins one device pixel earlier, at 35.
        const int gapLeft = int(((k + 1) * p - 1) * ratio);
        const int gapRight = int(std::ceil((k + 1) * p * ratio));
        bool found = false;
        for (int x = gapLeft - 1; x <= gapRight && !found; ++x)
            found = dark(x);
        QVERIFY2(found, qPrintable(QStringLiteral("no gap after white key %1").arg(k)));
        QVERIFY2(!dark(int((k + 0.5) * p * ratio)), qPrintable(QStringLiteral("white key %1 is dark").arg(k)));
    }
    // Black keys: dark in the middle, light just outside their drawn span.
    const int bw = piano->blackKeyWidth();
    const int blackRow = int(piano->blackKeyHeight() / 2 * ratio);
    for (int n = 22; n <= 105; ++n) {
        const int pitchClass = n % 12;
        if (!QList<int>{1, 3, 6, 8, 10}.contains(pitchClass))
            continue;
        // The shift to the left of the boundary between the white neighbours, in sixths of the
        // black key's width. With width 14 and pitch 25 the left edge falls at 25 - 9 - 1 + 2 = 17
        // for 4, 25 - 7 - 1 = 17 for 3 and 25 - 4 - 1 = 20 for 2.
        const int o = (pitchClass == 1 || pitchClass == 6) ? 4 : (pitchClass == 8 ? 3 : 2);
        // For a black key n, n - 1 is the white key directly on its left, whose x the shift is
        // measured from.
        const int left = piano->keyX(n - 1) + p - o * bw / 6 - 1 + (o == 4 ? 2 : 0);
        const QColor middle(image.pixel(int((left + bw / 2.0) * ratio), blackRow));
        // 66 is the F sharp held above. A held key is drawn blue, so it is tested for colour and
        // not for darkness.
        const bool held = n == 66;
        QVERIFY2(held ? middle.blue() > middle.red() + 40 : middle.lightness() < 80,
                 qPrintable(QStringLiteral("black key %1").arg(n)));
        // Two device pixels of margin leave room for rounding at fractional ratios.
        QVERIFY2(QColor(image.pixel(int(left * ratio) - 2, blackRow)).lightness() > 150,
                 qPrintable(QStringLiteral("left of black key %1").arg(n)));
        QVERIFY2(QColor(image.pixel(int(std::ceil((left + bw) * ratio)) + 2, blackRow)).lightness() > 150,
                 qPrintable(QStringLiteral("right of black key %1").arg(n)));
    }
    // The held middle C is drawn pressed (blue), its neighbour D plain.
    const QColor c4(image.pixel(int((kC4 + 0.5) * p * ratio), row));
    const QColor d4(image.pixel(int((kC4 + 1.5) * p * ratio), row));
    QVERIFY(c4.blue() > c4.red() + 40);
    QVERIFY(qAbs(d4.blue() - d4.red()) < 20);
}

// The strip is 1200 pixels wide in an area of 300. The left edges of keys 96, 24 and 60 are at
// 1056, 48 and 552, so the view has to travel right, back left and right again.
void tst_PianoWidget::mobileScrollsToHeldKeys()
{
    QScrollArea area;
    area.resize(300, 200);
    auto *piano = new TPianoWidgetMobile;
    // setWidget() gives the piano to the area, which deletes it; setScrollArea() separately tells
    // the piano what to scroll.
    area.setWidget(piano);
    piano->setScrollArea(&area);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The pictures unscaled: 50 white keys of 24 pixels and no gap at the skin's size 0.
    QCOMPARE(piano->size(), QSize(50 * 24, 130));
    QScrollBar *bar = area.horizontalScrollBar();
    for (const int midi : {96, 24, 60}) {
        // Empties the held keys first, so the scroll has a single target.
        piano->setPressedNotes(TPitchList(), true);
        TPitch pitch;
        pitch.setFromMidi(midi, false, TSpellingMap());
        piano->pressNote(pitch, true);
        piano->scrollToPressedKeys();
        const int x = piano->keyX(midi);
        // The left edge has to be in view; the rest of the key may run past the viewport.
        QVERIFY2(x >= bar->value() && x < bar->value() + area.viewport()->width(), qPrintable(QString::number(midi)));
    }
}

// Clicks the middle of each key from A0 to A7. setFromMidi() serves as the reference for how a new
// piano spells its keys, and a new piano is expected to send a press and a release for each click.
void tst_PianoWidget::everyKeyClicks()
{
    TPianoWidgetDesktop piano(nullptr, Qt::Widget);
    piano.loadKeyImages(true);
    QSignalSpy spy(&piano, &TPianoWidget::pianoEvent);
    for (int n = 21; n <= 105; ++n) {
        QPoint at;
        const int pitchClass = n % 12;
        if (QList<int>{1, 3, 6, 8, 10}.contains(pitchClass)) {
            // The middle of the black key as drawn over the white keys' boundary.
            const int o = (pitchClass == 1 || pitchClass == 6) ? 4 : (pitchClass == 8 ? 3 : 2);
            // The placement used in screenshot(), with the unscaled pitch and the width 14 put in.
            // D sharp has o = 2 and starts 20 pixels into D; half the width more gives x 27.
            const int left = piano.keyX(n - 1) + kPitch - o * 14 / 6 - 1 + (o == 4 ? 2 : 0);
            at = QPoint(left + 7, 40);
        } else {
            // Row 120 is below the black keys, so the whole width belongs to the white key.
            at = QPoint(piano.keyX(n) + 12, 120);
        }
        // Cleared for each key, so that entries 0 and 1 are this key's press and release.
        spy.clear();
        QTest::mousePress(&piano, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&piano, Qt::LeftButton, {}, at);
        TPitch expected;
        expected.setFromMidi(n, false, TSpellingMap());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).value<TNoteName>(), expected.noteName);
        QCOMPARE(spy.at(0).at(1).toInt(), expected.octave);
        QVERIFY(spy.at(0).at(2).toInt() > 0);
        QCOMPARE(spy.at(1).at(2).toInt(), 0);
    }
}

QTEST_MAIN(tst_PianoWidget)
#include "tst_piano_widget.moc"
