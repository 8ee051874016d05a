/*
 * Checks that an assessor, once filled by the cadence drill, can mark answers without that drill.
 * Each test seeds the random generator until the drill asks a question of the wanted kind, then
 * fills an assessor from it. One test sends the assessor through JSON and compares its feedback
 * with the drill's own marking of the same answer; the other damages one part of the data and
 * expects a refusal. The drill keeps its generated question as state, so it must not generate
 * another before the comparison.
 */
#include "z_cad_fixture.h"

#include "core/json/json_value.h"
#include "core/random/random.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "packaged_test_database.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_cad/z_cad_assessor.h"
#include "topics/z_cad/z_cad_drill.h"

#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <memory>

namespace {

using Play = std::array<bool, 3>;

// A fresh assessor made by its type name from the JSON of the given one, as a stored
// question is read back.
std::unique_ptr<TZCadAssessor> throughJson(const TZCadAssessor &filled)
{
    const QJsonObject json = qobjectToJson(&filled, jsonExcludedNames()).toObject();
    // The lookup by name works only when the type is known to the meta-type system; otherwise the
    // caller gets null, which its QVERIFY reports.
    const QMetaType type = QMetaType::fromName("TZCadAssessor");
    if (!type.isValid())
        return {};
    // create() returns an untyped pointer to a default-constructed object that the caller owns, so
    // it goes straight into the unique_ptr and is freed if reading the JSON fails.
    std::unique_ptr<TZCadAssessor> made(static_cast<TZCadAssessor *>(type.create()));
    if (!qobjectFromJson(json, made.get()))
        return {};
    return made;
}

// The note-on events as tick and packed message; a stored MIDI file adds header events.
QList<QPair<int, quint32>> notesOn(const TSMF &smf)
{
    QList<QPair<int, quint32>> notes;
    for (const TSMF::Event &event : smf.events()) {
        if (event.type == TSMF::NoteOn)
            notes.append({event.tick, event.message});
    }
    return notes;
}

} // namespace

class TstZCadAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once and loads the cadences; init then runs before every data row, so no row sees the
    // question or answer of the one before.
    void initTestCase();
    void init();

    void drillVerdictKept_data();
    void drillVerdictKept();
    void invalidData_data();
    void invalidData();

private:
    // A question of the kind filled into the assessor; false when the seeds never gave one.
    bool askQuestion(int kind, TZCadAssessor &assessor);

    TPackagedTestDatabase mDatabases{QStringLiteral("cad-assessor")};
    // Declared before mDrill, which is given its raw pointer, so at destruction the drill goes
    // first.
    std::unique_ptr<TZCadLevel> mLevel;
    std::unique_ptr<TZCadDrill> mDrill;
};

void TstZCadAssessor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QString error = loadCadences(mDatabases.open());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZCadAssessor::init()
{
    mLevel = std::make_unique<TZCadLevel>();
    setLevel(*mLevel, true, true, {0, 1, 2, 3}, {}, 0, {true, true, true});
    mDrill = std::make_unique<TZCadDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
}

bool TstZCadAssessor::askQuestion(int kind, TZCadAssessor &assessor)
{
    // Tries seeds 1 to 199 in order, so a given kind is found at the same seed as long as the
    // generator and drill behave the same.
    for (unsigned seed = 1; seed < 200; ++seed) {
        TRandom::seed(seed);
        // A non-empty result is an error text and ends the search at once. False can therefore
        // also mean a failed generation, or a refusal by fillQuestion below.
        if (!mDrill->generateQuestion().isEmpty())
            return false;
        if (mDrill->questionKind != kind)
            continue;
        TDrill::Question question;
        return mDrill->fillQuestion(question, &assessor);
    }
    return false;
}

void TstZCadAssessor::drillVerdictKept_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("firstShift");
    QTest::addColumn<int>("secondShift");

    // Columns are the question kind, then how far each answer is moved from the correct choice; 0
    // answers correctly. The second shift has an effect only for kind 2.
    QTest::newRow("alone, right") << 0 << 0 << 0;
    QTest::newRow("alone, wrong") << 0 << 1 << 0;
    QTest::newRow("melody, wrong") << 1 << 2 << 0;
    QTest::newRow("two, right") << 2 << 0 << 0;
    QTest::newRow("two, second wrong") << 2 << 0 << 1;
    QTest::newRow("two, both wrong") << 2 << 1 << 1;
}

// A question the drill filled, stored as JSON and read back, is marked as the drill marked
// it, with its counts, captions, the question's example and MIDI file, and for a wrong
// answer the student's cadence loaded in the question's key.
void TstZCadAssessor::drillVerdictKept()
{
    QFETCH(int, kind);
    QFETCH(int, firstShift);
    QFETCH(int, secondShift);
    TZCadAssessor filled;
    QVERIFY(askQuestion(kind, filled));
    std::unique_ptr<TZCadAssessor> assessor = throughJson(filled);
    QVERIFY(assessor);
    QCOMPARE(assessor->cadenceFilter(), filled.cadenceFilter());
    QCOMPARE(assessor->questionKey(), filled.questionKey());
    QCOMPARE(assessor->answerGroupingNums(), filled.answerGroupingNums());
    QVERIFY(assessor->questionSMF());
    QCOMPARE(notesOn(*assessor->questionSMF()), notesOn(mDrill->questionSMF));
    // Two empty lists would also compare equal, so the comparison above proves something only when
    // there are notes.
    QVERIFY(!notesOn(mDrill->questionSMF).isEmpty());

    TZCadDrill &d = *mDrill;
    TDrill::UserAnswer answer;
    // The shift wraps round the list: with four choices and the correct one at 3, a shift of 1
    // gives (3 + 1) % 4 = 0. A shift that is a multiple of the list length would land on the
    // correct choice again.
    answer.choice = (d.correctChoice1 + firstShift) % int(d.choices1.size());
    // Kinds without a second list carry -1 as their second answer.
    answer.choice2 = kind == 2 ? (d.correctChoice2 + secondShift) % int(d.choices2.size()) : -1;
    // The drill marks the same answer itself, and its results become the expected values below.
    d.userChoice1 = answer.choice;
    d.userChoice2 = answer.choice2;
    d.checkAnswer();

    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor->assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, d.correct);
    QCOMPARE(feedback.complexExpected, d.complexExpected);
    QCOMPARE(feedback.complexCorrect, d.complexCorrect);
    QCOMPARE(feedback.complexIncorrect, d.complexIncorrect);
    QCOMPARE(feedback.questionCaption, d.correctAnswer);
    QVERIFY(feedback.questionSMF);
    QVERIFY(feedback.questionNotation);
    QCOMPARE(feedback.questionNotation->justified, int(TNotationJustifyNS::JustifySingle));
    // A correct answer must bring no caption or notation of the student's own, and the remaining
    // checks apply to wrong answers alone.
    if (d.correct) {
        QVERIFY(feedback.answerCaption.isEmpty());
        QVERIFY(!feedback.answerNotation);
        return;
    }
    QCOMPARE(feedback.answerCaption, d.userAnswer);
    // Notation and MIDI file of the student's answer must both be there exactly when the drill
    // built a score for it; the casts reduce each pointer to present or absent.
    QCOMPARE(bool(feedback.answerNotation), d.answerScore != nullptr);
    QCOMPARE(bool(feedback.answerSMF), d.answerScore != nullptr);
    if (feedback.answerSMF)
        QCOMPARE(feedback.answerSMF->timeSig(), 8);
}

void TstZCadAssessor::invalidData_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    // Held as int because the value streamed into a row must match the column's type.
    const int general = TErrorTypeNS::etGeneralError;
    const int user = TErrorTypeNS::etInvalidUserAnswer;
    // Each row names one change, which invalidData looks up by its text, so a new name here needs
    // a branch there.
    QTest::newRow("no choices") << 0 << "noChoices" << "Invalid answer data" << general;
    QTest::newRow("values shorter than choices") << 0 << "shortValues" << "Invalid answer data" << general;
    QTest::newRow("stored choice outside") << 1 << "choice" << "Invalid answer data" << general;
    QTest::newRow("no second choices") << 2 << "noChoices2" << "Invalid answer data" << general;
    QTest::newRow("second values longer") << 2 << "longValues2" << "Invalid answer data" << general;
    QTest::newRow("stored second choice outside") << 2 << "choice2" << "Invalid answer data" << general;
    QTest::newRow("answer outside") << 0 << "answer" << "Invalid user answer" << user;
    QTest::newRow("second answer missing") << 2 << "answer2" << "Invalid user answer" << user;
}

// Stored data that does not fit together, and answers outside the lists, are refused.
void TstZCadAssessor::invalidData()
{
    QFETCH(int, kind);
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(int, errorType);
    TZCadAssessor assessor;
    QVERIFY(askQuestion(kind, assessor));
    // Starts from an answer inside the lists, so that the single change below is the reason for
    // the refusal.
    TDrill::UserAnswer answer;
    answer.choice = 0;
    answer.choice2 = kind == 2 ? 0 : -1;
    // With n values the valid indexes are 0 to n - 1, so using the size as a choice is just past
    // the end: with four values, 4. The length cases drop the first value or append one, leaving
    // values and choices unequal by one. For kind 2 a second choice of -1 is refused, though it is
    // the normal value for the other kinds.
    if (change == QLatin1String("noChoices"))
        assessor.setChoices({});
    else if (change == QLatin1String("shortValues"))
        assessor.setValues(assessor.values().mid(1));
    else if (change == QLatin1String("choice"))
        assessor.setChoice(int(assessor.values().size()));
    else if (change == QLatin1String("noChoices2"))
        assessor.setChoices2({});
    else if (change == QLatin1String("longValues2"))
        assessor.setValues2(assessor.values2() << 9);
    else if (change == QLatin1String("choice2"))
        assessor.setChoice2(-1);
    else if (change == QLatin1String("answer"))
        answer.choice = int(assessor.values().size());
    else if (change == QLatin1String("answer2"))
        answer.choice2 = -1;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), message);
    // The type separates damaged stored data, a general error, from an answer the user could not
    // have given.
    QCOMPARE(int(result.errorType()), errorType);
}

QTEST_MAIN(TstZCadAssessor)
#include "tst_z_cad_assessor.moc"
