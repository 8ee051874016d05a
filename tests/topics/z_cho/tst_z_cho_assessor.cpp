/*
 * Checks that a chord question keeps its marking after being stored and read back. Each test fills
 * an assessor, passes it through JSON into a fresh object and lets that copy mark an answer. In
 * the verdict test the drill that made the question marks the same answer, and its verdict, counts
 * and captions are the expected values. The level and the drill are shared by the helpers and
 * tests: init() renews the drill before each data row, and setUpLevel has to run before
 * askQuestion.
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
#include "topics/z_cho/z_cho_assessor.h"
#include "topics/z_cho/z_cho_drill.h"
#include "z_cho_drill_fixture.h"

#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Besides selecting the topic, these decide the naming style the tests expect: style 2 for Jazz
// and style 1 for Classical.
constexpr int Classical = 124;
constexpr int Jazz = 127;

// One part with one measure holding the notes as the student entered them.
QSharedPointer<TNotationScore> enteredScore(const TMidiPlayList &notes, int parts = 1)
{
    // Every part gets the same notes, so a call with two parts differs from a normal answer only
    // in its part count. The invalid-answer test relies on that.
    auto score = QSharedPointer<TNotationScore>::create();
    for (int p = 0; p < parts; ++p) {
        TNotationPart *part = score->PartAdd(-1);
        part->ClefSet(TClefTypeNS::ctTreble);
        part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
    }
    return score;
}

// The notes of the score's parts, part after part.
QString scoreNotes(const QSharedPointer<TNotationScore> &score)
{
    // A null score gets a text of its own, so it never compares equal to a score without parts,
    // which gives an empty string.
    if (!score)
        return QStringLiteral("<none>");
    QStringList parts;
    for (int p = 0; p < score->PartCount(); ++p) {
        TMidiPlayList notes;
        score->Part(p)->PlayNotesGet(notes, 0);
        parts.append(namesOf(notes));
    }
    return parts.join(u'|');
}

// A fresh assessor made by its type name from the JSON of the given one, as a stored
// question is read back.
std::unique_ptr<TZChoAssessor> throughJson(const TZChoAssessor &filled)
{
    // The names from jsonExcludedNames() stay out of the JSON, so a property listed there reaches
    // the copy only with its default value.
    const QJsonObject json = qobjectToJson(&filled, jsonExcludedNames()).toObject();
    // The lookup by name succeeds only if the assessor type is registered with the meta-type
    // system. If it isn't, the result is null, and the callers check for that before using it.
    const QMetaType type = QMetaType::fromName("TZChoAssessor");
    if (!type.isValid())
        return {};
    // create() returns an untyped heap object, so the cast is right only while the name above and
    // this class agree. The unique_ptr owns the object from here on and frees it if reading the
    // JSON fails.
    std::unique_ptr<TZChoAssessor> made(static_cast<TZChoAssessor *>(type.create()));
    if (!qobjectFromJson(json, made.get()))
        return {};
    return made;
}

} // namespace

class TstZChoAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void solfegeRoundTrip();
    void drillVerdictKept_data();
    void drillVerdictKept();
    void invalidData_data();
    void invalidData();

private:
    // Generates a question of the level on the seed and fills an assessor with it.
    void askQuestion(unsigned seed, TZChoAssessor &assessor, TDrill::Question &question);

    // The members are destroyed in reverse order, so the drill goes before the level whose address
    // it was given.
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-cho-chord-assessor")};
    TZChoLevel mLevel;
    std::unique_ptr<TZChoDrill> mDrill;
};

// Runs once, because the chord data is a singleton that all the later tests read. A failed load
// stops the run here with the database's message.
void TstZChoAssessor::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_cho.debug=false"));
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// Qt calls this before every test function and every data row. The drill is new each time, but
// mLevel is the same object throughout, so a field set by one row stays set until something
// overwrites it.
void TstZChoAssessor::init()
{
    // With a fixed start on D5, the rows can spell out entered notes such as D5,Gb5,A5 that hold
    // for every seed.
    mLevel.startNoteRange.fixedStart = true;
    mLevel.startNoteRange.startNote = pitchOf(QStringLiteral("D5"));
    mDrill = std::make_unique<TZChoDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZChoAssessor::askQuestion(unsigned seed, TZChoAssessor &assessor, TDrill::Question &question)
{
    // Seeding right before generating makes the question depend only on the seed and the level, so
    // a failing seed can be repeated.
    TRandom::seed(seed);
    QCOMPARE(mDrill->generateQuestion(), QString());
    assessor.setTopicNum(mLevel.topicNum);
    // Filling comes after generating, since it hands over the question the drill currently holds,
    // to both the question and the assessor.
    QVERIFY(mDrill->fillQuestion(question, &assessor));
}

// The solfege options survive the stored form, and a question without them keeps none.
void TstZChoAssessor::solfegeRoundTrip()
{
    TZChoAssessor filled;
    filled.setCorrectMPNotes(chordOf(QStringLiteral("C5,E5,G5")).toNoteString(false));
    TSolfegeOptions options;
    options.doNoteName = TNoteNameNS::nnD;
    options.octaveBase = 4;
    options.chordLabelsHorizontal = true;
    filled.setSolfege(options);
    std::unique_ptr<TZChoAssessor> restored = throughJson(filled);
    QVERIFY(restored);
    QVERIFY(restored->solfege());
    QCOMPARE(*restored->solfege(), options);
    QCOMPARE(restored->correctMPNotes(), filled.correctMPNotes());

    // The same object is stored a second time with the options cleared, so options left over from
    // the first pass would show up in the copy.
    filled.setSolfege(std::nullopt);
    restored = throughJson(filled);
    QVERIFY(restored);
    QVERIFY(!restored->solfege());
}

void TstZChoAssessor::drillVerdictKept_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<bool>("useVoiced");
    QTest::addColumn<int>("choiceShift"); // identify: the chosen index after the right one
    QTest::addColumn<QString>("entered"); // enter: the notes, "" for the right ones

    // In the types text the first digit turns on identify questions and the second enter
    // questions. A shift of 0 chooses the right chord. Any other shift must stay below the number
    // of choices: with three chords, shift 2 from index 2 gives (2 + 2) % 3 = 1, which is wrong as
    // intended, while shift 3 would land on the right one again.
    QTest::newRow("classical identify, right") << Classical << "10" << "17,18,19,20" << false << 0 << "";
    QTest::newRow("classical identify, wrong") << Classical << "10" << "17,18,19,20" << false << 1 << "";
    QTest::newRow("jazz identify voiced, right") << Jazz << "10" << "28,29,30" << true << 0 << "";
    QTest::newRow("jazz identify voiced, wrong") << Jazz << "10" << "28,29,30" << true << 2 << "";
    QTest::newRow("enter, right") << Classical << "01" << "17" << false << 0 << "";
    // Gb5 sounds like F#5 but is spelled differently, so this row must be marked wrong and also
    // reach the "would sound correct" caption.
    QTest::newRow("enter, enharmonic") << Classical << "01" << "17" << false << 0 << "D5,Gb5,A5";
    QTest::newRow("enter, too many") << Jazz << "01" << "17" << false << 0 << "D5,F#5,A5,C6";
    QTest::newRow("enter, given note only") << Jazz << "01" << "29" << false << 0 << "D5";
}

// A question the drill filled, stored as JSON and read back, is marked as the drill marked
// it, with the counts, captions and pictures of the result.
void TstZChoAssessor::drillVerdictKept()
{
    QFETCH(int, topic);
    QFETCH(QString, types);
    QFETCH(QString, chords);
    QFETCH(bool, useVoiced);
    QFETCH(int, choiceShift);
    QFETCH(QString, entered);

    setUpLevel(mLevel, topic, types, chords);
    mLevel.useVoiced = useVoiced;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        TZChoAssessor filled;
        TDrill::Question question;
        askQuestion(seed, filled, question);
        // Marking is done by the restored copy, so whatever the JSON loses shows up as a
        // difference from the drill below.
        std::unique_ptr<TZChoAssessor> assessor = throughJson(filled);
        QVERIFY(assessor);

        TDrill::UserAnswer answer;
        if (mDrill->questionType == TZChoDrill::IdentifyQuestion) {
            const int chosen = (mDrill->correctIndex + choiceShift) % int(mDrill->choices.size());
            mDrill->userChoice = chosen;
            answer.choice = chosen;
        } else {
            mDrill->userNotes = entered.isEmpty() ? mDrill->correctNotes : chordOf(entered);
            answer.notation = enteredScore(mDrill->userNotes);
        }
        // An empty text means the answer is right. The call also has to come before the
        // comparisons below, because it sets the drill's counts and its wouldSoundCorrect flag.
        const QString drillText = mDrill->isAnswerCorrect();

        TDrill::Feedback feedback;
        TTaskResult result;
        QVERIFY2(assessor->assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
        QCOMPARE(feedback.correct, drillText.isEmpty());
        QCOMPARE(feedback.questionCaption, mDrill->questionChord->displayName(topic == Jazz ? 2 : 1));
        QVERIFY(feedback.questionNotation);
        QCOMPARE(feedback.questionNotation->mouseMode, int(TNotationMouseModeNS::SelectToPlay));
        QCOMPARE(scoreNotes(feedback.questionNotation), scoreNotes(filled.notation()));
        QVERIFY(feedback.questionSMF);
        // The student's own sound and picture are expected only for a wrong answer; after a right
        // one both must be null.
        QCOMPARE(bool(feedback.answerSMF), !feedback.correct);
        QCOMPARE(bool(feedback.answerNotation), !feedback.correct);
        if (mDrill->questionType == TZChoDrill::IdentifyQuestion) {
            if (!feedback.correct) {
                QCOMPARE(feedback.answerCaption, mDrill->choiceText(answer.choice));
                // The chosen chord starts where the question started.
                TMidiPlayList shown;
                feedback.answerNotation->Part(feedback.answerNotation->PartCount() - 1)->PlayNotesGet(shown, 0);
                QVERIFY(!shown.pitches().isEmpty());
                TMidiPlayList all;
                for (int p = feedback.answerNotation->PartCount() - 1; p >= 0; --p) {
                    TMidiPlayList notes;
                    feedback.answerNotation->Part(p)->PlayNotesGet(notes, 0);
                    all.appendList(notes);
                }
                // Starts above 127, the highest MIDI note, so the first real note always replaces
                // it. The minimum is taken over all parts because a voiced chord may be spread
                // over two staves.
                int lowest = 200;
                for (const TPitch &pitch : all.pitches())
                    lowest = std::min(lowest, pitch.midiNote());
                QCOMPARE(lowest, mDrill->correctNotes.pitches().constFirst().midiNote());
            }
        } else {
            QCOMPARE(feedback.complexExpected, mDrill->complexExpected);
            QCOMPARE(feedback.complexCorrect, mDrill->complexCorrect);
            QCOMPARE(feedback.complexIncorrect, mDrill->complexIncorrect);
            // The caption is empty for a right answer too, since wouldSoundCorrect is set only
            // when the notes are wrong on paper but right in sound.
            QCOMPARE(feedback.answerCaption,
                     mDrill->wouldSoundCorrect
                         ? QStringLiteral("Your answer would sound correct, but the notes on the staff weren't correct.")
                         : QString());
            if (!feedback.correct)
                QCOMPARE(scoreNotes(feedback.answerNotation), namesOf(mDrill->userNotes));
        }
    }
}

void TstZChoAssessor::invalidData_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    // Damaged stored data must give the general error, while a bad answer from the student must
    // give the user error.
    const int general = TErrorTypeNS::etGeneralError;
    const int user = TErrorTypeNS::etInvalidUserAnswer;
    QTest::newRow("values and choices differ") << "10" << "values" << "Invalid answer data" << general;
    QTest::newRow("stored choice outside") << "10" << "choice" << "Invalid answer data" << general;
    QTest::newRow("no correct notes") << "01" << "notes" << "Invalid answer data" << general;
    QTest::newRow("unknown question type") << "10" << "type" << "Invalid answer data" << general;
    QTest::newRow("user choice outside") << "10" << "userChoice" << "Invalid user answer" << user;
    QTest::newRow("two parts entered") << "01" << "twoParts" << "Invalid user answer notation" << user;
    QTest::newRow("no notation entered") << "01" << "noNotation" << "Invalid user answer notation" << user;
}

// Stored data or answers that cannot be marked are refused with their error and no verdict.
void TstZChoAssessor::invalidData()
{
    QFETCH(QString, types);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(int, errorType);

    setUpLevel(mLevel, Classical, types, QStringLiteral("17,18,19"));
    TZChoAssessor filled;
    TDrill::Question question;
    askQuestion(2, filled, question);
    TDrill::UserAnswer answer;
    // The answer starts out usable for both question types, so the single fault applied next is
    // the only reason for a refusal.
    answer.choice = 0;
    answer.notation = enteredScore(mDrill->correctNotes);
    // Dropping the first value leaves the list one shorter than the choices. The two index faults
    // use the size of the list, the first index past its end, and question type 2 is neither
    // identify (0) nor enter (1).
    if (fault == QLatin1String("values"))
        filled.setValues(filled.values().mid(1));
    else if (fault == QLatin1String("choice"))
        filled.setChoice(int(filled.values().size()));
    else if (fault == QLatin1String("notes"))
        filled.setCorrectMPNotes(QString());
    else if (fault == QLatin1String("type"))
        filled.setQuestionType(2);
    else if (fault == QLatin1String("userChoice"))
        answer.choice = int(filled.values().size());
    else if (fault == QLatin1String("twoParts"))
        answer.notation = enteredScore(mDrill->correctNotes, 2);
    else if (fault == QLatin1String("noNotation"))
        answer.notation.reset();
    // The faults in the stored data are made before this step, so they have to survive the JSON
    // and be caught when the answer is marked.
    std::unique_ptr<TZChoAssessor> assessor = throughJson(filled);
    QVERIFY(assessor);

    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor->assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
    // A refusal must leave the feedback without a question picture, so a caller can't mistake it
    // for a verdict.
    QVERIFY(!feedback.questionNotation);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TstZChoAssessor)
#include "tst_z_cho_assessor.moc"
