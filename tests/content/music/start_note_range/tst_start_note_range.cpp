/*
 * Sets the public fields of TStartNoteRange, calls one of its checks and compares the returned
 * message, where empty text means that the settings pass, and the three colours. checkRange is
 * tested as the whole path, giving the width, starting-note or room messages as the settings
 * demand. checkStartNote, checkRoom and checkWidth are also called directly, because they treat
 * the colours differently. Each test works on its own range object, so the tests share only
 * constants.
 */
#include "content/music/start_note_range.h"

#include <QtTest/QtTest>

using namespace TNoteNameNS;

namespace {

// The line break is part of the expected text. The suffix ends the too HIGH and too LOW messages,
// but not the one for a missing note.
const QString suffix = QStringLiteral("\nPlease select a different starting note.");
const QColor black(Qt::black);
const QColor red(Qt::red);

// Fields not set here keep their defaults, among them enharmonic true and fixedStart false.
TStartNoteRange customRange(const TPitch &bottom, const TPitch &top)
{
    TStartNoteRange range;
    // describe() calls type 3 a custom range. With this type checkRange tests the width; with type
    // 2 the same notes and content pass.
    range.rangeType = 3;
    range.bottom = bottom;
    range.top = top;
    return range;
}

} // namespace

class tst_StartNoteRange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void wholeCheck_data();
    void wholeCheck();
    void startNote_data();
    void startNote();
    void room_data();
    void room();
    void widthLeavesColoursWhenWideEnough();
    void description();
};

void tst_StartNoteRange::defaults()
{
    TStartNoteRange range;
    QCOMPARE(range.startNote, TPitch(nnC, 5));
    QCOMPARE(range.bottom, pitchC4);
    QCOMPARE(range.top, pitchC6);
    QCOMPARE(pitchC5, TPitch(nnC, 5));
    QVERIFY(range.enharmonic && !range.fixedStart && !range.hasRoomNeeds());
    QCOMPARE(range.checkRange(), QString());
    // startNote holds C5 here, but with fixedStart false describe() writes "random" and leaves the
    // note out.
    QCOMPARE(range.describe(), QStringLiteral("Vocal range C4 - C6;  start random; enh"));
}

void tst_StartNoteRange::wholeCheck_data()
{
    // The values streamed into newRow must follow the order and types of these columns, and QFETCH
    // finds them by the names given here.
    QTest::addColumn<TStartNoteRange>("range");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("bottom");
    QTest::addColumn<QColor>("top");

    // Equal ends and reversed ends both turn only the bottom note red.
    QTest::newRow("one note") << customRange(pitchC4, pitchC4) << "Your bottom note is the same as your top note!"
                              << black << red << black;
    QTest::newRow("upside down") << customRange(pitchC5, TPitch(nnB, 4))
                                 << "Your bottom note is higher than your top note!" << black << red << black;
    // Written order decides: C## is below Dbb in the same octave.
    QTest::newRow("written order") << customRange(TPitch(nnCshsh, 5), TPitch(nnDflfl, 5)) << "" << black << black
                                   << black;

    TStartNoteRange narrow = customRange(pitchC4, pitchC5);
    narrow.up = narrow.down = true;
    // Up and down each need their own room: 7 + 7 = 14 semitones, but C4 to C5 has 12. With 6 the
    // need is exactly 12, which still fits.
    narrow.semitones = 7;
    QTest::newRow("too narrow both ways")
        << narrow
        << "Your range is not wide enough for the content that you have already selected!\n"
           "You will need to enlarge your range, or select Vocal Range."
        << black << red << red;
    TStartNoteRange wideEnough = narrow;
    wideEnough.semitones = 6;
    QTest::newRow("just wide enough") << wideEnough << "" << black << black << black;

    TStartNoteRange vocal = narrow;
    // The same need of 14 semitones in 12 passes as type 2.
    vocal.rangeType = 2;
    QTest::newRow("vocal ranges always fit") << vocal << "" << black << black << black;

    TStartNoteRange randomStart = customRange(pitchC4, pitchC6);
    // checkStartNote would answer an empty note with "You must select a starting note!". Since
    // fixedStart is false, checkRange does not ask for one.
    randomStart.startNote = TPitch();
    QTest::newRow("random start is not checked") << randomStart << "" << black << black << black;

    TStartNoteRange fixedHigh = customRange(pitchC4, TPitch(nnB, 4));
    fixedHigh.fixedStart = true;
    // Cb5 and B4 are the same sound, so by sound the note equals the top and passes. By name,
    // octave 5 lies above octave 4, so the same note is out of range.
    fixedHigh.startNote = TPitch(nnCfl, 5);
    QTest::newRow("Cb5 sounds as the top") << fixedHigh << "" << black << black << black;
    fixedHigh.enharmonic = false;
    QTest::newRow("Cb5 is written above B4")
        << fixedHigh << QStringLiteral("Your starting note is too HIGH - it's out of range.") + suffix << red << black
        << black;

    TStartNoteRange closeToBottom = customRange(pitchC4, pitchC6);
    closeToBottom.fixedStart = true;
    closeToBottom.startNote = TPitch(nnCsh, 4);
    // C#4 is 1 semitone above C4, short of the 5 wanted below it. A room failure turns all three
    // colours red, where the starting-note failure above turns only the start red.
    closeToBottom.intDown = 5;
    QTest::newRow("room needs take over") << closeToBottom << "The starting note is too close to the bottom of the range."
                                          << red << red << red;
}

void tst_StartNoteRange::wholeCheck()
{
    QFETCH(TStartNoteRange, range);
    QFETCH(QString, message);
    QFETCH(QColor, start);
    QFETCH(QColor, bottom);
    QFETCH(QColor, top);
    // Colours of an earlier check do not stay.
    range.startColour = range.bottomColour = range.topColour = red;
    QCOMPARE(range.checkRange(), message);
    QCOMPARE(range.startColour, start);
    QCOMPARE(range.bottomColour, bottom);
    QCOMPARE(range.topColour, top);
}

void tst_StartNoteRange::startNote_data()
{
    QTest::addColumn<TPitch>("start");
    QTest::addColumn<bool>("enharmonic");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<QString>("message");

    const QString missing = QStringLiteral("You must select a starting note!");
    const QString high = QStringLiteral("Your starting note is too HIGH - it's out of range.") + suffix;
    const QString low = QStringLiteral("Your starting note is too LOW - it's out of range.") + suffix;
    const QString highFit =
        QStringLiteral("Your starting note is too HIGH - the questions that you've selected won't fit.") + suffix;
    const QString lowFit =
        QStringLiteral("Your starting note is too LOW - the questions that you've selected won't fit.") + suffix;

    // The range is C4 to C6.
    QTest::newRow("none by sound") << TPitch() << true << false << false << 0 << missing;
    QTest::newRow("none by name") << TPitch() << false << false << false << 0 << missing;
    QTest::newRow("above") << TPitch(nnD, 6) << true << false << false << 0 << high;
    QTest::newRow("below") << TPitch(nnB, 3) << true << false << false << 0 << low;
    QTest::newRow("below by name") << TPitch(nnB, 3) << false << false << false << 0 << low;
    QTest::newRow("B#3 sounds as the bottom") << TPitch(nnBsh, 3) << true << false << false << 0 << QString();
    QTest::newRow("B#3 is written below C4") << TPitch(nnBsh, 3) << false << false << false << 0 << low;
    // A5 plus 4 semitones is C#6, one above the top. Plus 3 is C6 itself, which still fits.
    QTest::newRow("content above does not fit") << TPitch(nnA, 5) << true << true << false << 4 << highFit;
    QTest::newRow("content above fits") << TPitch(nnA, 5) << true << true << false << 3 << QString();
    // D4 minus 3 semitones is B3, below C4. The next row has the same note and content but passes,
    // because with enharmonic false the content below is not counted.
    QTest::newRow("content below does not fit") << TPitch(nnD, 4) << true << false << true << 3 << lowFit;
    QTest::newRow("content below is not checked by name") << TPitch(nnD, 4) << false << false << true << 3
                                                          << QString();
}

void tst_StartNoteRange::startNote()
{
    QFETCH(TPitch, start);
    QFETCH(bool, enharmonic);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(int, semitones);
    QFETCH(QString, message);
    // fixedStart stays false, yet checkStartNote judges the note all the same. Passing over a
    // random start is left to checkRange.
    TStartNoteRange range = customRange(pitchC4, pitchC6);
    range.startNote = start;
    range.enharmonic = enharmonic;
    range.up = up;
    range.down = down;
    range.semitones = semitones;
    QCOMPARE(range.checkStartNote(), message);
    QCOMPARE(range.startColour, message.isEmpty() ? black : red);
}

void tst_StartNoteRange::room_data()
{
    QTest::addColumn<TPitch>("bottom");
    QTest::addColumn<TPitch>("top");
    QTest::addColumn<bool>("fixedStart");
    QTest::addColumn<TPitch>("start");
    QTest::addColumn<int>("intDown");
    QTest::addColumn<int>("intUp");
    QTest::addColumn<QString>("message");

    // intUp is not zero because room() requires hasRoomNeeds() to be true for each row.
    QTest::newRow("upside down") << pitchC5 << pitchC4 << false << pitchC5 << 0 << 2
                                 << "Bottom note cannot be higher than top note of range.";
    // A random start needs the larger of the two distances, not their sum: 2 down and 6 up need 6
    // semitones. C4 to F4 has 5 and fails; C4 to F#4 has 6 and passes. The start C5 lies outside
    // both ranges and is ignored.
    QTest::newRow("random start, too narrow") << pitchC4 << TPitch(nnF, 4) << false << pitchC5 << 2 << 6
                                              << "The range is not wide enough to hold the required content.";
    QTest::newRow("random start, wide enough") << pitchC4 << TPitch(nnFsh, 4) << false << pitchC5 << 2 << 6 << "";
    QTest::newRow("fixed start outside") << pitchC4 << pitchC5 << true << TPitch(nnD, 5) << 0 << 1
                                         << "The starting note must be between top and bottom notes.";
    QTest::newRow("too close to the bottom") << pitchC4 << pitchC6 << true << TPitch(nnCsh, 4) << 5 << 0
                                             << "The starting note is too close to the bottom of the range.";
    // A4 is 3 semitones below C5, one short of the 4 wanted above it.
    QTest::newRow("too close to the top") << pitchC4 << pitchC5 << true << TPitch(nnA, 4) << 0 << 4
                                          << "The starting note is too close to the top of the range.";
    // F#4 is 6 semitones from both ends, so a distance equal to the need is enough.
    QTest::newRow("room on both sides") << pitchC4 << pitchC5 << true << TPitch(nnFsh, 4) << 6 << 6 << "";
}

void tst_StartNoteRange::room()
{
    QFETCH(TPitch, bottom);
    QFETCH(TPitch, top);
    QFETCH(bool, fixedStart);
    QFETCH(TPitch, start);
    QFETCH(int, intDown);
    QFETCH(int, intUp);
    QFETCH(QString, message);
    TStartNoteRange range = customRange(bottom, top);
    range.fixedStart = fixedStart;
    range.startNote = start;
    range.intDown = intDown;
    range.intUp = intUp;
    QVERIFY(range.hasRoomNeeds());
    QCOMPARE(range.checkRoom(), message);
    // checkRoom blames no single note: the three colours change together.
    const QColor colour = message.isEmpty() ? black : red;
    QCOMPARE(range.startColour, colour);
    QCOMPARE(range.bottomColour, colour);
    QCOMPARE(range.topColour, colour);
}

// checkWidth sets colours only on failure. It does not clear old ones, so a direct caller must not
// take red as the result of the latest call.
void tst_StartNoteRange::widthLeavesColoursWhenWideEnough()
{
    TStartNoteRange range = customRange(pitchC4, pitchC5);
    range.up = true;
    // Only one direction is on, so the need is 12 semitones against the 12 from C4 to C5. The 13
    // set further down is one too many.
    range.semitones = 12;
    range.topColour = range.bottomColour = red;
    QCOMPARE(range.checkWidth(), QString());
    QCOMPARE(range.topColour, red);
    range.semitones = 13;
    range.topColour = range.bottomColour = black;
    // This text has a blank line and no advice to select Vocal Range, unlike the one that
    // checkRange gives for a narrow range.
    QCOMPARE(range.checkWidth(),
             QStringLiteral("Your range is not wide enough for the content that you have already selected!\n\n"
                            "You will need to enlarge your range."));
    QCOMPARE(range.topColour, red);
    QCOMPARE(range.bottomColour, red);
}

// Optional parts appear only when set. Once the semitones, directions and intervals are zero or
// false, they vanish together with their separators, as does "enh". The two spaces before "start"
// belong to the format.
void tst_StartNoteRange::description()
{
    TStartNoteRange range = customRange(pitchC4, pitchC6);
    range.fixedStart = true;
    range.startNote = TPitch(nnD, 5);
    range.semitones = 7;
    range.up = range.down = true;
    range.intDown = 2;
    range.intUp = 3;
    QCOMPARE(range.describe(),
             QStringLiteral("Custom range C4 - C6;  start D5; enh; semis 7; up; down; intDown 2; intUp 3"));
    range.enharmonic = false;
    range.rangeType = 1;
    range.semitones = 0;
    range.up = range.down = false;
    range.intDown = range.intUp = 0;
    QCOMPARE(range.describe(), QStringLiteral("Default range C4 - C6;  start D5"));
}

// Starts a QCoreApplication, which needs no display; QColor is a plain value and works without
// one. The moc file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_StartNoteRange)
#include "tst_start_note_range.moc"
