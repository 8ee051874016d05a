/*
 * Checks drum sticking patterns, strings of R and L strokes with a note value, from reading them
 * out of the database to playing and tapping them. Most tests build small lists by hand;
 * readsPatterns alone fills the shared instance from a database. The setup loads the time
 * signatures and seeds the random generator before any test runs. The tests then cover filtering
 * and sorting, joining patterns until bars are full, turning strokes into MIDI notes and tap keys,
 * and the naming of note values.
 */
#include "content/content_settings.h"
#include "content/drumming/drum_sticking.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "sound/midi/midi_play_list.h"

#include <QtTest/QTest>

namespace {

// The caller owns the returned pattern, which the tests hand to an owning list or a unique_ptr.
// Without a name the strokes serve as the name, and that is how an unnamed pattern is represented:
// "RLRR" is called "RLRR".
TDruStiPattern *makePattern(int number, const QString &strokes, int noteValue, const QString &name = QString())
{
    auto *pattern = new TDruStiPattern;
    pattern->number = number;
    pattern->pattern = strokes;
    pattern->name = name.isEmpty() ? strokes : name;
    pattern->noteValue = noteValue;
    return pattern;
}

} // namespace

class TstDrumSticking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsPatterns();
    void unnamedPatternsSortFirst();
    void combinesToFillBars_data();
    void combinesToFillBars();
    void combineFailures();
    void playsStrokesOnTheirHands();
    void tripletsCarryTheirPositions();
    void setsTapKeys();
    void noteValueNames();

private:
    TPackagedTimeSignatures mTimeSignatures;
    TPackagedTestDatabase mDatabases;
};

void TstDrumSticking::initTestCase()
{
    // load reports through its text: an empty string means success.
    const QString error = mTimeSignatures.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A fixed seed makes the random picks the same on every run, so a failing combination can be
    // repeated.
    TRandom::seed(4321);
}

void TstDrumSticking::readsPatterns()
{
    // Adds one row whose time signature number is unknown, 999, and one whose number is known, 20,
    // to the packaged patterns.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_DRUSTI_PATTERN (PATTERN_NUM, PATTERN, NV, TIME_SIG_NUM) VALUES (90, 'RL', 1, 999)"),
         QStringLiteral("INSERT INTO C_DRUSTI_PATTERN (PATTERN_NUM, PATTERN, NV, TIME_SIG_NUM) VALUES (91, 'LR', 1, 20)")});
    TDrumStickingData &patterns = TDrumStickingData::instance();
    TTaskResult result;
    QVERIFY2(patterns.readDB(result, database), qPrintable(result.fullMessage()));
    // The second read has to replace the first. If it appended, the size would be 52 instead of
    // 26.
    QVERIFY2(patterns.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(patterns.size(), 26);
    QVERIFY(patterns.ownsItems());
    const TDruStiPattern *paradiddle = patterns.findPattern(3);
    QVERIFY(paradiddle);
    QCOMPARE(paradiddle->name, QStringLiteral("Single Paradiddle"));
    QCOMPARE(paradiddle->timeSig, int(TTimeSigNS::ts44));
    // No time signature of its own: NULL, or a number the time signatures lack.
    QCOMPARE(patterns.findPattern(7)->timeSig, 42);
    QCOMPARE(patterns.findPattern(7)->name, QStringLiteral("RLRR"));
    QCOMPARE(patterns.findPattern(90)->timeSig, 42);
    QCOMPARE(patterns.findPattern(91)->timeSig, int(TTimeSigNS::ts68));
    QCOMPARE(patterns.findPattern(404), nullptr);
    QVERIFY(!patterns.hasOverlongEighthPattern());
}

void TstDrumSticking::unnamedPatternsSortFirst()
{
    // The first argument makes this list the owner of its patterns, the second is the note value
    // it stands for.
    TDrumStickingData source(true, 1);
    source.append(makePattern(1, "RLRRLRLL", 1, "Single Paradiddle"));
    source.append(makePattern(2, "RRLL", 1, "Double Stroke Roll"));
    source.append(makePattern(3, "RLRR", 1));
    source.append(makePattern(4, "LRLL", 1));
    source.append(makePattern(5, "RLRLRL", 2, "Single Stroke Triplets"));
    source.append(makePattern(6, "RL", 1, "Double Stroke Roll"));
    TDrumStickingData rightLead;
    // This entry, pattern 4 with strokes LRLL, must disappear: the call below empties the target
    // list before filling it.
    rightLead.append(source.at(3));
    // Of the six patterns, 4 starts with L and 5 has note value 2, which leaves 1, 2, 3 and 6.
    // Pattern 3 is unnamed and goes first, 2 and 6 share a name and stay in source order, and 1
    // follows by its name.
    source.patternsStartingWith(rightLead, QLatin1Char('R'), 1);
    QVERIFY(!rightLead.ownsItems());
    QCOMPARE(rightLead.noteValue, 1);
    QList<int> numbers;
    for (const TDruStiPattern *pattern : rightLead)
        numbers.append(pattern->number);
    // Unnamed first; equal names keep their order.
    QCOMPARE(numbers, (QList<int>{3, 2, 6, 1}));
    // The filtered list only borrows its patterns. Clearing it must not delete them, and the next
    // line still reads one through the source.
    rightLead.clear();
    QCOMPARE(source.at(2)->pattern, QStringLiteral("RLRR"));

    // With sixteen strokes of note value 1 in the list, the check for overlong eighth patterns
    // answers true.
    source.append(makePattern(7, "RLRLRLRRLRLRLRLL", 1, "Triple Paradiddle"));
    QVERIFY(source.hasOverlongEighthPattern());
}

void TstDrumSticking::combinesToFillBars_data()
{
    QTest::addColumn<int>("noteValue");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("length");

    // The length is strokes per beat times beats times bars: eighths in 4/4 give 2 * 4 * 2 = 16,
    // eighth triplets 3 * 4 = 12, sixteenths in 3/4 give 4 * 3 = 12, and sixteenth triplets 6 * 4
    // = 24. No bars is a success with an empty pattern, not a failure.
    QTest::newRow("eighths, two bars of 4/4") << 1 << int(TTimeSigNS::ts44) << 2 << 16;
    QTest::newRow("eighth triplets, 4/4") << 2 << int(TTimeSigNS::ts44) << 1 << 12;
    QTest::newRow("sixteenths, 3/4") << 3 << int(TTimeSigNS::ts34) << 1 << 12;
    QTest::newRow("sixteenth triplets, 4/4") << 4 << int(TTimeSigNS::ts44) << 1 << 24;
    QTest::newRow("no bars") << 1 << int(TTimeSigNS::ts44) << 0 << 0;
}

void TstDrumSticking::combinesToFillBars()
{
    QFETCH(int, noteValue);
    QFETCH(int, timeSig);
    QFETCH(int, bars);
    QFETCH(int, length);

    TDrumStickingData list(true, noteValue);
    // Even note values are triplets and get patterns of six and three strokes, odd ones get two of
    // four. That way some sequence of whole patterns fits every length in the table.
    list.append(makePattern(1, noteValue % 2 == 0 ? "RLRRLL" : "RLRR", noteValue));
    list.append(makePattern(2, noteValue % 2 == 0 ? "LRL" : "LRLL", noteValue));
    // A decoy of another note value. Its run of sixteen R would break the match below if it were
    // ever picked.
    list.append(makePattern(3, "RRRRRRRRRRRRRRRR", noteValue + 1));
    TDruStiPattern combined;
    // The old name has to be cleared, since a combined pattern is no longer the one it named.
    combined.name = QStringLiteral("old");
    QVERIFY(list.combinePatterns(combined, timeSig, bars));
    QCOMPARE(combined.pattern.size(), length);
    QCOMPARE(combined.noteValue, noteValue);
    QVERIFY(combined.name.isEmpty());
    // Made of whole patterns of the note value only.
    const QRegularExpression picks(QStringLiteral("^(%1|%2)*$").arg(list.at(0)->pattern, list.at(1)->pattern));
    // The expression allows no repetition at all, so the empty result for no bars matches too.
    QVERIFY2(picks.match(combined.pattern).hasMatch(), qPrintable(combined.pattern));
}

void TstDrumSticking::combineFailures()
{
    TDruStiPattern combined;
    // Six strokes never fill eight.
    TDrumStickingData sixes(true, 1);
    sixes.append(makePattern(1, "RLRRLL", 1));
    QVERIFY(!sixes.combinePatterns(combined, TTimeSigNS::ts44, 1));
    // A failed combination leaves no partly filled pattern behind.
    QVERIFY(combined.pattern.isEmpty());
    // No pattern of the list's note value, or only empty ones.
    TDrumStickingData others(true, 3);
    others.append(makePattern(1, "RLRL", 1));
    QVERIFY(!others.combinePatterns(combined, TTimeSigNS::ts44, 1));
    // An empty pattern adds no strokes, so repeating it could never reach the length; the call has
    // to return false instead of going on.
    others.append(makePattern(2, QString(), 3));
    QVERIFY(!others.combinePatterns(combined, TTimeSigNS::ts44, 1));
    // A list of all note values has no stroke length.
    TDrumStickingData allValues(true, -1);
    allValues.append(makePattern(1, "RLRL", -1));
    QVERIFY(!allValues.combinePatterns(combined, TTimeSigNS::ts44, 1));
}

void TstDrumSticking::playsStrokesOnTheirHands()
{
    const std::unique_ptr<TDruStiPattern> pattern(makePattern(1, "RLRRLRLL", 1));
    TMidiPlayList list;
    // This note must not survive: playList replaces the contents, so eight strokes played twice
    // give 16 notes, not 17.
    list.append(TMidiPlayNote());
    pattern->playList(list, 2, 56, 39);
    QCOMPARE(list.size(), 16);
    // R plays the last argument, 39, and L the one before it, 56, so RLRRLRLL becomes the row
    // below.
    const QList<int> expected{39, 56, 39, 39, 56, 39, 56, 56};
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(list.at(i).noteNum, expected.at(i % 8));
        // Channels count from 1 in the play list, so the percussion channel is 10 here.
        QCOMPARE(list.at(i).channel, 10);
        QCOMPARE(list.at(i).duration, 8);
        QCOMPARE(list.at(i).velocity, 80);
        QVERIFY(!list.at(i).isTuplet());
    }
}

void TstDrumSticking::tripletsCarryTheirPositions()
{
    const std::unique_ptr<TDruStiPattern> pattern(makePattern(1, "RLRLRL", 2));
    TMidiPlayList list;
    pattern->playList(list, 1, 38, 42);
    QCOMPARE(list.size(), 6);
    const QList<TDuration::NotationPosition> positions{TDuration::TupletFirst, TDuration::TupletInner,
                                                       TDuration::TupletLast};
    for (int i = 0; i < 6; ++i) {
        // Position follows the index modulo 3: strokes 0 and 3 open a triplet, 2 and 5 close one.
        QCOMPARE(list.at(i).tupletPosition, positions.at(i % 3));
        QCOMPARE(list.at(i).tupletBase, 8);
        QCOMPARE(list.at(i).effectiveTicks(), 85);
    }
    // A note value outside the table plays whole notes.
    pattern->noteValue = 9;
    pattern->playList(list, 1, 38, 42);
    // Durations are the denominator of the note, 8 for an eighth, so 1 is a whole note.
    QCOMPARE(list.at(0).duration, 1);
}

void TstDrumSticking::setsTapKeys()
{
    const std::unique_ptr<TDruStiPattern> pattern(makePattern(1, "RLL", 1));
    // Seven taps against RLL twice, which is six strokes: there is one tap more than the pattern
    // covers.
    Tapping::TapList taps(7);
    // All taps start as right, so the lefts at indexes 1, 2, 4 and 5 can only come from
    // setTapKeys. The last one is expected to be right, as it started.
    for (Tapping::TapItem &tap : taps)
        tap.key = Tapping::tkRight;
    pattern->setTapKeys(taps, 2);
    const QList<Tapping::TapKey> keys{Tapping::tkRight, Tapping::tkLeft, Tapping::tkLeft,
                                      Tapping::tkRight, Tapping::tkLeft, Tapping::tkLeft, Tapping::tkRight};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(taps.at(i).key, keys.at(i));
}

void TstDrumSticking::noteValueNames()
{
    TContentSettings &settings = TContentSettings::instance();
    // The settings are shared by the whole process, so the flag is set explicitly before each
    // group of names and put back to false at the end.
    settings.americanRhythmNames = false;
    QCOMPARE(TDruStiPattern::noteValueName(3), QStringLiteral("Semiquavers"));
    // The numbers 0 and 5 lie just outside the note values 1 to 4 and get an empty name.
    QCOMPARE(TDruStiPattern::noteValueName(0), QString());
    QCOMPARE(TDruStiPattern::noteValueName(5), QString());
    settings.americanRhythmNames = true;
    QCOMPARE(TDruStiPattern::noteValueName(3), QStringLiteral("Sixteenth Notes"));
    QCOMPARE(TDruStiPattern::noteValueName(2), QStringLiteral("Eighth Note Triplets"));
    settings.americanRhythmNames = false;
}

QTEST_GUILESS_MAIN(TstDrumSticking)
#include "tst_drum_sticking.moc"
