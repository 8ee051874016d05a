/*
 * Runs the default rule set over the hand-written progressions and compares the feedback rows it
 * lists with the expected ones. Each data row becomes a score through checkScore(), judged() runs
 * rules, marking and the feedback model over it in that order, and the test checks the resulting
 * Verdict. A textbook progression has to list nothing, a faulty copy exactly the rows noted beside
 * it.
 */
#include "../../rules/four_part_check_scores.h"
#include "chromatic_progressions.h"

#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/part_writing/rules/blob.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// What the default rule set makes of an answer: the rows it lists ("rule|position", in the
// model's order) and the status of each rule.
struct Verdict
{
    QStringList rows;
    QMap<QString, int> ruleStatuses;
};

Verdict judged(const CheckScore &answer)
{
    Blob container;
    // Loading the container's own document leaves the rule settings at their defaults.
    container.load(container.document());
    FourPartAnalysis analysis;
    analysis.runRules(answer.map.get(), &container, 1);
    // The params have to be brought up to date before computeMarks() reads them, and the marks
    // computed before the model is filled, as the model lists the failures that the marking
    // collected.
    container.marking.updateParams();
    analysis.computeMarks(container.marking.params);
    RuleFeedbackTableModel model;
    analysis.fillFeedbackModel(&model);
    Verdict verdict;
    for (const RuleFeedbackItem &item : model.items())
        verdict.rows.append(item.ruleCode + QLatin1Char('|') + item.position);
    for (const ScoreTest *node : analysis.children)
        verdict.ruleStatuses.insert(node->name, node->status);
    return verdict;
}

} // namespace

class tst_ChromaticProgressions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void underTheDefaultRules_data();
    void underTheDefaultRules();

private:
    TPackagedTestDatabase databases{QStringLiteral("chromatic_progressions")};
};

void tst_ChromaticProgressions::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_ChromaticProgressions::underTheDefaultRules_data()
{
    QTest::addColumn<ChromaticProgression>("progression");
    QTest::addColumn<QStringList>("rows");

    for (const ChromaticProgression &progression : kTextbookProgressions)
        QTest::newRow(progression.name) << progression << QStringList{};
    for (const FaultyProgression &copy : kFaultyProgressions)
        QTest::newRow(copy.progression.name) << copy.progression << copy.rows;
}

void tst_ChromaticProgressions::underTheDefaultRules()
{
    QFETCH(ChromaticProgression, progression);
    QFETCH(QStringList, rows);
    const CheckScore answer = checkScore(progression.voices, progression.chords, progression.minor);
    QCOMPARE(answer.map->chords.size(), progression.chords.size());
    const Verdict verdict = judged(answer);
    QCOMPARE(verdict.rows, rows);
    // Every rule of the set ran; the chromatic chord's resolution was judged, not passed over.
    QCOMPARE(verdict.ruleStatuses.size(), 40);
    // A progression without a rule holds an empty string, whose first character ends it, so this
    // check is skipped, as for "i iv V, minor". For "It+6 V, major" no rows are expected, and
    // 4P23.01 must read statusPass.
    if (*progression.rule) {
        QCOMPARE(verdict.ruleStatuses.value(QString::fromLatin1(progression.rule)),
                 rows.isEmpty() || !rows.join(QLatin1Char(' ')).contains(QString::fromLatin1(progression.rule))
                     ? int(ScoreTest::statusPass)
                     : int(ScoreTest::statusFail));
    }
}

QTEST_MAIN(tst_ChromaticProgressions)
#include "tst_chromatic_progressions.moc"
