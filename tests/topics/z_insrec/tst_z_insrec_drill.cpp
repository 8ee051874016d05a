/*
 * Checks the instrument recognition drill from the drawing of a question to the marking of a
 * stored answer. A level's instruments go into the drill, generateQuestion picks the choices, the
 * played one and its recording, and the answer is then marked either by the drill itself or by an
 * assessor that knows only the choices and the right index. The catalogue is read once before the
 * tests, which then look up their instruments by number. Draws come from the shared TRandom, so
 * tests that depend on them set the seed. The drill is given the level's address, which is why
 * each level is declared before its drill and outlives it.
 */
#include "topics/z_insrec/z_insrec_drill.h"

#include "content/files/content_file_store.h"
#include "content/files/local_content_file_store.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_insrec/z_insrec_assessor.h"
#include "topics/z_insrec/z_insrec_level.h"

#include "packaged_test_database.h"
#include "z_insrec_fixture.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

// A question drawn from a level of these instruments.
struct TDrawn
{
    QString error;
    TInstrumentList choices;
};

} // namespace

class TstZInsRecDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void choicesDrawn_data();
    void choicesDrawn();
    void noInstrumentWithSounds_data();
    void noInstrumentWithSounds();
    void oneChoiceAndOneRecording();
    void positionsRarelyRepeat();
    void answerChecked_data();
    void answerChecked();
    void storeWithoutAddressesFailsTheQuestion();
    void recordingWithoutFileFailsTheQuestion();
    void storedAnswerAssessed_data();
    void storedAnswerAssessed();
    void storedDataItCannotAssess_data();
    void storedDataItCannotAssess();

private:
    // A member, so it lasts for the whole run: initTestCase reads the catalogue from it, and the
    // test of the local store opens it again.
    TPackagedTestDatabase mDatabases{QStringLiteral("insrec-drill")};
};

// Qt Test runs this once before the other slots and skips them if it fails, so no test runs on a
// catalogue that could not be read.
void TstZInsRecDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZInsRecDrill::choicesDrawn_data()
{
    QTest::addColumn<QString>("instruments");
    QTest::addColumn<int>("count");

    QTest::newRow("three with sounds") << "9,4,1" << 3;
    // 13 and 19 have no sounds, so five instruments leave three choices.
    QTest::newRow("three with sounds, two without") << "13,9,19,4,1" << 3;
    // From here on the limit of six decides the count, not the number of instruments.
    QTest::newRow("ten: six of them") << "1,2,3,4,5,6,7,8,9,10" << 6;
    QTest::newRow("the whole orchestra") << "1,2,3,12,18,14,4,6,31,5,7,8,15,9,10,20,23,21,22" << 6;
}

// Over many seeds the choices are the level's instruments with sounds, each at most once,
// as many as the level has up to six, sorted by name; the played one is among them with a
// recording it has, and the answer text names it.
void TstZInsRecDrill::choicesDrawn()
{
    QFETCH(QString, instruments);
    QFETCH(int, count);
    TZInsRecLevel level;
    level.instruments.instruments = instrumentsNumbered(numbersOf(instruments));
    TZInsRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The expected set is worked out from numberWaveFiles, apart from the drill's own selection,
    // and serves both as the limit for each question and as the total to be reached over all
    // seeds.
    QSet<int> allowed;
    for (const auto &instrument : std::as_const(level.instruments.instruments)) {
        if (instrument->numberWaveFiles > 0)
            allowed.insert(instrument->number);
    }
    QSet<int> offered;
    // One drill serves all 60 seeds, so anything left over from the question before would show up
    // in the checks.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.choices.size(), qsizetype(count));
        QCOMPARE(namesText(drill.choices), namesText(drill.choices.sorted()));
        // The set drops duplicates, so its size equals the count only if no instrument is offered
        // twice.
        QSet<int> distinct;
        for (const auto &choice : std::as_const(drill.choices)) {
            QVERIFY2(allowed.contains(choice->number), qPrintable(numbersText(drill.choices)));
            distinct.insert(choice->number);
            offered.insert(choice->number);
        }
        QCOMPARE(distinct.size(), count);
        QVERIFY(drill.correctIndex >= 0 && drill.correctIndex < count);
        QCOMPARE(drill.questionInstrument, drill.choices.at(drill.correctIndex));
        // Recordings are numbered from 1, so the last valid number is numberWaveFiles itself.
        QVERIFY(drill.questionRecordingNum >= 1
                && drill.questionRecordingNum <= drill.questionInstrument->numberWaveFiles);
        QCOMPARE(drill.answerText, QStringLiteral("The instrument was %1.").arg(drill.questionInstrument->name.text()));
        QCOMPARE(drill.drillInfo(), drill.answerText);
        QCOMPARE(drill.instructions, QStringLiteral("Identify the instrument"));
        // -1 stands for no answer; 0 would already be the first choice.
        QCOMPARE(drill.answerIndex, -1);
    }
    // Every instrument of the level comes up over the seeds.
    QCOMPARE(offered, allowed);
}

void TstZInsRecDrill::noInstrumentWithSounds_data()
{
    QTest::addColumn<QString>("instruments");

    // An empty level and a level whose instruments all lack sounds must end in the same error.
    QTest::newRow("none") << "";
    QTest::newRow("voice, drum kit and bass clarinet") << "13,19,34";
}

void TstZInsRecDrill::noInstrumentWithSounds()
{
    QFETCH(QString, instruments);
    TZInsRecLevel level;
    level.instruments.instruments = instrumentsNumbered(numbersOf(instruments));
    TZInsRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // generateQuestion reports failure by its text, an empty string meaning success. The checks
    // after it make sure that a failed draw leaves no choice, index or instrument behind.
    QCOMPARE(drill.generateQuestion(), QStringLiteral("TZInsRecDrill.generateQuestion: Available list is empty"));
    QVERIFY(drill.choices.isEmpty());
    QCOMPARE(drill.correctIndex, -1);
    QVERIFY(!drill.questionInstrument);
}

// One instrument with sounds gives one choice at index 0; an instrument with one
// recording is played with recording 1.
void TstZInsRecDrill::oneChoiceAndOneRecording()
{
    TZInsRecLevel level;
    level.instruments.instruments = instrumentsNumbered({13, 23});
    TZInsRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Ten seeds are tried because a single draw could give the expected values by chance.
    for (unsigned seed = 1; seed <= 10; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(numbersText(drill.choices), QStringLiteral("23"));
        QCOMPARE(drill.correctIndex, 0);
        QCOMPARE(drill.questionRecordingNum, 1);
    }
}

// The played position of the question before comes again far less often than a uniform
// draw would give it (one in six): the position generator keeps its state.
void TstZInsRecDrill::positionsRarelyRepeat()
{
    TZInsRecLevel level;
    level.instruments.instruments = instrumentsNumbered({1, 2, 3, 4, 5, 6});
    TZInsRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Seeded once before the loop: seeding again for each question would restart the random
    // sequence and hide how one draw follows another.
    TRandom::seed(5);
    int repeats = 0;
    // No position is -1, so the first question cannot count as a repeat.
    qint64 previous = -1;
    // 600 questions make 599 pairs. One repeat in twelve gives about 50 and one in six about 100,
    // so the limit of 75 lies halfway between them.
    constexpr int Questions = 600;
    for (int i = 0; i < Questions; ++i) {
        QCOMPARE(drill.generateQuestion(), QString());
        if (drill.correctIndex == previous)
            ++repeats;
        previous = drill.correctIndex;
    }
    // About one in twelve after the first draw; a uniform draw would repeat about 100 times.
    QVERIFY2(repeats < 75, qPrintable(QString::number(repeats)));
}

void TstZInsRecDrill::answerChecked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("feedback");

    QTest::newRow("none") << -1 << "Answer not selected.";
    // The right answer gives an empty feedback text, so a caller can tell it from the other two
    // cases by emptiness alone.
    QTest::newRow("right") << 1 << "";
    QTest::newRow("wrong") << 0 << "The instrument was Flute.  You chose Clarinet.";
}

void TstZInsRecDrill::answerChecked()
{
    QFETCH(int, answer);
    QFETCH(QString, feedback);
    TZInsRecLevel level;
    level.instruments.instruments = instrumentsNumbered({4, 5});
    TZInsRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Clarinet and flute, sorted; draw until the flute is played.
    for (unsigned seed = 1; drill.correctIndex != 1; ++seed) {
        // Ends the test after 99 seeds without the flute instead of looping for ever.
        QVERIFY(seed < 100);
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
    }
    QCOMPARE(namesText(drill.choices), QStringLiteral("Clarinet,Flute"));
    drill.answerIndex = answer;
    // For the answer -1, value() returns a null pointer, where at() would assert on the index.
    drill.answerInstrument = drill.choices.value(answer);
    QCOMPARE(drill.isAnswerCorrect(), feedback);
}

// The local store gives no public addresses: the question record cannot be made.
void TstZInsRecDrill::storeWithoutAddressesFailsTheQuestion()
{
    TLocalContentFileStore store(mDatabases.open());
    TContentFileStore::setGlobal(&store);
    TZInsRecLevel level;
    level.instruments.instruments = instrumentsNumbered({4, 5});
    TZInsRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Drawing succeeds without public addresses; it is only the filling of the question record
    // that needs them.
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZInsRecAssessor assessor;
    const bool filled = drill.fillQuestion(question, &assessor);
    // The global pointer is cleared before the two checks below, since a failing check returns at
    // once and would leave it pointing at a destroyed local store.
    TContentFileStore::setGlobal(nullptr);
    QVERIFY(!filled);
    QVERIFY(!assessor.choices());
}

// An instrument whose recording names no content file fails the question before any
// store is asked.
void TstZInsRecDrill::recordingWithoutFileFailsTheQuestion()
{
    TZInsRecLevel level;
    auto flute = instrumentCopy(4);
    // Only the sound items go; numberWaveFiles stays as it was, and the question can still be
    // drawn. The failure has to come from fillQuestion.
    flute->soundItems.clear();
    level.instruments.instruments = {flute, instrumentCopy(5)};
    TZInsRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    TZInsRecAssessor assessor;
    QVERIFY(!drill.fillQuestion(question, &assessor));
}

void TstZInsRecDrill::storedAnswerAssessed_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("questionCaption");
    QTest::addColumn<QString>("answerCaption");
    QTest::addColumn<QString>("answerAudio");

    QTest::newRow("right") << 1 << true << "The instrument was Oboe." << "" << "";
    // The name holds an ampersand and tags, which must reach the caption as entities, or the name
    // would be shown as formatting.
    QTest::newRow("wrong") << 2 << false << "The instrument was Oboe." << "You chose Tuba &amp; &lt;b&gt;bell&lt;/b&gt;."
                           << "https://media/tuba";
    // Index 0 must count as a real answer and not as a missing one.
    QTest::newRow("first") << 0 << false << "The instrument was Oboe." << "You chose Flute." << "https://media/flute";
}

// A stored answer is marked from the stored choices alone; the names fill the rich-text
// captions escaped.
void TstZInsRecDrill::storedAnswerAssessed()
{
    QFETCH(int, answer);
    QFETCH(bool, correct);
    QFETCH(QString, questionCaption);
    QFETCH(QString, answerCaption);
    QFETCH(QString, answerAudio);
    auto choices = QSharedPointer<TDrill::Choices>::create();
    for (const auto &[name, audio] : {std::pair{QStringLiteral("Flute"), QStringLiteral("https://media/flute")},
                                      std::pair{QStringLiteral("Oboe"), QStringLiteral("https://media/oboe")},
                                      std::pair{QStringLiteral("Tuba & <b>bell</b>"), QStringLiteral("https://media/tuba")}}) {
        TDrill::Choice choice(name);
        choice.audio = audio;
        choices->list.append(choice);
    }
    TDrill::Image picture;
    picture.url = QStringLiteral("https://media/oboe-picture");
    // Only the right choice has a picture, so the question's image in the feedback can have come
    // from nowhere else.
    choices->list[1].image = picture;
    TZInsRecAssessor assessor;
    assessor.setChoices(choices);
    // This is the right index, stored with the question; the user's own choice comes in separately
    // through the user answer.
    assessor.setChoice(1);

    TDrill::UserAnswer userAnswer;
    userAnswer.choice = answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    // The return value tells whether the answer could be assessed, not whether it was right: it is
    // true for the wrong answers too, and feedback.correct holds the mark.
    QVERIFY2(assessor.assessAnswer(userAnswer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.questionCaption, questionCaption);
    QCOMPARE(feedback.questionPlayAudioUrl, QStringLiteral("https://media/oboe"));
    QCOMPARE(feedback.questionImage, std::optional<TDrill::Image>(picture));
    QCOMPARE(feedback.answerCaption, answerCaption);
    QCOMPARE(feedback.answerPlayAudioUrl, answerAudio);
    // For the right answer this shows that the oboe's picture is not repeated as the answer's
    // image; the other two choices have none to give.
    QVERIFY(!feedback.answerImage);
}

void TstZInsRecDrill::storedDataItCannotAssess_data()
{
    QTest::addColumn<int>("choiceCount");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("errorType");

    // -1 means that the assessor is given no choices object at all, while 0 in the next row gives
    // it an empty one. Answer 0 is outside an empty list as well, yet the error must blame the
    // stored data and not the user.
    QTest::newRow("no choices") << -1 << 0 << "Invalid answer data" << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("an empty list") << 0 << 0 << "Invalid answer data" << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("answer -1") << 3 << -1 << "Invalid user answer" << int(TErrorTypeNS::etInvalidUserAnswer);
    // Three choices have the indexes 0 to 2, so 3 is the first one past the end.
    QTest::newRow("answer past the end") << 3 << 3 << "Invalid user answer" << int(TErrorTypeNS::etInvalidUserAnswer);
}

void TstZInsRecDrill::storedDataItCannotAssess()
{
    QFETCH(int, choiceCount);
    QFETCH(int, answer);
    QFETCH(QString, error);
    QFETCH(int, errorType);
    TZInsRecAssessor assessor;
    if (choiceCount >= 0) {
        auto choices = QSharedPointer<TDrill::Choices>::create();
        for (int i = 0; i < choiceCount; ++i)
            choices->list.append(TDrill::Choice(QStringLiteral("Instrument %1").arg(i)));
        assessor.setChoices(choices);
    }
    assessor.setChoice(0);
    TDrill::UserAnswer userAnswer;
    userAnswer.choice = answer;
    TDrill::Feedback feedback;
    // A marker text: if it is still there after the call, a failed assessment has not overwritten
    // the caller's caption.
    feedback.questionCaption = QStringLiteral("untouched");
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(userAnswer, feedback, result));
    QCOMPARE(result.message(), error);
    // The type separates a bad answer from the user from unusable stored data; it is compared as
    // an int because the data table holds it as one.
    QCOMPARE(int(result.errorType()), errorType);
    QCOMPARE(feedback.questionCaption, QStringLiteral("untouched"));
}

QTEST_GUILESS_MAIN(TstZInsRecDrill)
#include "tst_z_insrec_drill.moc"
