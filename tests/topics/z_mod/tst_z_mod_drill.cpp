/*
 * Checks the modulation drill from the question to its marking, with fixed random seeds and a test
 * database. A typical test seeds the generator, rewrites the shared level through setLevel, calls
 * generateQuestion, where an empty string means success, and compares what the drill then holds.
 * Tests that need one particular kind of modulation walk through the seeds until it comes up, and
 * demand at the end that it was seen. For courses the drill fills an assessor, which then marks an
 * answer from its own data.
 */
#include "topics/z_mod/z_mod_drill.h"

#include "content/music/time_sig_data.h"
#include "content/theory_reference/modulation.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "modulation_level_text.h"
#include "notation/model/notation_score.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_mod/modulation_assessor.h"
#include "topics/z_mod/z_mod_level.h"

#include <QtTest/QTest>

#include <memory>

namespace {

// Seeds tried per data row in each of the two loops of everyTypeAndQuestion. The other loops over
// seeds set their own limits of 200 or 400.
constexpr int Seeds = 30;

// Turns kind numbers into the digits setFlags takes, so {0, 4} gives "100010000". A number must
// lie between 0 and ModulationTypeCount - 1, because it is used directly as a position in a string
// of that length.
QString typeFlags(std::initializer_list<int> types)
{
    QString digits(TLevelModulation::ModulationTypeCount, u'0');
    for (const int type : types)
        digits[type] = u'1';
    return digits;
}

QList<int> noteNumbers(const TMidiPlayList &list)
{
    QList<int> notes;
    for (const TMidiPlayNote &note : list) {
        // Entries that are not notes are left out, since one at either end would be taken for the
        // first or last bass note that everyTypeAndQuestion compares with the keys.
        if (note.isNote())
            notes.append(note.noteNum);
    }
    return notes;
}

// 0 to 11 (a key's tonic pitch class is -1 for C flat).
int pitchClass(int note)
{
    // The % operator keeps the sign of its left side, so -1 % 12 is still -1; adding 12 and
    // reducing again gives 11. Note 60 gives 0 either way.
    return (note % 12 + 12) % 12;
}

} // namespace

class TstZModDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void everyTypeAndQuestion_data();
    void everyTypeAndQuestion();
    void startKeyRange_data();
    void startKeyRange();
    void finalKeyChoices_data();
    void finalKeyChoices();
    void answerTexts_data();
    void answerTexts();
    void storedQuestionMarked_data();
    void storedQuestionMarked();
    void storedDataRefused_data();
    void storedDataRefused();
    void missingPassageReported();

private:
    void setLevel(const QString &questions, const QString &types, int sharps, int flats);

    // Members are destroyed in reverse order, so the drill and the connection handle are gone
    // before the object that opened the database.
    TPackagedTestDatabase mDatabases{QStringLiteral("z_mod_drill")};
    QSqlDatabase mDatabase;
    // The drill gets this level by address in init, so it is declared before mDrill and outlives
    // it. It is not rebuilt between tests: setLevel has to overwrite whatever the last test left.
    TZModLevel mLevel;
    std::unique_ptr<TZModDrill> mDrill;
};

// Runs once before the tests. Qt Test skips the test functions when this one fails, so none of
// them runs on a database that did not open or without the time signatures.
void TstZModDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

// Qt Test calls this before each test function and again for each data row, so no row sees the
// question or the student's choice of the row before. It also puts mDatabase back after
// missingPassageReported has used another database.
void TstZModDrill::init()
{
    mDrill = std::make_unique<TZModDrill>(nullptr, nullptr);
    mDrill->database = mDatabase;
    mDrill->setSingleLevel(&mLevel, {});
}

// Has to come before generateQuestion, which draws from these values. Both limits are plain
// counts, while the drill's startKeyCount has a sign: 2 sharps and 1 flat allow start keys from -1
// to 2.
void TstZModDrill::setLevel(const QString &questions, const QString &types, int sharps, int flats)
{
    setFlags(mLevel, questions, types);
    mLevel.sharps = sharps;
    mLevel.flats = flats;
}

void TstZModDrill::everyTypeAndQuestion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("questionType");
    for (int type = 0; type < TModulation::count; ++type) {
        for (const int question : {0, 1})
            QTest::addRow("type %d, question %d", type, question) << type << question;
    }
}

// Each kind of modulation, asked alone (beside one other kind to choose from), gives a
// passage in a start key of its own tonality within the kind's range, moved there from C,
// whose last bass note is the tonic of the key it reaches; the choices name the kinds or
// the keys reached, with the question's own at the correct place.
void TstZModDrill::everyTypeAndQuestion()
{
    QFETCH(int, type);
    QFETCH(int, questionType);
    // A second kind four places on, wrapping at the end of the table: with nine kinds, 6 is paired
    // with (6 + 4) % 9 = 1. With nine kinds the two can never be equal, so the second loop has a
    // real choice between them.
    const int other = (type + 4) % TModulation::count;
    // These must be references into the table and not copies, because the drill's modulation
    // pointer is compared with their addresses below.
    const TModulation &modulation = TModulation::modulationNames().at(type);
    const TModulation &otherModulation = TModulation::modulationNames().at(other);
    for (int seed = 1; seed <= Seeds; ++seed) {
        // A seed per question makes a failure repeatable: the same seed with the same level draws
        // the same question again.
        TRandom::seed(unsigned(seed));
        setLevel(questionType == 0 ? QStringLiteral("10") : QStringLiteral("01"), typeFlags({type}), 7, 7);
        QCOMPARE(mDrill->generateQuestion(), QString());
        QCOMPARE(mDrill->questionType, questionType);
        QCOMPARE(mDrill->modulation, &modulation);
        QVERIFY(mDrill->fileNumber >= 1 && mDrill->fileNumber <= 24);
        QVERIFY(mDrill->startKeyCount >= modulation.lowestStartKey && mDrill->startKeyCount <= modulation.highestStartKey);
        // The drill holds the start key both as a signed count and as a key. The two must agree,
        // with sharps above zero and flats below.
        QCOMPARE(mDrill->startKey.signedAccidentals(), mDrill->startKeyCount);
        QCOMPARE(mDrill->startKey.isMinor(), !modulation.startMajor);
        // The expected key is worked out afresh from the start key, so a final key that belongs to
        // another kind or to the unmoved passage shows up here.
        QCOMPARE(mDrill->finalKey.name(), modulation.targetKey(mDrill->startKey).name());
        QVERIFY(mDrill->finalKey.isValid());

        const QList<int> bass = noteNumbers(mDrill->lowerNotes);
        QVERIFY(!noteNumbers(mDrill->upperNotes).isEmpty());
        QVERIFY(!bass.isEmpty());
        // Only the pitch classes are compared, since the bass may lie in any octave: a bass note
        // of 36 and a tonic of 0 both give 0.
        QCOMPARE(pitchClass(bass.first()), pitchClass(mDrill->startKey.tonicPitchClass()));
        QCOMPARE(pitchClass(bass.last()), pitchClass(mDrill->finalKey.tonicPitchClass()));

        // One choice: the question's own kind or key.
        QCOMPARE(mDrill->choiceTexts.size(), 1);
        QCOMPARE(mDrill->correctChoice, 0);
        QCOMPARE(mDrill->choiceTexts.first(), questionType == 0 ? QString::fromLatin1(modulation.name)
                                                                : mDrill->finalKey.name());
    }

    // With a second kind the choices follow the kinds' order.
    for (int seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(unsigned(seed));
        setLevel(questionType == 0 ? QStringLiteral("10") : QStringLiteral("01"), typeFlags({type, other}), 7, 7);
        QCOMPARE(mDrill->generateQuestion(), QString());
        const TModulation *asked = mDrill->modulation;
        QVERIFY(asked == &modulation || asked == &otherModulation);
        if (questionType == 0) {
            // The expected order follows the kind numbers, not which kind was asked or named
            // first. For type 6 with other 1, the name of kind 1 stands first.
            const QStringList names{QString::fromLatin1(TModulation::modulationNames().at(std::min(type, other)).name),
                                    QString::fromLatin1(TModulation::modulationNames().at(std::max(type, other)).name)};
            QCOMPARE(mDrill->choiceTexts, names);
            QCOMPARE(mDrill->choiceTexts.value(mDrill->correctChoice), QString::fromLatin1(asked->name));
            QCOMPARE(mDrill->drillInfo(), QString::fromLatin1(asked->name));
        } else {
            // Here just the place of the right key is checked; finalKeyChoices checks the complete
            // list of keys.
            QCOMPARE(mDrill->choiceTexts.value(mDrill->correctChoice), mDrill->finalKey.name());
        }
    }
}

void TstZModDrill::startKeyRange_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("sharps");
    QTest::addColumn<int>("flats");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<QString>("majorName");
    QTest::addColumn<QString>("minorName");

    QTest::newRow("no accidentals: C major or A minor") << typeFlags({0, 1, 2, 3, 4, 5, 6, 7, 8}) << 0 << 0 << 0 << 0
                                                        << "C Major" << "A Minor";
    // The key reached has to fit within seven accidentals too. A minor key and its tonic major lie
    // three sharps apart, so four sharps is the last start: 4 + 3 = 7. The lower end is 0 because
    // the level allows no flats.
    QTest::newRow("minor to tonic major stops at four sharps") << typeFlags({6}) << 7 << 0 << 0 << 4 << "" << "";
    // This step adds one sharp, so the start ends at 6 (6 + 1 = 7). At the flat end it moves
    // towards C, so all seven flats remain usable.
    QTest::newRow("to the relative major of the dominant stops at six sharps") << typeFlags({8}) << 7 << 7 << -7 << 6
                                                                               << "" << "";
    // The subdominant adds one flat, so the start ends at -6 (-6 - 1 = -7).
    QTest::newRow("to the subdominant stops at six flats") << typeFlags({0}) << 0 << 7 << -6 << 0 << "" << "";
    // Here the level's own limits are the narrower ones and set both ends.
    QTest::newRow("two sharps, one flat") << typeFlags({1, 2, 4}) << 2 << 1 << -1 << 2 << "" << "";
}

// The start keys stay within both the level's accidentals and the kind's own range, and
// reach both ends of it over the seeds.
void TstZModDrill::startKeyRange()
{
    QFETCH(QString, types);
    QFETCH(int, sharps);
    QFETCH(int, flats);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(QString, majorName);
    QFETCH(QString, minorName);
    // Both start values lie outside the range of keys, so the first question replaces them.
    int low = 99;
    int high = -99;
    for (int seed = 1; seed <= 200; ++seed) {
        TRandom::seed(unsigned(seed));
        setLevel(QStringLiteral("11"), types, sharps, flats);
        QCOMPARE(mDrill->generateQuestion(), QString());
        low = std::min(low, mDrill->startKeyCount);
        high = std::max(high, mDrill->startKeyCount);
        // The names are given just for the row without accidentals, where the start key is fixed
        // but for major or minor. An empty name skips the check.
        if (!majorName.isEmpty())
            QCOMPARE(mDrill->startKey.name(), mDrill->startKey.isMinor() ? minorName : majorName);
        // The key reached is offered in a final-key question.
        if (mDrill->questionType == 1)
            QVERIFY(mDrill->choiceTexts.contains(mDrill->finalKey.name()));
    }
    // Exact ends are compared, not bounds, so a drill that stays inside the range but leaves out
    // an end key fails too.
    QCOMPARE(low, lowest);
    QCOMPARE(high, highest);
}

void TstZModDrill::finalKeyChoices_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("startKey");
    QTest::addColumn<QStringList>("choices");

    // From C major: the subdominant, the dominant, the relative minor, D minor.
    QTest::newRow("major kinds from C major") << typeFlags({0, 1, 2, 3}) << 1 << 0
                                              << QStringList{"F Major", "G Major", "A Minor", "D Minor"};
    // A kind from a minor tonic still offers the key its step reaches from a major start:
    // the minor key a fifth above.
    QTest::newRow("to the minor dominant from a major key") << typeFlags({0, 4}) << 0 << 0
                                                            << QStringList{"F Major", "G Minor"};
    // From A minor, the tonic major and the relative major; the dominant's relative major.
    QTest::newRow("minor kinds from A minor") << typeFlags({4, 5, 6, 7, 8}) << 7 << 0
                                              << QStringList{"E Minor", "D Minor", "A Major", "C Major", "G Major"};
}

// A final-key question offers the key each enabled kind reaches from its start key, in
// the kinds' order, once each.
void TstZModDrill::finalKeyChoices()
{
    QFETCH(QString, types);
    QFETCH(int, asked);
    QFETCH(int, startKey);
    QFETCH(QStringList, choices);
    bool seen = false;
    for (int seed = 1; seed <= 400 && !seen; ++seed) {
        TRandom::seed(unsigned(seed));
        // With no sharps or flats the start key is C major or A minor, and the tonality of the
        // asked kind decides which. The expected lists depend on that.
        setLevel(QStringLiteral("01"), types, 0, 0);
        QCOMPARE(mDrill->generateQuestion(), QString());
        // The seed decides which enabled kind is asked, so questions about another kind are passed
        // over until the wanted one comes up.
        if (mDrill->modulation->index != asked || mDrill->startKeyCount != startKey)
            continue;
        seen = true;
        QCOMPARE(mDrill->choiceTexts, choices);
        QCOMPARE(mDrill->choiceTexts.value(mDrill->correctChoice), mDrill->finalKey.name());
        QCOMPARE(mDrill->instructions, QStringLiteral("The melody shown starts in the key of %1. To which key does it "
                                                      "modulate?")
                                           .arg(mDrill->startKey.name()));
    }
    // Without this check a row whose kind never came up in 400 seeds would pass with nothing
    // compared.
    QVERIFY(seen);
}

void TstZModDrill::answerTexts_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<int>("chosen"); // -1 none, 0 right, 1 wrong
    QTest::addColumn<QString>("expected");

    QTest::newRow("type, nothing chosen") << 0 << -1 << "Answer not selected.";
    QTest::newRow("type, right") << 0 << 0 << "";
    QTest::newRow("type, wrong") << 0 << 1 << "Major Tonic to Major Dominant";
    QTest::newRow("key, nothing chosen") << 1 << -1 << "Answer not selected.";
    QTest::newRow("key, right") << 1 << 0 << "";
    QTest::newRow("key, wrong") << 1 << 1 << "C Major to G Major";
}

// The feedback of an answer: none when right, else the wrong choice (with the start key
// for a final-key question).
void TstZModDrill::answerTexts()
{
    QFETCH(int, questionType);
    QFETCH(int, chosen);
    QFETCH(QString, expected);
    bool seen = false;
    for (int seed = 1; seed <= 400 && !seen; ++seed) {
        TRandom::seed(unsigned(seed));
        // Two kinds give two choices, so 1 - correctChoice is the wrong one: 1 when the right one
        // is 0. Once kind 0 is asked, the level without accidentals makes the start key C major,
        // as the expected texts need.
        setLevel(questionType == 0 ? QStringLiteral("10") : QStringLiteral("01"), typeFlags({0, 1}), 0, 0);
        QCOMPARE(mDrill->generateQuestion(), QString());
        if (mDrill->modulation->index != 0)
            continue;
        seen = true;
        // The chosen column is a code and not a place in the list, so it is translated here; -1 is
        // also the drill's own value for no choice.
        mDrill->studentChoice = chosen < 0 ? -1 : (chosen == 0 ? mDrill->correctChoice : 1 - mDrill->correctChoice);
        QCOMPARE(mDrill->isAnswerCorrect(), expected);
    }
    QVERIFY(seen);
}

void TstZModDrill::storedQuestionMarked_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("answerCaption");

    QTest::newRow("type, right") << 0 << true << "The modulation was Major Tonic to Major Subdominant." << "";
    QTest::newRow("type, wrong") << 0 << false << "The modulation was Major Tonic to Major Subdominant."
                                 << "You chose Major Tonic to Major Dominant.";
    QTest::newRow("key, right") << 1 << true << "The key changed from C Major to F Major." << "";
    QTest::newRow("key, wrong") << 1 << false << "The key changed from C Major to F Major."
                                << "You chose C Major to G Major.";
}

// A question filled for a course is marked by the assessor from what it stored: the
// verdict, the captions, the two-staff passage to play and its MIDI file.
void TstZModDrill::storedQuestionMarked()
{
    QFETCH(int, questionType);
    QFETCH(bool, right);
    QFETCH(QString, caption);
    QFETCH(QString, answerCaption);
    bool seen = false;
    for (int seed = 1; seed <= 400 && !seen; ++seed) {
        TRandom::seed(unsigned(seed));
        setLevel(questionType == 0 ? QStringLiteral("10") : QStringLiteral("01"), typeFlags({0, 1}), 0, 0);
        QCOMPARE(mDrill->generateQuestion(), QString());
        if (mDrill->modulation->index != 0)
            continue;
        seen = true;
        TDrill::Question question;
        TModulationAssessor assessor;
        // One call fills both sides: the question to be shown, and the assessor with what it needs
        // for marking later.
        QVERIFY(mDrill->fillQuestion(question, &assessor));
        QCOMPARE(question.instructions, mDrill->instructions);
        QVERIFY(question.notation);
        // The question itself comes without sound or replay. The MIDI file is held by the assessor
        // and reaches the student with the feedback.
        QVERIFY(!question.playSMF);
        QVERIFY(!question.replayEnabled);
        QCOMPARE(question.choices->list.size(), 2);
        QCOMPARE(assessor.questionType(), questionType);
        QCOMPARE(assessor.choice(), mDrill->correctChoice);
        QCOMPARE(assessor.startKeyDesc(), QStringLiteral("C Major"));
        QCOMPARE(assessor.notation()->PartCount(), 2);
        QCOMPARE(assessor.notation()->KeyGet(), mDrill->startKey);
        QVERIFY(assessor.questionSMF());
        // The events are compared by content, so the assessor's file has to hold the same music as
        // the drill's.
        QCOMPARE(assessor.questionSMF()->events(), mDrill->questionSMF.events());

        TDrill::UserAnswer answer;
        answer.choice = right ? mDrill->correctChoice : 1 - mDrill->correctChoice;
        TDrill::Feedback feedback;
        TTaskResult result;
        QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
        QCOMPARE(feedback.correct, right);
        QCOMPARE(feedback.questionCaption, caption);
        QCOMPARE(feedback.answerCaption, answerCaption);
        // The feedback must point to the assessor's own score and, below, its own MIDI file, with
        // the score set so that selecting in it plays.
        QCOMPARE(feedback.questionNotation, assessor.notation());
        QCOMPARE(feedback.questionNotation->mouseMode, int(TNotationMouseModeNS::SelectToPlay));
        QCOMPARE(feedback.questionSMF, assessor.questionSMF());
    }
    QVERIFY(seen);
}

// Valid places run from 0 to choiceCount - 1, so with three choices 3 is the first one outside. In
// the empty row the answer is outside the list as well, yet the general error is expected: faulty
// stored data is reported ahead of a faulty answer.
void TstZModDrill::storedDataRefused_data()
{
    QTest::addColumn<int>("choiceCount");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorType");

    QTest::newRow("no choices") << 0 << 0 << 0 << "Invalid answer data" << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("correct choice outside the list") << 3 << 3 << 0 << "Invalid answer data"
                                                     << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("answer outside the list") << 3 << 1 << 3 << "Invalid user answer"
                                             << int(TErrorTypeNS::etInvalidUserAnswer);
    QTest::newRow("no answer") << 3 << 1 << -1 << "Invalid user answer" << int(TErrorTypeNS::etInvalidUserAnswer);
}

// Stored data or an answer the assessor cannot mark is reported, not marked.
void TstZModDrill::storedDataRefused()
{
    QFETCH(int, choiceCount);
    QFETCH(int, correct);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(int, errorType);
    TModulationAssessor assessor;
    auto choices = QSharedPointer<TDrill::Choices>::create();
    for (int i = 0; i < choiceCount; ++i)
        choices->list.append(TDrill::Choice(QStringLiteral("Key %1").arg(i)));
    // The assessor is filled through its setters, without a drill, so that it can hold a correct
    // choice that its list does not have.
    assessor.setChoices(choices);
    assessor.setChoice(correct);
    TDrill::UserAnswer user;
    user.choice = answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(user, feedback, result));
    QCOMPARE(result.message(), message);
    QCOMPARE(int(result.errorType()), errorType);
}

// A passage missing from the reference rows fails the question with the loader's text.
void TstZModDrill::missingPassageReported()
{
    // The statement empties the passages of modulation 1, and the level below enables just that
    // kind, so the drill has no other kind to turn to.
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DELETE FROM C_MODULATION_MIDI WHERE MODULATION_ID = 1")});
    QVERIFY(database.isOpen());
    mDrill->database = database;
    TRandom::seed(5);
    setLevel(QStringLiteral("10"), typeFlags({1}), 0, 0);
    const QString error = mDrill->generateQuestion();
    // The expected text takes the file number from the drill, which keeps the number it drew even
    // though loading failed. The test therefore does not depend on which file seed 5 picks.
    QCOMPARE(error, QStringLiteral("Internal error: Unable to read modulation 1 file id 1 num %1.").arg(mDrill->fileNumber));
}

QTEST_MAIN(TstZModDrill)
#include "tst_z_mod_drill.moc"
