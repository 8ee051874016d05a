/*
 * Checks that markScoreFailures puts the marks of a drill's failures on the score in place of the
 * earlier ones. A real score is built, laid out and analysed first; the results are then swapped
 * for known ones. Each further call starts from the drill's current results and the selected ids,
 * so changes to either show on the score.
 */
#include "counterpoint_scores.h"

#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/failures/counterpoint_score_marks.h"
#include "core/task_result.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;

namespace {

RuleResult colouredNote(const QString &ruleId, int measureIndex, int failureId)
{
    RuleResult result;
    result.ruleId = ruleId;
    result.status = RuleResult::Fail;
    TNotationFeedbackItem mark;
    mark.itemType = TNotationFeedbackKindNS::KindNoteColor;
    mark.start.measureIndex = measureIndex;
    mark.end = mark.start;
    mark.color = QColor(0xd8, 0x33, 0x33);
    result.marks = {mark};
    // Comes after the marks are assigned, since it copies the id and the rule into them.
    result.setFailureId(failureId);
    return result;
}

} // namespace

class tst_CounterpointScoreMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TSkinning::buildColorTable(2); }
    void marksOfTheDrillsFailuresReplaceTheScoresMarks();
};

void tst_CounterpointScoreMarks::marksOfTheDrillsFailuresReplaceTheScoresMarks()
{
    TNotationScore score;
    CounterpointFixture::firstSpeciesAbove(score);
    CounterpointFixture::layOut(score);
    Drill drill;
    TTaskResult result;
    QVERIFY(drill.analyse(result, &score, QJsonObject()));

    // The marking option of a rule does not decide whether its marks are drawn.
    drill.analysis.results = { colouredNote("CP10.01", 2, 1), colouredNote("CP60.01", 2, 4),
        colouredNote("CP40.01", 0, 6) };
    drill.analysis.results[1].markingEnabled = false;
    markScoreFailures(drill, &score, {});
    TNotationFeedbackItemList marks = score.FeedbackItemsGet();
    // Three failures give two marks, because the two in measure 2 merge. The one in measure 0
    // comes first though its result is last.
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks.at(0).annotation, QStringLiteral("CP40.01"));
    QCOMPARE(marks.at(1).annotation, QStringLiteral("CP10.01,CP60.01"));
    QVERIFY(!marks.at(0).drawFirst && !marks.at(1).drawFirst);

    // With 6 selected, the merged mark of failures 1 and 4 holds no selected id and is dimmed.
    markScoreFailures(drill, &score, { 6 });
    marks = score.FeedbackItemsGet();
    QCOMPARE(marks.size(), 2);
    QVERIFY(!marks.at(0).drawFirst);
    QVERIFY(marks.at(1).drawFirst);
    QCOMPARE(marks.at(1).color, TSkinning::color(44));

    // Without failures every mark goes.
    drill.analysis.results.clear();
    markScoreFailures(drill, &score, { 6 });
    QCOMPARE(score.FeedbackItemsCount(), 0);
}

QTEST_MAIN(tst_CounterpointScoreMarks)
#include "tst_counterpoint_score_marks.moc"
