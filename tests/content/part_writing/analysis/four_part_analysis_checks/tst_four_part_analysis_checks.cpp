/*
 * Builds a two-bar score in code, runs four chosen part-writing rules over it and compares the
 * outcome with rows of text. Pitch and chord lists become a laid-out score, then a ScoreMap, which
 * FourPartAnalysis judges; its failures are read back as table rows, score marks and an error
 * count. Within a data row the rules run first, then the marks are computed, then the model is
 * filled.
 */
#include "../../rules/four_part_check_scores.h"

#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/part_writing/rules/blob.h"
#include "widget/skin/skinning.h"

#include <QtCore/QJsonArray>
#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// Used twice: as the solo list that limits the run, and as the filter when statuses are collected.
// Another code here adds a word to the ruleStatuses expected of each data row.
const QStringList kCheckedRules{"4P01.01", "4P01.02", "4P02", "4P06.01"};

// Two bars: a clean I IV V I, then the bar of the row.
CheckScore twoBarAnswer(const QStringList &bar2, const QList<int> &chords2)
{
    CheckScore answer;
    answer.score = std::make_unique<TNotationScore>();
    TNotationScore &score = *answer.score;
    pwScoreSetUp(score, 2, 2);
    const QStringList bar1{"E6 F6 D6 C6", "C6 C6 B5 G5", "G5 F5 G5 E5", "C4 F4 G4 C4"};
    const QList<int> chords1{1, 10, 13, 1};
    // v / 2 and v % 2 split the four voices into two pairs: 0 gives (0, 0), 1 gives (0, 1), 2
    // gives (1, 0) and 3, the bass, gives (1, 1).
    for (int v = 0; v < 4; ++v) {
        pwVoiceSet(score, v / 2, v % 2, 0, bar1.at(v));
        pwVoiceSet(score, v / 2, v % 2, 1, bar2.at(v));
    }
    for (int beat = 0; beat < 4; ++beat) {
        pwChordAdd(score, 0, beat * kQuarterTicks, chords1.at(beat));
        pwChordAdd(score, 1, beat * kQuarterTicks, chords2.at(beat));
    }
    pwLayOut(score);
    // Built last, once notes, chords and layout are in place. It gets a raw pointer to the score,
    // which stays valid when answer is returned because moving a unique_ptr does not move the
    // object it owns.
    answer.map = std::make_unique<ScoreMap>(answer.score.get());
    return answer;
}

// An empty errorDetail keeps its separator, so the Cb failure reads "4P01.01|Chord Spelling||Chord
// 3, Alto|2".
QString rowText(const RuleFeedbackItem &item)
{
    return QStringList{item.ruleCode, item.errorType, item.errorDetail, item.position,
                       QString::number(item.barNumber)}
        .join(QLatin1Char('|'));
}

} // namespace

class tst_FourPartAnalysisChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void failuresBecomeRows_data();
    void failuresBecomeRows();

private:
    TPackagedTestDatabase databases{QStringLiteral("four_part_analysis_checks")};
};

void tst_FourPartAnalysisChecks::initTestCase()
{
    TSkinning::buildColorTable(0);
    const QStringList errors = loadCheckHarmony(databases);
    // A load error fails initTestCase, and Qt Test then skips the data rows.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_FourPartAnalysisChecks::failuresBecomeRows_data()
{
    QTest::addColumn<QStringList>("bar2");
    QTest::addColumn<QList<int>>("chords2");
    QTest::addColumn<QString>("ruleStatuses");
    // "rule|type|detail|position|bar" in the model's order.
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("clean") << QStringList{"E6 C6 D6 C6", "C6 G5 B5 G5", "G5 C5 G5 E5", "E4 E4 G4 C4"}
                           << QList{2, 2, 13, 1} << "pass pass pass pass" << QStringList{};
    // I6 over its root; a soprano above its range; a leading note written Cb; an alto
    // divided over a resting tenor.
    QTest::newRow("one fault per chord")
        << QStringList{"E6 C7 D6 C6", "C6 C6 Cb6 G5+E5", "G5 G5 G5 r", "C4 C4 G4 C4"} << QList{2, 1, 13, 1}
        << "fail fail fail fail"
        << QStringList{
               "4P01.02|Chord Inversion|Incorrect pitch in the bass.|Chord 1, Bass|2",
               "4P02|Range|This pitch is too high|Chord 2, Soprano|2",
               "4P01.01|Chord Spelling||Chord 3, Alto|2",
               "4P06.01|Chord Spelling|This chord does not have 4 notes, with 1 in each voice.|Chord 4|2",
               "4P06.01|Chord Spelling|This chord does not have 4 notes, with 1 in each voice.|Chord 4|2",
           };
}

void tst_FourPartAnalysisChecks::failuresBecomeRows()
{
    QFETCH(QStringList, bar2);
    QFETCH(QList<int>, chords2);
    QFETCH(QString, ruleStatuses);
    QFETCH(QStringList, rows);

    const CheckScore answer = twoBarAnswer(bar2, chords2);
    Blob container;
    container.load(QJsonObject{{"rule_settings", QJsonObject{{"solo", QJsonArray::fromStringList(kCheckedRules)}}}});
    FourPartAnalysis analysis;
    analysis.runRules(answer.map.get(), &container, 1);
    container.marking.updateParams();
    analysis.computeMarks(container.marking.params);
    RuleFeedbackTableModel model;
    analysis.fillFeedbackModel(&model);

    // The checked rules ran and judged; the others were left out by the solo list.
    QStringList statuses;
    // Statuses follow the order of analysis.children, not of kCheckedRules. A checked rule absent
    // from the tree shortens the joined string and so fails the comparison.
    for (const ScoreTest *node : analysis.children) {
        if (kCheckedRules.contains(node->name))
            statuses.append(node->status == ScoreTest::statusFail ? QStringLiteral("fail")
                                                                   : node->status == ScoreTest::statusPass
                                                                       ? QStringLiteral("pass")
                                                                       : QStringLiteral("na"));
    }
    QCOMPARE(statuses.join(QLatin1Char(' ')), ruleStatuses);

    QStringList texts;
    for (const RuleFeedbackItem &item : model.items())
        texts.append(rowText(item));
    QCOMPARE(texts, rows);
    for (const RuleFeedbackItem &item : model.items())
        QVERIFY(item.test);

    // Every failure marks the score; the two circles over the divided chord are one.
    const QList<TNotationFeedbackItem> marks = analysis.feedbackItems();
    // Five table rows give 5 - 1 = 4 marks, as the divided chord has two failures but one circle.
    // The formula fits only rows with no failures or with exactly one such shared mark; other data
    // needs its own expected count.
    QCOMPARE(marks.size(), rows.isEmpty() ? 0 : rows.size() - 1);
    QCOMPARE(analysis.spellingErrorCount, rows.size());
}

QTEST_MAIN(tst_FourPartAnalysisChecks)
#include "tst_four_part_analysis_checks.moc"
