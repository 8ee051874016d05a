/*
 * Checks the functions that work on a list of rule results: filtering it, moving failures to
 * another bar and beat, and turning failures into marks for the score. Marks pass through three
 * steps: allFailureMarks collects them, dimUnselectedMarks greys those outside the selection, and
 * mergeMarks sorts them and joins those on the same notes. Failure ids tie the steps together, as
 * they are copied into each mark and decide what is dimmed. The small builders at the top create
 * results and marks directly, so no score or analysis is needed.
 */
#include "content/counterpoint/failures/counterpoint_failure_list.h"

#include "content/counterpoint/rules/rule_result.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

#include <functional>

using namespace TCounterpoint;

namespace {

TNotationNoteIndexes note(int measure, int event)
{
    TNotationNoteIndexes indexes;
    indexes.measureIndex = measure;
    indexes.eventIndex = event;
    return indexes;
}

TNotationFeedbackItem mark(TNotationFeedbackKindNS::TNotationFeedbackKind type, const TNotationNoteIndexes &start,
                           const TNotationNoteIndexes &end, const QColor &colour = QColor(0xd8, 0x33, 0x33))
{
    TNotationFeedbackItem item;
    item.itemType = type;
    item.start = start;
    item.end = end;
    item.color = colour;
    return item;
}

// Builds a failed result whose marks carry its id and rule. setFailureId has to come after the
// marks are assigned, because it writes into the marks the result holds at that moment.
RuleResult failure(const QString &ruleId, int failureId, const QList<TNotationFeedbackItem> &marks)
{
    RuleResult result;
    result.ruleId = ruleId;
    result.status = RuleResult::Fail;
    result.marks = marks;
    result.setFailureId(failureId);
    return result;
}

// Builds a result without marks. Bar and beat are set apart from the note indexes, so a test can
// give them values that disagree and see which of the two a filter reads.
RuleResult placed(const QString &ruleId, int status, int bar, int beat, int measureIndex, int eventIndex)
{
    RuleResult result;
    result.ruleId = ruleId;
    result.status = status;
    result.bar = bar;
    result.beat = beat;
    result.firstNoteIndexes = note(measureIndex, eventIndex);
    return result;
}

// Reduces results to their rule ids, so one comparison covers both which results were kept and
// their order.
QStringList rulesOf(const QList<RuleResult> &results)
{
    QStringList ids;
    for (const RuleResult &result : results)
        ids.append(result.ruleId);
    return ids;
}

using Filter = std::function<QList<RuleResult>(const QList<RuleResult> &)>;

} // namespace

// Lets the alias travel through a test data column as a QVariant. The macro specialises a Qt
// template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Filter)

class tst_CounterpointFailureList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The colour table must exist before TSkinning::color is asked for the dimming colour;
    // otherwise the validity check in dimmingFollowsTheSelection has nothing to rest on.
    void initTestCase() { TSkinning::buildColorTable(2); }
    void failureIdGoesIntoEveryMark();
    void filtersKeepMatchingCopiesInOrder_data();
    void filtersKeepMatchingCopiesInOrder();
    void movingFailures();
    void marksOfAllResultsInOrder();
    void dimmingFollowsTheSelection();
    void marksOnOneNoteMerge();
    void linesAndLabelsMergeOnlyOnTheSameNotes();
    void mergedSelectedAndUnselectedMarkStaysUndimmed();
};

void tst_CounterpointFailureList::failureIdGoesIntoEveryMark()
{
    RuleResult result;
    result.ruleId = QStringLiteral("CP40.01");
    result.marks = { mark(TNotationFeedbackKindNS::KindLineBetweenNotes, note(1, 0), note(2, 0)),
        mark(TNotationFeedbackKindNS::KindNoteColor, note(2, 0), note(2, 0)) };
    // Old ids and an old annotation are put in first to show that setFailureId replaces them: { 3,
    // 4 } becomes { 7 }, and "old" becomes the rule id.
    result.marks.first().failureIds = { 3, 4 };
    result.marks.first().annotation = QStringLiteral("old");

    result.setFailureId(7);
    QCOMPARE(result.failureId, 7);
    for (const TNotationFeedbackItem &item : std::as_const(result.marks)) {
        QCOMPARE(item.failureIds, QList<qint32>{ 7 });
        QCOMPARE(item.annotation, QStringLiteral("CP40.01"));
    }
}

void tst_CounterpointFailureList::filtersKeepMatchingCopiesInOrder_data()
{
    // Wrapping each function in a lambda gives them all one signature, with the extra arguments
    // bound, so a single test body can run them.
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("in bar") << Filter([](const auto &list) { return resultsInBar(list, 2); })
                            << QStringList{ "b", "d" };
    // Both conditions must hold: "b" is also in bar 2, but on beat 1, so only "d" is left.
    QTest::newRow("at bar and beat") << Filter([](const auto &list) { return resultsAt(list, 2, 3); })
                                     << QStringList{ "d" };
    QTest::newRow("on beat") << Filter([](const auto &list) { return resultsOnBeat(list, 3); })
                             << QStringList{ "c", "d" };
    QTest::newRow("for rule") << Filter([](const auto &list) { return resultsForRule(list, QStringLiteral("c")); })
                              << QStringList{ "c" };
    QTest::newRow("with status") << Filter([](const auto &list) { return resultsWithStatus(list, RuleResult::Pass); })
                                 << QStringList{ "b" };
    // Only the status Fail counts. "b" passed and "e" does not apply, so both are left out.
    QTest::newRow("failed") << Filter([](const auto &list) { return failedResults(list); })
                            << QStringList{ "a", "c", "d" };
    // Reads the measure index of the first note and not the bar: "c" is kept with index 1 though
    // its bar is 3, while "d" in bar 2 has index 3 and is left out.
    QTest::newRow("with measure index") << Filter([](const auto &list) { return resultsWithBarIndex(list, 1); })
                                        << QStringList{ "b", "c" };
    QTest::newRow("with event index") << Filter([](const auto &list) { return resultsWithEventIndex(list, 2); })
                                      << QStringList{ "a", "d" };
    QTest::newRow("nothing matches") << Filter([](const auto &list) { return resultsInBar(list, 9); })
                                     << QStringList{};
}

void tst_CounterpointFailureList::filtersKeepMatchingCopiesInOrder()
{
    QFETCH(Filter, filter);
    QFETCH(QStringList, expected);

    const QList<RuleResult> results{ placed("a", RuleResult::Fail, 1, 1, 0, 2),
        placed("b", RuleResult::Pass, 2, 1, 1, 0), placed("c", RuleResult::Fail, 3, 3, 1, 1),
        placed("d", RuleResult::Fail, 2, 3, 3, 2), placed("e", RuleResult::NotApplicable, 0, 0, 4, 4) };
    QCOMPARE(rulesOf(filter(results)), expected);
}

void tst_CounterpointFailureList::movingFailures()
{
    QList<RuleResult> results{ placed("a", RuleResult::Fail, 1, 1, 0, 0), placed("b", RuleResult::Fail, 2, 1, 0, 0),
        placed("c", RuleResult::Fail, 3, 1, 0, 0) };
    // Two results share id 4, so a move for that id has to reach both.
    results[0].failureId = 4;
    results[1].failureId = 6;
    results[2].failureId = 4;
    results[1].setMessage(QStringLiteral("trace"));

    // Each entry holds a failure id, the new bar and the new beat, and a later entry for the same
    // id wins: id 4 goes to bar 7 beat 2, then ends at bar 8 beat 4. Id 99 matches no result and
    // changes nothing.
    moveResults(results, { { 6, 5, 3 }, { 4, 7, 2 }, { 4, 8, 4 }, { 99, 1, 1 } });
    QCOMPARE(results[0].bar, 8);
    QCOMPARE(results[0].beat, 4);
    QCOMPARE(results[2].bar, 8);
    QCOMPARE(results[2].beat, 4);
    QCOMPARE(results[1].bar, 5);
    QCOMPARE(results[1].beat, 3);
    // A move changes the place only; the message and the rule id stay.
    QCOMPARE(results[1].message(), QStringLiteral("trace"));
    QCOMPARE(results[1].ruleId, QStringLiteral("b"));
}

void tst_CounterpointFailureList::marksOfAllResultsInOrder()
{
    // Marks come out in the order of the results and, within a result, in their own order: 2 + 0 +
    // 1 = 3. The first result has failure id 0, and its marks are collected like the others.
    const QList<RuleResult> results{
        failure("CP10.01", 0,
                { mark(TNotationFeedbackKindNS::KindNoteColor, note(1, 0), note(1, 0)),
                    mark(TNotationFeedbackKindNS::KindLabelColor, note(1, 0), note(1, 0)) }),
        failure("CP01.02", 2, {}), // a failure of the whole score has no marks
        failure("CP40.01", 5, { mark(TNotationFeedbackKindNS::KindLineBetweenNotes, note(0, 0), note(1, 0)) }),
    };
    const QList<TNotationFeedbackItem> marks = allFailureMarks(results);
    QCOMPARE(marks.size(), 3);
    QCOMPARE(marks[0].itemType, TNotationFeedbackKindNS::KindNoteColor);
    QCOMPARE(marks[1].itemType, TNotationFeedbackKindNS::KindLabelColor);
    QCOMPARE(marks[2].failureIds, QList<qint32>{ 5 });
    QVERIFY(allFailureMarks({}).isEmpty());
}

void tst_CounterpointFailureList::dimmingFollowsTheSelection()
{
    const QColor red(0xd8, 0x33, 0x33);
    QList<TNotationFeedbackItem> marks = allFailureMarks({
        failure("CP10.01", 1, { mark(TNotationFeedbackKindNS::KindNoteColor, note(1, 0), note(1, 0), red) }),
        failure("CP40.01", 3, { mark(TNotationFeedbackKindNS::KindLineBetweenNotes, note(0, 0), note(1, 0), red) }),
    });
    marks[1].failureIds.append(8); // a merged mark belongs to each of its failures

    // Only the mark with id 1 is selected. The other holds 3 and 8, so it takes the dimming colour
    // and is drawn first, which puts it beneath the selected one.
    const QList<TNotationFeedbackItem> oneSelected = dimUnselectedMarks(marks, { 1 });
    QVERIFY(!oneSelected[0].drawFirst);
    QCOMPARE(oneSelected[0].color, red);
    QVERIFY(oneSelected[1].drawFirst);
    QCOMPARE(oneSelected[1].color, TSkinning::color(44));
    // Two invalid colours would compare equal, so the comparison above means something only if the
    // dimming colour is valid.
    QVERIFY(TSkinning::color(44).isValid());

    // One matching id is enough: the mark with 3 and 8 stays undimmed when just 8 is selected.
    QVERIFY(!dimUnselectedMarks(marks, { 8 })[1].drawFirst);

    // An empty selection dims nothing. The flag is set beforehand to show that it is cleared and
    // not merely left alone.
    marks[0].drawFirst = true;
    for (const TNotationFeedbackItem &item : dimUnselectedMarks(marks, {})) {
        QVERIFY(!item.drawFirst);
        QCOMPARE(item.color, red);
    }
}

void tst_CounterpointFailureList::marksOnOneNoteMerge()
{
    // Note colours and circles merge by kind and start note. The marks of failures 2 and 5 both
    // start at measure 2, event 1, and become one, while the circles at the same note stay apart
    // from them as another kind.
    const QList<TNotationFeedbackItem> merged = mergeMarks(allFailureMarks({
        failure("CP10.01", 2, { mark(TNotationFeedbackKindNS::KindNoteColor, note(2, 1), note(0, 0)) }),
        failure("CP40.01", 3, { mark(TNotationFeedbackKindNS::KindLineBetweenNotes, note(0, 0), note(1, 0)) }),
        // The end address of a note colour takes no part.
        failure("CP60.01", 5, { mark(TNotationFeedbackKindNS::KindNoteColor, note(2, 1), note(3, 0)) }),
        failure("CP60.02", 6, { mark(TNotationFeedbackKindNS::KindFilledCircleAbove, note(2, 1), note(2, 1)) }),
        failure("CP60.03", 7, { mark(TNotationFeedbackKindNS::KindFilledCircleAbove, note(2, 1), note(2, 1)) }),
    }));

    // Sorted by type: the line first, then the note colours, then the circles.
    QCOMPARE(merged.size(), 3);
    QCOMPARE(merged[0].itemType, TNotationFeedbackKindNS::KindLineBetweenNotes);
    QCOMPARE(merged[1].itemType, TNotationFeedbackKindNS::KindNoteColor);
    // Rule ids are joined by a comma without a blank, in the same order as the failure ids, so the
    // two lists can be read side by side.
    QCOMPARE(merged[1].annotation, QStringLiteral("CP10.01,CP60.01"));
    QCOMPARE(merged[1].failureIds, (QList<qint32>{ 2, 5 }));
    // The merged mark keeps the end of the first one, measure 0, and not measure 3 of the second.
    QCOMPARE(merged[1].end, note(0, 0));
    QCOMPARE(merged[2].annotation, QStringLiteral("CP60.02,CP60.03"));
    QCOMPARE(merged[2].failureIds, (QList<qint32>{ 6, 7 }));
}

void tst_CounterpointFailureList::linesAndLabelsMergeOnlyOnTheSameNotes()
{
    // The two lines stay separate even though their start and end are equal. Label colours merge
    // only if both start and end agree, so five marks become four.
    const QList<TNotationFeedbackItem> merged = mergeMarks(allFailureMarks({
        failure("CP40.01", 1, { mark(TNotationFeedbackKindNS::KindLineBetweenNotes, note(0, 0), note(1, 0)) }),
        failure("CP40.02", 2, { mark(TNotationFeedbackKindNS::KindLineBetweenNotes, note(0, 0), note(1, 0)) }),
        failure("CP30.01", 3, { mark(TNotationFeedbackKindNS::KindLabelColor, note(1, 0), note(1, 0)) }),
        failure("CP30.02", 4, { mark(TNotationFeedbackKindNS::KindLabelColor, note(1, 0), note(1, 1)) }),
        failure("CP30.03", 5, { mark(TNotationFeedbackKindNS::KindLabelColor, note(1, 0), note(1, 0)) }),
    }));

    QCOMPARE(merged.size(), 4);
    QCOMPARE(merged[0].annotation, QStringLiteral("CP40.01"));
    QCOMPARE(merged[1].annotation, QStringLiteral("CP40.02"));
    // CP30.03 joins CP30.01 although CP30.02 stands between them in the input: its end at event 1
    // keeps that mark apart.
    QCOMPARE(merged[2].annotation, QStringLiteral("CP30.01,CP30.03"));
    QCOMPARE(merged[3].annotation, QStringLiteral("CP30.02"));
}

void tst_CounterpointFailureList::mergedSelectedAndUnselectedMarkStaysUndimmed()
{
    const QColor red(0xd8, 0x33, 0x33);
    // The unselected failure comes first, so only the sort puts the selected mark in front.
    const QList<TNotationFeedbackItem> dimmed = dimUnselectedMarks(allFailureMarks({
        failure("CP10.01", 1, { mark(TNotationFeedbackKindNS::KindNoteColor, note(1, 0), note(1, 0), red) }),
        failure("CP60.01", 4, { mark(TNotationFeedbackKindNS::KindNoteColor, note(1, 0), note(1, 0), red) }),
    }), { 4 });
    // Dimming comes before merging, because the sort needs the drawFirst flags. The undimmed mark
    // of failure 4 moves ahead of the dimmed one of failure 1, and the merged mark takes its
    // colour and flag from the one in front.
    const QList<TNotationFeedbackItem> merged = mergeMarks(dimmed);

    QCOMPARE(merged.size(), 1);
    QVERIFY(!merged[0].drawFirst);
    QCOMPARE(merged[0].color, red);
    QCOMPARE(merged[0].annotation, QStringLiteral("CP60.01,CP10.01"));
    // The ids follow the sorted order, 4 before 1, and not the order of the input.
    QCOMPARE(merged[0].failureIds, (QList<qint32>{ 4, 1 }));
}

QTEST_MAIN(tst_CounterpointFailureList)
#include "tst_counterpoint_failure_list.moc"
