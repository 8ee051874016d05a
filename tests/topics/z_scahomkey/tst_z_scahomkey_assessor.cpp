/*
 * Compares two ways of marking an answer to a scale home key question: by the drill that made the
 * question, and by an assessor that has only the data stored from it. The drill fills an assessor,
 * which goes to JSON and back before it marks anything, so a property lost on the way shows up as
 * a disagreement. Further tests build assessors by hand to pin the exact feedback wording and the
 * errors for incomplete data or impossible answers. The scale home keys must be read from the
 * database before a drill can generate questions, which initTestCase does.
 */
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_scahomkey/z_scahomkey_assessor.h"
#include "topics/z_scahomkey/z_scahomkey_drill.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"
#include "z_scahomkey_fixture.h"

#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

class TstZScaHomKeyAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void agreesWithTheDrill_data();
    void agreesWithTheDrill();
    void feedbackTexts();
    void invalidData_data();
    void invalidData();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("scahomkey-assessor")};
};

void TstZScaHomKeyAssessor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(readScaleHomeKeys(mDatabases.open()));
}

void TstZScaHomKeyAssessor::agreesWithTheDrill_data()
{
    QTest::addColumn<bool>("type1");
    QTest::addColumn<QString>("modes");
    QTest::newRow("type 1, modes of major") << true << "1,5,6,7,8,2,9";
    QTest::newRow("type 1, modes of harmonic minor") << true << "24,25,26,23,27";
    QTest::newRow("type 2, modes of major and melodic minor") << false << "5,2,9,17,22";
    QTest::newRow("type 2, a mode of harmonic minor") << false << "23,19";
}

// Every possible answer to questions the drill made, stored as JSON and read back into a
// fresh assessor, is marked right exactly when the drill marks it right, with the drill's
// statement as the question caption and, for degree questions, the drill's counts.
void TstZScaHomKeyAssessor::agreesWithTheDrill()
{
    QFETCH(bool, type1);
    QFETCH(QString, modes);
    TZScaHomKeyLevel level;
    // Exactly one question type is on, so type1 also tells which kind of question was generated
    // and which answers to try.
    level.questionTypes = {type1, !type1};
    level.setModeScaleNums(numbersOf(modes));
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Fixed seeds, set just before generating, make the same questions come up on every run.
    for (const unsigned seed : {1u, 2u, 17u, 99u, 1234u}) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        TDrill::Question question;
        TZScaHomKeyAssessor made;
        QVERIFY(drill.fillQuestion(question, &made));
        const QJsonObject json = qobjectToJson(&made, jsonExcludedNames()).toObject();
        QVERIFY(json.contains(QStringLiteral("correctMessage")));

        // Type 1 has six choices and no second part, marked by -1. Type 2 pairs 7 degrees with 3
        // scales, giving 21 answers.
        QList<QPair<int, int>> answers;
        if (type1) {
            for (int i = 0; i < 6; ++i)
                answers.append({i, -1});
        } else {
            for (int d = 0; d < 7; ++d) {
                for (int s = 0; s < 3; ++s)
                    answers.append({d, s});
            }
        }
        int rightCount = 0;
        for (const auto &[first, second] : answers) {
            // The first number goes into both answer and answerDegree, so one loop serves both
            // question types.
            drill.answer = first;
            drill.answerDegree = first;
            drill.answerScale = second;
            // Cleared before each marking, so that the counts compared below come from this answer
            // alone.
            drill.complexExpected = drill.complexCorrect = drill.complexIncorrect = 0;
            // The drill returns a text, and an empty one means the answer is right.
            const bool drillRight = drill.isAnswerCorrect().isEmpty();

            // A new assessor is read from the same JSON for each answer, so nothing carries over
            // from the previous marking.
            TZScaHomKeyAssessor assessor;
            QVERIFY(qobjectFromJson(json, &assessor));
            TDrill::UserAnswer answer;
            answer.choice = first;
            answer.choice2 = second;
            TDrill::Feedback feedback;
            TTaskResult result;
            QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
            QCOMPARE(feedback.correct, drillRight);
            QCOMPARE(feedback.questionCaption, drill.correctStatement);
            if (!type1) {
                QCOMPARE(feedback.complexExpected, drill.complexExpected);
                QCOMPARE(feedback.complexCorrect, drill.complexCorrect);
                QCOMPARE(feedback.complexIncorrect, drill.complexIncorrect);
            }
            rightCount += int(drillRight);
        }
        // A degree question offers only three source scales. When the mode's source scale has a
        // number above 3, none of the 21 pairs can be right and the count must be 0; otherwise
        // exactly one answer is right.
        const bool answerable = type1 || (drill.mode->sourceScale->scaleNum <= 3);
        QCOMPARE(rightCount, answerable ? 1 : 0);
    }
}

// Works on hand-made questions, so the captions can be compared word for word without depending on
// what a drill generates.
void TstZScaHomKeyAssessor::feedbackTexts()
{
    TZScaHomKeyAssessor assessor;
    auto degrees = QSharedPointer<TDrill::Choices>::create();
    for (int i = 0; i < 7; ++i)
        degrees->addText(TZScaHomKeyDrill::degreeChoiceText(i));
    auto scales = QSharedPointer<TDrill::Choices>::create();
    scales->addTexts({QStringLiteral("Major"), QStringLiteral("Natural minor"), QStringLiteral("Melodic minor")});
    assessor.setQuestionType(2);
    assessor.setChoices(degrees);
    assessor.setChoice(3);
    assessor.setChoices2(scales);
    assessor.setChoice2(0);
    assessor.setCorrectMessage(QStringLiteral("The Lydian scale originates from the 4th degree of the Major scale."));
    TDrill::UserAnswer answer;
    // Choices count from 0, so 3 is the 4th degree, which is right, while scale 1 is Natural minor
    // where 0, Major, was expected. One part right and one wrong gives counts of 1 and 1, yet the
    // answer as a whole is wrong.
    answer.choice = 3;
    answer.choice2 = 1;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QVERIFY(!feedback.correct);
    QCOMPARE(feedback.questionCaption, assessor.correctMessage());
    QCOMPARE(feedback.answerCaption, QStringLiteral("You chose the 4th degree of the Natural minor scale."));
    QCOMPARE(feedback.complexCorrect, 1);
    QCOMPARE(feedback.complexIncorrect, 1);

    auto texts = QSharedPointer<TDrill::Choices>::create();
    texts->addTexts({QStringLiteral("C Major"), QStringLiteral("A Natural minor")});
    TZScaHomKeyAssessor homeScale;
    homeScale.setQuestionType(1);
    homeScale.setChoices(texts);
    homeScale.setChoice(0);
    // Only choice is changed; choice2 still holds 1 from the degree question, and the caption
    // expected for type 1 names the first choice alone.
    answer.choice = 1;
    TDrill::Feedback wrong;
    QVERIFY(homeScale.assessAnswer(answer, wrong, result));
    QVERIFY(!wrong.correct);
    QCOMPARE(wrong.answerCaption, QStringLiteral("You chose A Natural minor."));
}

// Missing choice lists are expected as general errors, and answers that pick nothing or go past a
// list as invalid user answers. The number ending the message tells which part failed: 1 for the
// first choice, 2 for the second.
void TstZScaHomKeyAssessor::invalidData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withChoices");
    QTest::addColumn<bool>("withChoices2");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("choice2");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("errorType");
    const int general = int(TErrorTypeNS::etGeneralError);
    const int invalid = int(TErrorTypeNS::etInvalidUserAnswer);
    QTest::newRow("no choices") << 1 << false << false << 0 << -1 << "Invalid answer data 1" << general;
    QTest::newRow("no choice") << 1 << true << false << -1 << -1 << "Invalid user answer 1" << invalid;
    // The first list has 7 entries, 0 to 6, so 7 is the first index past its end; likewise 3 is
    // the first past the three scales. The second part is valid here, so the error can only come
    // from the first.
    QTest::newRow("choice past the end") << 2 << true << true << 7 << 0 << "Invalid user answer 1" << invalid;
    // The first choice is valid in this row and those after it, so that the check gets as far as
    // the second part.
    QTest::newRow("degree question without scales") << 2 << true << false << 1 << 0 << "Invalid answer data 2" << general;
    QTest::newRow("degree but no scale") << 2 << true << true << 1 << -1 << "Invalid user answer 2" << invalid;
    QTest::newRow("scale past the end") << 2 << true << true << 1 << 3 << "Invalid user answer 2" << invalid;
}

void TstZScaHomKeyAssessor::invalidData()
{
    QFETCH(int, type);
    QFETCH(bool, withChoices);
    QFETCH(bool, withChoices2);
    QFETCH(int, choice);
    QFETCH(int, choice2);
    QFETCH(QString, error);
    QFETCH(int, errorType);
    TZScaHomKeyAssessor assessor;
    // The correct choices are never set, as every row must fail on its lists or its answer. A list
    // whose flag is false stays unset, which is different from an empty list.
    assessor.setQuestionType(type);
    if (withChoices) {
        auto list = QSharedPointer<TDrill::Choices>::create();
        for (int i = 0; i < 7; ++i)
            list->addText(TZScaHomKeyDrill::degreeChoiceText(i));
        assessor.setChoices(list);
    }
    if (withChoices2) {
        auto list = QSharedPointer<TDrill::Choices>::create();
        list->addTexts({QStringLiteral("Major"), QStringLiteral("Natural minor"), QStringLiteral("Melodic minor")});
        assessor.setChoices2(list);
    }
    TDrill::UserAnswer answer;
    answer.choice = choice;
    answer.choice2 = choice2;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), error);
    QCOMPARE(int(result.errorType()), errorType);
}

// No widgets are created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstZScaHomKeyAssessor)
#include "tst_z_scahomkey_assessor.moc"
