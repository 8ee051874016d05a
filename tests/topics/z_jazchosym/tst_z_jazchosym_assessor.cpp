/*
 * Checks that the chord symbol assessor marks a question by itself just as the drill that asked it
 * does. A seeded drill fills an assessor, throughJson writes that to JSON and reads it into a new
 * object, and the new object marks the answer without the drill. One test compares its verdict,
 * scores and sounds with the drill's own, the other damages the stored data or the answer and
 * expects a given error. The level and the drill are members: init rebuilds the drill for each
 * data row, and the tests change the level the drill points at.
 */
#include "content/theory_reference/chord_data.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "packaged_test_database.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_jazchosym/z_jazchosym_assessor.h"
#include "z_jazchosym_drill_fixture.h"

#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtTest/QtTest>

#include <memory>

namespace {

// The notes as the student entered them, in as many parts as asked.
QSharedPointer<TNotationScore> enteredScore(const TMidiPlayList &notes, int parts = 1)
{
    // Each part gets the same notes, so a score of two parts differs from a valid entry only in
    // its part count.
    auto score = QSharedPointer<TNotationScore>::create();
    for (int p = 0; p < parts; ++p) {
        TNotationPart *part = score->PartAdd(-1);
        part->ClefSet(TClefTypeNS::ctTreble);
        part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
    }
    return score;
}

QString firstPartNames(const QSharedPointer<TNotationScore> &score)
{
    // The marker keeps a missing score apart from a part without notes, which gives an empty text.
    if (!score || score->PartCount() == 0)
        return QStringLiteral("<none>");
    TMidiPlayList notes;
    score->Part(0)->PlayNotesGet(notes, 0);
    return namesOf(notes);
}

// A fresh assessor made by its type name from the JSON of the given one, as a stored
// question is read back.
std::unique_ptr<TZJazChoSymAssessor> throughJson(const TZJazChoSymAssessor &filled)
{
    const QJsonObject json = qobjectToJson(&filled, jsonExcludedNames()).toObject();
    // The lookup by name works only if the type is registered with the meta-type system. A null
    // return here fails the caller's QVERIFY.
    const QMetaType type = QMetaType::fromName("TZJazChoSymAssessor");
    if (!type.isValid())
        return {};
    // QMetaType::create makes a default-constructed object on the heap and returns it as void
    // pointer. The unique_ptr takes ownership at once, so it is also freed when reading the JSON
    // fails.
    std::unique_ptr<TZJazChoSymAssessor> made(static_cast<TZJazChoSymAssessor *>(type.create()));
    if (!qobjectFromJson(json, made.get()))
        return {};
    return made;
}

} // namespace

class TstZJazChoSymAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void drillVerdictKept_data();
    void drillVerdictKept();
    void invalidData_data();
    void invalidData();

private:
    void askQuestion(unsigned seed, TZJazChoSymAssessor &assessor);

    TPackagedTestDatabase mDatabases{QStringLiteral("dev-jazchosym-assessor")};
    TZJazChoSymLevel mLevel;
    std::unique_ptr<TZJazChoSymDrill> mDrill;
};

void TstZJazChoSymAssessor::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_jazchosym.debug=false"));
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    // The chord library is a single shared instance, so one read before the first test serves all
    // rows.
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZJazChoSymAssessor::init()
{
    // With the start fixed on D5, the data rows can spell the entered notes out: the right answer
    // for chord 17 is D5, F#5, A5.
    mLevel.startNoteRange.fixedStart = true;
    mLevel.startNoteRange.startNote = pitchOf(QStringLiteral("D5"));
    mDrill = std::make_unique<TZJazChoSymDrill>(nullptr, nullptr);
    // The drill is given the level's address, which is why a test can call setUpLevel after init
    // and still have the next question follow it. mLevel is declared before mDrill and so outlives
    // it.
    mDrill->setSingleLevel(&mLevel, {});
    enableAllSymbols(*mDrill);
}

void TstZJazChoSymAssessor::askQuestion(unsigned seed, TZJazChoSymAssessor &assessor)
{
    // Seeding comes before generation, so a seed that fails in one row can be repeated with the
    // same question.
    TRandom::seed(seed);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TDrill::Question question;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
}

void TstZJazChoSymAssessor::drillVerdictKept_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<bool>("useVoiced");
    QTest::addColumn<int>("choiceShift"); // choice types: the chosen index after the right one
    QTest::addColumn<QString>("entered"); // enter: the notes, "" for the right ones

    QTest::newRow("chord of symbol, right") << "100" << "17,18,28,29" << false << 0 << "";
    // A shift must not be a multiple of the number of choices, or it would land on the right
    // answer again. Here 1 of four is always wrong, and in the voiced row below 2 of three is.
    QTest::newRow("chord of symbol, wrong") << "100" << "17,18,28,29" << false << 1 << "";
    QTest::newRow("symbol of voiced chord, right") << "001" << "28,29,30" << true << 0 << "";
    QTest::newRow("symbol of voiced chord, wrong") << "001" << "28,29,30" << true << 2 << "";
    QTest::newRow("enter, right") << "010" << "17" << false << 0 << "";
    // Gb5 sounds the same as F#5 but is written on another staff position, the one case here with
    // a message of its own.
    QTest::newRow("enter, enharmonic") << "010" << "17" << false << 0 << "D5,Gb5,A5";
    QTest::newRow("enter, too many") << "010" << "17" << false << 0 << "D5,F#5,A5,C6";
    QTest::newRow("enter, given note only") << "010" << "17" << false << 0 << "D5";
}

// A question the drill filled, stored as JSON and read back, is marked as the drill marked
// it, with the scores and sounds of the result.
void TstZJazChoSymAssessor::drillVerdictKept()
{
    QFETCH(QString, types);
    QFETCH(QString, chords);
    QFETCH(bool, useVoiced);
    QFETCH(int, choiceShift);
    QFETCH(QString, entered);

    setUpLevel(mLevel, types, chords);
    mLevel.useVoiced = useVoiced;
    const QString soundsRight = QStringLiteral(
        "The chord you clicked in would sound correct, but the notes on the staff weren't correct.");
    for (unsigned seed = 1; seed <= 8; ++seed) {
        TZJazChoSymAssessor filled;
        askQuestion(seed, filled);
        std::unique_ptr<TZJazChoSymAssessor> assessor = throughJson(filled);
        QVERIFY(assessor);
        QCOMPARE(assessor->questionType(), mDrill->questionType);

        TDrill::UserAnswer answer;
        const bool enter = mDrill->questionType == TZJazChoSymDrill::EnterChord;
        if (!enter) {
            // The remainder wraps past the end of the list: with four choices, answer index 3 and
            // shift 1, the chosen index is 4 % 4 = 0.
            const int chosen = (mDrill->answerIndex + choiceShift) % int(mDrill->choices.size());
            mDrill->userChoice = chosen;
            answer.choice = chosen;
        } else {
            // The drill and the assessor get the same entry, one as a note list and the other as a
            // score, so a different verdict can only come from the marking.
            mDrill->userNotes = entered.isEmpty() ? mDrill->answerNotes : chordOf(entered);
            answer.notation = enteredScore(mDrill->userNotes);
        }
        // The drill answers an empty text for a right answer and the reason for a wrong one. It
        // reads userChoice or userNotes, so they are set first.
        const QString drillText = mDrill->isAnswerCorrect();

        TDrill::Feedback feedback;
        TTaskResult result;
        QVERIFY2(assessor->assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
        QCOMPARE(feedback.correct, drillText.isEmpty());
        // The first part holds all the notes unless a voiced chord has notes on both staves. Then
        // part 0 is the treble staff and only the treble notes are expected there.
        QCOMPARE(firstPartNames(feedback.questionNotation),
                 namesOf(enter || !mDrill->voiced ? mDrill->answerNotes : mDrill->answerTreble.isEmpty()
                                 || mDrill->answerBass.isEmpty() ? mDrill->answerNotes : mDrill->answerTreble));
        QVERIFY(feedback.questionSMF);
        // The student's own sound and score are present only for a wrong answer. For a right one
        // they would repeat the question's.
        QCOMPARE(bool(feedback.answerSMF), !feedback.correct);
        QCOMPARE(bool(feedback.answerNotation), !feedback.correct);
        if (enter) {
            // Only the enharmonic entry carries a message. A right entry and a plainly wrong one
            // both leave it empty.
            QCOMPARE(feedback.message, drillText == soundsRight ? soundsRight : QString());
            if (!feedback.correct)
                QCOMPARE(firstPartNames(feedback.answerNotation), namesOf(mDrill->userNotes));
        } else if (!feedback.correct) {
            const TZJazChoSymChoice &chosen = mDrill->choices.at(answer.choice);
            // The map links a chord number to the library symbol, while redrawnSymbols reads the
            // text the score draws. Both must belong to the chosen chord, not to the right one.
            QCOMPARE(feedback.answerNotation->jazzSymbolMap.value(chosen.chord->chordNum), chosen.librarySymbol);
            QCOMPARE(redrawnSymbols(*feedback.answerNotation), QStringList{chosen.scoreText()});
        }
    }
}

void TstZJazChoSymAssessor::invalidData_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    const int general = TErrorTypeNS::etGeneralError;
    const int user = TErrorTypeNS::etInvalidUserAnswer;
    // Faults in the stored question are general errors, faults in what the student sent are user
    // answer errors. The type column keeps the two apart even where the messages look alike.
    QTest::newRow("no stored choices") << "100" << "noChoices" << "Invalid assessor data choices" << general;
    QTest::newRow("stored choice outside") << "001" << "choice" << "Invalid assessor data choices" << general;
    QTest::newRow("choice without sound") << "100" << "noSmf" << "Invalid assessor data choices" << general;
    QTest::newRow("user choice -1") << "100" << "userChoice" << "Invalid user answer choices" << user;
    QTest::newRow("two stored chords to enter") << "010" << "twoChoices" << "Invalid assessor notate choices"
                                                << general;
    QTest::newRow("chord to enter without score") << "010" << "noNotation" << "Invalid assessor notate choices"
                                                  << general;
    QTest::newRow("two parts entered") << "010" << "twoParts" << "Invalid user answer notate" << user;
    QTest::newRow("nothing entered") << "010" << "noEntry" << "Invalid user answer notate" << user;
}

// Stored data or answers that cannot be marked are refused with their error.
void TstZJazChoSymAssessor::invalidData()
{
    QFETCH(QString, types);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(int, errorType);

    setUpLevel(mLevel, types, QStringLiteral("17,18,28"));
    TZJazChoSymAssessor filled;
    askQuestion(2, filled);
    TDrill::UserAnswer answer;
    // The answer carries both a choice and a score, so it is complete for either kind of question
    // and the fault applied below is the only reason to refuse it.
    answer.choice = 0;
    answer.notation = enteredScore(mDrill->answerNotes);
    // The faults go into a copy of the choices. Resetting a pointer in the copied list leaves the
    // entry in the original list as it was.
    auto changed = QSharedPointer<TDrill::Choices>::create(*filled.choices());
    if (fault == QLatin1String("noChoices"))
        changed.reset();
    else if (fault == QLatin1String("choice"))
        filled.setChoice(int(changed->list.size()));
    else if (fault == QLatin1String("noSmf"))
        changed->list[filled.choice()].smf.reset();
    else if (fault == QLatin1String("userChoice"))
        answer.choice = -1;
    else if (fault == QLatin1String("twoChoices"))
        changed->list.append(changed->list.first());
    else if (fault == QLatin1String("noNotation"))
        changed->list.first().notation.reset();
    else if (fault == QLatin1String("twoParts"))
        answer.notation = enteredScore(mDrill->answerNotes, 2);
    else if (fault == QLatin1String("noEntry"))
        answer.notation.reset();
    // The changed choices are put back before the JSON is written, so the fault has to survive
    // storing and reading to reach the assessor.
    filled.setChoices(changed);
    std::unique_ptr<TZJazChoSymAssessor> assessor = throughJson(filled);
    QVERIFY(assessor);

    TDrill::Feedback feedback;
    TTaskResult result;
    // Refusing is not the same as marking wrong: assessAnswer returns false and the reason is in
    // the result, not in the feedback.
    QVERIFY(!assessor->assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
}

QTEST_MAIN(TstZJazChoSymAssessor)
#include "tst_z_jazchosym_assessor.moc"
