/*
 * Marks the same questions in two ways, by the drill that made them and by an assessor rebuilt
 * from stored JSON, and requires the same verdict. storedQuestion seeds the generator, generates a
 * question, lets the drill fill an assessor and turns that into JSON; restore loads it into a
 * fresh assessor, whose assessAnswer fills the feedback. An answer is an index into
 * SUBDIVISION_COUNTS, not the count itself. The remaining tests put the stored data or the chosen
 * index out of range and expect a distinct error for each.
 */
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_rhysub/z_rhysub_assessor.h"
#include "topics/z_rhysub/z_rhysub_drill.h"
#include "topics/z_rhysub/z_rhysub_level.h"
#include "../duration_words.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

namespace {

// The stored form of the seeded question of the level.
QJsonObject storedQuestion(TZRhySubDrill &drill, unsigned seed)
{
    // Seeding right before generating ties the question to the level and the seed, whatever was
    // drawn earlier.
    TRandom::seed(seed);
    // A generation error yields an empty object, which restore refuses, so it surfaces as a failed
    // check in the calling test.
    if (!drill.generateQuestion().isEmpty())
        return {};
    TDrill::Question question;
    TZRhySubAssessor assessor;
    drill.fillQuestion(question, &assessor);
    return qobjectToJson(&assessor, jsonExcludedNames()).toObject();
}

bool restore(const QJsonObject &object, TZRhySubAssessor &assessor)
{
    return !object.isEmpty() && qobjectFromJson(object, &assessor);
}

} // namespace

class TstZRhySubAssessor : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithDrill_data();
    void agreesWithDrill();
    void captions_data();
    void captions();
    void invalidStoredData_data();
    void invalidStoredData();
    void invalidAnswer_data();
    void invalidAnswer();
};

void TstZRhySubAssessor::agreesWithDrill_data()
{
    QTest::addColumn<QString>("level");
    QTest::newRow("simple time") << "2 4 8 16 4r 8r";
    // Dotted values bring in counts that are not powers of two: a dotted quarter holds 3 eighths
    // or 6 sixteenths, a dotted half 6 or 12.
    QTest::newRow("dotted values") << "1. 2. 4. 8 16";
}

// Over many seeded questions read back from JSON, every answer gets the drill's verdict.
void TstZRhySubAssessor::agreesWithDrill()
{
    QFETCH(QString, level);
    TZRhySubLevel topicLevel;
    topicLevel.durations.durations = durationsOf(level);
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&topicLevel, {});
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const QJsonObject stored = storedQuestion(drill, seed);
        // Each of the ten counts is tried on each of the 60 questions, so both right and wrong
        // answers are compared.
        for (int chosen = 0; chosen < int(SUBDIVISION_COUNTS.size()); ++chosen) {
            // isAnswerCorrect reads chosenIndex and also writes drill.explanation, which the
            // caption check below uses, so it has to run first.
            drill.chosenIndex = chosen;
            const bool drillRight = drill.isAnswerCorrect().isEmpty();
            TZRhySubAssessor assessor;
            QVERIFY(restore(stored, assessor));
            TDrill::UserAnswer answer;
            answer.choice = chosen;
            TDrill::Feedback feedback;
            TTaskResult result;
            QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
            QCOMPARE(feedback.correct, drillRight);
            // For a wrong answer the drill appends " Your answer was ..." to its explanation. The
            // assessor keeps that out of the question caption, so the text is cut there; a right
            // answer has nothing to cut.
            QCOMPARE(feedback.questionCaption, drill.explanation.section(QStringLiteral(" Your"), 0, 0));
            QVERIFY(feedback.questionNotation);
            QCOMPARE(feedback.questionNotation->PartCount(), 1);
        }
    }
}

void TstZRhySubAssessor::captions_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("answerCaption");
    QTest::newRow("right") << 3 << true << "";
    // The chosen column is an index: 3 stands for the count 4, 9 for 32 and 0 for 1.
    QTest::newRow("wrong") << 9 << false << "You chose 32.";
    QTest::newRow("wrong, one") << 0 << false << "You chose 1.";
}

// A half note counted in eighths: the explanation as caption, the wrong count named.
void TstZRhySubAssessor::captions()
{
    QFETCH(int, chosen);
    QFETCH(bool, correct);
    QFETCH(QString, answerCaption);
    TZRhySubLevel level;
    level.durations.durations = durationsOf(QStringLiteral("2 8"));
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TZRhySubAssessor assessor;
    // In a level of a half and an eighth only the half can be divided by another value, so the
    // question is a half in eighths whatever the seed: count 4, index 3.
    QVERIFY(restore(storedQuestion(drill, 5), assessor));
    TDrill::UserAnswer answer;
    answer.choice = chosen;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.questionCaption,
             QStringLiteral("It takes 4 eighth notes to equal the duration of the displayed rhythmic value."));
    QCOMPARE(feedback.answerCaption, answerCaption);
}

void TstZRhySubAssessor::invalidStoredData_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("extraChoices");
    // The valid indexes are 0 to 9, so 10 is the first one past the end.
    QTest::newRow("right index beyond the counts") << 10 << 0;
    QTest::newRow("negative right index") << -1 << 0;
    // Index 2 is valid here; only the length of the choice list is wrong.
    QTest::newRow("eleven choices") << 2 << 1;
}

// Stored data that do not index the ten counts are refused as invalid, not marked.
void TstZRhySubAssessor::invalidStoredData()
{
    QFETCH(int, choice);
    QFETCH(int, extraChoices);
    TZRhySubLevel level;
    level.durations.durations = durationsOf(QStringLiteral("2 8"));
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QJsonObject stored = storedQuestion(drill, 5);
    // The right index is replaced in the JSON itself. Restoring still succeeds, because the range
    // is judged when an answer is marked and not when the data is read.
    stored.insert(QStringLiteral("choice"), choice);
    TZRhySubAssessor assessor;
    QVERIFY(restore(stored, assessor));
    for (int i = 0; i < extraChoices; ++i)
        assessor.choices()->list.append(TDrill::Choice(QStringLiteral("64")));
    TDrill::UserAnswer answer;
    // A valid answer, so that the refusal can come only from the stored data.
    answer.choice = 1;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.message(), QStringLiteral("Invalid answer data"));
}

void TstZRhySubAssessor::invalidAnswer_data()
{
    QTest::addColumn<int>("chosen");
    // The drill answers an index of -1 with "Answer not selected."; the assessor reports an error
    // instead of a verdict.
    QTest::newRow("none") << -1;
    QTest::newRow("past the last count") << 10;
}

void TstZRhySubAssessor::invalidAnswer()
{
    QFETCH(int, chosen);
    TZRhySubLevel level;
    level.durations.durations = durationsOf(QStringLiteral("2 8"));
    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TZRhySubAssessor assessor;
    QVERIFY(restore(storedQuestion(drill, 5), assessor));
    TDrill::UserAnswer answer;
    answer.choice = chosen;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    // The error type separates a bad answer from bad stored data, which gives etGeneralError.
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidUserAnswer);
    QCOMPARE(result.message(), QStringLiteral("Invalid user answer"));
}

QTEST_GUILESS_MAIN(TstZRhySubAssessor)
#include "tst_z_rhysub_assessor.moc"
