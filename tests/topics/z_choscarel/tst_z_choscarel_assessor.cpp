/*
 * Marks answers from a question that has been through JSON, without the drill that made it. A
 * helper generates a question on a given seed, lets the drill fill an assessor and keeps that
 * assessor's JSON together with the drill's texts and correct index. Each test restores a new
 * assessor from the JSON: one compares its marking with the kept values, the other damages a field
 * or the user's choice and expects an error.
 */
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_choscarel/z_choscarel_assessor.h"
#include "topics/z_choscarel/z_choscarel_drill.h"
#include "z_choscarel_fixture.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

namespace {

// Holds copies only, so it outlives the level and the drill it came from. An empty json means that
// no question could be generated, which the tests check first.
struct StoredQuestion
{
    QJsonObject json;
    QStringList texts;
    int answerIndex = -1;
};

// A question the drill made on the seed, stored as the assessor's JSON.
StoredQuestion storedQuestion(unsigned seed)
{
    TZChoScaRelLevel level;
    // No scale belongs to two chords, so the chords have 7, 6 and 5 scales of others to draw from.
    // With the correct one added, each question reaches the maximum of six choices.
    setUpLevel(level, {fixtureChord(1, QStringLiteral("12")), fixtureChord(2, QStringLiteral("349")),
                       fixtureChord(3, QStringLiteral("5678"))});
    TZChoScaRelDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The generator is shared by the whole program, so it is seeded right before the question is
    // made; the same seed then gives the same question.
    TRandom::seed(seed);
    if (!drill.generateQuestion().isEmpty())
        return {};
    TDrill::Question question;
    TZChoScaRelAssessor assessor;
    drill.fillQuestion(question, &assessor);
    return {qobjectToJson(&assessor, jsonExcludedNames()).toObject(), drill.choiceTexts, drill.answerIndex};
}

} // namespace

class TstZChoScaRelAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedAnswer_data();
    void storedAnswer();
    void invalidData_data();
    void invalidData();
};

void TstZChoScaRelAssessor::storedAnswer_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("right");

    for (const unsigned seed : {1u, 8u, 19u, 300u}) {
        QTest::addRow("seed %u, right", seed) << seed << true;
        QTest::addRow("seed %u, wrong", seed) << seed << false;
    }
}

// The stored question, read back from JSON, is marked as the drill marks it, with the
// names of the correct and the chosen scale escaped in the captions.
void TstZChoScaRelAssessor::storedAnswer()
{
    QFETCH(unsigned, seed);
    QFETCH(bool, right);
    const StoredQuestion stored = storedQuestion(seed);
    QVERIFY(!stored.json.isEmpty());
    // With fewer than two choices the wrong answer computed below would wrap round to the correct
    // one.
    QVERIFY(stored.texts.size() >= 2);

    TZChoScaRelAssessor assessor;
    QVERIFY(qobjectFromJson(stored.json, &assessor));
    QCOMPARE(assessor.choice(), stored.answerIndex);
    QVERIFY(assessor.choices());
    QCOMPARE(assessor.choices()->list.size(), stored.texts.size());

    TDrill::UserAnswer answer;
    // The wrong answer is the next choice, wrapping at the end: with six choices and the answer at
    // 5, it is 0.
    answer.choice = right ? stored.answerIndex : (stored.answerIndex + 1) % int(stored.texts.size());
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(assessor.assessAnswer(answer, feedback, result));
    QVERIFY(result.isOk());
    QCOMPARE(feedback.correct, right);
    // The kept texts are the drill's raw ones, so they are escaped here to match the captions.
    QCOMPARE(feedback.questionCaption,
             QStringLiteral("The correct answer was <i>%1</i>.").arg(stored.texts.at(stored.answerIndex).toHtmlEscaped()));
    QCOMPARE(feedback.answerCaption,
             right ? QString() : QStringLiteral("You chose <i>%1</i>.").arg(stored.texts.at(answer.choice).toHtmlEscaped()));
}

void TstZChoScaRelAssessor::invalidData_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value"); // undefined: the field is removed
    QTest::addColumn<int>("userChoice");   // -100: one past the last choice
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    const int general = TErrorTypeNS::etGeneralError;
    const int user = TErrorTypeNS::etInvalidUserAnswer;
    const QJsonValue removed(QJsonValue::Undefined);
    QTest::newRow("no choices") << "choices" << removed << 0 << "Invalid answer data" << general;
    // The questions have six choices, indexes 0 to 5, so 6 is the first index past the end.
    QTest::newRow("stored choice past the list") << "choice" << QJsonValue(6) << 0 << "Invalid answer data" << general;
    QTest::newRow("stored choice negative") << "choice" << QJsonValue(-1) << 0 << "Invalid answer data" << general;
    // An empty field name leaves the JSON as it is, so the user's choice alone causes the error.
    QTest::newRow("user's choice negative") << "" << removed << -1 << "Invalid user answer" << user;
    QTest::newRow("user's choice past the list") << "" << removed << -100 << "Invalid user answer" << user;
}

void TstZChoScaRelAssessor::invalidData()
{
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(int, userChoice);
    QFETCH(QString, message);
    QFETCH(int, errorType);
    StoredQuestion stored = storedQuestion(8);
    QVERIFY(!stored.json.isEmpty());
    if (!field.isEmpty()) {
        if (value.isUndefined())
            stored.json.remove(field);
        else
            stored.json.insert(field, value);
    }
    TZChoScaRelAssessor assessor;
    // Restoring succeeds even with the field missing or out of range; the bad data is reported
    // only when an answer is assessed.
    QVERIFY(qobjectFromJson(stored.json, &assessor));
    TDrill::UserAnswer answer;
    // The number of choices is known only once the question exists, so the data row uses -100 as a
    // marker that is replaced by the list size here.
    answer.choice = userChoice == -100 ? int(stored.texts.size()) : userChoice;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
    // A refused answer must leave no trace of a marking: not correct, and no caption naming a
    // scale.
    QVERIFY(!feedback.correct);
    QCOMPARE(feedback.questionCaption, QString());
}

QTEST_GUILESS_MAIN(TstZChoScaRelAssessor)
#include "tst_z_choscarel_assessor.moc"
