/*
 * Checks that an assessor rebuilt from JSON marks an answer just as the live drill does. A helper
 * generates a question on a fixed seed, fills an assessor from it and keeps the assessor's JSON
 * with the degree asked. The tests load that JSON into a fresh TZSolAssessor and call
 * assessAnswer; one of them repeats the question in a second drill on the same seed to have
 * something to compare with. The hand signs are shared by the process, so init installs the full
 * set before each test.
 */
#include "topics/z_sol/z_sol_assessor.h"

#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_sol/z_sol_drill.h"
#include "z_sol_fixture.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

namespace {

// An empty json with degree 0 means that no question could be made; the tests check json before
// they use either field.
struct StoredQuestion
{
    QJsonObject json;
    int degree = 0;
};

// A question the drill made on the seed for the degrees, stored as the assessor's JSON;
// the syllable of degree 5 renamed in the drill options.
StoredQuestion storedQuestion(unsigned seed, const QString &degrees)
{
    // Declared before the drill, so it outlives the drill, which is handed its address.
    TZSolLevel level;
    setDegrees(level, degrees);
    TZSolDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    setDefaultSyllables(drill.options.solfege);
    // Slot 12 past the start of the movable-do block is degree 5: three slots for a degree, and (5
    // - 1) * 3 = 12. The new name differs from the default one, so captions show whether the
    // assessor kept the offered text.
    drill.options.solfege.syllableTexts[std::size_t(TSolfegeOptions::DegreeSlotCount + 12)] = QStringLiteral("So");
    // Seeding comes right before generating, so a second drill seeded the same way draws the same
    // degree.
    TRandom::seed(seed);
    if (!drill.generateQuestion().isEmpty())
        return {};
    TDrill::Question question;
    TZSolAssessor assessor;
    drill.fillQuestion(question, &assessor);
    return {qobjectToJson(&assessor, jsonExcludedNames()).toObject(), drill.questionDegree};
}

// Indexed by degree - 1, and with 'So' spelled as storedQuestion renames it.
const QStringList Syllables{QStringLiteral("do"), QStringLiteral("re"), QStringLiteral("mi"), QStringLiteral("fa"),
                            QStringLiteral("So"), QStringLiteral("la"), QStringLiteral("ti")};

} // namespace

class TstZSolAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void agreesWithDrill_data();
    void agreesWithDrill();
    void chosenSignWithoutRecord();
    void invalidData_data();
    void invalidData();
    void madeByTypeName();
};

void TstZSolAssessor::init()
{
    installFixtureSigns({1, 2, 3, 4, 5, 6, 7});
}

void TstZSolAssessor::agreesWithDrill_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("chosen");

    // Three seeds by seven choices give 21 rows. For a given seed one choice is the degree asked
    // and the other six are wrong, so both branches of the check run.
    for (const unsigned seed : {1u, 6u, 33u}) {
        for (int chosen = 1; chosen <= 7; ++chosen)
            QTest::addRow("seed %u, chose %d", seed, chosen) << seed << chosen;
    }
}

// The stored question, read back from JSON, marks each syllable as the drill does, with
// the syllables as the question offered them and the hand-sign addresses as text.
void TstZSolAssessor::agreesWithDrill()
{
    QFETCH(unsigned, seed);
    QFETCH(int, chosen);
    const StoredQuestion stored = storedQuestion(seed, QStringLiteral("1234567"));
    QVERIFY(!stored.json.isEmpty());

    // This level keeps its constructed state, without setDegrees. The comparison of degrees below
    // holds only if it draws as a level with all seven selected does.
    TZSolLevel level;
    TZSolDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    setDefaultSyllables(drill.options.solfege);
    TRandom::seed(seed);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.questionDegree, stored.degree);
    drill.chosenDegree = chosen;
    drill.checkAnswer();

    TZSolAssessor assessor;
    QVERIFY(qobjectFromJson(stored.json, &assessor));
    TDrill::UserAnswer answer;
    // Choices count from 0 and degrees from 1, so degree 3 is choice 2.
    answer.choice = chosen - 1;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QVERIFY(result.isOk());
    QCOMPARE(feedback.correct, drill.correct);
    QCOMPARE(feedback.questionCaption, QStringLiteral("'%1'").arg(Syllables.at(stored.degree - 1)));
    QVERIFY(feedback.questionImage);
    QCOMPARE(feedback.questionImage->url, QStringLiteral("/static/img/solfege/solfege_%1_1.png").arg(stored.degree));
    QCOMPARE(QSize(feedback.questionImage->width, feedback.questionImage->height), fixtureSignSize(stored.degree));
    QCOMPARE(feedback.questionImage->alignment, TDrill::Image::AlignCenter);
    QCOMPARE(feedback.questionImage->zoom, 50);
    // A right answer has nothing to contrast, so only the question's caption and picture are
    // filled.
    if (feedback.correct) {
        QCOMPARE(feedback.answerCaption, QString());
        QVERIFY(!feedback.answerImage);
    } else {
        QCOMPARE(feedback.answerCaption, QStringLiteral("'%1'").arg(Syllables.at(chosen - 1)));
        QVERIFY(feedback.answerImage);
        QCOMPARE(feedback.answerImage->url, QStringLiteral("/static/img/solfege/solfege_%1_1.png").arg(chosen));
        QCOMPARE(QSize(feedback.answerImage->width, feedback.answerImage->height), fixtureSignSize(chosen));
    }
    const QJsonObject json = variantToJson(QVariant::fromValue(feedback)).toObject();
    QCOMPARE(json.value(QStringLiteral("questionImage")).toObject().value(QStringLiteral("url")).toString(),
             feedback.questionImage->url);
}

// A wrong syllable whose hand sign the program lacks is still marked, with its caption and
// no picture.
void TstZSolAssessor::chosenSignWithoutRecord()
{
    const StoredQuestion stored = storedQuestion(4, QStringLiteral("12"));
    QVERIFY(!stored.json.isEmpty());
    // Reinstalled after the question is stored: the sign asked, 1 or 2, is still there for its
    // picture, while 3 to 7 are gone.
    installFixtureSigns({1, 2});
    TZSolAssessor assessor;
    QVERIFY(qobjectFromJson(stored.json, &assessor));
    TDrill::UserAnswer answer;
    // Choice 6 is degree 7, which a level of degrees 1 and 2 cannot ask, so the answer is wrong
    // whatever the seed draws.
    answer.choice = 6;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QVERIFY(!feedback.correct);
    QCOMPARE(feedback.answerCaption, QStringLiteral("'ti'"));
    QVERIFY(!feedback.answerImage);
    QVERIFY(feedback.questionImage);
}

void TstZSolAssessor::invalidData_data()
{
    QTest::addColumn<bool>("withChoices");
    QTest::addColumn<int>("storedChoice");
    QTest::addColumn<int>("answerChoice");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    QTest::newRow("no choices stored") << false << 0 << 0 << int(TErrorTypeNS::etGeneralError)
                                       << "Invalid answer data";
    // Seven syllables allow the indexes 0 to 6, so 7 is the first one past the end, here and in
    // the last row.
    QTest::newRow("stored choice out of range") << true << 7 << 0 << int(TErrorTypeNS::etGeneralError)
                                                << "Invalid answer data";
    QTest::newRow("no answer") << true << 2 << -1 << int(TErrorTypeNS::etInvalidUserAnswer) << "Invalid user answer";
    QTest::newRow("answer past the last") << true << 2 << 7 << int(TErrorTypeNS::etInvalidUserAnswer)
                                          << "Invalid user answer";
}

void TstZSolAssessor::invalidData()
{
    QFETCH(bool, withChoices);
    QFETCH(int, storedChoice);
    QFETCH(int, answerChoice);
    QFETCH(int, errorType);
    QFETCH(QString, message);
    TZSolAssessor assessor;
    if (withChoices) {
        auto choices = QSharedPointer<TDrill::Choices>::create();
        choices->addTexts(Syllables);
        assessor.setChoices(choices);
    }
    assessor.setChoice(storedChoice);
    TDrill::UserAnswer answer;
    answer.choice = answerChoice;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    // Damaged stored data and a bad user answer both return false; the error type tells them
    // apart.
    QCOMPARE(int(result.errorType()), errorType);
    QCOMPARE(result.message(), message);
}

// Stored results re-create the assessor by its type name.
void TstZSolAssessor::madeByTypeName()
{
    const QMetaType type = QMetaType::fromName("TZSolAssessor");
    QVERIFY(type.isValid());
    QObject *made = static_cast<QObject *>(type.create());
    // create() returns an untyped pointer, so the cast through the meta-object proves the class;
    // the same QMetaType then destroys the object.
    QVERIFY(qobject_cast<TZSolAssessor *>(made));
    type.destroy(made);
}

QTEST_MAIN(TstZSolAssessor)
#include "tst_z_sol_assessor.moc"
