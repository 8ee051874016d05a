/*
 * Checks how a list of note ranges (slurs and hairpins) keeps its part, bar and offset indexes
 * right while parts and bars are edited, copied and laid out. Most tests write ranges as short
 * text, fill a list from it, run one operation and compare the text made from the list afterwards,
 * so both the positions and the order of the ranges are checked. Index arithmetic is tested on a
 * bare list; trimming, copying, layout and geometry use the list inside a score, because they look
 * up bars and note columns there. A quarter is 2400 ticks, so a bar of four quarters has columns
 * at 0, 2400, 4800 and 7200 and is 9600 long. The text carries neither side nor kind, so tests
 * that care about those check them separately.
 */
#include "range_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/range/notation_range_list.h"

#include <QtTest/QtTest>

using Notation::Range;
using Notation::RangeList;
using Notation::RangeType;
using namespace RangeText;

class tst_NotationRange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot ending in _data first to fill the table, then runs the slot of the same
    // name without the suffix once per row. The two names must stay paired.
    void indexesFollowTheGrid_data();
    void indexesFollowTheGrid();
    void clearInTrimsToColumns_data();
    void clearInTrimsToColumns();
    void barRemovedTrimsThenRenumbers();
    void copyPart_data();
    void copyPart();
    void copyPartKeepsKindAndSkipsOtherParts();
    void findAndIndexOf();
    void rangeTypeKeyNames();
    void layoutDropsWhatLandsOnNoColumns();
    void relayoutKeepsRangesOnNotes();
    void geometryAdjacent_data();
    void geometryAdjacent();
    void assignmentKeepsOwner();
    void hairpinsFollowScoreBarEdits();
};


// The columns a, b and c are the arguments of the named operation in order, with 0 where it takes
// fewer. For barSplit they are the bar, the cut offset and the part, where -1 means every part.
void tst_NotationRange::indexesFollowTheGrid_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // An insert at bar 2 moves index 2 and above up by one and leaves index 1 alone. The first
    // range therefore only has its end moved (2:4800 to 3:4800) and becomes a bar longer.
    QTest::newRow("bar inserted: indexes at and after move up")
        << "barInserted" << 2 << 0 << 0 << "p0 1:0-2:4800; p0 2:0-3:0; p0 0:0-1:0"
        << "p0 1:0-3:4800; p0 3:0-4:0; p0 0:0-1:0";
    // Bar 3 of length 9600 joins bar 2.
    QTest::newRow("bars joined: the joined bar's offsets grow by the length")
        << "barsJoined" << 3 << 9600 << 0 << "p0 1:0-3:2400; p0 3:4800-5:0; p0 0:0-2:9000"
        << "p0 1:0-2:12000; p0 2:14400-4:0; p0 0:0-2:9000";
    // A position at or past the cut goes to the next bar with the cut taken off: 1:7200 becomes
    // 2:2400. The cut itself counts as the new bar, so 1:4800 becomes 2:0 while 1:4799 stays. Bars
    // after the split one go up by one, so 3:0 becomes 4:0.
    QTest::newRow("bar split: offsets at or after the cut move on")
        << "barSplit" << 1 << 4800 << -1 << "p0 1:7200-3:0; p0 1:2400-1:4800; p0 0:0-1:4799; p1 1:4800-2:2400"
        << "p0 2:2400-4:0; p0 1:2400-2:0; p0 0:0-1:4799; p1 2:0-3:2400";
    // With part 0 given, the renumbering of later bars is also limited to that part: its end 3:0
    // becomes 4:0, while the same end in part 1 stays at 3:0.
    QTest::newRow("bar split in one part leaves the others")
        << "barSplit" << 1 << 4800 << 0 << "p0 1:7200-3:0; p1 1:7200-3:0"
        << "p0 2:2400-4:0; p1 1:7200-3:0";
    QTest::newRow("part inserted") << "partInserted" << 1 << 0 << 0 << "p0 0:0-1:0; p1 0:0-1:0; p2 0:0-1:0"
                                   << "p0 0:0-1:0; p2 0:0-1:0; p3 0:0-1:0";
    QTest::newRow("part removed: its ranges go") << "partRemoved" << 1 << 0 << 0 << "p0 0:0-1:0; p1 0:0-1:0; p2 0:0-1:0"
                                                 << "p0 0:0-1:0; p1 0:0-1:0";
    // The end offsets 0 to 3 tag the ranges so that each can be followed through the renumbering.
    // Part 0 goes to index 2, parts 1 and 2 close up to 0 and 1, and part 3 lies outside the move.
    QTest::newRow("part moved down") << "partMoved" << 0 << 2 << 0 << "p0 0:0-1:0; p1 0:0-1:1; p2 0:0-1:2; p3 0:0-1:3"
                                     << "p2 0:0-1:0; p0 0:0-1:1; p1 0:0-1:2; p3 0:0-1:3";
    // The mirror case: part 2 goes to index 0, and parts 0 and 1 each make room by going up one.
    QTest::newRow("part moved up") << "partMoved" << 2 << 0 << 0 << "p0 0:0-1:0; p1 0:0-1:1; p2 0:0-1:2; p3 0:0-1:3"
                                   << "p1 0:0-1:0; p2 0:0-1:1; p0 0:0-1:2; p3 0:0-1:3";
    QTest::newRow("neighbours swap") << "partMoved" << 1 << 2 << 0 << "p1 0:0-1:1; p2 0:0-1:2"
                                     << "p2 0:0-1:1; p1 0:0-1:2";
    // Unlike a move, a swap leaves the parts between the two alone: part 1 keeps its index here.
    QTest::newRow("parts swapped") << "partsSwap" << 2 << 0 << 0 << "p0 0:0-1:0; p1 0:0-1:1; p2 0:0-1:2"
                                   << "p2 0:0-1:0; p1 0:0-1:1; p0 0:0-1:2";
    QTest::newRow("a part swapped with itself") << "partsSwap" << 1 << 1 << 0 << "p0 0:0-1:0; p1 0:0-1:1"
                                                << "p0 0:0-1:0; p1 0:0-1:1";
    // Bar -1 means every bar and part -1 every part. With whole ranges going, no end has to be
    // trimmed to a note, so a list without a score is enough.
    QTest::newRow("clear all of one part") << "clearIn" << -1 << 1 << 0 << "p0 0:0-1:0; p1 0:0-1:0; p1 2:0-3:0"
                                           << "p0 0:0-1:0";
    QTest::newRow("clear all") << "clearIn" << -1 << -1 << 0 << "p0 0:0-1:0; p1 0:0-1:0" << "";
}

// Runs the one operation the row names. The text comparison at the end follows list order, so an
// operation that reordered the ranges would fail as well.
void tst_NotationRange::indexesFollowTheGrid()
{
    QFETCH(QString, operation);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QString, before);
    QFETCH(QString, after);
    RangeList list;
    rangesFromText(list, before);
    if (operation == QLatin1String("barInserted"))
        list.rangesBarInserted(a);
    else if (operation == QLatin1String("barsJoined"))
        list.rangesBarsJoined(a, b);
    else if (operation == QLatin1String("barSplit"))
        list.rangesBarSplit(a, b, c);
    else if (operation == QLatin1String("partInserted"))
        list.rangesPartInserted(a);
    else if (operation == QLatin1String("partRemoved"))
        list.rangesPartRemoved(a);
    else if (operation == QLatin1String("partMoved"))
        list.rangesPartMoved(a, b);
    else if (operation == QLatin1String("partsSwap"))
        list.rangesPartsSwap(a, b);
    else if (operation == QLatin1String("clearIn"))
        list.rangesClearIn(a, b);
    else
        QFAIL("unknown operation");
    // An unknown operation never gets here, since QFAIL returns from the test. A misspelt row
    // therefore cannot pass by comparing a list nothing has touched.
    QCOMPARE(rangesToText(list), after);
}

// Clearing a bar pulls any range end out of it to the nearest note column outside: an end goes
// back to the last column of the bar before, a start goes on to the first column of the bar after.
// The columns are 0, 2400, 4800, 7200 in bars 0 and 2, and 0, 4800 in bar 1.
void tst_NotationRange::clearInTrimsToColumns_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Part 0: quarters, two halves, quarters; part 1 the same.
    QTest::newRow("both ends inside: removed") << 1 << -1 << "p0 1:0-1:4800" << "";
    // The end 2:2400 lies in the cleared bar, and the last column of bar 1 is its second half
    // note, at 4800.
    QTest::newRow("end inside: back to the last note of the bar before")
        << 2 << -1 << "p0 0:2400-2:2400" << "p0 0:2400-1:4800";
    // The end would go back to 1:4800, which is where the range starts. Nothing is left between
    // the two, so the range is removed.
    QTest::newRow("end inside, nothing left after the start")
        << 2 << -1 << "p0 1:4800-2:2400" << "";
    // The start 0:2400 lies in the cleared bar and moves to the first column of bar 1, at offset
    // 0.
    QTest::newRow("start inside: on to the first note of the bar after")
        << 0 << -1 << "p0 0:2400-2:2400" << "p0 1:0-2:2400";
    // The start would move to 1:0, which is already the end, so the range is removed.
    QTest::newRow("start inside, nothing left before the end")
        << 0 << -1 << "p0 0:2400-1:0" << "";
    // The start moves to 1:0 as in the row above, but the end at 1:4800 still lies after it, so
    // the shortened range stays.
    QTest::newRow("start inside, a note left before the end")
        << 0 << -1 << "p0 0:2400-1:4800" << "p0 1:0-1:4800";
    // Only a range with an end in the cleared bar is changed. This one starts before bar 1 and
    // ends after it.
    QTest::newRow("ranges across the bar stay") << 1 << -1 << "p0 0:2400-2:2400" << "p0 0:2400-2:2400";
    // In part 1 the range inside bar 1 goes and the one ending at 1:0 is pulled back to the last
    // quarter of bar 0, at 7200. The equal range in part 0 is untouched.
    QTest::newRow("only the given part") << 1 << 1 << "p0 1:0-1:4800; p1 1:0-1:4800; p1 0:0-1:0"
                                         << "p0 1:0-1:4800; p1 0:0-0:7200";
    // The start has to leave bar 2, but the score has bars 0 to 2 only and there is no later
    // column to move it to.
    QTest::newRow("no bar after: removed") << 2 << -1 << "p0 2:0-3:0" << "";
}

// The ranges must be in the score's own list, as trimming reads the note columns of the
// neighbouring bars. scoreFill registers those columns without a full layout.
void tst_NotationRange::clearInTrimsToColumns()
{
    QFETCH(int, bar);
    QFETCH(int, part);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TNotationScore score;
    const QStringList bars = {QStringLiteral("4 4 4 4"), QStringLiteral("2 2"), QStringLiteral("4 4 4 4")};
    scoreFill(score, {bars, bars});
    rangesFromText(score.phrases, before);
    score.phrases.rangesClearIn(bar, part);
    QCOMPARE(rangesToText(score.phrases), after);
}

// Trimming has to come before renumbering, because it looks up the neighbours of bar 2 under their
// old indexes. The second range shows both steps: its start 2:0 moves to 3:0, then bar 3 becomes
// bar 2, giving 2:0-2:4800.
void tst_NotationRange::barRemovedTrimsThenRenumbers()
{
    TNotationScore score;
    scoreFill(score, {{QStringLiteral("4 4 4 4"), QStringLiteral("2 2"), QStringLiteral("1"), QStringLiteral("1")}});
    rangesFromText(score.phrases, QStringLiteral("p0 0:2400-2:0; p0 2:0-3:4800; p0 1:0-3:0; p0 2:0-2:0; p0 0:0-1:0"));
    score.phrases.rangesBarRemoved(2);
    // The first loses its end to the last note of bar 1; the second starts again on the
    // first note of what becomes bar 2; the third spans the removed bar and shrinks; the
    // fourth goes.
    QCOMPARE(rangesToText(score.phrases), QStringLiteral("p0 0:2400-1:4800; p0 2:0-2:4800; p0 1:0-2:0; p0 0:0-1:0"));
}

// A copy keeps the distance in ticks from the start of the music, not the bar index. Each end is
// turned into an absolute tick using the source bars and laid out again over the target bars.
void tst_NotationRange::copyPart_data()
{
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QStringList wholes = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    // Target bars of 4800, 9600, 9600 ticks.
    const QStringList uneven = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")};
    QTest::newRow("same grid") << wholes << wholes << "p0 0:2400-1:4800" << "p1 0:2400-1:4800";
    // The end 1:2400 is at tick 9600 + 2400 = 12000. The first target bar takes 4800 of that,
    // which leaves 7200 in bar 1.
    QTest::newRow("relaid over shorter bars") << wholes << uneven << "p0 0:2400-1:2400" << "p1 0:2400-1:7200";
    // Tick 4800 is exactly where the first target bar ends, and such a position is written as the
    // start of the next bar. The end at 14400 = 4800 + 9600 becomes 2:0 in the same way.
    QTest::newRow("on a bar end: offset 0 of the next bar")
        << wholes << uneven << "p0 0:4800-1:4800" << "p1 1:0-2:0";
    // The first source bar holds only a half note, so it counts 4800. The start is at 4800 + 2400
    // = 7200 and the end at 4800 + 4800 = 9600, which is the start of target bar 1.
    QTest::newRow("source bars count their filled length")
        << uneven << wholes << "p0 1:2400-1:4800" << "p1 0:7200-1:0";
    // An empty target bar has length 0, so tick 2400 passes over bar 0 and lands in bar 1 with its
    // offset unchanged.
    QTest::newRow("empty target bars are stepped over")
        << wholes << QStringList{QString(), QStringLiteral("1"), QStringLiteral("1")} << "p0 0:2400-0:4800"
        << "p1 1:2400-1:4800";
    // The end is at 9600 + 7200 = 16800, but the target holds only 9600 + 4800 = 14400 ticks.
    QTest::newRow("end past the last target bar: dropped")
        << wholes << QStringList{QStringLiteral("1"), QStringLiteral("2")} << "p0 0:0-1:7200" << "";
    // The end at 19200 equals the length of the target. It would have to be offset 0 of a next
    // bar, and there is none.
    QTest::newRow("end exactly at the end of the music: dropped")
        << wholes << QStringList{QStringLiteral("1"), QStringLiteral("1")} << "p0 0:0-2:0" << "";
    // Empty measures fill nothing: the end can never land in them.
    QTest::newRow("empty target bars at the end: dropped")
        << wholes << QStringList{QStringLiteral("1"), QString(), QString()} << "p0 0:2400-1:2400" << "";
    QTest::newRow("all target bars empty: dropped")
        << wholes << QStringList{QString(), QString(), QString()} << "p0 0:2400-0:4800" << "";
    QTest::newRow("range beyond the source part: dropped") << uneven << wholes << "p0 1:0-3:0" << "";
}

// The target has two parts and receives the copy in part 1, while the source range is in part 0.
// This shows that the part index is rewritten as well as the bars.
void tst_NotationRange::copyPart()
{
    QFETCH(QStringList, source);
    QFETCH(QStringList, target);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TNotationScore from;
    scoreFill(from, {source});
    rangesFromText(from.phrases, before);
    TNotationScore to;
    scoreFill(to, {target, target});
    to.phrases.rangesCopyPart(from, 0, 1);
    QCOMPARE(rangesToText(to.phrases), after);
}

// Checks the fields that the range text leaves out. The hairpin gets a non-default side, kind and
// erasable flag, so a copy that rebuilt the range from its positions alone would fail.
void tst_NotationRange::copyPartKeepsKindAndSkipsOtherParts()
{
    TNotationScore from;
    const QStringList wholes = {QStringLiteral("1"), QStringLiteral("1")};
    scoreFill(from, {wholes, wholes});
    Range hairpin = rangeFromText(QStringLiteral("p1 0:0-1:2400"));
    hairpin.above = true;
    hairpin.rangeType = RangeType::Decrescendo;
    hairpin.erasable = false;
    from.phrases.rangesAppend(rangeFromText(QStringLiteral("p0 0:0-0:4800")));
    from.phrases.rangesAppend(hairpin);

    // Copying onto the same score appends after what is there.
    from.phrases.rangesCopyPart(from, 1, 0);
    // Part 0's own range stays first and is not copied again: only ranges of the source part are
    // taken.
    QCOMPARE(rangesToText(from.phrases), QStringLiteral("p0 0:0-0:4800; p1 0:0-1:2400; p0 0:0-1:2400"));
    const Range &copy = from.phrases.rangesAt(2);
    QVERIFY(copy.above);
    QCOMPARE(copy.rangeType, RangeType::Decrescendo);
    QVERIFY(!copy.erasable);

    // Parts outside either score copy nothing.
    from.phrases.rangesCopyPart(from, 5, 0);
    from.phrases.rangesCopyPart(from, 1, 7);
    QCOMPARE(from.phrases.rangesCount(), 3);
}

// Looking up by value compares part, positions, side and kind. Looking up by position matches
// either end of a range on the given side. Both return -1 when nothing fits.
void tst_NotationRange::findAndIndexOf()
{
    RangeList list;
    rangesFromText(list, QStringLiteral("p0 0:0-1:2400; p1 1:2400-2:0; p1 0:0-1:2400"));
    list.rangesAt(1).above = true;

    Range probe = rangeFromText(QStringLiteral("p1 0:0-1:2400"));
    // Entry 0 has the same bars and offsets but is in part 0, so the match is entry 2.
    QCOMPARE(list.rangesIndexOf(probe), 2);
    probe.rangeType = RangeType::Crescendo;
    QCOMPARE(list.rangesIndexOf(probe), -1);
    probe.rangeType = RangeType::Phrase;
    probe.above = true;
    QCOMPARE(list.rangesIndexOf(probe), -1);
    // The kept flags do not make ranges different.
    probe.above = false;
    probe.erasable = false;
    probe.reserved = 3;
    QCOMPARE(list.rangesIndexOf(probe), 2);

    // Ends at (1, 2400) in part 1: the range above starts there, the one below ends there.
    QCOMPARE(list.rangesFindEnd(1, 1, 2400, true), 1);
    QCOMPARE(list.rangesFindEnd(1, 1, 2400, false), 2);
    QCOMPARE(list.rangesFindEnd(0, 1, 2400, false), 0);
    QCOMPARE(list.rangesFindEnd(0, 1, 2400, true), -1);
    // The only end that part 1 has in bar 2 is at offset 0, so the same bar with another offset
    // finds nothing.
    QCOMPARE(list.rangesFindEnd(1, 2, 2400, false), -1);

    list.rangesRemoveAt(0);
    QCOMPARE(rangesToText(list), QStringLiteral("p1 1:2400-2:0; p1 0:0-1:2400"));
    list.rangesClear();
    QVERIFY(list.rangesIsEmpty());
}

// Renaming an enumerator would still compile but would change what is stored. These comparisons
// make such a change fail.
void tst_NotationRange::rangeTypeKeyNames()
{
    // Documents store the kind by these names.
    const QMetaEnum meta = QMetaEnum::fromType<RangeType>();
    QCOMPARE(QByteArray(meta.valueToKey(int(RangeType::Phrase))), QByteArray("Phrase"));
    QCOMPARE(QByteArray(meta.valueToKey(int(RangeType::Crescendo))), QByteArray("Crescendo"));
    QCOMPARE(QByteArray(meta.valueToKey(int(RangeType::Decrescendo))), QByteArray("Decrescendo"));
    QCOMPARE(meta.keyToValue("Decrescendo"), 2);
}

// Layout removes each range whose ends do not both fall on existing columns in forward order, and
// reserves room in the bars that the remaining ranges cover.
void tst_NotationRange::layoutDropsWhatLandsOnNoColumns()
{
    TNotationScore score;
    const QStringList bars = {QStringLiteral("4 4 4 4"), QStringLiteral("2 2"), QStringLiteral("1")};
    scoreFill(score, {bars, {QStringLiteral("1")}});
    rangesFromText(score.phrases, QStringLiteral("p0 0:0-1:4800; "     // kept, below
                                                 "p0 0:0-0:0; "        // empty
                                                 "p0 1:2400-2:0; "     // no column at 2400 in bar 1
                                                 "p0 2:0-3:0; "        // no bar 3
                                                 "p5 0:0-1:0; "        // no part 5
                                                 "p1 0:0-1:0; "        // part 1's bar 1 is empty
                                                 "p0 1:4800-1:0; "     // backwards in one bar
                                                 "p0 1:4800-2:0"));    // kept, above
    // Index 7 is the last range in the text. It has to be marked before the layout, which drops
    // six entries and moves this one to index 1.
    score.phrases.rangesAt(7).above = true;
    score.phrases.rangesLayout();
    QCOMPARE(rangesToText(score.phrases), QStringLiteral("p0 0:0-1:4800; p0 1:4800-2:0"));

    TNotationPart *part = score.Part(0);
    // The range below reserves room below bars 0 and 1, the one above above bars 1 and 2.
    QVERIFY(part->MeasureAt(0)->contentBelow > 0);
    QVERIFY(part->MeasureAt(1)->contentBelow > 0);
    QCOMPARE(part->MeasureAt(2)->contentBelow, 0);
    QCOMPARE(part->MeasureAt(0)->contentAbove, 0);
    QVERIFY(part->MeasureAt(1)->contentAbove > 0);
    QVERIFY(part->MeasureAt(2)->contentAbove > 0);
}

// A full Relayout must register the columns of every voice before it judges the ranges. The first
// voice has notes at 0 and 4800 only, so the range from 2400 survives through the second voice's
// quarter; the one from 1200 has no note in either voice, and the last one is empty.
void tst_NotationRange::relayoutKeepsRangesOnNotes()
{
    // Builds the same notes each time, so that two scores differ only in their ranges. Columns are
    // not registered here, unlike in scoreFill, as Relayout is expected to do it.
    const auto layOut = [](TNotationScore &score, const QString &ranges) {
        TNotationPart *part = score.PartAdd(-1);
        voiceFromText(*part->Measure(0)->Voice(0), QStringLiteral("2 2"));
        voiceFromText(*part->Measure(0)->Voice(1), QStringLiteral("4 4 4 4"));
        voiceFromText(*part->Measure(1)->Voice(0), QStringLiteral("1"));
        rangesFromText(score.phrases, ranges);
        // The comparison score is built with no ranges, and then there is no entry 0 to mark.
        if (!score.phrases.rangesIsEmpty())
            score.phrases.rangesAt(0).above = true;
        score.Relayout();
    };
    // The second voice's quarter at 2400 has a column of its own once laid out.
    TNotationScore score;
    layOut(score, QStringLiteral("p0 0:2400-1:0; p0 0:1200-1:0; p0 1:0-1:0"));
    QCOMPARE(rangesToText(score.phrases), QStringLiteral("p0 0:2400-1:0"));
    TNotationScore plain;
    layOut(plain, QString());
    // The slur above takes room above both bars that the notes alone do not.
    for (int b = 0; b < 2; ++b)
        QVERIFY(score.Part(0)->MeasureAt(b)->contentAbove > plain.Part(0)->MeasureAt(b)->contentAbove);
}

// Two ends are adjacent when no other column lies between them, across a bar line too. In bars of
// quarters, 7200 is the last column and 0 the first.
void tst_NotationRange::geometryAdjacent_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("adjacent");
    QTest::newRow("neighbouring quarters") << "p0 0:0-0:2400" << true;
    QTest::newRow("a quarter between") << "p0 0:0-0:4800" << false;
    QTest::newRow("last quarter to the next bar's first") << "p0 0:7200-1:0" << true;
    // The quarter at 7200 still lies between 4800 and the bar line.
    QTest::newRow("a quarter before the bar end between") << "p0 0:4800-1:0" << false;
    // The first note of bar 1 lies between the two ends.
    QTest::newRow("into the next bar beyond its first note") << "p0 0:7200-1:2400" << false;
    QTest::newRow("over a whole bar") << "p0 0:7200-2:0" << false;
}

// Checks that the geometry refers to the score's own bars, measures and columns, and that its end
// points follow their positions.
void tst_NotationRange::geometryAdjacent()
{
    QFETCH(QString, range);
    QFETCH(bool, adjacent);
    TNotationScore score;
    const QString quarters = QStringLiteral("4 4 4 4");
    scoreFill(score, {{quarters, quarters, quarters}});
    // What a layout gives the columns: the ticks to the next one.
    for (int b = 0; b < 3; ++b) {
        // scoreFill registers columns but runs no layout, so the durations are filled in by hand
        // before adjacency is asked for.
        TNotationMeasure *measure = score.Part(0)->MeasureAt(b);
        for (int i = 0; i < measure->divisions.Count(); ++i)
            measure->divisions.EventDivision(i)->duration = 2400;
    }
    const Range r = rangeFromText(range);
    Notation::RangeGeometry geometry;
    QVERIFY(score.phrases.rangeGeometry(r, geometry));
    QCOMPARE(geometry.adjacent, adjacent);
    QCOMPARE(geometry.startMeasure, score.Part(0)->MeasureAt(r.startBar));
    QCOMPARE(geometry.endBar, score.BarAt(r.endBar));
    QCOMPARE(geometry.startDivision->offset, r.startOffset);
    QCOMPARE(geometry.endDivision->offset, r.endOffset);

    // The ends sit at their bars' positions.
    const TNotationPoint start = geometry.start;
    // Both points are copied out first, because the second rangeGeometry call below writes into
    // the same geometry.
    const TNotationPoint end = geometry.end;
    score.BarAt(r.endBar)->x += 500;
    score.Part(0)->MeasureAt(r.endBar)->y += 30;
    QVERIFY(score.phrases.rangeGeometry(r, geometry));
    // When both ends are in one bar, the start moves along with it, so it is expected to stay put
    // only if the bars differ.
    if (r.startBar != r.endBar)
        QCOMPARE(geometry.start, start);
    // The horizontal shift comes from the bar and the vertical one from the part's measure.
    QCOMPARE(geometry.end.x, end.x + 500);
    QCOMPARE(geometry.end.y, end.y + 30);
}

// Assigning a list copies the ranges but not the owning score. If the owner came along, the second
// score's list would look up bars in the first.
void tst_NotationRange::assignmentKeepsOwner()
{
    TNotationScore a;
    TNotationScore b;
    rangesFromText(a.phrases, QStringLiteral("p0 0:0-1:0"));
    b.phrases = a.phrases;
    QCOMPARE(rangesToText(b.phrases), QStringLiteral("p0 0:0-1:0"));
    QCOMPARE(b.phrases.rangesOwner(), &b);
    QCOMPARE(a.phrases.rangesOwner(), &a);
}

// Runs several edits in a row on one score, each starting from the result of the one before, so
// the order of the steps matters.
void tst_NotationRange::hairpinsFollowScoreBarEdits()
{
    // Hairpins move with the score's bar edits like slurs and keep their kind and side.
    TNotationScore score;
    const QString quarters = QStringLiteral("4 4 4 4");
    scoreFill(score, {{quarters, quarters, quarters, quarters}});
    Range crescendo = rangeFromText(QStringLiteral("p0 1:2400-2:4800"));
    crescendo.above = true;
    crescendo.rangeType = RangeType::Crescendo;
    Range decrescendo = rangeFromText(QStringLiteral("p0 0:0-3:7200"));
    decrescendo.rangeType = RangeType::Decrescendo;
    score.phrases.rangesAppend(crescendo);
    score.phrases.rangesAppend(decrescendo);
    // The range text shows neither side nor kind, so this is checked after each edit. The count
    // comes first, which keeps the index 1 below in range.
    const auto kindsKept = [&score]() {
        return score.phrases.rangesCount() == 2 && score.phrases.rangesAt(0).above
               && score.phrases.rangesAt(0).rangeType == RangeType::Crescendo && !score.phrases.rangesAt(1).above
               && score.phrases.rangesAt(1).rangeType == RangeType::Decrescendo;
    };

    score.BarAdd(1);
    QCOMPARE(rangesToText(score.phrases), QStringLiteral("p0 2:2400-3:4800; p0 0:0-4:7200"));
    QVERIFY(kindsKept());
    // Bar 3 (9600 ticks) joins bar 2.
    score.BarJoinPrevious(3);
    // The crescendo's end 3:4800 becomes 9600 + 4800 = 14400 in bar 2, and the decrescendo's end
    // only drops a bar. The split at 9600 that follows undoes exactly this.
    QCOMPARE(rangesToText(score.phrases), QStringLiteral("p0 2:2400-2:14400; p0 0:0-3:7200"));
    QVERIFY(kindsKept());
    score.BarSplit(2, 9600, false);
    QCOMPARE(rangesToText(score.phrases), QStringLiteral("p0 2:2400-3:4800; p0 0:0-4:7200"));
    QVERIFY(kindsKept());
    // Deleting the inserted empty bar brings them back where they started.
    score.BarDelete(1);
    QCOMPARE(rangesToText(score.phrases), QStringLiteral("p0 1:2400-2:4800; p0 0:0-3:7200"));
    QVERIFY(kindsKept());
    // Deleting the bar where the decrescendo ends pulls its end back to the last note of
    // the bar before, as laid out.
    score.Relayout();
    score.BarDelete(3);
    QCOMPARE(rangesToText(score.phrases), QStringLiteral("p0 1:2400-2:4800; p0 0:0-2:7200"));
    QVERIFY(kindsKept());
}

// The class with Q_OBJECT is declared in a .cpp, so its .moc has to be included after it; without
// that the test would not link.
QTEST_MAIN(tst_NotationRange)
#include "tst_notation_range.moc"
