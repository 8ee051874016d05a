/*
 * Compares two ways of marking the same answer to a diatonic chord question: the drill that asked
 * it, and an assessor rebuilt from stored JSON. A question is generated from a seed, filled into
 * an assessor and passed through JSON, and then the answer goes to both the drill and the rebuilt
 * assessor. Verdict, counts, captions, scores and sound data must agree. A second test damages one
 * piece of the stored data or of the answer at a time and expects a refusal. Harmony data is
 * shared by all tests, while the drill is made anew for each data row.
 */
#include "z_diacho_fixture.h"

#include "core/json/json_value.h"
#include "core/random/random.h"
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
#include "topics/z_diacho/z_diacho_assessor.h"
#include "topics/z_diacho/z_diacho_drill.h"

#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtTest/QtTest>

#include <memory>

namespace {

// One part with one measure holding the notes as the student wrote them.
QSharedPointer<TNotationScore> writtenScore(const TMidiPlayList &notes, int parts = 1)
{
    auto score = QSharedPointer<TNotationScore>::create();
    for (int p = 0; p < parts; ++p) {
        TNotationPart *part = score->PartAdd(-1);
        part->ClefSet(TClefTypeNS::ctTreble);
        part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
    }
    return score;
}

QString scoreNotes(const QSharedPointer<TNotationScore> &score)
{
    // The marker cannot be mistaken for a list of notes, so a missing score shows up in the
    // comparison as such.
    if (!score || score->PartCount() == 0)
        return QStringLiteral("<none>");
    TMidiPlayList notes;
    score->Part(0)->PlayNotesGet(notes, 0);
    return namesOf(notes);
}

// The same sound under a neighbouring letter name in the same octave: the next letter up,
// or down for a B or when up would need a third flat.
TPitch respelled(const TPitch &pitch)
{
    // Semitones from each letter, C to B, to the next one up; the table below holds the steps to
    // the next one down.
    static const int up[7] = {2, 2, 1, 2, 2, 2, 1};
    static const int down[7] = {1, 2, 2, 1, 2, 2, 2};
    // A note name is the letter times 5 plus the accidental plus 2. G sharp, for example, is 4 * 5
    // + 1 + 2 = 23, which splits back into letter 4 and accidental 1.
    const int letter = int(pitch.noteName) / 5;
    const int accidental = int(pitch.noteName) % 5 - 2;
    // Moving up takes the step off the accidental: G sharp has 1 - 2 = -1 and becomes A flat. D
    // flat would get -1 - 2 = -3, so it goes down instead, where -1 + 2 = 1 makes it C sharp.
    if (letter < 6 && accidental - up[letter] >= -2)
        return TPitch(TNoteName((letter + 1) * 5 + accidental - up[letter] + 2), pitch.octave);
    return TPitch(TNoteName((letter - 1) * 5 + accidental + down[letter] + 2), pitch.octave);
}

// A fresh assessor made by its type name from the JSON of the given one, as a stored
// question is read back.
std::unique_ptr<TZDiaChoAssessor> throughJson(const TZDiaChoAssessor &filled)
{
    const QJsonObject json = qobjectToJson(&filled, jsonExcludedNames()).toObject();
    // The lookup by name works only for a type registered with the meta-type system. If it is not,
    // the empty pointer returned makes the caller's check fail.
    const QMetaType type = QMetaType::fromName("TZDiaChoAssessor");
    if (!type.isValid())
        return {};
    // create returns a default-constructed object as a void pointer and leaves its ownership to
    // the caller, so it goes straight into the unique_ptr.
    std::unique_ptr<TZDiaChoAssessor> made(static_cast<TZDiaChoAssessor *>(type.create()));
    if (!qobjectFromJson(json, made.get()))
        return {};
    return made;
}

} // namespace

class TstZDiaChoAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void drillVerdictKept_data();
    void drillVerdictKept();
    void invalidData_data();
    void invalidData();

private:
    void askQuestion(unsigned seed, TZDiaChoAssessor &assessor, TDrill::Question &question);

    TPackagedTestDatabase mDatabases{QStringLiteral("diacho-assessor")};
    // The drill is given the address of this level, so the level is declared first and destroyed
    // after the drill.
    TZDiaChoLevel mLevel;
    std::unique_ptr<TZDiaChoDrill> mDrill;
};

void TstZDiaChoAssessor::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_diacho.debug=false"));
    QVERIFY(mDatabases.isValid());
    const QString errors = loadHarmony(mDatabases.open());
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void TstZDiaChoAssessor::cleanupTestCase()
{
    // The harmony data sits in a shared instance that does not belong to the test object, so it is
    // emptied explicitly.
    THarData::instance().clear();
}

void TstZDiaChoAssessor::init()
{
    // This runs before each data row. The level object lives on between rows, so the tests
    // themselves set the question types, terminologies and tonalities they rely on.
    mLevel.harmony.keySigs.sharps = {true, true, false, false, false, false, false, false};
    mLevel.harmony.keySigs.flats = {true, false, true, false, false, false, false, false};
    mLevel.clefs.bass = true;
    // A new drill starts without the question, answer or counts of the row before.
    mDrill = std::make_unique<TZDiaChoDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZDiaChoAssessor::askQuestion(unsigned seed, TZDiaChoAssessor &assessor, TDrill::Question &question)
{
    // Seeding comes before generating, so a given seed repeats the same question and a failure can
    // be reproduced.
    TRandom::seed(seed);
    // An empty text means that a question was generated; fillQuestion then copies that question
    // into the assessor.
    QCOMPARE(mDrill->generateQuestion(), QString());
    assessor.setTopicNum(DiatonicTopicNum);
    QVERIFY(mDrill->fillQuestion(question, &assessor));
}

void TstZDiaChoAssessor::drillVerdictKept_data()
{
    // The flags are written as digits: the first of types allows identify questions and the second
    // notate questions, while terms holds one digit for each of the three terminologies.
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("terms");
    QTest::addColumn<bool>("firstNote");
    QTest::addColumn<int>("choiceShift"); // identify: the chosen index after the right one
    QTest::addColumn<QString>("written"); // notate: what is done to the right notes
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("soundsRight");

    QTest::newRow("identify by name, right") << "10" << "100" << true << 0 << "" << true << false;
    QTest::newRow("identify by name, wrong") << "10" << "100" << true << 1 << "" << false << false;
    QTest::newRow("identify by Roman numeral, wrong") << "10" << "001" << true << 2 << "" << false << false;
    QTest::newRow("notate, right") << "01" << "010" << true << 0 << "same" << true << false;
    // Without the first note shown, the student is free to choose the octave. In the next row the
    // shown note fixes it, and the same answer is wrong.
    QTest::newRow("notate, right an octave up") << "01" << "100" << false << 0 << "octave" << true << false;
    QTest::newRow("notate with the first note, an octave up") << "01" << "100" << true << 0 << "octave" << false
                                                              << false;
    // Moving just the top note changes the spacing of the chord, so it does not count as the chord
    // in another octave.
    QTest::newRow("notate, top note an octave up") << "01" << "001" << false << 0 << "top" << false << false;
    // The respelled bass sounds the same but is written wrongly, which makes this the one row
    // where the answer is wrong and yet would sound right.
    QTest::newRow("notate, enharmonic bass") << "01" << "100" << false << 0 << "enharmonic" << false << true;
    QTest::newRow("notate, a note more") << "01" << "100" << true << 0 << "extra" << false << false;
}

// A question the drill filled, stored as JSON and read back, is marked as the drill marked
// it, with the counts, captions and pictures of the result.
void TstZDiaChoAssessor::drillVerdictKept()
{
    QFETCH(QString, types);
    QFETCH(QString, terms);
    QFETCH(bool, firstNote);
    QFETCH(int, choiceShift);
    QFETCH(QString, written);
    QFETCH(bool, right);
    QFETCH(bool, soundsRight);

    mLevel.questionTypes = {types.at(0) == u'1', types.at(1) == u'1'};
    mLevel.terminologies = {terms.at(0) == u'1', terms.at(1) == u'1', terms.at(2) == u'1'};
    mLevel.displayFirstNote = firstNote;
    setTonalities(mLevel.harmony, QStringLiteral("1:1,4,10,13,14,30 2:1,2,10,13,19,104"));
    // Ten seeds give each row several questions, since one could pass by the luck of its key or
    // chord.
    for (unsigned seed = 1; seed <= 10; ++seed) {
        TZDiaChoAssessor filled;
        TDrill::Question question;
        askQuestion(seed, filled, question);
        std::unique_ptr<TZDiaChoAssessor> assessor = throughJson(filled);
        QVERIFY(assessor);
        // These values must survive the JSON, as the assessor marks from what was stored and has
        // no access to the drill.
        QCOMPARE(assessor->keyNum(), filled.keyNum());
        QCOMPARE(assessor->questionChord(), filled.questionChord());
        QCOMPARE(assessor->questionDisplayFirstNote(), filled.questionDisplayFirstNote());

        TDrill::UserAnswer answer;
        if (mDrill->questionType == TZDiaChoDrill::IdentifyQuestion) {
            // The remainder wraps the index round the list: with 4 choices, a right index of 3 and
            // a shift of 1 give choice 0. A shift of 0 picks the right choice.
            answer.choice = (mDrill->questionIndex + choiceShift) % mDrill->choiceCount();
            mDrill->chosenIndex = answer.choice;
        } else {
            TMidiPlayList notes = mDrill->questionNotes;
            if (written == QLatin1String("octave")) {
                notes.shiftOctaves(1);
            } else if (written == QLatin1String("top")) {
                // The MIDI number and the octave describe the same pitch and have to be moved
                // together.
                notes.last().noteNum += 12;
                notes.last().octave += 1;
            } else if (written == QLatin1String("enharmonic")) {
                // Only the first pitch is respelled, then the chord is rebuilt from the changed
                // list.
                TPitchList pitches = notes.pitches();
                pitches[0] = respelled(pitches.at(0));
                notes.setChord(pitches, 1);
            } else if (written == QLatin1String("extra")) {
                notes = chordOf(namesOf(notes) + QStringLiteral(",C7"));
            }
            // Both sides get the same notes, the drill as a play list and the assessor as a score
            // that it has to read them back from.
            mDrill->answerNotes = notes;
            answer.notation = writtenScore(notes);
        }
        // The drill marks first, because the comparisons below read its flags, counts and octave
        // offset. An empty text means a right answer.
        const QString drillText = mDrill->isAnswerCorrect();

        TDrill::Feedback feedback;
        TTaskResult result;
        // The return value says whether the answer could be marked at all; the verdict itself is
        // in feedback.correct.
        QVERIFY2(assessor->assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
        QCOMPARE(feedback.correct, drillText.isEmpty());
        // The verdict is also held against the row's expectation, so the test fails if drill and
        // assessor are wrong in the same way.
        QCOMPARE(feedback.correct, right);
        QCOMPARE(mDrill->wouldSoundCorrect, soundsRight);
        QCOMPARE(feedback.questionCaption, mDrill->questionLabel());
        QVERIFY(feedback.questionNotation);
        QCOMPARE(feedback.questionNotation->mouseMode, int(TNotationMouseModeNS::SelectToPlay));
        QVERIFY(feedback.questionSMF);
        // The student's own sound and score are supplied only for a wrong answer.
        QCOMPARE(bool(feedback.answerSMF), !feedback.correct);
        QCOMPARE(bool(feedback.answerNotation), !feedback.correct);
        if (mDrill->questionType == TZDiaChoDrill::IdentifyQuestion) {
            QCOMPARE(scoreNotes(feedback.questionNotation), namesOf(mDrill->questionNotes));
            if (!feedback.correct) {
                QCOMPARE(feedback.answerCaption, filled.choices()->list.at(answer.choice).text);
                // In the identify branch the test sets only the chosen index, so these notes are
                // the drill's own for that choice.
                QCOMPARE(scoreNotes(feedback.answerNotation), namesOf(mDrill->answerNotes));
            }
        } else {
            QCOMPARE(feedback.complexExpected, mDrill->complexExpected);
            QCOMPARE(feedback.complexCorrect, mDrill->complexCorrect);
            QCOMPARE(feedback.complexIncorrect, mDrill->complexIncorrect);
            QCOMPARE(feedback.answerCaption,
                     mDrill->wouldSoundCorrect
                         ? QStringLiteral("Your answer would sound correct, but the notes on the staff weren't correct.")
                         : QString());
            // A right chord is shown as written; a wrong one beside the right chord in the
            // octave the student wrote in.
            TMidiPlayList shownQuestion = mDrill->questionNotes;
            if (!feedback.correct)
                shownQuestion.shiftOctaves(mDrill->octaveOffset);
            QCOMPARE(scoreNotes(feedback.questionNotation),
                     feedback.correct ? namesOf(mDrill->answerNotes) : namesOf(shownQuestion));
            if (!feedback.correct)
                QCOMPARE(scoreNotes(feedback.answerNotation), namesOf(mDrill->answerNotes));
        }
    }
}

void TstZDiaChoAssessor::invalidData_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    // The enum values are held as int to fit the errorType column. Faults in the stored question
    // are general errors, while faults in what the student gave are invalid answers.
    const int general = TErrorTypeNS::etGeneralError;
    const int user = TErrorTypeNS::etInvalidUserAnswer;
    QTest::newRow("values and choices differ") << "10" << "values" << "Invalid answer data" << general;
    QTest::newRow("stored choice outside") << "10" << "choice" << "Invalid answer data" << general;
    QTest::newRow("stored choice negative") << "10" << "negativeChoice" << "Invalid answer data" << general;
    QTest::newRow("no question score") << "01" << "notation" << "Invalid answer data" << general;
    QTest::newRow("unknown question type") << "10" << "type" << "Invalid answer data" << general;
    QTest::newRow("user choice outside") << "10" << "userChoice" << "Invalid user answer" << user;
    QTest::newRow("no user choice") << "10" << "noChoice" << "Invalid user answer" << user;
    QTest::newRow("two parts written") << "01" << "twoParts" << "Invalid user answer notation" << user;
    QTest::newRow("no notation written") << "01" << "noNotation" << "Invalid user answer notation" << user;
}

// Stored data or answers that cannot be marked are refused with their error and no verdict.
void TstZDiaChoAssessor::invalidData()
{
    QFETCH(QString, types);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(int, errorType);

    mLevel.questionTypes = {types.at(0) == u'1', types.at(1) == u'1'};
    mLevel.terminologies = {true, false, false};
    setTonalities(mLevel.harmony, QStringLiteral("1:1,10,13"));
    TZDiaChoAssessor filled;
    TDrill::Question question;
    askQuestion(2, filled, question);
    TDrill::UserAnswer answer;
    // The answer starts out markable for both question types, so the refusal comes from the one
    // fault put in below.
    answer.choice = 0;
    answer.notation = writtenScore(mDrill->questionNotes);
    // Dropping the first value leaves one value fewer than there are choices. The choice faults
    // further down use the size itself, which is one past the last valid index.
    if (fault == QLatin1String("values"))
        filled.setValues(filled.values().mid(1));
    else if (fault == QLatin1String("choice"))
        filled.setChoice(int(filled.values().size()));
    else if (fault == QLatin1String("negativeChoice"))
        filled.setChoice(-1);
    else if (fault == QLatin1String("notation"))
        filled.setNotation({});
    else if (fault == QLatin1String("type"))
        filled.setQuestionType(2);
    else if (fault == QLatin1String("userChoice"))
        answer.choice = int(filled.values().size());
    else if (fault == QLatin1String("noChoice"))
        answer.choice = -1;
    else if (fault == QLatin1String("twoParts"))
        answer.notation = writtenScore(mDrill->questionNotes, 2);
    else if (fault == QLatin1String("noNotation"))
        answer.notation.reset();
    // The faults are put in before the JSON is made. Reading it back still has to succeed, so the
    // damage is found by assessAnswer and not by the conversion.
    std::unique_ptr<TZDiaChoAssessor> assessor = throughJson(filled);
    QVERIFY(assessor);

    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor->assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
    // A refused answer leaves the feedback without a question score, so there is no half-filled
    // result to show.
    QVERIFY(!feedback.questionNotation);
}

QTEST_MAIN(TstZDiaChoAssessor)
#include "tst_z_diacho_assessor.moc"
