/*
 * Tests the chord progression drill from the level's settings to the marked answer, on harmony
 * data loaded once from a packaged database. A typical test adjusts the level, has the drill
 * generate a question, builds the question and expected scores, and plays the student with
 * answered or enterVoices, which can put in one mistake. Marking is checked on two paths: in the
 * drill, and in an assessor that fillQuestion has set up for the same question. The order matters:
 * the level is set before generateQuestion, and answerScore before isAnswerCorrect.
 */
#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "packaged_test_database.h"
#include "progression_answers.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"
#include "topics/chopro/chopro_assessor.h"
#include "topics/chopro/chopro_drill.h"
#include "topics/chopro/chopro_level.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

class TstChoProDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest finds these slots by name. initTestCase runs once before the tests and
    // cleanupTestCase once after them, while init runs again before each test and each of its data
    // rows. A slot ending in _data fills the table for the test of the same name, so the two must
    // be renamed together.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void instructions_data();
    void instructions();
    void randomRowShownAboutHalfTheTime();
    void scores_data();
    void scores();
    void generationErrors_data();
    void generationErrors();
    void chordAnswers_data();
    void chordAnswers();
    void questionRecordAndAssessor_data();
    void questionRecordAndAssessor();
    void tonalityText_data();
    void tonalityText();
    void keySignatureOnTheStaves_data();
    void keySignatureOnTheStaves();
    void assessorRefusesBadData_data();
    void assessorRefusesBadData();
    void voiceAnswers_data();
    void voiceAnswers();
    void putBackKeepsTheStudentsVoices();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("chopro-drill")};
    // The drill is given the address of this level, and the tests go on changing the level after
    // init, so the drill sees its state at generateQuestion. Keep mLevel declared before mDrill:
    // members are destroyed in reverse order, so the level outlives the drill that points to it.
    TChoProLevel mLevel;
    std::unique_ptr<TChoProDrill> mDrill;
};

void TstChoProDrill::initTestCase()
{
    // Silences debug messages of the categories that start with "kd."; their warnings still reach
    // the test output.
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false"));
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    // A failed check here returns at once, and QtTest then runs none of the tests, so they can
    // count on the tonality, time signature and harmony data being loaded.
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    // The harmony loader reports through this list and not through a TTaskResult, so an empty list
    // is the sign of success.
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
}

void TstChoProDrill::cleanupTestCase()
{
    THarData::instance().clear();
}

// A 4-bar progression of the primary triads in C major, voices shown, chord symbols asked.
void TstChoProDrill::init()
{
    // The same level object serves every row, so whatever an earlier row changed has to be reset
    // here. For example, keySignatureOnTheStaves ends with showKeySignature false, while
    // questionRecordAndAssessor, which runs next, expects the instruction for a shown key
    // signature.
    mLevel.topicNum = TChoProLevel::BasicTopic;
    mLevel.initDefaults();
    // The letters run from the bass up with the chord row last, so this shows bass, tenor, alto
    // and soprano and asks for the chords. Tests that need other rows call setRows again before
    // they generate.
    setRows(mLevel, QStringLiteral("SSSSE"));
    mLevel.displayFirstChord = false;
    mLevel.displayFirstNote = false;
    mLevel.harmony.clearTonalities();
    TLevelHarmonyTonality *major = mLevel.harmony.tonality(1);
    major->chords = {1, 10, 13};
    major->vocabGroups = {10001};
    major->finalCadences = {1, 3};
    mDrill = std::make_unique<TChoProDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    // Seeding before each row gives it the same random sequence whether it runs alone or after
    // others, so a failure can be repeated with that row only.
    TRandom::seed(7);
}

void TstChoProDrill::instructions_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<int>("voicesEnter");
    QTest::addColumn<bool>("chordsEnter");

    QTest::newRow("chord symbols only") << "SSSSE" << "Enter the chord symbols." << 0 << true;
    // The row letters start at the bass but the text names the higher voice first, so "EE" at the
    // start reads "Tenor and Bass". The voice sentence ends in a blank line even when no chord
    // sentence follows.
    QTest::newRow("bass and tenor") << "EEHHH" << "Enter the notes for the Tenor and Bass parts.\n\n" << 2 << false;
    QTest::newRow("soprano and the chords")
        << "HHHEE" << "Enter the notes for the Soprano part.\n\nYou also need to enter the chord symbols." << 1 << true;
    QTest::newRow("all four voices") << "EEEEH" << "Enter the notes for the Soprano, Alto, Tenor and Bass parts.\n\n"
                                     << 4 << false;
}

// The entered rows name the voices from the top down and the instruction follows them.
void TstChoProDrill::instructions()
{
    QFETCH(QString, rows);
    QFETCH(QString, instructions);
    QFETCH(int, voicesEnter);
    QFETCH(bool, chordsEnter);
    // The rows are replaced after init handed the level to the drill; generateQuestion picks up
    // the new ones, and an empty string from it means that a question was made.
    setRows(mLevel, rows);
    QCOMPARE(mDrill->generateQuestion(), QString());
    QCOMPARE(mDrill->instructions, instructions);
    QCOMPARE(mDrill->voicesEnter, voicesEnter);
    QCOMPARE(mDrill->chordsEnter, chordsEnter);
}

// A row with show and hide set is shown in about half of the questions.
void TstChoProDrill::randomRowShownAboutHalfTheTime()
{
    // R sets both show and hide for the soprano, and the choice between them falls anew with each
    // generated question.
    setRows(mLevel, QStringLiteral("SSSRE"));
    int shown = 0;
    const int questions = 60;
    for (int i = 0; i < questions; ++i) {
        QCOMPARE(mDrill->generateQuestion(), QString());
        QVERIFY(mDrill->voiceActions[vrSoprano] == vaShow || mDrill->voiceActions[vrSoprano] == vaHide);
        shown += mDrill->voiceActions[vrSoprano] == vaShow ? 1 : 0;
    }
    // Accepts 16 to 44 shown out of 60. An even chance gives 30 on average with a standard
    // deviation of about 3.9, so the limits lie more than three and a half deviations away and
    // still catch a row that is nearly always shown or nearly always hidden.
    QVERIFY2(shown > 15 && shown < 45, qPrintable(QString::number(shown)));
}

void TstChoProDrill::scores_data()
{
    // questionParts is the number of staves the question shows. givenChords is how many chord
    // boxes, from the first on, are already filled in; -1 stands for all of them, as when the
    // chord row is shown.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("firstChord");
    QTest::addColumn<int>("questionParts");
    QTest::addColumn<int>("givenChords");

    QTest::newRow("voices shown, chords asked") << "SSSSE" << false << 2 << 0;
    QTest::newRow("first chord given") << "SSSSE" << true << 2 << 1;
    QTest::newRow("nothing shown: the rhythm line") << "HHHHE" << false << 1 << 0;
    QTest::newRow("upper voices only") << "HHSSE" << false << 1 << 0;
    QTest::newRow("chords shown, soprano entered") << "HHHES" << false << 1 << -1;
}

// The expected score holds every voice on two staves and one chord symbol per soprano event
// with the generated chords; the question score holds the staves its rows use and a box per
// chord, given only where the question gives it.
void TstChoProDrill::scores()
{
    QFETCH(QString, rows);
    QFETCH(bool, firstChord);
    QFETCH(int, questionParts);
    QFETCH(int, givenChords);
    setRows(mLevel, rows);
    mLevel.displayFirstChord = firstChord;
    QCOMPARE(mDrill->generateQuestion(), QString());

    TNotationScore question;
    TNotationScore expected;
    mDrill->buildNotations(question, expected);
    QCOMPARE(expected.PartCount(), 2);
    QCOMPARE(question.PartCount(), questionParts);
    QCOMPARE(expected.BarCount(), 4);

    // The chord numbers are taken from the generator itself, so the expected score is checked
    // against its source and not against another score made by buildNotations.
    QList<THar_ChordSlot *> generated;
    mDrill->generator.chordSlots(generated);
    QList<int> generatedNumbers;
    for (const THar_ChordSlot *slot : generated)
        generatedNumbers.append(slot->chord->chordNum);
    QCOMPARE(chordNumbers(expected), generatedNumbers);

    const QList<int> boxes = chordNumbers(question);
    QCOMPARE(boxes.size(), generatedNumbers.size());
    if (givenChords < 0) {
        QCOMPARE(boxes, generatedNumbers);
    } else {
        // A box still to be filled in holds chord number 0. With one chord given, box 0 must equal
        // the first generated number and every later box must be 0.
        for (qsizetype i = 0; i < boxes.size(); ++i)
            QCOMPARE(boxes.at(i), i < givenChords ? generatedNumbers.at(i) : 0);
    }
}

void TstChoProDrill::generationErrors_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("withCadences");
    QTest::addColumn<QString>("start");

    // With S in all five rows there is nothing for the student to do, and the drill refuses the
    // level. The other row leaves the chords to enter but takes away every final cadence, so the
    // failure comes from the generator.
    QTest::newRow("nothing to enter") << "SSSSS" << true << "TChoProDrill.generateQuestion: No voices or chords to enter";
    QTest::newRow("no cadence to end on") << "SSSSE" << false
                                          << "TChoProDrill.generateQuestion: Unable to generate progression\n";
}

// A question that cannot be made says why; a failed generation reports at most the last
// ten lines of the generator's log.
void TstChoProDrill::generationErrors()
{
    QFETCH(QString, rows);
    QFETCH(bool, withCadences);
    QFETCH(QString, start);
    setRows(mLevel, rows);
    if (!withCadences)
        mLevel.harmony.tonality(1)->finalCadences.clear();
    const QString text = mDrill->generateQuestion();
    // Only the start is compared, because lines of the generator's log may follow the heading.
    QVERIFY2(text.startsWith(start), qPrintable(text));
    // Ten log lines joined by nine line breaks, plus the break that ends the heading, make the ten
    // allowed here.
    QVERIFY(text.count(u'\n') <= 10);
}

void TstChoProDrill::chordAnswers_data()
{
    QTest::addColumn<bool>("firstChord");
    QTest::addColumn<bool>("wrong");
    QTest::newRow("all right") << false << false;
    QTest::newRow("last chord wrong") << false << true;
    QTest::newRow("first chord given, all right") << true << false;
    QTest::newRow("first chord given, last wrong") << true << true;
}

// Chord symbols are marked box by box; a given first chord is not counted.
void TstChoProDrill::chordAnswers()
{
    QFETCH(bool, firstChord);
    QFETCH(bool, wrong);
    mLevel.displayFirstChord = firstChord;
    QCOMPARE(mDrill->generateQuestion(), QString());
    TNotationScore question;
    // Builds straight into the drill's own expectedScore, which has to exist by now. The chords
    // that answered copies into the boxes come from that same score, so an answer without a
    // mistake matches it exactly.
    mDrill->buildNotations(question, *mDrill->expectedScore);
    mDrill->answerScore = answered(question, *mDrill->expectedScore, wrong);

    // Despite its name, isAnswerCorrect returns text: empty for a right answer, "Incorrect." for a
    // wrong one. The call also fills the counts and the feedback score that the checks below read,
    // so it has to come first.
    QCOMPARE(mDrill->isAnswerCorrect(), wrong ? QStringLiteral("Incorrect.") : QString());
    // With 8 chords, the first given and the last wrong, 7 are asked, 1 is incorrect and 6 are
    // correct.
    const int asked = mDrill->chordCount - (firstChord ? 1 : 0);
    QCOMPARE(mDrill->complexExpected, asked);
    QCOMPARE(mDrill->complexIncorrect, wrong ? 1 : 0);
    QCOMPARE(mDrill->complexCorrect, asked - (wrong ? 1 : 0));

    // After a wrong chord the feedback shows the student's chords in a row below the right
    // ones, the wrong one marked; an answer all right shows the right chords alone.
    const QList<TNotationBarChord *> right = mDrill->expectedScore->BarChordList(false, -1);
    const QList<TNotationBarChord *> shown = mDrill->feedbackScore->BarChordList(false, -1);
    // With 8 chords a wrong answer gives 16 boxes, the right row and the student's row, and a
    // right answer gives 8.
    QCOMPARE(shown.size(), right.size() * (wrong ? 2 : 1));
    if (wrong) {
        const auto marked = std::count_if(shown.cbegin(), shown.cend(), [](const TNotationBarChord *box) {
            return !box->isCorrect;
        });
        QCOMPARE(int(marked), 1);
        QList<int> numbers;
        for (const TNotationBarChord *box : mDrill->answerScore->BarChordList(false, -1))
            numbers.append(box->ChordNum());
        QList<int> shownNumbers;
        for (const TNotationBarChord *box : shown)
            shownNumbers.append(box->ChordNum());
        // Checks that each chord the student gave appears somewhere among the feedback boxes;
        // their order is not tested.
        for (int number : std::as_const(numbers))
            QVERIFY(shownNumbers.contains(number));
    }
}

void TstChoProDrill::tonalityText_data()
{
    QTest::addColumn<bool>("keySignature");
    QTest::newRow("key signature shown") << true;
    QTest::newRow("no key signature") << false;
}

// Over a key signature the instruction names the tonality; without one it names the key,
// which the accidentals alone do not tell.
void TstChoProDrill::tonalityText()
{
    QFETCH(bool, keySignature);
    mLevel.harmony.keySigs.showKeySignature = keySignature;
    QCOMPARE(mDrill->generateQuestion(), QString());
    QCOMPARE(mDrill->showKeySignature, keySignature);
    TDrill::Question question;
    TChoProAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    // The tonic is read from the generated key, so the test holds whatever key the level's
    // defaults lead to.
    const QString tonality =
        keySignature ? QStringLiteral("Tonality: Major") : QStringLiteral("Tonality: %1 Major").arg(mDrill->key.tonicText());
    QCOMPARE(question.instructions, QStringLiteral("<b>%1</b> Enter the chord symbols.").arg(tonality));
}

void TstChoProDrill::keySignatureOnTheStaves_data()
{
    QTest::addColumn<bool>("keySignature");
    QTest::addColumn<QString>("rows");
    QTest::newRow("key signature shown, chords asked") << true << "SSSSE";
    QTest::newRow("key signature shown, bass and tenor asked") << true << "EEHHH";
    QTest::newRow("no key signature") << false << "SSSSE";
}

// A progression in G major over a key signature: both staves of the question and of the
// expected answer draw its sharp, so the F sharps are not written as accidentals; without
// one the staves hold none.
void TstChoProDrill::keySignatureOnTheStaves()
{
    QFETCH(bool, keySignature);
    QFETCH(QString, rows);
    setRows(mLevel, rows);
    // The index is the number of accidentals, so setting only index 1 of the sharps, and none of
    // the flats, leaves G major as the one key to choose.
    mLevel.harmony.keySigs.sharps = {false, true, false, false, false, false, false, false};
    mLevel.harmony.keySigs.flats = {false, false, false, false, false, false, false, false};
    mLevel.harmony.keySigs.showKeySignature = keySignature;
    QCOMPARE(mDrill->generateQuestion(), QString());
    // The key is G major in every row; showKeySignature changes only what the staves draw.
    QCOMPARE(mDrill->key.keySignature, TKeySignature(1, true));
    TDrill::Question question;
    TChoProAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    const TKeySignature drawn = keySignature ? TKeySignature(1, true) : TKeySignature(0, true);
    // A missing question score would crash the loop below, and one without staves would let it
    // pass without checking anything.
    QVERIFY(question.notation && question.notation->PartCount() > 0);
    for (const TNotationScore *score : {question.notation.data(), mDrill->expectedScore.data()}) {
        for (int p = 0; p < score->PartCount(); ++p) {
            // Both the staff and its first measure hold a key signature, so each is checked.
            QCOMPARE(score->Part(p)->KeySigGet().accidentals, drawn.accidentals);
            QCOMPARE(score->Part(p)->MeasureAt(0)->KeySigGet().accidentals, drawn.accidentals);
        }
    }
}

void TstChoProDrill::questionRecordAndAssessor_data()
{
    QTest::addColumn<bool>("wrong");
    QTest::newRow("right") << false;
    QTest::newRow("wrong") << true;
}

// The question record carries the instruction with the tonality, the palette and an
// expected score; the assessor, given the drill's question data, marks the answer as the
// drill does.
void TstChoProDrill::questionRecordAndAssessor()
{
    QFETCH(bool, wrong);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TDrill::Question question;
    TChoProAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, QStringLiteral("<b>Tonality: Major</b> Enter the chord symbols."));
    QVERIFY(question.submitEnabled);
    QCOMPARE(question.clearLabel, QStringLiteral("Clear my answer"));
    // These are the chords that init gave the major tonality.
    QCOMPARE(question.figuredChordsPalette, QList<int>({1, 10, 13}));
    QVERIFY(question.notation);
    QCOMPARE(assessor.answerExpectedPartCount(), 2);
    // The actions run from the bass up with the chords last, as in setRows: here 1 is a shown row
    // and 0 an entered one, which matches "SSSSE".
    QCOMPARE(assessor.questionVoiceActions(), QList<int>({1, 1, 1, 1, 0}));
    QVERIFY(assessor.questionChordsEnter());
    QVERIFY(assessor.questionSMF());
    QVERIFY(assessor.questionSMF()->eventCount() > 0);

    TDrill::UserAnswer answer;
    // The right chords come from the assessor's own expected score, so this also shows that
    // fillQuestion handed it a score that can be marked.
    answer.notation = answered(*question.notation, *assessor.notation(), wrong);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, !wrong);
    QCOMPARE(feedback.complexExpected, mDrill->chordCount);
    QCOMPARE(feedback.complexIncorrect, wrong ? 1 : 0);
    QCOMPARE(feedback.complexCorrect, mDrill->chordCount - (wrong ? 1 : 0));
    QVERIFY(feedback.questionNotation);
    QCOMPARE(feedback.tempo, 60);
}

void TstChoProDrill::assessorRefusesBadData_data()
{
    // partCount is the number of staves the assessor is told to expect and answerParts the number
    // the answer has. An empty message means that the answer is accepted.
    QTest::addColumn<QList<int>>("actions");
    QTest::addColumn<int>("partCount");
    QTest::addColumn<int>("answerParts");
    QTest::addColumn<QString>("message");

    QTest::newRow("four actions") << QList<int>{1, 1, 1, 0} << 2 << 2 << "Invalid assessor data";
    QTest::newRow("action out of range") << QList<int>{1, 1, 3, 1, 0} << 2 << 2 << "Invalid assessor data";
    QTest::newRow("staves differ") << QList<int>{1, 1, 1, 1, 0} << 2 << 1 << "Invalid user answer";
    // Matching counts are not enough: an answer without staves is refused even when 0 are
    // expected. A count below 0, as in the next row, lifts the check, and the same empty answer is
    // accepted.
    QTest::newRow("empty score, none expected") << QList<int>{1, 1, 1, 1, 0} << 0 << 0 << "Invalid user answer";
    QTest::newRow("any score when below 0") << QList<int>{1, 1, 1, 1, 0} << -1 << 0 << "";
}

// Stored data that cannot be marked and answers of the wrong shape are refused.
void TstChoProDrill::assessorRefusesBadData()
{
    QFETCH(QList<int>, actions);
    QFETCH(int, partCount);
    QFETCH(int, answerParts);
    QFETCH(QString, message);
    TChoProAssessor assessor;
    auto expected = QSharedPointer<TNotationScore>::create();
    // The expected score has two staves in every row, so the rows differ only in the stored
    // actions and the two counts.
    expected->PartAdd(-1);
    expected->PartAdd(-1);
    assessor.setNotation(expected);
    assessor.setQuestionVoiceActions(actions);
    assessor.setAnswerExpectedPartCount(partCount);
    TDrill::UserAnswer answer;
    answer.notation = QSharedPointer<TNotationScore>::create();
    for (int i = 0; i < answerParts; ++i)
        answer.notation->PartAdd(-1);
    TDrill::Feedback feedback;
    TTaskResult result;
    QCOMPARE(assessor.assessAnswer(answer, feedback, result), message.isEmpty());
    QCOMPARE(result.fullMessage(), message);
}

void TstChoProDrill::voiceAnswers_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("firstNote");
    // The row of the voice that ends on a wrong note, or -1 when all are right. The enum values
    // below are cast to int because QtTest requires the streamed type to match the column's type.
    QTest::addColumn<int>("wrongRow");
    QTest::addColumn<int>("questionParts");

    QTest::newRow("soprano alone, right") << "HHHEH" << false << -1 << 1;
    QTest::newRow("soprano alone, wrong") << "HHHEH" << false << int(vrSoprano) << 1;
    QTest::newRow("bass and tenor on the bass staff, tenor wrong") << "EEHHH" << false << int(vrTenor) << 1;
    QTest::newRow("bass and tenor, first notes given") << "EEHHH" << true << -1 << 1;
    QTest::newRow("alto among hidden voices, chords shown, wrong") << "SHEHS" << false << int(vrAlto) << 2;
    QTest::newRow("bass under shown voices, right") << "ESSSH" << false << -1 << 2;
    QTest::newRow("bass under shown voices, wrong, first note given") << "ESSSH" << true << int(vrBass) << 2;
    QTest::newRow("soprano and chords, both right") << "HHHEE" << false << -1 << 1;
    QTest::newRow("soprano wrong, chords right") << "HHHEE" << false << int(vrSoprano) << 1;
}

// Entered voices are marked note by note on the student's score with the hidden voices put
// back, whatever staves the question showed; a given first note is not counted. The answer's
// MIDI file holds every voice from the soprano down, the hidden ones as generated. The
// assessor, given the drill's question data, marks the same answer alike.
void TstChoProDrill::voiceAnswers()
{
    QFETCH(QString, rows);
    QFETCH(bool, firstNote);
    QFETCH(int, wrongRow);
    QFETCH(int, questionParts);
    setRows(mLevel, rows);
    mLevel.displayFirstNote = firstNote;
    QCOMPARE(mDrill->generateQuestion(), QString());

    TDrill::Question question;
    TChoProAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    QCOMPARE(question.notation->PartCount(), questionParts);
    TNotationScore shown;
    // This call is made to fill expectedScore; the student answers the score from fillQuestion,
    // and shown only takes the other output.
    mDrill->buildNotations(shown, *mDrill->expectedScore);
    // Where chords are asked they are all filled in right, so any mistake comes from the voice
    // that enterVoices spoils.
    QSharedPointer<TNotationScore> answer = mDrill->chordsEnter
        ? answered(*question.notation, *mDrill->expectedScore, false)
        : QSharedPointer<TNotationScore>(question.notation->Clone(true, false, true));
    enterVoices(*mDrill, *answer, wrongRow);
    const int partsBefore = answer->PartCount();

    int notes = 0;
    for (int row = vrBass; row <= vrSoprano; ++row) {
        // Two entered voices of 6 notes each with their first notes given count 5 + 5 = 10. Asked
        // chords are added to that below. The unspoiled notes serve here, since a wrong pitch does
        // not change the number.
        if (mDrill->voiceActions[size_t(row)] == vaEnter)
            notes += int(pitches(enteredNotes(*mDrill, row, false)).size()) - (firstNote ? 1 : 0);
    }
    const int expected = notes + (mDrill->chordsEnter ? mDrill->chordCount : 0);
    const bool wrong = wrongRow >= 0;

    mDrill->answerScore = answer;
    QCOMPARE(mDrill->isAnswerCorrect(), wrong ? QStringLiteral("Incorrect.") : QString());
    QCOMPARE(mDrill->complexExpected, expected);
    QCOMPARE(mDrill->complexIncorrect, wrong ? 1 : 0);
    QCOMPARE(mDrill->complexCorrect, expected - (wrong ? 1 : 0));
    // Marking must leave the student's score with the staves it had, even when hidden voices on
    // another staff are put back for it.
    QCOMPARE(answer->PartCount(), partsBefore);
    // Only wrong voices leave an answer score to show, on both staves.
    QCOMPARE(bool(mDrill->putBackScore), wrong);
    if (wrong)
        QCOMPARE(mDrill->putBackScore->PartCount(), 2);

    QVERIFY(mDrill->answerSMF);
    TMidiPlayParts played;
    mDrill->answerSMF->toParts(played);
    QList<int> allPlayed;
    for (const TMidiPlayPart &part : played)
        allPlayed += pitches(part.notes());
    QList<int> allAnswered;
    // The wrong note is included on purpose: the MIDI file must play what the student entered. The
    // parts run from the soprano down while rows run from the bass up, so row 3, the soprano, is
    // part 0 and row 0, the bass, is part 3.
    for (int row = vrBass; row <= vrSoprano; ++row) {
        const QList<int> voice = pitches(enteredNotes(*mDrill, row, row == wrongRow));
        allAnswered += voice;
        // With a voice hidden, one part per voice from the soprano down.
        if (rows.left(4).contains(u'H'))
            QCOMPARE(pitches(played.at(3 - row).notes()), voice);
    }
    // Sorting both lists compares the pitches whatever the order and grouping of the parts, which
    // is the only check on the rows without a hidden voice.
    std::sort(allPlayed.begin(), allPlayed.end());
    std::sort(allAnswered.begin(), allAnswered.end());
    QCOMPARE(allPlayed, allAnswered);

    TDrill::UserAnswer stored;
    // The assessor gets the very score the drill has just marked, so equal counts also show that
    // the first marking did not spoil it for a second one.
    stored.notation = answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(stored, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, !wrong);
    QCOMPARE(feedback.complexExpected, expected);
    QCOMPARE(feedback.complexIncorrect, mDrill->complexIncorrect);
    QCOMPARE(feedback.complexCorrect, mDrill->complexCorrect);
    QCOMPARE(bool(feedback.answerNotation), wrong);
    QVERIFY(feedback.answerSMF);
}

// Putting the hidden voices back leaves the student's score alone and copies its entered
// and shown voices onto the expected staves, where the hidden voices are the generated ones.
void TstChoProDrill::putBackKeepsTheStudentsVoices()
{
    // Bass and alto are hidden, the tenor is shown and the soprano is entered, so both staves have
    // one voice to keep and one to put back.
    setRows(mLevel, QStringLiteral("HSHEH"));
    QCOMPARE(mDrill->generateQuestion(), QString());
    TNotationScore question;
    TNotationScore expected;
    mDrill->buildNotations(question, expected);
    QCOMPARE(question.PartCount(), 2);
    // The soprano ends on a wrong note on purpose. With a right one, a copy from the expected
    // score could not be told from a copy of the student's voice.
    enterVoices(*mDrill, question, int(vrSoprano));
    TMidiPlayList before;
    question.Part(0)->PlayNotesGet(before, 0);

    QSharedPointer<TNotationScore> answer;
    QSharedPointer<TSMF> smf;
    TChoProDrill::putBackHiddenVoices(question, QList<int>(mDrill->voiceActions.begin(), mDrill->voiceActions.end()),
                                      false, expected, answer, smf);
    QVERIFY(answer && smf);
    QCOMPARE(answer->PartCount(), 2);
    for (int row = vrBass; row <= vrSoprano; ++row) {
        const TChoProDrill::StaffPosition place = TChoProDrill::voiceStaffPosition(row);
        TMidiPlayList notes;
        answer->Part(place.staff)->PlayNotesGet(notes, place.voice);
        // Only the soprano may differ from the generated notes; bass, tenor and alto must match
        // them exactly.
        QCOMPARE(pitches(notes), pitches(enteredNotes(*mDrill, row, row == vrSoprano)));
    }
    TMidiPlayList after;
    question.Part(0)->PlayNotesGet(after, 0);
    QCOMPARE(pitches(after), pitches(before));
    QCOMPARE(question.PartCount(), 2);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it; without that include the program would not link.
QTEST_MAIN(TstChoProDrill)
#include "tst_chopro_drill.moc"
