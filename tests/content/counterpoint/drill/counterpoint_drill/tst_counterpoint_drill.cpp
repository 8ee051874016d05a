/*
 * Runs whole counterpoint exercises through a Drill and checks what comes out: the chosen rule
 * set, the marks awarded, the feedback rows, the interval labels and the failure marks on the
 * score. A test sets the species and rule options, passes a score and a question object to
 * analyse, then reads the drill's analysis, flags and model. Drawing the failures is a separate
 * step, markScoreFailures, that runs after the analysis. The last test feeds input that cannot be
 * analysed and checks that the error is reported and nothing is left on the drill or the score.
 */
#include "counterpoint_scores.h"
#include "packaged_time_signatures.h"

#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/failures/counterpoint_score_marks.h"
#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"
#include "content/counterpoint/rules/rule_set.h"
#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_label.h"
#include "notation/model/notation_bar_widget_type.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QTest>

using namespace TCounterpoint;
using namespace CounterpointFixture;

namespace {

// The texts of the labels in the first label row below the staff, one per counterpoint
// event in order; "-" where an event has none.
QStringList labelTexts(const Drill &drill, TNotationScore &score)
{
    QStringList texts;
    // RowIndexOf gives -1 when there is no label row, and every event then yields "-". The result
    // thus has one entry per event in any case, so its size alone does not prove that labels
    // exist.
    const int row = score.RowIndexOf(false, TNotationBarWidgetTypeNS::bwtLabel);
    // Event bars count from 1 and BarAt counts from 0, so an event in bar 1 is looked up in
    // BarAt(0). The offset within the bar then picks the widget in the label row.
    for (const NoteAnalysis &event : drill.analysis.events) {
        const TNotationBarWidget *widget =
            row < 0 ? nullptr : score.BarAt(event.bar - 1)->WidgetFind(event.cpPosition.barOffset(), false, row);
        texts.append(widget ? widget->Text() : QStringLiteral("-"));
    }
    return texts;
}

// Counts the label rows below the staff. RowIndexOf finds just one row, so a second row left by a
// repeated analysis shows up only in this count.
int labelRows(const TNotationScore &score)
{
    int rows = 0;
    for (int r = 0; r < score.RowCount(false); ++r)
        rows += score.Row(false, r).widgetType == TNotationBarWidgetTypeNS::bwtLabel ? 1 : 0;
    return rows;
}

} // namespace

class tst_CounterpointDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void freshDrill();
    void analysesEndToEnd();
    void modelAnswerIsPerfect();
    void speciesAndVoiceFromScore();
    void rulesJsonSetsOptions();
    void failedAnalysis_data();
    void failedAnalysis();

private:
    TPackagedTimeSignatures mMetres;
};

void tst_CounterpointDrill::initTestCase()
{
    // An empty string means success. If this check fails, Qt Test runs none of the test functions.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CounterpointDrill::freshDrill()
{
    Drill drill;
    QCOMPARE(drill.species, QStringLiteral("first"));
    QVERIFY(!drill.isPerfect()); // -1 against 0
    const FeedbackFlags flags = drill.feedbackFlags();
    // Before an analysis the maximum is -1 and the award 0. As the two differ, an unused drill
    // cannot pass for a perfect one.
    QCOMPARE(flags.maxMarks, -1);
    QCOMPARE(flags.awardedMarks, 0);
    QVERIFY(flags.text1.isNull() && !flags.color1.isValid());
    // The drill is the model's QObject parent and deletes it, so the model must not be used after
    // the drill is gone.
    QCOMPARE(drill.feedbackModel()->parent(), &drill);
    QCOMPARE(Drill::missingNotesMessage(), QStringLiteral("One or more notes are missing."));
}

void tst_CounterpointDrill::analysesEndToEnd()
{
    const auto score = load(QStringLiteral("third_above_44.kdml"));
    QVERIFY(score);
    Drill drill;
    // An empty object names no option, so the flags checked further down show the default
    // settings.
    drill.setRulesJson("{}");
    drill.setSpecies(QStringLiteral("third"));
    TTaskResult result;
    QVERIFY2(drill.analyse(result, score.get(), QJsonObject()), qPrintable(result.fullMessage()));
    QVERIFY(result.isOk());
    // currentRuleSet points into the drill's own speciesRuleSets, so comparing addresses tells
    // which set was picked.
    QCOMPARE(drill.analysis.currentRuleSet, &drill.analysis.speciesRuleSets.third);
    QCOMPARE(drill.analysis.editableEvents.size(), 21);

    // This exercise breaks rules of the line: one feedback row per kept failure, marks lost.
    const FeedbackFlags flags = drill.feedbackFlags();
    QVERIFY(flags.maxMarks > 0);
    QVERIFY(!drill.analysis.results.isEmpty());
    QVERIFY(flags.awardedMarks < flags.maxMarks);
    QVERIFY(flags.showDetail && flags.showPosition && flags.showScore && flags.showType);
    // The summary counts the kept failures' traces.
    QCOMPARE(flags.spellingErrors, drill.analysis.results.size());
    QVERIFY(!drill.isPerfect());
    QCOMPARE(drill.feedbackModel()->rowCount(), drill.analysis.results.size());

    // Interval labels in one row below the staff, one per event.
    QCOMPARE(labelRows(*score), 1);
    QCOMPARE(score->RowIndexOf(true, TNotationBarWidgetTypeNS::bwtLabel), -1);
    const QStringList texts = labelTexts(drill, *score);
    QCOMPARE(texts.size(), 21);
    QCOMPARE(texts.mid(0, 4), (QStringList{"5", "6", "7", "8"})); // G A B C over C
    QCOMPARE(texts.constLast(), QStringLiteral("8"));
    // Each label must match the text of its own event, which also catches a label placed at a
    // neighbouring note.
    for (qsizetype i = 0; i < texts.size(); ++i)
        QCOMPARE(texts.at(i), drill.analysis.events.at(i).intervalLabelText());

    // Again: the old labels go first, so there is still one row, written afresh.
    QVERIFY(drill.analyse(result, score.get(), QJsonObject()));
    QCOMPARE(labelRows(*score), 1);
    QCOMPARE(labelTexts(drill, *score), texts);

    // The empty list means that no failure is selected; the marks still go on the score.
    markScoreFailures(drill, score.get(), {});
    QVERIFY(!score->feedbackItems.isEmpty());
}

void tst_CounterpointDrill::modelAnswerIsPerfect()
{
    const auto score = load(QStringLiteral("model_d_first_above.kdml"));
    QVERIFY(score);
    Drill drill;
    drill.setRulesJson("{}");
    drill.setSpecies(QStringLiteral("first"));
    TTaskResult result;
    QVERIFY2(drill.analyse(result, score.get(), QJsonObject()), qPrintable(result.fullMessage()));
    const FeedbackFlags flags = drill.feedbackFlags();
    // A maximum above 0 is required first, since 0 marks out of 0 would also satisfy the
    // comparison below.
    QVERIFY(flags.maxMarks > 0);
    QCOMPARE(flags.awardedMarks, flags.maxMarks);
    QCOMPARE(flags.percent, 100);
    QVERIFY(drill.isPerfect());
    QCOMPARE(drill.feedbackModel()->rowCount(), 0);
    markScoreFailures(drill, score.get(), {});
    QVERIFY(score->feedbackItems.isEmpty());
}

void tst_CounterpointDrill::speciesAndVoiceFromScore()
{
    // An empty species is the first; the fixed upper part makes the counterpoint the lower.
    const auto score = load(QStringLiteral("first_below_44.kdml"));
    Drill drill;
    drill.setSpecies(QString());
    QCOMPARE(drill.species, QStringLiteral("first"));
    TTaskResult result;
    QVERIFY(drill.analyse(result, score.get(), QJsonObject()));
    QVERIFY(!drill.analysis.cpUpper);
    // Part indexes count from 0 downwards from the top, so the lower of two parts is 1.
    QCOMPARE(drill.analysis.cpPartIndex, 1);
    QCOMPARE(drill.analysis.currentRuleSet, &drill.analysis.speciesRuleSets.first);
    QCOMPARE(drill.analysis.notes.constFirst().cpPitch.toString(), QStringLiteral("C4"));

    // A question object decides over the drill's species and the score.
    QuestionType type;
    type.reset();
    type.species = QStringLiteral("second");
    type.cpVoice = QStringLiteral("lower");
    QJsonObject question;
    type.toJson(question);
    const auto second = load(QStringLiteral("second_below_44.kdml"));
    QVERIFY(drill.analyse(result, second.get(), question));
    QCOMPARE(drill.analysis.currentRuleSet, &drill.analysis.speciesRuleSets.second);
}

void tst_CounterpointDrill::rulesJsonSetsOptions()
{
    const auto score = load(QStringLiteral("third_above_44.kdml"));
    Drill drill;
    drill.setSpecies(QStringLiteral("third"));
    // The options sit under the key of the third species, the one the drill is set to. Only two
    // are named; type and position are left out and stay on.
    drill.setRulesJson(R"({"rule_settings_third_species": {"feedback": {"error_detail": "off", "score_in_drill": "off"}}})");
    TTaskResult result;
    QVERIFY(drill.analyse(result, score.get(), QJsonObject()));
    FeedbackFlags flags = drill.feedbackFlags();
    QVERIFY(!flags.showDetail && !flags.showScore && flags.showType && flags.showPosition);
    // Bytes that are no JSON restore every default.
    drill.setRulesJson("not json");
    // No new analysis runs in between: changed options show in the flags at once.
    flags = drill.feedbackFlags();
    QVERIFY(flags.showDetail && flags.showScore);
}

// Each row gives one reason for refusal. A parts value of 0 stands for a null score, and empty
// question bytes for an empty question object.
void tst_CounterpointDrill::failedAnalysis_data()
{
    QTest::addColumn<int>("parts");
    QTest::addColumn<QString>("species");
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<QString>("detail");

    QTest::newRow("no score") << 0 << "first" << QByteArray() << "TNotationScore is null";
    // The same three parts give different details. Without a question the question type already
    // fails; with a valid one the analysis gets as far as the part count.
    QTest::newRow("three parts") << 3 << "first" << QByteArray() << "Counterpoint question type is invalid";
    QTest::newRow("three parts, question given")
        << 3 << "first" << QByteArray(R"({"question_type": {"counterpoint": {"species": "first", "cp_voice": "upper"}}})")
        << "Score has more or less than two parts";
    QTest::newRow("unknown species") << 2 << "sixth" << QByteArray() << "Counterpoint species is invalid";
    // A question that lacks the voice is refused, although the score itself has two parts.
    QTest::newRow("question without voice")
        << 2 << "first" << QByteArray(R"({"question_type": {"counterpoint": {"species": "first"}}})")
        << "Counterpoint question type is invalid";
}

void tst_CounterpointDrill::failedAnalysis()
{
    QFETCH(int, parts);
    QFETCH(QString, species);
    QFETCH(QByteArray, question);
    std::unique_ptr<TNotationScore> score;
    if (parts > 0) {
        score = std::make_unique<TNotationScore>();
        exerciseSet(*score, cantusFirmus(), {}, true);
        // exerciseSet supplies two parts, so the loop starts at 2: a value of 3 adds one part and
        // a value of 2 adds none.
        for (int p = 2; p < parts; ++p)
            score->PartAdd(-1);
        score->PartsMeasuresEqualize();
    }
    Drill drill;
    drill.setSpecies(species);
    TTaskResult result;
    // Parsing empty bytes gives a null document, and its object() is an empty object, the same
    // value the other tests pass when they have no question.
    QVERIFY(!drill.analyse(result, score.get(), QJsonDocument::fromJson(question).object()));
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidUserAnswer);
    // The message is the same for every row; only the detail tells the reasons apart.
    QCOMPARE(result.message(), QStringLiteral("Error occurred while analysing counterpoint."));
    // QTEST compares with the current row's column of that name, so detail needs no QFETCH.
    QTEST(result.detail(), "detail");
    // A refused analysis adds no feedback rows and no marks, and must not count as perfect.
    QCOMPARE(drill.feedbackModel()->rowCount(), 0);
    QVERIFY(!drill.isPerfect());
    if (score)
        QVERIFY(score->feedbackItems.isEmpty());
}

QTEST_MAIN(tst_CounterpointDrill)
#include "tst_counterpoint_drill.moc"
