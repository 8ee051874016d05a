/*
 * Checks that a score's bars, parts and measures stay lined up while bars and parts are added,
 * deleted, joined, split, moved, trimmed and compared. The tests write rhythms as short strings,
 * turn them into voices with scoreFill, run one operation and read the result back as text, so a
 * failure prints the notes, marks or widgets that differ. gridFault checks the links between bars
 * and measures. Parts may have fewer or more measures than there are bars until
 * PartsMeasuresEqualize runs, so several tests call it before they check the grid. Every test
 * builds its own score; only constant strings are shared.
 */
#include "../notation_voice/voice_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/options/notation_creative_options.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"

#include <QtTest/QtTest>

using Notation::Range;
using namespace TBarLineTypeNS;

// Qt Test calls the private slots in the order of declaration. A slot whose name ends in _data
// runs before the slot it is named after and fills a table, and that slot then runs once for each
// row. The column names and types given to addColumn have to match those in QFETCH. A slot added
// here without its definition fails at link time.
class tst_NotationScoreStructure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void barAddInsertsMeasuresEverywhere();
    void barAddAppendsLazily();
    void barDelete();
    void barJoinPrevious();
    void barJoinPreviousOutOfRange_data();
    void barJoinPreviousOutOfRange();
    void deletionLeavesNoSystemListingIt_data();
    void deletionLeavesNoSystemListingIt();
    void barSplit();
    void barSplitFirstPartOnly();
    void barAppendedByBar();
    void barInsertAtEnd_data();
    void barInsertAtEnd();
    void barCountFull_data();
    void barCountFull();
    void beatPositions_data();
    void beatPositions();
    void partsAddedRemovedMoved();
    void partDeleteClearsBraceBefore_data();
    void partDeleteClearsBraceBefore();
    void playChannelFree_data();
    void playChannelFree();
    void partQueries();
    void partsMiddleY_data();
    void partsMiddleY();
    void changesFind_data();
    void changesFind();
    void loadFinish();
    void barBeatsTrimAtEnd();
    void barBeatsTrimAtStart();
    void extractApply_data();
    void extractApply();
    void creativeOptionsMerge_data();
    void creativeOptionsMerge();
    void creativeOptionsApply_data();
    void creativeOptionsApply();
    void partIsWholeNoteLine_data();
    void partIsWholeNoteLine();
    void barLinesCompare_data();
    void barLinesCompare();
};

namespace {

// Part p's measure b holds voice 1 as written in texts.at(p).at(b).
const QList<QStringList> fixtureTexts = {
    {QStringLiteral("1"), QStringLiteral("2 2"), QStringLiteral("4 4 4 4")},
    {QStringLiteral("2. 4"), QStringLiteral("4 2."), QStringLiteral("8 8 4 2")},
};

// Makes one part for each row of texts and one measure for each string. No bar is added by hand:
// the equalisation at the end makes the bars from the measures, and also fills up a row that is
// shorter than the others.
void scoreFill(TNotationScore &score, const QList<QStringList> &texts)
{
    for (const QStringList &bars : texts) {
        TNotationPart *part = score.PartAdd(-1);
        for (int b = 0; b < bars.size(); ++b) {
            // Asking for the measure at the next index creates it, so this stands outside the test
            // for an empty text. An empty string thus yields a measure without any voice, which
            // partText shows as "-"; asking for Voice(0) there as well would give it one.
            TNotationMeasure *measure = part->Measure(b);
            if (!bars.at(b).isEmpty())
                voiceFromText(*measure->Voice(0), bars.at(b));
        }
    }
    score.PartsMeasuresEqualize();
}

// Each measure of part p as voiceToText of its first voice ("-" without voices), joined
// by " | ".
QString partText(const TNotationScore &score, int p)
{
    QStringList bars;
    const TNotationPart *part = score.Part(p);
    for (int b = 0; b < part->MeasureCount(); ++b) {
        const TNotationMeasure *measure = part->MeasureAt(b);
        // The count is tested first because a measure may have no voice to read. voiceToText adds
        // the start of each note in ticks, so a measure written as "2 2" comes back as "2@0
        // 2@4800".
        bars << (measure->VoiceCount() > 0 ? voiceToText(*measure->VoiceAt(0)) : QStringLiteral("-"));
    }
    return bars.join(QStringLiteral(" | "));
}

// Empty when every part has one measure per bar and bar i refers to measure i of each
// part in part order; else what is wrong.
QString gridFault(const TNotationScore &score)
{
    // The counts are compared before anything else, so that MeasureAt(b) in the second loop stays
    // within every part. Returning text instead of failing here lets the caller compare with an
    // empty QString and see the fault in its own failure message.
    for (int p = 0; p < score.PartCount(); ++p) {
        if (score.Part(p)->MeasureCount() != score.BarCount())
            return QStringLiteral("part %1 has %2 measures for %3 bars")
                .arg(p)
                .arg(score.Part(p)->MeasureCount())
                .arg(score.BarCount());
    }
    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationBar *bar = score.BarAt(b);
        if (bar->MeasureCount() != score.PartCount())
            return QStringLiteral("bar %1 refers to %2 measures").arg(b).arg(bar->MeasureCount());
        for (int p = 0; p < score.PartCount(); ++p) {
            // The addresses are compared, not the contents: a bar that refers to an equal but
            // different measure is a fault too. Two empty measures that were swapped would
            // otherwise go unnoticed.
            if (bar->Measure(p) != score.Part(p)->MeasureAt(b))
                return QStringLiteral("bar %1 does not refer to measure %1 of part %2").arg(b).arg(p);
        }
    }
    return QString();
}

// Part and bars are indexes from 0 and the offsets are ticks within their own bar, not within the
// score. range(0, 1, 0, 2, 4800) runs in part 0 from the start of bar 1 to the third quarter of
// bar 2.
Range range(int part, int startBar, int startOffset, int endBar, int endOffset)
{
    Range r;
    r.partIndex = part;
    r.startBar = startBar;
    r.startOffset = startOffset;
    r.endBar = endBar;
    r.endOffset = endOffset;
    return r;
}

// Prints the fields in the order in which range takes them, so range(1, 0, 2400, 2, 0) reads "p1
// 0:2400-2:0".
QString rangeText(const Range &r)
{
    return QStringLiteral("p%1 %2:%3-%4:%5")
        .arg(r.partIndex)
        .arg(r.startBar)
        .arg(r.startOffset)
        .arg(r.endBar)
        .arg(r.endOffset);
}

// What partText gives for the measures of fixtureTexts; a change there needs the same change here.
// A quarter lasts 2400 ticks, so in "2. 4" the dotted half takes 7200 and the quarter starts at
// 7200. Every one of these bars adds up to 9600, as in the last: 1200 + 1200 + 2400 + 4800.
const QString bar0p0 = QStringLiteral("1@0");
const QString bar1p0 = QStringLiteral("2@0 2@4800");
const QString bar2p0 = QStringLiteral("4@0 4@2400 4@4800 4@7200");
const QString bar0p1 = QStringLiteral("2.@0 4@7200");
const QString bar1p1 = QStringLiteral("4@0 2.@2400");
const QString bar2p1 = QStringLiteral("8@0 8@1200 4@2400 2@4800");

// The separator has to be the one partText uses, or no expected text would match.
QString joined(const QStringList &bars)
{
    return bars.join(QStringLiteral(" | "));
}

// The offset counts ticks from the start of the bar. In the texts of widgetsText a chord symbol
// shows as type 1 and a label as type 2, so a label at 2400 below in row 0 reads "2:2400:b:0".
TNotationBarWidget *widgetAdd(TNotationBar &bar, int type, int offset, bool above, int row)
{
    auto *widget = new TNotationBarWidget(type);
    widget->offset = offset;
    widget->above = above;
    widget->row = row;
    bar.WidgetInsert(widget);
    return widget;
}

// Each widget as "type:offset:a|b:row".
QString widgetsText(const TNotationBar &bar)
{
    QStringList widgets;
    // The widgets are listed in the order the bar holds them, not sorted here, so the expected
    // strings also fix that order.
    for (int w = 0; w < bar.WidgetCount(); ++w) {
        const TNotationBarWidget *widget = bar.Widget(w);
        widgets << QStringLiteral("%1:%2:%3:%4")
                       .arg(widget->WidgetType())
                       .arg(widget->offset)
                       .arg(widget->above ? QLatin1Char('a') : QLatin1Char('b'))
                       .arg(widget->row);
    }
    return widgets.join(QLatin1Char(' '));
}

// The first voice of every measure of part p, in the form of partText, for a part whose
// bars are identified by their rhythms.
const QStringList eightBars = {QStringLiteral("1"),       QStringLiteral("2 2"),   QStringLiteral("4 4 2"),
                               QStringLiteral("2 4 4"),   QStringLiteral("4 4 4 4"), QStringLiteral("8 8 2."),
                               QStringLiteral("2. 4"),    QStringLiteral("4 2.")};

} // namespace

// BarAdd with an index inserts in front of the bar that stood there and gives the parts their new
// measure at once. The grid is therefore checked straight after the call, without an equalisation
// in between.
void tst_NotationScoreStructure::barAddInsertsMeasuresEverywhere()
{
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    QCOMPARE(gridFault(score), QString());
    // The two marks cover both cases of an insertion at bar 1. The first starts in bar 0, so only
    // its end moves, from bar 1 to bar 2. The second starts at bar 1, so both ends move on by one,
    // from 1 and 2 to 2 and 3. The offsets within the bars stay as they are.
    score.phrases.rangesAppend(range(1, 0, 2400, 1, 0));
    score.phrases.rangesAppend(range(0, 1, 0, 2, 4800));

    TNotationBar *bar = score.BarAdd(1);
    QCOMPARE(score.BarCount(), 4);
    QCOMPARE(score.BarAt(1), bar);
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(partText(score, 0), joined({bar0p0, "-", bar1p0, bar2p0}));
    QCOMPARE(partText(score, 1), joined({bar0p1, "-", bar1p1, bar2p1}));
    // The marks stay on their notes.
    QCOMPARE(rangeText(score.phrases.rangesAt(0)), QStringLiteral("p1 0:2400-2:0"));
    QCOMPARE(rangeText(score.phrases.rangesAt(1)), QStringLiteral("p0 2:0-3:4800"));
    // A new bar takes the score's defaults.
    QCOMPARE(bar->meterCode, score.defaultMeter);
    QVERIFY(bar->timeSigCopyPrev);

    // A part that lags behind the bars first catches up, so that its new measure still
    // stands in the new bar's column.
    TNotationPart *late = score.PartAdd(-1);
    voiceFromText(*late->Measure(0)->Voice(0), QStringLiteral("1"));
    score.BarAdd(2);
    // The late part had one measure when a bar was inserted at index 2. It receives a filler at
    // index 1 and then the new measure at index 2, which makes three. The two bars behind stay
    // without a measure until the equalisation, and only then can the grid be checked.
    QCOMPARE(late->MeasureCount(), 3);
    QCOMPARE(late->MeasureAt(0)->VoiceCount(), 1);
    QCOMPARE(late->MeasureAt(2)->VoiceCount(), 0);
    score.PartsMeasuresEqualize();
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(partText(score, 0), joined({bar0p0, "-", "-", bar1p0, bar2p0}));
    QCOMPARE(partText(score, 2), joined({"1@0", "-", "-", "-", "-"}));
}

// Appending differs from inserting: BarAdd(-1) makes the bar, but the parts keep their length
// until they are equalised. The defaults are changed after scoreFill, so that only the appended
// bar can have taken them.
void tst_NotationScoreStructure::barAddAppendsLazily()
{
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    score.defaultMeter = 3;
    score.defaultBeatGrouping = QStringLiteral("3");
    score.defaultBarLine = blDouble;
    TNotationBar *bar = score.BarAdd(-1);
    QCOMPARE(score.BarAt(3), bar);
    QCOMPARE(bar->meterCode, 3);
    QCOMPARE(bar->beatGrouping, QStringLiteral("3"));
    QCOMPARE(bar->barLineType, int(blDouble));
    // The parts get their measure at the next equalisation.
    QCOMPARE(score.Part(0)->MeasureCount(), 3);
    score.PartsMeasuresEqualize();
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(partText(score, 1), joined({bar0p1, bar1p1, bar2p1, "-"}));

    // A part that grew on its own makes the bars follow.
    voiceFromText(*score.Part(1)->Measure(4)->Voice(0), QStringLiteral("1"));
    // Equalising works in both directions. Part 1 has grown to five measures while there are four
    // bars, so a fifth bar is made, and part 0, which is now the shorter one, gets an empty
    // measure for it.
    score.PartsMeasuresEqualize();
    QCOMPARE(score.BarCount(), 5);
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(partText(score, 0), joined({bar0p0, bar1p0, bar2p0, "-", "-"}));
}

void tst_NotationScoreStructure::barDelete()
{
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    // One mark for each case of deleting bar 1: wholly inside that bar, wholly behind it, and
    // reaching across it from bar 0 to bar 2. The first goes, the second moves from bar 2 to bar
    // 1, and of the third only the end moves. The marks that are left keep their order.
    score.phrases.rangesAppend(range(0, 1, 0, 1, 4800));
    score.phrases.rangesAppend(range(1, 2, 0, 2, 4800));
    score.phrases.rangesAppend(range(1, 0, 0, 2, 2400));

    score.BarDelete(1);
    QCOMPARE(score.BarCount(), 2);
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(partText(score, 0), joined({bar0p0, bar2p0}));
    QCOMPARE(partText(score, 1), joined({bar0p1, bar2p1}));
    // The mark inside the deleted bar goes; the others follow their notes.
    QCOMPARE(score.phrases.rangesCount(), 2);
    QCOMPARE(rangeText(score.phrases.rangesAt(0)), QStringLiteral("p1 1:0-1:4800"));
    QCOMPARE(rangeText(score.phrases.rangesAt(1)), QStringLiteral("p1 0:0-1:2400"));

    // Two bars are left, so index 2 is one past the end. For BarDelete -1 is out of range as well
    // and does not mean the last bar, unlike in BarAdd. Both calls must change nothing.
    score.BarDelete(2);
    score.BarDelete(-1);
    QCOMPARE(score.BarCount(), 2);
    // After the first call the former bar 1 stands at index 0, so the same call again removes the
    // last bar. The parts themselves stay, with no measures.
    score.BarDelete(0);
    score.BarDelete(0);
    QCOMPARE(score.BarCount(), 0);
    QCOMPARE(score.Part(0)->MeasureCount(), 0);
    QCOMPARE(score.Part(1)->MeasureCount(), 0);
}

// BarJoinPrevious(n) puts the content of bar n behind that of bar n - 1 and removes bar n.
// Whatever was measured from the start of bar n has to be measured from the start of the earlier
// bar afterwards: notes, marks and widgets alike.
void tst_NotationScoreStructure::barJoinPrevious()
{
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    score.BarAt(2)->barLineType = blDoubleThickRight;
    // With 9600 ticks in bar 1, the mark from 2400 to 4800 in bar 2 becomes 12000 to 14400 in bar
    // 1. The second mark starts in bar 0 and keeps that start; its end at 1200 in bar 2 becomes
    // 10800 in bar 1.
    score.phrases.rangesAppend(range(0, 2, 2400, 2, 4800));
    score.phrases.rangesAppend(range(1, 0, 0, 2, 1200));
    widgetAdd(*score.BarAt(1), TNotationBarWidgetTypeNS::bwtChordSymbol, 4800, true, 0);
    widgetAdd(*score.BarAt(2), TNotationBarWidgetTypeNS::bwtChordSymbol, 2400, true, 0);

    score.BarJoinPrevious(2);
    QCOMPARE(score.BarCount(), 2);
    QCOMPARE(gridFault(score), QString());
    // Bar 1 was 9600 ticks long: what came after moves on by that much.
    QCOMPARE(partText(score, 0), joined({bar0p0, "2@0 2@4800 4@9600 4@12000 4@14400 4@16800"}));
    QCOMPARE(partText(score, 1), joined({bar0p1, "4@0 2.@2400 8@9600 8@10800 4@12000 2@14400"}));
    QCOMPARE(rangeText(score.phrases.rangesAt(0)), QStringLiteral("p0 1:12000-1:14400"));
    QCOMPARE(rangeText(score.phrases.rangesAt(1)), QStringLiteral("p1 0:0-1:10800"));
    QCOMPARE(widgetsText(*score.BarAt(1)), QStringLiteral("1:4800:a:0 1:12000:a:0"));
    // The last bar's final bar line stays at the end.
    QCOMPARE(score.BarAt(1)->barLineType, int(blDoubleThickRight));

    // Joining a bar that is not last keeps the earlier bar's line.
    score.BarAt(0)->barLineType = blDouble;
    // The extra bar makes bar 1 a middle bar, which is the case wanted here. The equalisation
    // gives both parts a measure for it, so that the join starts from a complete grid.
    score.BarAdd(-1);
    score.PartsMeasuresEqualize();
    score.BarJoinPrevious(1);
    QCOMPARE(score.BarCount(), 2);
    QCOMPARE(score.BarAt(0)->barLineType, int(blDouble));
    QCOMPARE(gridFault(score), QString());
}

// Bar 0 has no bar before it to join, 3 is one past the last of the three bars, and -1 is not
// taken as "last".
void tst_NotationScoreStructure::barJoinPreviousOutOfRange_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("first bar") << 0;
    QTest::newRow("count") << 3;
    QTest::newRow("negative") << -1;
}

void tst_NotationScoreStructure::barJoinPreviousOutOfRange()
{
    QFETCH(int, n);
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    // This mark spans all three bars, so a refused join that still moved marks would show up in
    // it.
    score.phrases.rangesAppend(range(0, 0, 0, 2, 0));
    score.BarJoinPrevious(n);
    QCOMPARE(score.BarCount(), 3);
    QCOMPARE(partText(score, 0), joined({bar0p0, bar1p0, bar2p0}));
    QCOMPARE(rangeText(score.phrases.rangesAt(0)), QStringLiteral("p0 0:0-2:0"));
}

void tst_NotationScoreStructure::deletionLeavesNoSystemListingIt_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("bar joined to the one before") << QStringLiteral("join");
    QTest::newRow("bar deleted") << QStringLiteral("delete bar");
    QTest::newRow("part deleted") << QStringLiteral("delete part");
}

// The laid-out systems list bars and, in their staves, measures: after a change deletes
// one, no system may list it (a hit test or a drawing would read it), and the next layout
// places what is left.
void tst_NotationScoreStructure::deletionLeavesNoSystemListingIt()
{
    QFETCH(QString, change);
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    score.Relayout();
    QVERIFY(score.SystemCount() > 0);

    // Bars and measures are collected in one set of plain addresses. They have to be gathered
    // before the change, since the score no longer gives access to them afterwards. From then on
    // the addresses are only compared and not followed, as the objects may be gone.
    QSet<const void *> deleted;
    if (change == QLatin1String("delete part")) {
        for (int b = 0; b < score.Part(1)->MeasureCount(); ++b)
            deleted << score.Part(1)->MeasureAt(b);
        score.PartDelete(1);
    } else {
        // Joining bar 1 to bar 0 and deleting bar 1 remove the same objects: the bar itself and
        // the measure with index 1 in every part.
        deleted << score.BarAt(1);
        for (int p = 0; p < score.PartCount(); ++p)
            deleted << score.Part(p)->MeasureAt(1);
        if (change == QLatin1String("join"))
            score.BarJoinPrevious(1);
        else
            score.BarDelete(1);
    }
    // Looks through the bars of every system and the measures of every staff, and names the
    // position of each deleted one it meets. No QVERIFY is used inside, as that macro returns
    // without a value and the lambda returns a list.
    const auto listed = [&score, &deleted]() {
        QStringList found;
        for (int s = 0; s < score.SystemCount(); ++s) {
            const TNotationSystem *system = score.System(s);
            for (int b = 0; b < system->BarCount(); ++b) {
                if (deleted.contains(system->BarAt(b)))
                    found << QStringLiteral("system %1 bar %2").arg(s).arg(b);
            }
            for (int t = 0; t < system->StaffCount(); ++t) {
                const TNotationStaff *staff = system->Staff(t);
                for (int m = 0; m < staff->MeasureCount(); ++m) {
                    if (deleted.contains(staff->MeasureAt(m)))
                        found << QStringLiteral("system %1 staff %2 measure %3").arg(s).arg(t).arg(m);
                }
            }
        }
        return found;
    };
    // This check has to come before the next Relayout, because a new layout could hide an old
    // entry that was left behind. Having no systems at all at this point passes too.
    QCOMPARE(listed(), QStringList());

    score.Relayout();
    QVERIFY(score.SystemCount() > 0);
    QCOMPARE(listed(), QStringList());
    // The list above shows only that nothing deleted was placed. Adding up the bars of all systems
    // also catches a layout that leaves out one of the remaining bars or places one twice.
    int barsPlaced = 0;
    for (int s = 0; s < score.SystemCount(); ++s)
        barsPlaced += score.System(s)->BarCount();
    QCOMPARE(barsPlaced, score.BarCount());
}

// BarSplit(2, 4800, false) cuts bar 2 at tick 4800 in every part. In part 1, "8 8 4 2", the first
// three notes end exactly at 4800 and stay; the half that starts there becomes the new measure's
// first note, at 0.
void tst_NotationScoreStructure::barSplit()
{
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    score.BarAt(2)->barLineType = blDoubleThickRight;
    // The split bar has a meter of its own, so the flag that is true on the new bar later cannot
    // simply be a copy of this one.
    score.BarAt(2)->timeSigCopyPrev = false;
    // The first mark runs across the cut: its start at 2400 stays in bar 2, its end at 7200 lies
    // 2400 behind the cut and becomes 3:2400. The second ends at 1200, before the cut, and stays
    // as it is.
    score.phrases.rangesAppend(range(0, 2, 2400, 2, 7200));
    score.phrases.rangesAppend(range(1, 1, 0, 2, 1200));
    score.mouseMode = TNotationMouseModeNS::EditingBarLines;
    widgetAdd(*score.BarAt(2), TNotationBarWidgetTypeNS::bwtLabel, 2400, false, 0);
    // This label stands exactly on the cut and belongs to the new bar, at offset 0. The one before
    // it stays in bar 2, and the one at 7200 moves to 2400 of the new bar and keeps its row and
    // side.
    widgetAdd(*score.BarAt(2), TNotationBarWidgetTypeNS::bwtLabel, 4800, false, 0);
    widgetAdd(*score.BarAt(2), TNotationBarWidgetTypeNS::bwtLabel, 7200, true, 1);

    score.BarSplit(2, 4800, false);
    QCOMPARE(score.BarCount(), 4);
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(partText(score, 0), joined({bar0p0, bar1p0, "4@0 4@2400", "4@0 4@2400"}));
    QCOMPARE(partText(score, 1), joined({bar0p1, bar1p1, "8@0 8@1200 4@2400", "2@0"}));
    QCOMPARE(rangeText(score.phrases.rangesAt(0)), QStringLiteral("p0 2:2400-3:2400"));
    QCOMPARE(rangeText(score.phrases.rangesAt(1)), QStringLiteral("p1 1:0-2:1200"));
    // The split bar ends with a plain line; the new one continues its meter and ends the
    // score with the final line; both lines count as entered while editing bar lines.
    const TNotationBar *before = score.BarAt(2);
    const TNotationBar *after = score.BarAt(3);
    QCOMPARE(before->barLineType, int(blSingle));
    QCOMPARE(after->barLineType, int(blDoubleThickRight));
    QVERIFY(after->timeSigCopyPrev);
    QCOMPARE(widgetsText(*before), QStringLiteral("2:2400:b:0"));
    QCOMPARE(widgetsText(*after), QStringLiteral("2:0:b:0 2:2400:a:1"));
    QVERIFY(before->barLine.entered);
    QVERIFY(after->barLine.entered);

    // The same operation outside bar line editing must leave the flag unset on both halves, which
    // are bars 0 and 1 here.
    score.mouseMode = TNotationMouseModeNS::Nothing;
    score.BarSplit(0, 4800, false);
    QVERIFY(!score.BarAt(0)->barLine.entered);
    QVERIFY(!score.BarAt(1)->barLine.entered);
    QCOMPARE(gridFault(score), QString());
}

// With true as the last argument only the first part is cut, so until the next equalisation it has
// one measure more than the other part.
void tst_NotationScoreStructure::barSplitFirstPartOnly()
{
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    score.phrases.rangesAppend(range(0, 2, 4800, 2, 7200));
    score.phrases.rangesAppend(range(1, 2, 4800, 2, 7200));

    score.BarSplit(2, 4800, true);
    QCOMPARE(score.BarCount(), 4);
    QCOMPARE(score.Part(0)->MeasureCount(), 4);
    QCOMPARE(score.Part(1)->MeasureCount(), 3);
    // Both parts have the same mark, which starts exactly at the cut. In part 0 it moves with its
    // notes from 2:4800 to 3:0; in part 1 nothing was cut, so its mark stays in bar 2.
    QCOMPARE(rangeText(score.phrases.rangesAt(0)), QStringLiteral("p0 3:0-3:2400"));
    QCOMPARE(rangeText(score.phrases.rangesAt(1)), QStringLiteral("p1 2:4800-2:7200"));
    score.PartsMeasuresEqualize();
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(partText(score, 1), joined({bar0p1, bar1p1, bar2p1, "-"}));

    // With one part the flag changes nothing.
    TNotationScore single;
    // A single part leaves nothing unsplit, so the grid is complete at once. Bar 1 holds two
    // halves and is cut between them at 4800, and the old bar 2 moves to index 3.
    scoreFill(single, {fixtureTexts.at(0)});
    single.BarSplit(1, 4800, true);
    QCOMPARE(gridFault(single), QString());
    QCOMPARE(partText(single, 0), joined({bar0p0, "2@0", "2@0", bar2p0}));
}

void tst_NotationScoreStructure::barAppendedByBar()
{
    // On an empty score the first bar carries the anacrusis.
    TNotationScore score;
    // Has to be set before the first call of Bar, since that call creates the first bar and gives
    // it this length.
    score.anacrusisLength = 2400;
    TNotationBar *first = score.Bar(0);
    QCOMPARE(score.BarCount(), 1);
    QCOMPARE(first->irregularBarLength, 2400);
    QVERIFY(!first->timeSigCopyPrev);

    // The next continues it as a full bar; an existing bar is returned as it is.
    first->barLineType = blDoubleThickRight;
    first->meterCode = 3;
    TNotationBar *second = score.Bar(1);
    QCOMPARE(score.BarCount(), 2);
    QCOMPARE(score.Bar(0), first);
    QCOMPARE(second->irregularBarLength, 0);
    QCOMPARE(second->meterCode, 3);
    // After a short bar the flag is copied as it was.
    QVERIFY(!second->timeSigCopyPrev);
    // The final bar line moves to the new last bar.
    QCOMPARE(first->barLineType, int(blSingle));
    QCOMPARE(second->barLineType, int(blDoubleThickRight));

    // A bar with its own meter and no partial length hands on "follows the meter".
    second->timeSigCopyPrev = false;
    // The call inside the check is what appends bar 2; BarAt(2) below only reads it. Bar 1 has a
    // length of 0 ticks as its partial length, which stands for a full bar, and therefore the new
    // bar gets true although the flag before it is false.
    QVERIFY(score.Bar(2)->timeSigCopyPrev);
    // A short last bar hands on its own flag.
    TNotationBar *third = score.BarAt(2);
    third->irregularBarLength = 4800;
    third->timeSigCopyPrev = false;
    TNotationBar *fourth = score.Bar(3);
    QCOMPARE(fourth->irregularBarLength, 0);
    QVERIFY(!fourth->timeSigCopyPrev);
}

void tst_NotationScoreStructure::barInsertAtEnd_data()
{
    QTest::addColumn<bool>("compensating");
    QTest::addColumn<int>("lastPartial");
    QTest::addColumn<int>("newIndex");
    QTest::newRow("compensating short last bar stays last") << true << 7200 << 2;
    QTest::newRow("not compensating") << false << 7200 << 3;
    QTest::newRow("last bar full") << true << 0 << 3;
}

// The anacrusis of 2400 ticks and a last bar of 7200 make one full bar of 9600 together. A new bar
// then goes in front of the short one, at index 2, so that the pair still opens and closes the
// score. In the other rows the new bar goes to the very end, at index 3.
void tst_NotationScoreStructure::barInsertAtEnd()
{
    QFETCH(bool, compensating);
    QFETCH(int, lastPartial);
    QFETCH(int, newIndex);
    TNotationScore score;
    score.anacrusisLength = 2400;
    score.anacrusisCompensating = compensating;
    scoreFill(score, fixtureTexts);
    score.BarAt(2)->irregularBarLength = lastPartial;
    TNotationBar *last = score.BarAt(2);
    // Filling the score and writing its fields leave this flag unset, so the true below can only
    // come from BarInsertAtEnd.
    QVERIFY(!score.modified);

    score.BarInsertAtEnd();
    QCOMPARE(score.BarCount(), 4);
    QVERIFY(score.modified);
    // The old last bar must be the same object, moved behind the new one or left in front of it.
    // Its notes are looked up at the same index further down, to show that the measures moved
    // along with the bar.
    QCOMPARE(score.BarAt(newIndex == 2 ? 3 : 2), last);
    // The layout that follows equalises the parts.
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(score.Part(0)->MeasureAt(newIndex)->VoiceCount(), 0);
    QCOMPARE(voiceToText(*score.Part(0)->MeasureAt(newIndex == 2 ? 3 : 2)->VoiceAt(0)), bar2p0);
}

// An anacrusis bar is not counted, so three bars with one make two. If it is the only bar it does
// count, and the result is 1 and not 0.
void tst_NotationScoreStructure::barCountFull_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<int>("full");
    QTest::newRow("no bars") << 0 << 2400 << 0;
    QTest::newRow("one anacrusis bar") << 1 << 2400 << 1;
    QTest::newRow("anacrusis and two bars") << 3 << 2400 << 2;
    QTest::newRow("no anacrusis") << 3 << 0 << 3;
}

void tst_NotationScoreStructure::barCountFull()
{
    QFETCH(int, bars);
    QFETCH(int, anacrusis);
    QFETCH(int, full);
    TNotationScore score;
    score.anacrusisLength = anacrusis;
    for (int i = 0; i < bars; ++i)
        score.BarAdd(-1);
    QCOMPARE(score.BarCountFull(), full);
}

void tst_NotationScoreStructure::beatPositions_data()
{
    using Positions = QList<TNotationScore::BeatPosition>;
    QTest::addColumn<int>("meter");
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<int>("lastPartial");
    QTest::addColumn<Positions>("expected");

    // 4/4: quarter beats of 2400 ticks (without the time-signature tables every meter
    // reads as 4/4).
    QTest::newRow("one-beat anacrusis") << 8 << 2400 << 0
                                        << Positions{{0, 4, 4}, {1, 4, 1}, {1, 4, 2}, {1, 4, 3}, {1, 4, 4}};
    QTest::newRow("two-beat anacrusis") << 8 << 4800 << 0
                                        << Positions{{0, 4, 3}, {1, 4, 1}, {1, 4, 2}, {1, 4, 3}, {1, 4, 4}};
    QTest::newRow("anacrusis of part of a beat counts the beat") << 8 << 1200 << 0
                                                                  << Positions{{0, 4, 4}, {1, 4, 1}, {1, 4, 2},
                                                                               {1, 4, 3}, {1, 4, 4}};
    QTest::newRow("no anacrusis: bars from 1")
        << 8 << 0 << 0
        << Positions{{1, 4, 1}, {1, 4, 2}, {1, 4, 3}, {1, 4, 4}, {2, 4, 1}, {2, 4, 2}, {2, 4, 3}, {2, 4, 4}};
    // The three numbers of a position are the bar, the beats of a full bar and the beat. 3000
    // ticks are one beat of 2400 and 600 ticks of the next, and a beat that has begun counts, so
    // bar 2 gets beats 1 and 2. The middle number stays 4 although the bar is short.
    QTest::newRow("short last bar has its own beats")
        << 8 << 0 << 3000 << Positions{{1, 4, 1}, {1, 4, 2}, {1, 4, 3}, {1, 4, 4}, {2, 4, 1}, {2, 4, 2}};
}

void tst_NotationScoreStructure::beatPositions()
{
    QFETCH(int, meter);
    QFETCH(int, anacrusis);
    QFETCH(int, lastPartial);
    QFETCH(QList<TNotationScore::BeatPosition>, expected);
    TNotationScore score;
    score.defaultMeter = meter;
    score.anacrusisLength = anacrusis;
    score.BarAdd(-1);
    score.BarAdd(-1)->irregularBarLength = lastPartial;
    // The list starts with an entry that no row expects, which shows that BeatPositions replaces
    // the content instead of adding to it. The empty score below is given the list filled by this
    // call, and has to clear it as well.
    QList<TNotationScore::BeatPosition> positions = {{9, 9, 9}};
    score.BeatPositions(positions);
    QCOMPARE(positions, expected);

    TNotationScore empty;
    empty.BeatPositions(positions);
    QVERIFY(positions.isEmpty());
}

// Follows a few parts through insertion, moving and deletion. The marks refer to parts by index,
// so every change of the order has to renumber them, and the bars have to point at the measures in
// the new order.
void tst_NotationScoreStructure::partsAddedRemovedMoved()
{
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    score.phrases.rangesAppend(range(0, 0, 0, 1, 0));
    score.phrases.rangesAppend(range(1, 1, 0, 2, 0));

    // Inserted between the two; it gets its measures at the next equalisation.
    TNotationPart *middle = score.PartAdd(1);
    QCOMPARE(score.PartCount(), 3);
    QCOMPARE(score.Part(1), middle);
    QCOMPARE(score.PartIndexOf(middle), 1);
    QCOMPARE(middle->MeasureCount(), 0);
    // The second part moved from index 1 to 2 when the new one was put in front of it, and its
    // mark went with it. The mark of part 0 lies before the insertion and keeps its number.
    QCOMPARE(rangeText(score.phrases.rangesAt(1)), QStringLiteral("p2 1:0-2:0"));
    score.PartsMeasuresEqualize();
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(partText(score, 2), joined({bar0p1, bar1p1, bar2p1}));

    // Moving the first part last renumbers the marks and relinks the bars at once.
    score.PartMove(0, 2);
    QCOMPARE(score.Part(1)->MeasureCount(), 3);
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(partText(score, 2), joined({bar0p0, bar1p0, bar2p0}));
    QCOMPARE(rangeText(score.phrases.rangesAt(0)), QStringLiteral("p2 0:0-1:0"));
    QCOMPARE(rangeText(score.phrases.rangesAt(1)), QStringLiteral("p1 1:0-2:0"));

    // Deleting a part drops its marks and leaves no bar pointing at its measures.
    score.PartDelete(1);
    QCOMPARE(score.PartCount(), 2);
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(score.phrases.rangesCount(), 1);
    QCOMPARE(rangeText(score.phrases.rangesAt(0)), QStringLiteral("p1 0:0-1:0"));
    QCOMPARE(score.PartIndexOf(middle), 0);

    // Parts made elsewhere are taken in without touching the marks.
    auto *extra = new TNotationPart;
    QCOMPARE(score.PartAppend(extra), 2);
    auto *first = new TNotationPart;
    // The part with the mark now stands at index 2, yet the mark still reads p1. This is where
    // PartInsert differs from PartAdd, which renumbered the marks above.
    score.PartInsert(0, first);
    QCOMPARE(score.Part(0), first);
    QCOMPARE(score.PartIndexOf(extra), 3);
    QCOMPARE(rangeText(score.phrases.rangesAt(0)), QStringLiteral("p1 0:0-1:0"));
    score.PartsMeasuresEqualize();
    QCOMPARE(gridFault(score), QString());

    // Out of range does nothing.
    score.PartDelete(7);
    score.PartMove(0, 9);
    QCOMPARE(score.PartCount(), 4);
    QCOMPARE(score.Part(0), first);
}

void tst_NotationScoreStructure::partDeleteClearsBraceBefore_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<bool>>("braces");
    QTest::newRow("first part: the others keep theirs") << 0 << QList<bool>{true, true};
    QTest::newRow("third part: the second loses its brace") << 2 << QList<bool>{true, false};
}

// Deleting part n also clears the brace of part n - 1 and leaves the others alone. For n = 0 there
// is no part before, so both remaining parts keep theirs.
void tst_NotationScoreStructure::partDeleteClearsBraceBefore()
{
    QFETCH(int, n);
    QFETCH(QList<bool>, braces);
    TNotationScore score;
    for (int i = 0; i < 3; ++i)
        score.PartAdd(-1)->hasBrace = true;
    score.PartDelete(n);
    QCOMPARE(score.PartCount(), 2);
    // The outer parentheses are needed because the preprocessor would take the comma between the
    // braces as the end of a macro argument.
    QCOMPARE((QList<bool>{score.Part(0)->hasBrace, score.Part(1)->hasBrace}), braces);
}

// The result is the lowest channel from 1 to 15 that no part uses, leaving out 10, and 0 if there
// is none. The order of the parts does not matter: with 2, 10, 1 and 4 in use the answer is 3.
void tst_NotationScoreStructure::playChannelFree_data()
{
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<int>("free");
    QTest::newRow("no parts") << QList<int>{} << 1;
    QTest::newRow("1 and 2 in use") << QList<int>{1, 2} << 3;
    QTest::newRow("10 is never offered") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 11;
    QTest::newRow("gap below") << QList<int>{2, 10, 1, 4} << 3;
    QTest::newRow("all in use") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15} << 0;
}

void tst_NotationScoreStructure::playChannelFree()
{
    QFETCH(QList<int>, channels);
    QFETCH(int, free);
    TNotationScore score;
    for (int channel : channels)
        score.PartAdd(-1)->playChannel = channel;
    QCOMPARE(score.PlayChannelFree(), free);
}

// Goes through the questions a score answers about its parts, first with everything at its
// default, where no part and no voice may be edited, and then while one setting after another is
// changed. Later checks depend on the settings made earlier.
void tst_NotationScoreStructure::partQueries()
{
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    QCOMPARE(score.PartsEditableCount(), 0);
    QCOMPARE(score.PartEditableFirst(), -1);
    QVERIFY(!score.AnswerPartFilled());
    TNotationScore::VoiceEditingFlags flags = score.VoiceEditingSummary();
    QVERIFY(!flags.voice1StemFree && !flags.bothVoices && !flags.voice1 && !flags.voice2);

    TNotationPart *answer = score.Part(1);
    answer->editable = true;
    answer->VoiceOptions(0).editable = true;
    answer->VoiceOptions(0).stemDir = TNotationStemDirectionNS::StemUp;
    // Voice 2 is made editable in the other part, and that part itself is not editable. The
    // summary reports voice 1 and voice 2, since it looks at all parts, but not both voices,
    // because no single part has the two. That changes once the answer part gets its second voice
    // below.
    score.Part(0)->VoiceOptions(1).editable = true;
    QCOMPARE(score.PartsEditableCount(), 1);
    QCOMPARE(score.PartEditableFirst(), 1);
    // Every measure of the answer part has notes in voice 1.
    QVERIFY(score.AnswerPartFilled());
    flags = score.VoiceEditingSummary();
    QVERIFY(!flags.voice1StemFree);
    QVERIFY(!flags.bothVoices);
    QVERIFY(flags.voice1);
    QVERIFY(flags.voice2);

    answer->VoiceOptions(1).editable = true;
    answer->VoiceOptions(0).stemDir = TNotationStemDirectionNS::StemEither;
    flags = score.VoiceEditingSummary();
    QVERIFY(flags.voice1StemFree);
    QVERIFY(flags.bothVoices);

    // A voice that is there but empty and a measure without any voice are separate cases, and
    // either one makes the answer part count as not filled.
    answer->MeasureAt(1)->VoiceAt(0)->Clear();
    QVERIFY(!score.AnswerPartFilled());
    answer->MeasureAt(1)->VoicesClear();
    QVERIFY(!score.AnswerPartFilled());
    score.PartAdd(-1);
    score.PartsMeasuresEqualize();
    // Puts notes back into the emptied measure, so that the third part is the only reason left for
    // the answer to be false.
    voiceFromText(*answer->MeasureAt(1)->Voice(0), QStringLiteral("1"));
    // Only a score of exactly two parts has an answer part.
    QVERIFY(!score.AnswerPartFilled());
}

void tst_NotationScoreStructure::partsMiddleY_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("cursorBar");
    QTest::addColumn<int>("middle");
    // Staves at y 100, 200, 300 and 400 (middle lines); a five-line staff reaches 20 up
    // and 21 down.
    QTest::newRow("odd: the middle staff") << 3 << true << 200;
    // The middle two of four staves are at 200 and 300. The upper one reaches down to 200 + 21 =
    // 221 and the lower one up to 300 - 20 = 280, so the middle of the gap is 501 / 2, which is
    // 250 in whole numbers.
    QTest::newRow("even: between the middle staves") << 4 << true << (221 + 280) / 2;
    QTest::newRow("one part") << 1 << true << 100;
    QTest::newRow("no cursor bar") << 3 << false << 0;
    QTest::newRow("no parts") << 0 << true << 0;
}

void tst_NotationScoreStructure::partsMiddleY()
{
    QFETCH(int, parts);
    QFETCH(bool, cursorBar);
    QFETCH(int, middle);
    TNotationScore score;
    score.BarAdd(-1);
    score.BarAdd(-1);
    for (int p = 0; p < parts; ++p)
        score.PartAdd(-1);
    score.PartsMeasuresEqualize();
    for (int p = 0; p < parts; ++p) {
        score.Part(p)->MeasureAt(1)->y = 100 * (p + 1);
        // The measures of the other bar are put far away, so that reading y from a bar other than
        // the cursor's would give a clearly different result.
        score.Part(p)->MeasureAt(0)->y = -1000;
    }
    score.cursor.bar = cursorBar ? score.BarAt(1) : nullptr;
    // The index is 1 in every row, also where the bar pointer is null, so it is the missing
    // pointer that leads to the result 0.
    score.cursor.barIndex = 1;
    QCOMPARE(score.PartsMiddleY(), middle);
}

void tst_NotationScoreStructure::changesFind_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("clef");
    QTest::addColumn<bool>("key");
    QTest::addColumn<bool>("time");
    QTest::newRow("none") << "" << false << false << false;
    QTest::newRow("own clef") << "clef own" << true << false << false;
    QTest::newRow("clef differs") << "clef differs" << true << false << false;
    QTest::newRow("clef shift differs") << "clef shift" << true << false << false;
    QTest::newRow("own key") << "key own" << false << true << false;
    QTest::newRow("key differs") << "key differs" << false << true << false;
    QTest::newRow("own meter") << "time own" << false << false << true;
    QTest::newRow("meter differs") << "time differs" << false << false << true;
    // The first measure always has its own signs: that is no change.
    QTest::newRow("first measure's own signs") << "first" << false << false << false;
}

// A measure counts as a change if its flag says it has a sign of its own, or if its value differs
// from the measure before while the flag is still set. Each row touches one kind of sign only, so
// the other two results also show that the kinds are kept apart.
void tst_NotationScoreStructure::changesFind()
{
    QFETCH(QString, change);
    QFETCH(bool, clef);
    QFETCH(bool, key);
    QFETCH(bool, time);
    TNotationScore score;
    scoreFill(score, fixtureTexts);
    // Neither the first part nor the second measure is used, so a search that stopped after the
    // first part or after the first pair of measures would miss the change.
    TNotationMeasure *measure = score.Part(1)->MeasureAt(2);
    if (change == QLatin1String("clef own"))
        measure->clefCopyPrev = false;
    else if (change == QLatin1String("clef differs"))
        measure->clefType = TClefTypeNS::ctBass;
    else if (change == QLatin1String("clef shift"))
        measure->clefShift = 1;
    else if (change == QLatin1String("key own"))
        measure->keySigCopyPrev = false;
    else if (change == QLatin1String("key differs"))
        measure->keySigCount = 3;
    else if (change == QLatin1String("time own"))
        measure->timeSigCopyBar = false;
    else if (change == QLatin1String("time differs"))
        measure->meterCode = 3;
    else if (change == QLatin1String("first")) {
        TNotationMeasure *first = score.Part(1)->MeasureAt(0);
        first->clefCopyPrev = false;
        first->keySigCopyPrev = false;
        first->timeSigCopyBar = false;
    }
    const TNotationScore::StructureChanges changes = score.ChangesFind();
    QCOMPARE(changes.clef, clef);
    QCOMPARE(changes.keySig, key);
    QCOMPARE(changes.timeSig, time);
}

// LoadFinish has to complete what a reader leaves open: bars linked to measures, equal part
// lengths, and the defaults, key and anacrusis of the score, all derived from the bars and first
// measures.
void tst_NotationScoreStructure::loadFinish()
{
    TNotationScore score;
    // As a reader leaves it: the parts have different lengths, no bars are linked yet.
    TNotationPart *percussion = score.PartAdd(-1);
    TNotationPart *upper = score.PartAdd(-1);
    TNotationPart *lower = score.PartAdd(-1);
    for (int m = 0; m < 3; ++m)
        voiceFromText(*upper->Measure(m)->Voice(0), m == 0 ? QStringLiteral("4") : QStringLiteral("1"));
    // Called only to create the measure; the result is not needed. These two parts have one
    // measure without notes, so the equalisation and the filling with rests both have something to
    // do.
    lower->Measure(0);
    percussion->Measure(0);
    percussion->MeasureAt(0)->clefType = TClefTypeNS::ctPercussion;
    percussion->MeasureAt(0)->keySigCount = 0;
    percussion->MeasureAt(0)->keySigFlats = 0;
    upper->MeasureAt(0)->keySigCount = 2;
    upper->MeasureAt(0)->keySigFlats = 0;
    upper->MeasureAt(0)->clefShift = 1;
    lower->MeasureAt(0)->clefType = TClefTypeNS::ctBass;
    lower->MeasureAt(0)->keySigCount = 3;
    lower->MeasureAt(0)->keySigFlats = 1;
    for (int b = 0; b < 3; ++b) {
        TNotationBar *bar = score.BarAdd(-1);
        bar->meterCode = 33;
        bar->beatGrouping = QStringLiteral("1+2");
    }
    // A one-beat anacrusis in common time (4/4) and a three-beat last bar that completes
    // it.
    score.BarAt(0)->irregularBarLength = 2400;
    score.BarAt(2)->irregularBarLength = 7200;
    score.keyTonality = 0;

    score.LoadFinish();
    QCOMPARE(gridFault(score), QString());
    QCOMPARE(score.defaultMeter, 33);
    QCOMPARE(score.defaultBeatGrouping, QStringLiteral("1+2"));
    QCOMPARE(score.anacrusisLength, 2400);
    QVERIFY(score.anacrusisCompensating);
    QCOMPARE(score.keyTonality, 1);
    // The first part that is not percussion gives the score its key.
    QCOMPARE(score.keySigCount, 2);
    QCOMPARE(score.keySigKind, 0);
    QCOMPARE(upper->clefShift, 1);
    QCOMPARE(lower->clefType, int(TClefTypeNS::ctBass));
    QCOMPARE(lower->keySigCount, 3);
    QCOMPARE(lower->keySigFlats, 1);
    // The default clef comes from the very first part even though that is percussion, while the
    // search for the key passes over it and takes the two sharps of the next part.
    QCOMPARE(score.defaultClefKind, int(TClefTypeNS::ctPercussion));
    // The anacrusis measures take the bar's length; empty ones get rests.
    for (int p = 0; p < 3; ++p) {
        const TNotationMeasure *measure = score.Part(p)->MeasureAt(0);
        QCOMPARE(measure->irregularBarLength, 2400);
        QCOMPARE(measure->meterCode, 33);
        QVERIFY(measure->VoiceCount() > 0);
    }
    // The rest lasts one quarter because the measure is 2400 ticks long, not a full bar. The part
    // that already had a note there keeps it unchanged.
    QCOMPARE(voiceToText(*lower->MeasureAt(0)->VoiceAt(0)), QStringLiteral("4r@0"));
    QCOMPARE(voiceToText(*upper->MeasureAt(0)->VoiceAt(0)), QStringLiteral("4@0"));

    // A last bar of another length does not compensate.
    score.BarAt(2)->irregularBarLength = 2400;
    score.LoadFinish();
    QVERIFY(!score.anacrusisCompensating);

    // Measures count any kind but sharps as flats; the score's kind 2 means no key.
    upper->MeasureAt(0)->keySigFlats = 2;
    score.LoadFinish();
    QCOMPARE(score.keySigCount, 2);
    QCOMPARE(score.keySigKind, 1);
    upper->MeasureAt(0)->keySigCount = 0;
    score.LoadFinish();
    QCOMPARE(score.keySigKind, 2);
}

// With false as its second argument BarBeatsTrim keeps that many beats at the start of the last
// bar. The value returned tells whether there was anything to trim: a score without bars gives
// false.
void tst_NotationScoreStructure::barBeatsTrimAtEnd()
{
    using namespace TNotationBarWidgetTypeNS;
    TNotationScore empty;
    QVERIFY(!empty.BarBeatsTrim(2, false));

    TNotationScore score;
    score.anacrusisLength = 2400;
    scoreFill(score, {{QStringLiteral("4"), QStringLiteral("4 4 4 4")}, {QStringLiteral("4"), QStringLiteral("2 2")},
                      {QStringLiteral("4"), QStringLiteral("1")}});
    TNotationBar *last = score.BarAt(1);
    // The cut will be at 3 * 2400 = 7200. A widget exactly on it, like the second one, goes
    // together with the one behind it, and only the one at 4800 stays.
    widgetAdd(*last, bwtLabel, 4800, false, 0);
    widgetAdd(*last, bwtChordSymbol, 7200, true, 0);
    widgetAdd(*last, bwtLabel, 9000, false, 1);

    // Three beats of 4/4 kept: what ends after 7200 ticks goes, but never a first event.
    QVERIFY(score.BarBeatsTrim(3, false));
    QCOMPARE(voiceToText(*score.Part(0)->MeasureAt(1)->VoiceAt(0)), QStringLiteral("4@0 4@2400 4@4800"));
    QCOMPARE(voiceToText(*score.Part(1)->MeasureAt(1)->VoiceAt(0)), QStringLiteral("2@0"));
    QCOMPARE(voiceToText(*score.Part(2)->MeasureAt(1)->VoiceAt(0)), QStringLiteral("1@0"));
    QCOMPARE(widgetsText(*last), QStringLiteral("2:4800:b:0"));
    QCOMPARE(last->irregularBarLength, 7200);
    QVERIFY(score.anacrusisCompensating);
    QCOMPARE(voiceToText(*score.Part(0)->MeasureAt(0)->VoiceAt(0)), QStringLiteral("4@0"));

    // Keeping every beat leaves a full bar.
    QVERIFY(score.BarBeatsTrim(4, false));
    // Four beats are 9600 ticks, the length the meter gives anyway, and this is stored as 0 and
    // not as 9600.
    QCOMPARE(last->irregularBarLength, 0);
}

// With true as its second argument BarBeatsTrim takes a beat number counted from 1 and removes
// what lies before that beat in the first bar. The rest of the bar moves to the front, and the bar
// becomes the anacrusis of the score.
void tst_NotationScoreStructure::barBeatsTrimAtStart()
{
    using namespace TNotationBarWidgetTypeNS;
    TNotationScore score;
    scoreFill(score, {{QStringLiteral("4 4 4 4"), QStringLiteral("1")}, {QStringLiteral("2 2"), QStringLiteral("1")}});
    TNotationBar *first = score.BarAt(0);
    // The cut comes at 2400. Of the chord symbols above, the one at 1200 is the last before it and
    // takes offset 0, while the one at 0 goes. The label at 1200 has no such right to move and
    // goes too. The label at 2400 moves to 0 and the chord symbol at 4800 to 2400.
    widgetAdd(*first, bwtChordSymbol, 0, true, 0);
    widgetAdd(*first, bwtChordSymbol, 1200, true, 0);
    widgetAdd(*first, bwtChordSymbol, 0, false, 0);
    widgetAdd(*first, bwtLabel, 1200, false, 1);
    widgetAdd(*first, bwtLabel, 2400, false, 0);
    widgetAdd(*first, bwtChordSymbol, 4800, true, 0);
    score.extractStartOffset = 100;

    // Starting on beat 2 drops one beat: a three-beat anacrusis.
    QVERIFY(score.BarBeatsTrim(2, true));
    QCOMPARE(score.anacrusisLength, 7200);
    QCOMPARE(first->irregularBarLength, 7200);
    // The offset grows by what was cut off, 100 + 2400, so it still tells how far the remaining
    // music starts from the original beginning.
    QCOMPARE(score.extractStartOffset, 2500);
    QVERIFY(!score.anacrusisCompensating);
    QCOMPARE(voiceToText(*score.Part(0)->MeasureAt(0)->VoiceAt(0)), QStringLiteral("4@0 4@2400 4@4800"));
    // The half note across the cut keeps what sounds after it.
    const TNotationVoice *split = score.Part(1)->MeasureAt(0)->VoiceAt(0);
    // The half from 0 to 4800 loses its first 2400 ticks and the second half moves from 4800 to
    // 2400, so the voice ends at 7200. Only the end of the text is compared, which leaves open how
    // the first remainder is written.
    QCOMPARE(split->EndOffset(), 7200);
    QCOMPARE(voiceToText(*split).right(6), QStringLiteral("2@2400"));
    // The last chord symbol above before the cut moves to the start; the one below finds
    // the start of its row taken by the label that moved there and goes.
    QCOMPARE(widgetsText(*first), QStringLiteral("2:0:b:0 1:0:a:0 1:2400:a:0"));
    QCOMPARE(voiceToText(*score.Part(0)->MeasureAt(1)->VoiceAt(0)), QStringLiteral("1@0"));

    // An anacrusis already there shrinks by the cut.
    QVERIFY(score.BarBeatsTrim(3, true));
    QCOMPARE(score.anacrusisLength, 2400);
    QCOMPARE(score.extractStartOffset, 7300);
}

void tst_NotationScoreStructure::extractApply_data()
{
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<int>("firstBar");
    QTest::addColumn<int>("lastBar");
    QTest::addColumn<int>("startBeat");
    QTest::addColumn<int>("endBeat");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<int>("startOffset");
    QTest::addColumn<int>("lastPartial");

    // Bars are numbered from 1 here and 0 means no limit, so bars 3 and 4 are those at index 2 and
    // 3. Two bars of 9600 ticks lie before them, which gives a start offset of 19200. An anacrusis
    // of 2400 in front adds to this and makes 21600.
    QTest::newRow("bars 3 and 4") << 0 << 3 << 4 << 0 << 0 << QStringList{eightBars.at(2), eightBars.at(3)} << 19200
                                  << 0;
    // With an anacrusis the full bars count from the bar after it.
    QTest::newRow("bars 3 and 4 after an anacrusis")
        << 2400 << 3 << 4 << 0 << 0 << QStringList{eightBars.at(2), eightBars.at(3)} << 21600 << 0;
    // The second half note of bar 2 ends after the third beat.
    QTest::newRow("to bar 2, three beats of it")
        << 0 << 0 << 2 << 0 << 3 << QStringList{eightBars.at(0), QStringLiteral("2")} << 0 << 7200;
    QTest::newRow("a start beat without a first bar trims nothing") << 0 << 0 << 0 << 3 << 0 << eightBars << 0 << 0;
    QTest::newRow("an end beat without a last bar keeps every bar") << 0 << 0 << 0 << 0 << 2 << eightBars << 0 << 0;
}

void tst_NotationScoreStructure::extractApply()
{
    QFETCH(int, anacrusis);
    QFETCH(int, firstBar);
    QFETCH(int, lastBar);
    QFETCH(int, startBeat);
    QFETCH(int, endBeat);
    QFETCH(QStringList, kept);
    QFETCH(int, startOffset);
    QFETCH(int, lastPartial);
    TNotationScore score;
    score.anacrusisLength = anacrusis;
    QStringList bars = eightBars;
    // The additional bar at the front shifts all others by one index, yet the row with an
    // anacrusis expects the same two rhythms as the row without it.
    if (anacrusis > 0)
        bars.prepend(QStringLiteral("4"));
    scoreFill(score, {bars});
    // A value left from before: the expected offsets do not contain these 5 ticks, so ExtractApply
    // has to set the offset anew and not add to it.
    score.extractStartOffset = 5;

    score.ExtractApply(firstBar, lastBar, startBeat, endBeat, false);
    QCOMPARE(score.extractStartOffset, startOffset);
    QCOMPARE(score.BarCount(), kept.size());
    QCOMPARE(gridFault(score), QString());
    for (int b = 0; b < kept.size(); ++b) {
        TNotationVoice expected;
        voiceFromText(expected, kept.at(b));
        // The expected rhythm takes the same way through a voice and back to text, so that both
        // sides carry the start offsets.
        QCOMPARE(voiceToText(*score.Part(0)->MeasureAt(b)->VoiceAt(0)), voiceToText(expected));
    }
    QCOMPARE(score.BarAt(score.BarCount() - 1)->irregularBarLength, lastPartial);
    if (firstBar > 0)
        QCOMPARE(score.anacrusisLength, 0);
}

// The score offers its own meter, key and number of full bars, and the mode of each feature
// decides what becomes of the selected values. For the bars, using the extract sets both limits to
// its count, merging widens the range just enough (5 to 6 becomes 3 to 6 for three bars), any
// value gives 1 to 1000, and overriding keeps the range.
void tst_NotationScoreStructure::creativeOptionsMerge_data()
{
    using Mode = TNotationCreativeOptions::FeatureMode;
    QTest::addColumn<int>("meter");
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("timeSigMode");
    QTest::addColumn<int>("keyMode");
    QTest::addColumn<int>("barsMode");
    QTest::addColumn<QList<int>>("meters");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("barsMin");
    QTest::addColumn<int>("barsMax");

    const int use = Mode::UseExtractValue;
    const int any = Mode::AllowAnyValue;
    const int merge = Mode::MergeExtractWithSelected;
    const int over = Mode::OverrideExtractWithSelected;
    // The options start with meters {3}, keys {519 (A minor)} and bars 5..6. The score is
    // in C major (263).
    QTest::newRow("merge meter and key") << 8 << 0 << 3 << merge << merge << over << QList<int>{3, 8}
                                         << QList<int>{519, 263} << 5 << 6;
    QTest::newRow("meter already there") << 3 << 0 << 3 << merge << use << over << QList<int>{3} << QList<int>{519}
                                         << 5 << 6;
    QTest::newRow("no time signature is not merged")
        << 42 << 0 << 3 << merge << any << any << QList<int>{3} << QList<int>{519} << 1 << 1000;
    QTest::newRow("bar count from the extract") << 8 << 0 << 4 << use << use << use << QList<int>{3}
                                                << QList<int>{519} << 4 << 4;
    QTest::newRow("merged bar count below the range") << 8 << 0 << 3 << use << use << merge << QList<int>{3}
                                                      << QList<int>{519} << 3 << 6;
    QTest::newRow("merged bar count above the range") << 8 << 0 << 8 << use << use << merge << QList<int>{3}
                                                      << QList<int>{519} << 5 << 8;
    QTest::newRow("the anacrusis bar does not count") << 8 << 2400 << 7 << use << use << use << QList<int>{3}
                                                      << QList<int>{519} << 6 << 6;
    QTest::newRow("no bars leave the range") << 8 << 0 << 0 << use << use << use << QList<int>{3} << QList<int>{519}
                                             << 5 << 6;
}

void tst_NotationScoreStructure::creativeOptionsMerge()
{
    QFETCH(int, meter);
    QFETCH(int, anacrusis);
    QFETCH(int, bars);
    QFETCH(int, timeSigMode);
    QFETCH(int, keyMode);
    QFETCH(int, barsMode);
    QFETCH(QList<int>, meters);
    QFETCH(QList<int>, keys);
    QFETCH(int, barsMin);
    QFETCH(int, barsMax);
    TNotationScore score;
    score.defaultMeter = meter;
    score.anacrusisLength = anacrusis;
    score.KeySet(TKey(TTonalityNS::tonMajor, 0, true));
    for (int b = 0; b < bars; ++b)
        score.BarAdd(-1);
    TNotationCreativeOptions options;
    options.timeSigChangesAllowed = TNotationCreativeOptions::FeatureMode(timeSigMode);
    options.keyChangesAllowed = TNotationCreativeOptions::FeatureMode(keyMode);
    options.barsChangesAllowed = TNotationCreativeOptions::FeatureMode(barsMode);
    options.selectedTimeSigs = {3};
    options.selectedKeyValues = {519};
    options.barsMin = 5;
    options.barsMax = 6;
    score.CreativeOptionsMerge(&options);
    QCOMPARE(options.selectedTimeSigs, meters);
    QCOMPARE(options.selectedKeyValues, keys);
    QCOMPARE(options.barsMin, barsMin);
    QCOMPARE(options.barsMax, barsMax);
    // A null pointer for the options has to be accepted. Nothing is compared after it; the call
    // just has to return.
    score.CreativeOptionsMerge(nullptr);
}

void tst_NotationScoreStructure::creativeOptionsApply_data()
{
    using Mode = TNotationCreativeOptions::FeatureMode;
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<QList<int>>("meters");
    QTest::addColumn<int>("barsMode");
    QTest::addColumn<bool>("meterChangeInScore");
    QTest::addColumn<int>("meter");
    QTest::addColumn<int>("anacrusisAfter");
    QTest::addColumn<int>("fullBars");

    const int use = Mode::UseExtractValue;
    const int over = Mode::OverrideExtractWithSelected;
    // The score: meter 8 (4/4), three full bars; the options allow 4 to 6 bars.
    QTest::newRow("common time stands in for 4/4 and keeps a beat anacrusis")
        << 2400 << QList<int>{3, 33} << use << false << 33 << 2400 << 3;
    QTest::newRow("an anacrusis of part of a beat goes") << 1200 << QList<int>{33} << use << false << 33 << 0 << 3;
    QTest::newRow("else the first selected meter") << 0 << QList<int>{34, 3} << use << false << 34 << 0 << 3;
    QTest::newRow("selected meter already used") << 0 << QList<int>{8} << use << false << 8 << 0 << 3;
    QTest::newRow("bar count moved into the range") << 0 << QList<int>{8} << over << false << 8 << 0 << 4;
    QTest::newRow("a score that changes meter keeps everything")
        << 0 << QList<int>{33} << over << true << 8 << 0 << 3;
}

void tst_NotationScoreStructure::creativeOptionsApply()
{
    using Mode = TNotationCreativeOptions::FeatureMode;
    QFETCH(int, anacrusis);
    QFETCH(QList<int>, meters);
    QFETCH(int, barsMode);
    QFETCH(bool, meterChangeInScore);
    QFETCH(int, meter);
    QFETCH(int, anacrusisAfter);
    QFETCH(int, fullBars);
    TNotationScore score;
    score.anacrusisLength = anacrusis;
    score.defaultBeatGrouping = QStringLiteral("2+2");
    QStringList bars = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    if (anacrusis > 0)
        bars.prepend(QStringLiteral("4"));
    scoreFill(score, {bars});
    // The measure keeps the same meter value and only stops copying its bar. That is already
    // enough to count as a change of meter, and the options then touch neither the meter nor the
    // number of bars.
    if (meterChangeInScore)
        score.Part(0)->MeasureAt(1)->timeSigCopyBar = false;

    TNotationCreativeOptions options;
    options.timeSigChangesAllowed = Mode::OverrideExtractWithSelected;
    options.barsChangesAllowed = TNotationCreativeOptions::FeatureMode(barsMode);
    options.selectedTimeSigs = meters;
    options.barsMin = 4;
    options.barsMax = 6;
    score.CreativeOptionsApply(&options);
    QCOMPARE(score.defaultMeter, meter);
    QCOMPARE(score.anacrusisLength, anacrusisAfter);
    QCOMPARE(score.BarCountFull(), fullBars);
    // Where the anacrusis is dropped its bar has to go with it: the row with 1200 ticks starts
    // with four bars and ends with the three full ones.
    QCOMPARE(score.BarCount(), fullBars + (anacrusisAfter > 0 ? 1 : 0));
    // A new meter brings its own groupings.
    QCOMPARE(score.defaultBeatGrouping.isEmpty(), meter != 8);
    score.CreativeOptionsApply(nullptr);
}

// A part is such a line if it is not editable, has a marked voice, and that voice holds a whole
// note in its bars. Each false row breaks one of these conditions or uses a meter that does not
// allow it.
void tst_NotationScoreStructure::partIsWholeNoteLine_data()
{
    QTest::addColumn<int>("meter");
    QTest::addColumn<QString>("voice1");
    QTest::addColumn<QString>("voice2");
    QTest::addColumn<int>("marked"); // 0 voice 1, 1 voice 2, -1 none
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("line");

    QTest::newRow("whole notes in voice 1") << 8 << "1" << "" << 0 << false << true;
    QTest::newRow("in cut time") << 34 << "1" << "" << 0 << false << true;
    QTest::newRow("in another meter") << 3 << "1" << "" << 0 << false << false;
    QTest::newRow("voice 2 marked") << 0 << "2 2" << "1" << 1 << false << true;
    QTest::newRow("voice 2 marked but holds halves") << 0 << "1" << "2 2" << 1 << false << false;
    QTest::newRow("nothing marked") << 8 << "1" << "" << -1 << false << false;
    QTest::newRow("editable part") << 8 << "1" << "" << 0 << true << false;
    QTest::newRow("a rest") << 8 << "1r" << "" << 0 << false << false;
    QTest::newRow("a dotted half") << 8 << "2." << "" << 0 << false << false;
}

void tst_NotationScoreStructure::partIsWholeNoteLine()
{
    QFETCH(int, meter);
    QFETCH(QString, voice1);
    QFETCH(QString, voice2);
    QFETCH(int, marked);
    QFETCH(bool, editable);
    QFETCH(bool, line);
    TNotationScore score;
    score.defaultMeter = meter;
    // Bar 0 always holds a whole note in both voices; bar 1 holds the row's voices.
    scoreFill(score, {{QStringLiteral("1"), voice1}});
    TNotationPart *part = score.Part(0);
    // Bar 0 passes for either voice, so the result depends on bar 1 alone. A check that stopped
    // after the first bar would fail the rows with halves, a rest or a dotted half.
    voiceFromText(*part->MeasureAt(0)->Voice(1), QStringLiteral("1"));
    if (!voice2.isEmpty())
        voiceFromText(*part->MeasureAt(1)->Voice(1), voice2);
    if (marked >= 0)
        part->VoiceOptions(marked).marked = true;
    part->editable = editable;
    QCOMPARE(score.PartIsWholeNoteLine(0), line);
    // The score has one part, so 1 is one past the end and -1 lies before the start. Both give
    // false instead of reading a part that is not there.
    QVERIFY(!score.PartIsWholeNoteLine(1));
    QVERIFY(!score.PartIsWholeNoteLine(-1));
}

void tst_NotationScoreStructure::barLinesCompare_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("aAfter");
    QTest::addColumn<QString>("bAfter");
    QTest::addColumn<QString>("bColours"); // k black, t transparent, r red, . untouched

    // The bar lines are compared by their time, not by the notes between them: "4 4 2" and "1"
    // both end at 9600, so the line matches although the rhythms differ.
    QTest::newRow("same bar lines") << QStringList{"1", "2 2"} << QStringList{"4 4 2", "1"} << 2 << "1@0 | 2@0 2@4800"
                                    << "4@0 4@2400 2@4800 | 1@0" << "kk";
    // B lacks the bar line after A's first bar: B's bar is split there with an invisible
    // line and both walks move past it, so only A's closing bar line is matched.
    QTest::newRow("answer bar line missing")
        << QStringList{"2 2", "2 2"} << QStringList{"2 2 2 2"} << 1 << "2@0 2@4800 | 2@0 2@4800"
        << "2@0 2@4800 | 2@0 2@4800" << "tk";
    // B has a bar line A lacks: A is split there, B's bar line turns red.
    QTest::newRow("extra answer bar line")
        << QStringList{"2 2", "1"} << QStringList{"2", "2", "1"} << 2 << "2@0 | 2@0 | 1@0" << "2@0 | 2@0 | 1@0"
        << "rkk";
    // After a missing bar line the walks stay in step, also where A's bars differ in length.
    QTest::newRow("missing bar line before bars of another length")
        << QStringList{"1", "2", "2"} << QStringList{"1 2", "2"} << 2 << "1@0 | 2@0 | 2@0" << "1@0 | 2@0 | 2@0"
        << "tkk";
    // The first line matches at 9600. The second bar of the answer starts where the question has
    // ended, so its line turns red and the walk stops there, leaving the third line in its old
    // colour.
    QTest::newRow("answer runs on past the question") << QStringList{"1"} << QStringList{"1", "1", "1"} << 1
                                                      << "1@0" << "1@0 | 1@0 | 1@0" << "kr.";
    QTest::newRow("an empty measure is a mismatch, not a split")
        << QStringList{"1", "1"} << QStringList{"", "1"} << 1 << "1@0 | 1@0" << "- | 1@0" << "rk";
}

// BarLinesCompare returns the number of matching bar lines, but it also changes both scores: it
// splits bars to bring them into step and colours the lines of the answer. The texts of both parts
// are therefore read again after the call.
void tst_NotationScoreStructure::barLinesCompare()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(int, matches);
    QFETCH(QString, aAfter);
    QFETCH(QString, bAfter);
    QFETCH(QString, bColours);
    TNotationScore question;
    scoreFill(question, {a});
    TNotationScore answer;
    scoreFill(answer, {b});
    answer.phrases.rangesAppend(range(0, 0, 4800, 0, 7200));
    // All lines get a colour that the comparison itself does not use, so a line still green
    // afterwards was not reached. It has to be done before the call, as measures made by a split
    // are not in this list yet.
    TNotationPart *partB = answer.Part(0);
    for (int m = 0; m < partB->MeasureCount(); ++m)
        partB->MeasureAt(m)->barLineColor = Qt::green;

    QCOMPARE(TNotationScore::BarLinesCompare(&question, question.Part(0), &answer, partB), matches);
    QCOMPARE(partText(question, 0), aAfter);
    QCOMPARE(partText(answer, 0), bAfter);
    // The code has one letter for each measure the answer has after the splits. The counts are
    // compared first, because at(m) below must not run past the end of the string.
    QCOMPARE(partB->MeasureCount(), bColours.size());
    for (int m = 0; m < partB->MeasureCount(); ++m) {
        const QColor colour = partB->MeasureAt(m)->barLineColor;
        const QChar code = bColours.at(m);
        const QColor expected = code == QLatin1Char('k')   ? QColor(Qt::black)
                                : code == QLatin1Char('t') ? QColor(Qt::transparent)
                                : code == QLatin1Char('r') ? QColor(Qt::red)
                                                           : QColor(Qt::green);
        QCOMPARE(colour, expected);
    }
}

// Supplies main, which creates the application object and runs the slots. The class is declared in
// a .cpp, so its moc output has to be included after it, or the Q_OBJECT functions would have no
// definition.
QTEST_MAIN(tst_NotationScoreStructure)
#include "tst_notation_score_structure.moc"
