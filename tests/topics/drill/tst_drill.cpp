/*
 * Drives TDrill through its whole life with a question: choosing its source, generating and
 * filling it, checking and counting the answer, then reading, saving and reviewing levels. The
 * init and cleanup slots run around every test row, so each row starts with a fresh manager, drill
 * and recording library engine. The tests set public fields of the drill directly, call one method
 * and compare the fields or the database rows it leaves behind. The topic object, the engine
 * factory and the settings reader outlive a row, so whatever a row changes in them has to be put
 * back, either by cleanup or by a scope guard. Most tests come in pairs, with a _data slot whose
 * rows hold the input and the expected outcome.
 */
#include "drill_test_topic.h"

#include "content/course/records/course_entry_drill.h"
#include "content/reference/random_midi_instrument.h"
#include "content/topics/class.h"
#include "content/topics/generic_level.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_manager.h"
#include "core/drill_settings.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_content_info.h"
#include "topics/drill/drill_controller_params.h"
#include "topics/drill/drill_piano_params.h"
#include "topics/drill/drill_piano_roll_params.h"
#include "topics/drill/drill_solfege_note.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>

#include <memory>

namespace {

// One topic object serves the whole run, and its constructor gives the base class the number by
// which init later asks the manager for a drill. Rows change its flags in place, so a flag left
// set would leak into later tests: cleanup resets customTopic, and scope guards reset the others.
TDrillTestTopic drillTestTopic;

// Kept at namespace scope because the reader below takes no arguments; a row writes its value here
// before installing the reader.
int scoreDisplayShown = 2;

// Passed by address to TDrillSettings::setReader. It builds new settings on each call, so a
// changed scoreDisplayShown takes effect at the next read.
TDrillSettings scoreDisplaySettings()
{
    TDrillSettings settings;
    settings.scoreDisplay = scoreDisplayShown;
    return settings;
}

// Builds a level record in memory only; the matching row of the level table, where a test needs
// one, comes from drillTestRows. The sequence number and the test-only mark matter to the syllabus
// test, and the name "Level 6" reappears in the message loadLevel reports.
QSharedPointer<TLevel> levelRecord(int levelNum, int seqNum = 1, bool testOnly = false)
{
    auto level = QSharedPointer<TLevel>::create();
    level->levelNum = levelNum;
    level->topicNum = DrillTestTopicNum;
    level->levelSeqNum = seqNum;
    level->testOnly = testOnly;
    level->name.setSource(QStringLiteral("Level %1").arg(levelNum), false);
    return level;
}

// Reduces records to their numbers, in order, because comparing the lists themselves would compare
// shared pointers by address rather than by level.
QList<int> levelNums(const QList<QSharedPointer<TLevel>> &levels)
{
    QList<int> nums;
    for (const QSharedPointer<TLevel> &level : levels)
        nums.append(level->levelNum);
    return nums;
}

} // namespace

// Holds what one row needs. Qt Test finds the tests by their private slots and pairs each with the
// slot of the same name ending in _data, so renaming one without the other leaves a test without
// its rows.
class TstDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void useLibraryQuestion_data();
    void useLibraryQuestion();
    void singleLevelAndQuestionList();
    void customLevelStaysWithTheTopic();
    void classTopicSettings_data();
    void classTopicSettings();
    void newQuestion_data();
    void newQuestion();
    void generationErrors_data();
    void generationErrors();
    void getQuestionFillsQuestionAndAssessor();
    void getQuestionSequences_data();
    void getQuestionSequences();
    void getQuestionFailures_data();
    void getQuestionFailures();
    void checkAnswerAndRetry_data();
    void checkAnswerAndRetry();
    void countAttempt_data();
    void countAttempt();
    void countAttemptTwiceOnOneQuestion();
    void resultsSummaryHtml_data();
    void resultsSummaryHtml();
    void checkLevelGenerates_data();
    void checkLevelGenerates();
    void buildControllerParams_data();
    void buildControllerParams();
    void solfegeLadder_data();
    void solfegeLadder();
    void loadSyllabusLevels_data();
    void loadSyllabusLevels();
    void readTopicLevelFromOneBatch();
    void readTopicLevelUnregistered_data();
    void readTopicLevelUnregistered();
    void loadLevelReportsItsProblem();
    void titleAndDefaults();
    void saveLevel_data();
    void saveLevel();
    void saveLevelFailures();
    void setTranspositions_data();
    void setTranspositions();
    void levelDescription_data();
    void levelDescription();
    void isMixerAvailable_data();
    void isMixerAvailable();
    void copyScoreToResult_data();
    void copyScoreToResult();
    void copyFromReviewQuestion();

private:
    // Makes a new drill through the manager, deletes the former one, and returns a pointer that
    // mDrill still owns.
    TDrillTestDrill *newDrill();

    // Declared before the drill so that member destruction, which runs in reverse, takes the drill
    // down first, the same order that cleanup uses.
    std::unique_ptr<TTopicManager> mManager;
    std::unique_ptr<TDrillTestDrill> mDrill;
    // Shared with the factory installed in init, so a test can set the engine's errors beforehand
    // and read its call counts afterwards, even when the drill obtained the engine by itself.
    QSharedPointer<TRecordingLibraryEngine> mEngine;
    TPackagedTestDatabase mDatabases{QStringLiteral("drill")};
};

TDrillTestDrill *TstDrill::newDrill()
{
    // The static_cast holds because createDrill of the test topic returns a TDrillTestDrill. The
    // null parent leaves mDrill as the one owner; a QObject parent would delete the drill a second
    // time.
    mDrill.reset(static_cast<TDrillTestDrill *>(mManager->createTopicDrill(DrillTestTopicNum, nullptr)));
    return mDrill.get();
}

// Runs before each row. The factory has to be in place before a test can make the drill ask for a
// library engine.
void TstDrill::init()
{
    mManager = std::make_unique<TTopicManager>();
    mEngine = QSharedPointer<TRecordingLibraryEngine>::create();
    // The lambda captures the shared pointer by value, which keeps the engine alive for as long as
    // the factory is installed. It ignores the drill it is given, so every drill made in a row
    // gets the same engine.
    TDrill::setLibraryEngineFactory([engine = mEngine](TDrill *) { return engine; });
    QVERIFY(newDrill());
}

// Runs after each row, also when a check failed and the test returned early, so the resets here
// cannot be skipped the way statements at the end of a test can.
void TstDrill::cleanup()
{
    // The drill goes before the manager that made it. After customLevelStaysWithTheTopic, which
    // destroys the drill itself, this reset does nothing.
    mDrill.reset();
    mManager.reset();
    // An empty function drops the factory's share of the engine, so the next row cannot receive an
    // engine with this row's counts.
    TDrill::setLibraryEngineFactory({});
    TDrillSettings::setReader(nullptr);
    drillTestTopic.customTopic = false;
}

// The rows pin down the order of decision: a review question goes first, then a fixed order, then
// the level's share of library questions. The shares of 0 and 100 keep chance out of the result.
void TstDrill::useLibraryQuestion_data()
{
    QTest::addColumn<QList<int>>("sequence");
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<int>("percentage");
    QTest::addColumn<bool>("customTopic");
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("review"); // -1 no review question, else its library question
    QTest::addColumn<bool>("expected");

    // In an order, 0 marks a place for a question made by the level, and another number names a
    // library question. The number of questions answered picks the place and wraps round: with 3
    // entries, 3 answered leads back to entry 0 (12, library) and 4 answered to entry 1 (0,
    // level).
    const QList<int> order{12, 0, 15};
    QTest::newRow("ordered first") << order << QList<int>() << 0 << false << 0 << -1 << true;
    QTest::newRow("ordered level place") << order << QList<int>() << 0 << false << 1 << -1 << false;
    QTest::newRow("ordered third") << order << QList<int>() << 0 << false << 2 << -1 << true;
    QTest::newRow("ordered repeats") << order << QList<int>() << 0 << false << 3 << -1 << true;
    QTest::newRow("ordered repeats level") << order << QList<int>() << 0 << false << 4 << -1 << false;
    QTest::newRow("all library") << QList<int>() << QList<int>{301, 302} << 100 << false << 0 << -1 << true;
    QTest::newRow("no share") << QList<int>() << QList<int>{301} << 0 << false << 0 << -1 << false;
    // A full share is worth nothing without library questions to draw from, so the answer is no
    // even at 100.
    QTest::newRow("no questions") << QList<int>() << QList<int>() << 100 << false << 0 << -1 << false;
    // A custom topic takes its library question even though the share is just 1, so the percentage
    // must not be drawn against here.
    QTest::newRow("custom topic") << QList<int>() << QList<int>{301} << 1 << true << 0 << -1 << true;
    // For a review, the reviewed question's own number decides: 301 gives a library question
    // though the level has none, and in the next row 0 gives a level question though the level's
    // share is 100.
    QTest::newRow("review library") << QList<int>() << QList<int>() << 0 << false << 0 << 301 << true;
    QTest::newRow("review level") << QList<int>() << QList<int>{301} << 100 << false << 0 << 0 << false;
}

// Checks both the returned choice and the state it leaves, since newQuestion and getQuestion later
// go by the libraryQuestion flag.
void TstDrill::useLibraryQuestion()
{
    QFETCH(QList<int>, sequence);
    QFETCH(QList<int>, questions);
    QFETCH(int, percentage);
    QFETCH(bool, customTopic);
    QFETCH(int, answered);
    QFETCH(int, review);
    QFETCH(bool, expected);

    TDrillTestLevel level;
    level.contentQuestions = questions;
    level.useContentPercentage = percentage;
    level.questionSequence = sequence;
    // Set on the shared topic rather than on the drill; cleanup turns it off again.
    drillTestTopic.customTopic = customTopic;
    mDrill->setSingleLevel(&level, {});
    // setSingleLevel with no list drops an order the level had; put it back as a course
    // entry's level would carry it.
    level.questionSequence = sequence;
    // The question counter is the position in the order, so setting it stands for having answered
    // that many questions.
    mDrill->counters.que = answered;
    // The value 0 is a real case, the review of a question the level made, so only -1 means there
    // is no review.
    if (review >= 0) {
        mDrill->reviewQuestion = QSharedPointer<TDrill::Question>::create();
        mDrill->reviewQuestionNum = review;
    }

    QCOMPARE(mDrill->useLibraryQuestion(), expected);
    QCOMPARE(mDrill->libraryQuestion, expected);
    // The engine is made only when a library question is first needed.
    QCOMPARE(mDrill->genericInfo.isNull(), !expected);
}

// Walks through three ways of giving the drill a level: a level alone, a level with a list of
// library questions, and a list alone, for which the drill makes a level of its own.
void TstDrill::singleLevelAndQuestionList()
{
    // The level lives on the stack and the drill takes its address, so the drill must neither
    // delete it nor be used with it after the test returns.
    TDrillTestLevel level;
    level.questionSequence = {7, 8};
    mDrill->levels = {levelRecord(5)};
    mDrill->setSingleLevel(&level, {});
    // Without a list, the order {7, 8} is cleared in the caller's own object. The level is changed
    // in place and not copied, which the pointer comparison below confirms.
    QVERIFY(level.questionSequence.isEmpty());
    QCOMPARE(mDrill->currentLevel(), &level);
    QVERIFY(mDrill->levels.isEmpty());
    QVERIFY(!mDrill->topicLevelsFromRecords());

    // Starts from a share of 20 to show that a list raises it to 100; with a smaller share the
    // listed questions would not be sure to come up.
    level.useContentPercentage = 20;
    mDrill->setSingleLevel(&level, {31, 0, 32});
    QCOMPARE(level.questionSequence, (QList<int>{31, 0, 32}));
    QCOMPARE(level.useContentPercentage, 100);
    QVERIFY(!level.randomQuestions);
    QCOMPARE(mDrill->currentLevelIndex(), 0);

    // With no level given, the drill builds a TGenericLevel around the list and counts as fixed.
    // The cast yields null for another type, hence the check before its fields are read.
    mDrill->setQuestionList({41, 42});
    auto *listLevel = qobject_cast<TGenericLevel *>(mDrill->currentLevel());
    QVERIFY(listLevel);
    QCOMPARE(listLevel->questionSequence, (QList<int>{41, 42}));
    QCOMPARE(listLevel->useContentPercentage, 100);
    QVERIFY(!listLevel->randomQuestions);
    QVERIFY(mDrill->fixedLevel);
    QVERIFY(mDrill->topicLevelsFromRecords());
    QCOMPARE(mDrill->topicLevels().size(), 1);
    // The level given before is the caller's: replacing it must not delete it.
    QCOMPARE(level.questionSequence.size(), 3);
}

// The custom level belongs to the topic manager, and the drill only borrows it. If a drill deleted
// it, the manager would go on handing out a dangling pointer.
void TstDrill::customLevelStaysWithTheTopic()
{
    mDrill->resetToCustomLevel();
    TTopicLevel *custom = mDrill->currentLevel();
    QVERIFY(custom);
    // Compares addresses: the drill works on the manager's own object, so edits made through the
    // drill are still there for the next drill of the topic.
    QCOMPARE(custom, mManager->customLevel(DrillTestTopicNum));
    QVERIFY(mDrill->fixedLevel);
    QVERIFY(!mDrill->topicLevelsFromRecords());
    QVERIFY(!mDrill->hasNextLevel());

    // Neither another level nor the end of the drill takes the topic's custom level away.
    mDrill->setQuestionList({5});
    // A QPointer turns null when its object is deleted, so it can tell after the drill's
    // destruction whether the level went with it. A raw pointer could not show this.
    QPointer<TTopicLevel> kept(custom);
    mDrill.reset();
    QVERIFY(kept);
    QCOMPARE(mManager->customLevel(DrillTestTopicNum), custom);
}

// The expected values show where each number comes from. Thresholds are the class's 85, 25 and 10
// unless the topic has its own and useGeneral is off; then they are 90, 40 and 6. Retries come
// from the topic row in both cases, and are 1 without one.
void TstDrill::classTopicSettings_data()
{
    QTest::addColumn<bool>("topicRow");
    QTest::addColumn<bool>("useGeneral");
    QTest::addColumn<QList<int>>("expected"); // percUp, percDown, minAttempted, numRetries

    QTest::newRow("class only") << false << false << QList<int>{85, 25, 10, 1};
    QTest::newRow("topic row, general thresholds") << true << true << QList<int>{85, 25, 10, 3};
    QTest::newRow("topic row, own thresholds") << true << false << QList<int>{90, 40, 6, 3};
}

// Sets up a class with general thresholds, adds the topic's own row if asked, and compares the
// four values the drill works out from them.
void TstDrill::classTopicSettings()
{
    QFETCH(bool, topicRow);
    QFETCH(bool, useGeneral);
    QFETCH(QList<int>, expected);

    auto cls = QSharedPointer<TClass>::create();
    cls->useProfessor = true;
    cls->useGeneral = useGeneral;
    cls->percUp = 85;
    cls->percDown = 25;
    cls->minAttempted = 10;
    // Both calls concern the same topic: the first stores 3 retries, the second stores its own
    // thresholds, which useGeneral can still overrule.
    if (topicRow) {
        cls->setRetriesTopic(DrillTestTopicNum, true, 3);
        cls->setProfessorTopic(DrillTestTopicNum, 90, 40, 6);
    }
    // A leftover value of 5 that appears in no expected row, so a setClassTopic that left the old
    // retries standing would show up.
    mDrill->classTopic.numRetries = 5;
    mDrill->setClassTopic(cls);
    const TDrill::ClassTopicValues &values = mDrill->classTopic;
    QCOMPARE((QList<int>{values.percUp, values.percDown, values.minAttempted, values.numRetries}), expected);
}

void TstDrill::newQuestion_data()
{
    QTest::addColumn<bool>("review");
    QTest::addColumn<int>("playsAfter");

    QTest::newRow("new question") << false << 0;
    QTest::newRow("review keeps plays") << true << 2;
}

// Fills the drill with leftovers of an earlier question and checks which of them newQuestion
// clears. Uses of plays are kept for a review, while the record count is kept in both rows.
void TstDrill::newQuestion()
{
    QFETCH(bool, review);
    QFETCH(int, playsAfter);

    if (review)
        mDrill->reviewQuestion = QSharedPointer<TDrill::Question>::create();
    drillTestTopic.expandDrillForm = true;
    // The topic outlives this row and cleanup does not touch this flag. The guard also runs when a
    // check returns early.
    auto restore = qScopeGuard([] { drillTestTopic.expandDrillForm = false; });
    // A limit reads as allowed, then used: 3 allowed with 2 used. The used part drops to 0 for a
    // new question and stays 2 for a review.
    mDrill->plays = {3, 2};
    mDrill->plays2 = {3, 2};
    mDrill->records = {2, 1};
    mDrill->attempts = 2;
    mDrill->triesCounted = 1;
    mDrill->evaluateLater = true;
    // The order is expected, incorrect, correct, so this means 2 right and 1 wrong out of 3.
    mDrill->setComplexResult(3, 1, 2);
    mDrill->controllers.controllers.fill(true);
    mDrill->controllers.defaultIndex = 2;
    // With no random instrument asked for, the number in the options is copied to the drill as it
    // is, which the check for 41 confirms.
    mDrill->options.instrumentNumber = 41;

    TTaskResult result;
    QVERIFY(mDrill->newQuestion(result));
    QVERIFY(result.isOk());
    QCOMPARE(mDrill->generated, 1);
    QCOMPARE(mDrill->plays.used, playsAfter);
    QCOMPARE(mDrill->plays2.used, playsAfter);
    QCOMPARE(mDrill->records.used, 1);
    QCOMPARE(mDrill->attempts, 0);
    QCOMPARE(mDrill->triesCounted, 0);
    QVERIFY(!mDrill->evaluateLater);
    QCOMPARE(mDrill->complexExpected + mDrill->complexCorrect + mDrill->complexIncorrect, 0);
    QCOMPARE(mDrill->controllers.controllers, (std::array<bool, TLevelControllers::ControllerCount>{}));
    QCOMPARE(mDrill->controllers.defaultIndex, -1);
    QCOMPARE(mDrill->instrument, 41);
    QVERIFY(mDrill->expandForm);
    QVERIFY(!mDrill->expandResultForm);

    // A random instrument is one of the melodic programs, drawn anew for each question.
    mDrill->options.randomInstrument = true;
    QSet<int> drawn;
    // The generator's error list is empty, and QStringList::value gives an empty string past the
    // end, which counts as success, so all 200 calls can pass. Over so many draws a single
    // instrument throughout would mean that the draw happens once and not per question.
    for (int i = 0; i < 200; ++i) {
        QVERIFY(mDrill->newQuestion(result));
        QVERIFY2(randomMidiInstruments().contains(mDrill->instrument), qPrintable(QString::number(mDrill->instrument)));
        drawn.insert(mDrill->instrument);
    }
    QVERIFY(drawn.size() > 1);
}

// There are three sources of an error, and the drill has to pass each text on unchanged: the
// topic's generator, the base class when a drill has no generator, and the library engine.
void TstDrill::generationErrors_data()
{
    QTest::addColumn<bool>("library");
    QTest::addColumn<bool>("baseGenerator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("topic generator") << false << false << QStringLiteral("No chord fits.");
    QTest::newRow("no generator") << false << true << QStringLiteral("generateQuestion not implemented.");
    QTest::newRow("library engine") << true << false << QStringLiteral("Question 12 is missing.");
}

// Makes one question fail at the chosen source and checks the message, the general error type and
// that no detail is added.
void TstDrill::generationErrors()
{
    QFETCH(bool, library);
    QFETCH(bool, baseGenerator);
    QFETCH(QString, expected);

    // Both the topic's generator and the engine are set to fail in every row, so the message that
    // comes back tells which of them was asked.
    mDrill->generatorErrors = {QStringLiteral("No chord fits.")};
    mDrill->useBaseGenerator = baseGenerator;
    mEngine->generateError = QStringLiteral("Question 12 is missing.");
    if (library) {
        // Sets by hand what useLibraryQuestion would leave behind. The flag chooses the engine,
        // and genericInfo has to hold it before newQuestion calls it.
        mDrill->libraryQuestion = true;
        mDrill->genericInfo = mEngine;
    }
    TTaskResult result;
    QVERIFY(!mDrill->newQuestion(result));
    QCOMPARE(result.message(), expected);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QVERIFY(result.detail().isEmpty());
    // The engine must stay untouched when the question comes from the level.
    QCOMPARE(mEngine->generated, library ? 1 : 0);
}

// Follows one successful getQuestion and checks what it adds around the topic's own content: id,
// title, tempo and level advice in the question, and the identity of the task in the assessor.
void TstDrill::getQuestionFillsQuestionAndAssessor()
{
    auto cls = QSharedPointer<TClass>::create();
    cls->useProfessor = true;
    // Both switches matter to the advice: useProfessor asks for it, and useGeneral makes it carry
    // the class's 85, 25 and 10. The ignoreProfessor setting below comes out inverted, as
    // canIgnore.
    cls->useGeneral = true;
    cls->ignoreProfessor = false;
    cls->percUp = 85;
    cls->percDown = 25;
    cls->minAttempted = 10;
    cls->setRetriesTopic(DrillTestTopicNum, true, 3);
    mDrill->setClassTopic(cls);
    mDrill->playAutomatically = true;
    mDrill->isTest = true;
    mDrill->instrument = 41;
    mDrill->evaluateLater = true;
    // The hook sets nothing but the number of choices, so the remaining fields checked below are
    // not its doing.
    mDrill->fill = [](TDrill::Question &question) {
        question.choices = QSharedPointer<TDrill::Choices>::create();
        question.choices->list.resize(6);
    };

    TDrill::Question question;
    TDrillDummyAssessor assessor;
    TTaskResult result;
    // A random attempt id, so the comparison with the assessor's id cannot pass by way of a
    // default value.
    const QUuid attempt = QUuid::createUuid();
    // The numbers 4, 77 and 9 differ on purpose of checking: they come back as question number,
    // level number and task entry, and two swapped arguments would fail the comparisons below.
    QVERIFY(mDrill->getQuestion(question, assessor, result, 4, 77, true, 9, attempt));
    QVERIFY(result.isOk());
    QVERIFY(!question.id.isNull());
    QCOMPARE(question.title, QStringLiteral("Question 4"));
    QVERIFY(question.playAutomatically);
    QCOMPARE(question.topicCode, QStringLiteral("Z_DRILLTEST"));
    QVERIFY(question.professor.has_value());
    QCOMPARE(question.professor->percUp, 85);
    QCOMPARE(question.professor->percDown, 25);
    QCOMPARE(question.professor->minAttempted, 10);
    QVERIFY(!question.professor->canIgnore);
    // A question without a tempo of its own gets the derived one, and the assessor with it.
    QVERIFY(question.tempo > 0);
    QCOMPARE(assessor.tempo(), question.tempo);
    QCOMPARE(question.choices->fixed, 2);

    QCOMPARE(assessor.levelDefNum(), 77);
    QCOMPARE(assessor.taskAttemptId(), attempt);
    QCOMPARE(assessor.taskEntryNum(), 9);
    QVERIFY(assessor.giveFeedback());
    QCOMPARE(assessor.drillQuestionNum(), 4);
    QVERIFY(assessor.evaluateAnswerLater());
    // The 3 comes from the topic's retries row by way of setClassTopic, so the class has to be set
    // before the question is fetched.
    QCOMPARE(assessor.allowedRetries(), 3);
    QVERIFY(assessor.isTest());
    QCOMPARE(assessor.instrument(), 41);
    QCOMPARE(assessor.topicNum(), DrillTestTopicNum);
    QCOMPARE(assessor.topicCode(), QStringLiteral("Z_DRILLTEST"));

    // Every question is a new one.
    TDrill::Question second;
    // Reuses the assessor, as a drill that goes on to its next question may do, and expects a new
    // id for the new question.
    QVERIFY(mDrill->getQuestion(second, assessor, result, 5, 77, true, 9, attempt));
    QVERIFY(second.id != question.id);

    // A fixed level gives no level advice.
    mDrill->fixedLevel = true;
    TDrill::Question fixed;
    QVERIFY(mDrill->getQuestion(fixed, assessor, result, 6, 77, true, 9, attempt));
    QVERIFY(!fixed.professor.has_value());
}

void TstDrill::getQuestionSequences_data()
{
    QTest::addColumn<bool>("metronome");

    QTest::newRow("without metronome") << false;
    QTest::newRow("with metronome") << true;
}

// Every sequence of the question plays the question's instrument, and loses the metronome
// track unless the metronome is on.
void TstDrill::getQuestionSequences()
{
    QFETCH(bool, metronome);

    mDrill->useMetronome = metronome;
    mDrill->instrument = 41;
    // The sequences are built inside the hook because getQuestion adapts them after the topic has
    // filled the question. Each gets a note and a metronome marker, so there is something to
    // remove when the metronome is off.
    mDrill->fill = [](TDrill::Question &question) {
        TMidiPlayList notes;
        notes.addNote(TNoteNameNS::nnC, 5, 4);
        // The array holds the addresses of the question's members, so the loop can put a new
        // sequence into each one; a plain list of the pointers would fill copies.
        for (QSharedPointer<TSMF> *smf : {&question.playSMF, &question.prePlaySMF, &question.previewStartSMF}) {
            *smf = QSharedPointer<TSMF>::create();
            (*smf)->addPlayList(notes, 0, 1);
            (*smf)->addMarker(0, TSMF::MetronomeTrack, 1);
        }
    };
    TDrill::Question question;
    TDrillDummyAssessor assessor;
    TTaskResult result;
    QVERIFY(mDrill->getQuestion(question, assessor, result, 1, 5, true, 0, QUuid()));
    // The list copies the shared pointers, but they still point to the question's own sequences.
    for (const QSharedPointer<TSMF> &smf : {question.playSMF, question.prePlaySMF, question.previewStartSMF}) {
        const QList<TSMF::Event> &events = smf->events();
        const bool hasMetronome = std::any_of(events.cbegin(), events.cend(), [](const TSMF::Event &event) {
            return event.track == TSMF::MetronomeTrack;
        });
        QCOMPARE(hasMetronome, metronome);
        // Finds the first program change. The check that follows returns from the test when there
        // is none, so the iterator is not read past the end.
        const auto change = std::find_if(events.cbegin(), events.cend(), [](const TSMF::Event &event) {
            return event.type == TSMF::ProgramChange;
        });
        QVERIFY(change != events.cend());
        // A MIDI program change carries the program in its second byte, counted from 0, while the
        // drill counts instruments from 1: instrument 41 is program 40. The shift drops the status
        // byte and the mask keeps the seven data bits.
        QCOMPARE(int((change->message >> 8) & 0x7F), 40);
    }
}

// The two rows differ in more than their text: a failing level question is a general error, while
// a library failure keeps the type the engine gave.
void TstDrill::getQuestionFailures_data()
{
    QTest::addColumn<bool>("library");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("errorType");

    QTest::newRow("level question") << false << QStringLiteral("Could not get level question")
                                    << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("library question") << true << QStringLiteral("Could not get library question")
                                      << int(TErrorTypeNS::etInvalidContent);
}

// Makes both sources fail and lets the library flag choose, so the counters can show that the
// drill does not turn to the other source after a failure.
void TstDrill::getQuestionFailures()
{
    QFETCH(bool, library);
    QFETCH(QString, expected);
    QFETCH(int, errorType);

    mDrill->fillSucceeds = false;
    // The engine's own wording is replaced by the drill's general message, but its error type has
    // to come through.
    mEngine->getQuestionError = QStringLiteral("Extract 4 has no notation.");
    mEngine->getQuestionErrorType = TErrorTypeNS::etInvalidContent;
    if (library) {
        mDrill->libraryQuestion = true;
        mDrill->genericInfo = mEngine;
    }
    TDrill::Question question;
    TDrillDummyAssessor assessor;
    TTaskResult result;
    QVERIFY(!mDrill->getQuestion(question, assessor, result, 1, 5, true, 0, QUuid()));
    QCOMPARE(result.message(), expected);
    QCOMPARE(int(result.errorType()), errorType);
    // After a failed level question the assessor already carries the topic's number; after a
    // failed library question it reads -1. A caller therefore cannot take a filled assessor as a
    // sign of success.
    QCOMPARE(assessor.topicNum(), library ? -1 : DrillTestTopicNum);
    QCOMPARE(mDrill->filled, library ? 0 : 1);
    QCOMPARE(mEngine->questionsFilled, library ? 1 : 0);
}

// An empty feedback text means the answer is right. The plain "Incorrect." is cleared, while other
// wording stays for the user to read.
void TstDrill::checkAnswerAndRetry_data()
{
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<bool>("baseCheck");
    QTest::addColumn<bool>("evaluateLater");
    QTest::addColumn<bool>("noFeedback");
    QTest::addColumn<int>("retries");
    QTest::addColumn<int>("attemptsStarted");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("feedbackAfter");
    QTest::addColumn<bool>("canRetry");

    QTest::newRow("correct") << QString() << false << false << false << 1 << 0 << true << QString() << false;
    QTest::newRow("plain wrong") << QStringLiteral("Incorrect.") << false << false << false << 1 << 0 << false
                                 << QString() << true;
    QTest::newRow("own wording") << QStringLiteral("Too low.") << false << false << false << 1 << 0 << false
                                 << QStringLiteral("Too low.") << true;
    // A retry needs fewer attempts started than retries allowed: 1 of 1 leaves none, while 1 of 2
    // in the next row leaves one more.
    QTest::newRow("retry used") << QStringLiteral("Incorrect.") << false << false << false << 1 << 1 << false
                                << QString() << false;
    QTest::newRow("two retries") << QStringLiteral("Incorrect.") << false << false << false << 2 << 1 << false
                                 << QString() << true;
    // An answer waiting for evaluation is not marked correct, keeps its text and gives no retry,
    // although the allowance is not used up.
    QTest::newRow("evaluated later") << QStringLiteral("Waiting.") << false << true << false << 1 << 0 << false
                                     << QStringLiteral("Waiting.") << false;
    // With feedback withheld, the text is cleared and no retry is offered, since offering one
    // would tell the user that the answer was wrong.
    QTest::newRow("no feedback") << QStringLiteral("Incorrect.") << false << false << true << 1 << 0 << false
                                 << QString() << false;
    // A topic without a check of its own must not pass silently: the base class returns a text,
    // which makes the answer wrong.
    QTest::newRow("no check") << QString() << true << false << false << 1 << 0 << false
                              << QStringLiteral("Unimplemented isAnswerCorrect.") << true;
}

// Prepares the allowance and the outcome of the check, runs checkAnswer, then reads the verdict,
// the text and whether a retry is allowed.
void TstDrill::checkAnswerAndRetry()
{
    QFETCH(QString, feedback);
    QFETCH(bool, baseCheck);
    QFETCH(bool, evaluateLater);
    QFETCH(bool, noFeedback);
    QFETCH(int, retries);
    QFETCH(int, attemptsStarted);
    QFETCH(bool, correct);
    QFETCH(QString, feedbackAfter);
    QFETCH(bool, canRetry);

    mDrill->classTopic.numRetries = retries;
    mDrill->answerFeedback = feedback;
    mDrill->useBaseCheck = baseCheck;
    mDrill->markEvaluateLater = evaluateLater;
    mDrill->markNoFeedback = noFeedback;
    // Each call stands for a further attempt at the same question and uses up one of the retries.
    for (int i = 0; i < attemptsStarted; ++i)
        mDrill->startAttempt();
    // A leftover detailed result. The test's check sets none, so the 0 expected below shows that
    // checkAnswer clears the old one before the answer is checked.
    mDrill->setComplexResult(4, 1, 3);
    mDrill->checkAnswer();
    QCOMPARE(mDrill->correct, correct);
    QCOMPARE(mDrill->feedbackText, feedbackAfter);
    QCOMPARE(mDrill->canRetry(), canRetry);
    QCOMPARE(mDrill->complexExpected, 0);
}

// The expected lists follow the counters in order: questions, attempts, correct answers, then
// expected, correct and incorrect items, and marks.
void TstDrill::countAttempt_data()
{
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QList<int>>("complex"); // expected, correct, incorrect
    QTest::addColumn<bool>("evaluateLater");
    QTest::addColumn<bool>("noFeedback");
    QTest::addColumn<bool>("withEntry");
    QTest::addColumn<QList<int>>("counts"); // que, att, cor, cxexp, cxcor, cxinc, cxmarks

    const QList<int> simple{0, 0, 0};
    // An answer without a detailed result counts as one item: 1 expected and 1 correct. Marks stay
    // 0 without a course entry, and become 3 in the next row, where the entry gives 3 per
    // question.
    QTest::newRow("simple right") << true << simple << false << false << false << QList<int>{1, 1, 1, 1, 1, 0, 0};
    QTest::newRow("simple right in entry") << true << simple << false << false << true
                                           << QList<int>{1, 1, 1, 1, 1, 0, 3};
    QTest::newRow("simple wrong") << false << simple << false << false << true << QList<int>{1, 1, 0, 1, 0, 1, 0};
    // While evaluation is pending, the item is expected but counted neither right nor wrong, so
    // the later verdict is not counted twice.
    QTest::newRow("wrong evaluated later") << false << simple << true << false << false
                                           << QList<int>{1, 1, 0, 1, 0, 0, 0};
    // A detailed result of 3, 2 and 1 goes into the item counters as it is, while the count of
    // correct answers still follows the overall verdict, here wrong.
    QTest::newRow("complex") << false << QList<int>{3, 2, 1} << false << false << false
                             << QList<int>{1, 1, 0, 3, 2, 1, 0};
    // Without a score, the question and the attempt are still counted, but nothing else: neither
    // the correct answer, the three items nor the entry's marks.
    QTest::newRow("no score") << true << QList<int>{3, 2, 1} << false << true << true
                              << QList<int>{1, 1, 0, 0, 0, 0, 0};
}

// Counts one attempt on a fresh drill, so the counters afterwards are exactly what that attempt
// added.
void TstDrill::countAttempt()
{
    QFETCH(bool, correct);
    QFETCH(QList<int>, complex);
    QFETCH(bool, evaluateLater);
    QFETCH(bool, noFeedback);
    QFETCH(bool, withEntry);
    QFETCH(QList<int>, counts);

    mDrill->correct = correct;
    // The row lists expected, correct, incorrect, but setComplexResult takes the incorrect count
    // second, hence the indices 0, 2, 1.
    mDrill->setComplexResult(complex.at(0), complex.at(2), complex.at(1));
    mDrill->evaluateLater = evaluateLater;
    mDrill->noFeedbackOrScore = noFeedback;
    // Stays null in rows without an entry, so countAttempt has to accept a drill outside a course.
    QSharedPointer<TCourseEntryDrill> entry;
    if (withEntry) {
        entry = QSharedPointer<TCourseEntryDrill>::create();
        entry->MARKS_PER_QUESTION = 3;
    }
    mDrill->countAttempt(entry);
    const TResultCounters &c = mDrill->counters;
    QCOMPARE((QList<int>{c.que, c.att, c.cor, c.cxexp, c.cxcor, c.cxinc, c.cxmarks}), counts);
}

// Guards the difference between questions and attempts. A wrong try followed by a right one gives
// 1 question, 2 attempts and 1 correct answer.
void TstDrill::countAttemptTwiceOnOneQuestion()
{
    mDrill->correct = false;
    mDrill->countAttempt({});
    // Moves on to the retry without a new question, which is why the question counter must not
    // rise at the second count.
    mDrill->startAttempt();
    mDrill->correct = true;
    mDrill->countAttempt({});
    QCOMPARE(mDrill->counters.que, 1);
    QCOMPARE(mDrill->counters.att, 2);
    QCOMPARE(mDrill->counters.cor, 1);
    QCOMPARE(mDrill->attempts, 1);

    // The next question counts anew.
    TTaskResult result;
    // newQuestion clears the mark that this question was already counted; without that, the
    // question counter would stay at 1.
    QVERIFY(mDrill->newQuestion(result));
    mDrill->countAttempt({});
    QCOMPARE(mDrill->counters.que, 2);
}

// The display setting decides between one sentence and a table. The detailed table also needs a
// topic with complex scoring, and without it falls back to the sentence; the score table does not
// need it.
void TstDrill::resultsSummaryHtml_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<bool>("complexScoring");
    QTest::addColumn<QString>("expected");

    const QString plain = QStringLiteral("You answered 3 out of 4 question(s) correctly.");
    QTest::newRow("questions only") << 0 << true << plain;
    QTest::newRow("detailed, simple topic") << 1 << false << plain;
    QTest::newRow("detailed") << 1 << true
                              << QStringLiteral(
                                     "<html><body><table><tr><td width=140>Questions</td><td align=\"right\">3 / 4 = "
                                     "</td><td align=\"right\">75%</td></tr><tr><td>Detailed Score</td><td "
                                     "align=\"right\">7 / 10 = </td><td align=\"right\">70%</td></tr></table></body>"
                                     "</html>");
    // Here the Questions line shows the 4 attempts alone, without a percentage, because the score
    // line below it carries the result.
    QTest::newRow("score") << 2 << false
                           << QStringLiteral("<html><body><table><tr><td width=140>Questions</td><td "
                                             "align=\"right\">4 </td></tr><tr><td>Score</td><td align=\"right\">7 / "
                                             "10 = </td><td align=\"right\">70%</td></tr></table></body></html>");
}

// Compares the whole text, so a change to the markup, the spacing or the rounding fails here as
// well.
void TstDrill::resultsSummaryHtml()
{
    QFETCH(int, display);
    QFETCH(bool, complexScoring);
    QFETCH(QString, expected);

    // Written before the reader is installed, so the first read already sees the row's value.
    // Cleanup removes the reader.
    scoreDisplayShown = display;
    TDrillSettings::setReader(&scoreDisplaySettings);
    drillTestTopic.usesComplexScoring = complexScoring;
    auto restore = qScopeGuard([] { drillTestTopic.usesComplexScoring = false; });
    mDrill->counters.cor = 3;
    mDrill->counters.att = 4;
    // The expected items are left at 0, so the 10 in the texts has to be the sum of correct and
    // incorrect: 7 + 3, and 7 of 10 is 70%.
    mDrill->counters.cxcor = 7;
    mDrill->counters.cxinc = 3;
    QCOMPARE(mDrill->resultsSummaryHtml(), expected);
}

// A level is tried five times. A single failure is enough to reject it, and the different errors
// are gathered into the detail.
void TstDrill::checkLevelGenerates_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("generated");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("detail");

    // Three of the five tries fail, with A, A and B. The detail expected is "A\nB", so a repeated
    // error is listed once, in the order of first appearance.
    const QStringList failing{QStringLiteral("A"), QString(), QStringLiteral("A"), QStringLiteral("B"), QString()};
    const QString opening = QStringLiteral("Zentoria is having problems reliably generating a question with the "
                                           "settings that you have applied in this topic.\n\n");
    QTest::newRow("generates") << DrillTestTopicNum << QStringList() << true << 5 << QString() << QString();
    QTest::newRow("fails") << DrillTestTopicNum << failing << false << 5
                           << opening + QStringLiteral("You may need to adjust the settings.")
                           << QStringLiteral("A\nB");
    // The same failures under topic number 247 give longer advice about melodies; the opening and
    // the detail do not change.
    QTest::newRow("melody alterations")
        << 247 << failing << false << 5
        << opening
               + QStringLiteral(
                   "For example, you may have asked for melodies of 1 bar, with 5 alterations.  Depending on the "
                   "rhythmic values used to create the melody, the single bar may not even contain 5 different "
                   "rhythmic values, and hence the requested number of alterations cannot be made.\n\nTo solve this "
                   "issue, please try:\n- Increasing the 'Number of Bars' of the extract\n- Decreasing the number of "
                   "'Alterations per Melody'\n- Increasing the 'Rhythm Difficulty' setting for the selected meters.")
        << QStringLiteral("A\nB");
    // This topic number is exempt: the result is good and the generator is not called at all,
    // although the same errors are waiting.
    QTest::newRow("not checked") << 157 << failing << true << 0 << QString() << QString();
}

// Runs the check on a level with the generator's errors lined up, and counts the calls to see how
// many tries were made.
void TstDrill::checkLevelGenerates()
{
    QFETCH(int, topicNum);
    QFETCH(QStringList, errors);
    QFETCH(bool, ok);
    QFETCH(int, generated);
    QFETCH(QString, advice);
    QFETCH(QString, detail);

    // A bare topic that carries nothing but the number, since checkLevelGenerates tells the
    // special cases apart by number. The drill itself stays the test drill, so its generator still
    // answers.
    TTopic otherTopic;
    otherTopic.topicNum = topicNum;
    if (topicNum != DrillTestTopicNum)
        mDrill->topic = &otherTopic;
    TDrillTestLevel level;
    mDrill->setSingleLevel(&level, {});
    mDrill->generatorErrors = errors;
    TTaskResult result;
    QCOMPARE(mDrill->checkLevelGenerates(result, QStringLiteral("Zentoria")), ok);
    QCOMPARE(mDrill->generated, generated);
    QCOMPARE(result.message(), advice);
    QCOMPARE(result.detail(), detail);
    if (!ok)
        QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    // The drill lives until cleanup while otherTopic ends with this function, so the pointer goes
    // back to the shared topic first.
    mDrill->topic = &drillTestTopic;
}

// The index counts the places of the controller list. Place 3, MIDI input, has no on-screen
// controller to name, so it gives an empty text just as -1 does.
void TstDrill::buildControllerParams_data()
{
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<QString>("defaultController");

    QTest::newRow("keyboard") << 0 << QStringLiteral("piano");
    QTest::newRow("guitar") << 1 << QStringLiteral("guitar");
    QTest::newRow("solfege") << 2 << QStringLiteral("solfege");
    QTest::newRow("midi input") << 3 << QString();
    QTest::newRow("piano roll") << 4 << QStringLiteral("pianoroll");
    QTest::newRow("none") << -1 << QString();
}

// Converts the level's controller settings and the answer's notes into the parameters for the
// form, and checks each group of them.
void TstDrill::buildControllerParams()
{
    QFETCH(int, defaultIndex);
    QFETCH(QString, defaultController);

    TLevelControllers &controllers = mDrill->controllers;
    // Switches on the keyboard and the piano roll alone. The name of the default controller
    // follows the index even so: index 1 still gives "guitar" while params.guitar stays false.
    controllers.controllers = {true, false, false, false, true};
    controllers.defaultIndex = defaultIndex;
    controllers.entryEnabled = true;
    controllers.disableOtherEntry = true;
    // The label options are numbers that turn into the names on the keys: 2 gives name and octave
    // for the keyboard, and 1 gives the name only for the piano roll.
    mDrill->options.keyboardLabels = 2;
    mDrill->options.pianoRollLabels = 1;
    TMidiPlayList notes;
    notes.addNote(TNoteNameNS::nnC, 5, 4);
    notes.addNote(TNoteNameNS::nnFsh, 4, 4);
    // The last argument makes this entry a rest, which has to be missing from the expected notes.
    notes.addNote(TNoteNameNS::nnC, 5, 4, true);

    TDrill::ControllerParams params;
    // Set beforehand to show that the value is overwritten and not merely left at its default.
    params.hideNotation = true;
    mDrill->buildControllerParams(params, notes, false, true);
    QCOMPARE(params.defaultController, defaultController);
    QVERIFY(params.enabled);
    QVERIFY(!params.sticky);
    QVERIFY(params.disableOther);
    QVERIFY(!params.guitar);
    QVERIFY(params.showFirstNote);
    QVERIFY(!params.hideNotation);
    QVERIFY(params.piano);
    QVERIFY(params.pianoParams.has_value());
    QCOMPARE(params.pianoParams->keyboardNamesOnWhite, ControllerOptions::NamesOnKeys::NameOctave);
    QCOMPARE(params.pianoParams->octaveAdjustDisplay, mDrill->options.pianoRollOctaveAdjust());
    QVERIFY(params.pianoRoll.has_value());
    QCOMPARE(params.pianoRoll->numBars, 1);
    QCOMPARE(params.pianoRoll->keyboardNamesOnWhite, ControllerOptions::NamesOnKeys::NameOnly);
    QVERIFY(params.solfege.isEmpty());
    // The rest is no note to enter.
    QCOMPARE(QString::fromLatin1(QByteArray::fromBase64(params.expectedNotesV2.toLatin1())),
             QStringLiteral("O5C,O4F#"));
}

// One octave ends on the B below the next do. Two octaves add the do on top, so from octave base 5
// the ladder begins at the C of octave 7.
void TstDrill::solfegeLadder_data()
{
    QTest::addColumn<int>("octaveCount");
    QTest::addColumn<QString>("firstPitch");
    QTest::addColumn<QString>("firstStyle");

    QTest::newRow("one octave") << 1 << QStringLiteral("O5B") << QStringLiteral("middle");
    QTest::newRow("two octaves") << 2 << QStringLiteral("O7C") << QStringLiteral("single");
}

// Builds the list of solfege notes for a do of C and checks its ends, its order and the number of
// natural notes.
void TstDrill::solfegeLadder()
{
    QFETCH(int, octaveCount);
    QFETCH(QString, firstPitch);
    QFETCH(QString, firstStyle);

    // Only the third place, solfege, is on; without it the list would come back empty, as the test
    // above shows.
    mDrill->controllers.controllers = {false, false, true, false, false};
    TSolfegeOptions &solfege = mDrill->options.solfege;
    solfege.doNoteName = TNoteNameNS::nnC;
    solfege.octaveBase = 5;
    solfege.octaveCount = octaveCount;
    // Has to follow the change of do, so that the note names match the new setting before the
    // ladder is built.
    solfege.updateNoteNames();
    TMidiPlayList notes;
    TDrill::ControllerParams params;
    mDrill->buildControllerParams(params, notes, true, false);

    QVERIFY(!params.solfege.isEmpty());
    QCOMPARE(params.solfege.constFirst().pitch, firstPitch);
    QCOMPARE(params.solfege.constFirst().style, firstStyle);
    // From the top down, the lowest do last, at the octave base.
    QCOMPARE(params.solfege.constLast().midi, 60);
    QCOMPARE(params.solfege.constLast().pitch, QStringLiteral("O5C"));
    QCOMPARE(params.solfege.constLast().style, QStringLiteral("single"));
    // Equal numbers are allowed next to each other, so the test asks that the ladder does not
    // rise, not that it falls at each step.
    for (qsizetype i = 1; i < params.solfege.size(); ++i)
        QVERIFY2(params.solfege.at(i - 1).midi >= params.solfege.at(i).midi, qPrintable(params.solfege.at(i).pitch));
    // Only the styles "single" and "middle" are counted as naturals; other styles are passed over.
    // One octave has 7, and two have 7 * 2 + 1 = 15 because of the extra do on top.
    const qsizetype naturals = std::count_if(params.solfege.cbegin(), params.solfege.cend(), [](const auto &note) {
        return note.style == QLatin1String("single") || note.style == QLatin1String("middle");
    });
    QCOMPARE(naturals, 7 * octaveCount + (octaveCount > 1 ? 1 : 0));
    QVERIFY(params.treatAsSharp);
}

// The topic has levels 11, 12, 13 and 14, of which 13 is for tests only and is left out in every
// row. Starting at 12 leaves 12 and 14; a start that the topic does not have is ignored and gives
// the full list.
void TstDrill::loadSyllabusLevels_data()
{
    QTest::addColumn<int>("startLevel");
    QTest::addColumn<bool>("topicInSyllabus");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("from the class's start") << 12 << true << QList<int>{12, 14};
    QTest::newRow("start not in topic") << 99 << true << QList<int>{11, 12, 14};
    QTest::newRow("no start") << 0 << true << QList<int>{11, 12, 14};
    QTest::newRow("topic not in syllabus") << 0 << false << QList<int>();
}

// Builds a syllabus with one topic and a class with a starting level, then compares the records
// the drill takes over.
void TstDrill::loadSyllabusLevels()
{
    QFETCH(int, startLevel);
    QFETCH(bool, topicInSyllabus);
    QFETCH(QList<int>, expected);

    auto syllabus = QSharedPointer<TSyllabus>::create();
    syllabus->syllabusNum = 3;
    auto topicLevels = QSharedPointer<TSyllabusTopic>::create();
    topicLevels->topicNum = topicInSyllabus ? DrillTestTopicNum : DrillTestTopicNum + 1;
    topicLevels->levels = {levelRecord(11, 1), levelRecord(12, 2), levelRecord(13, 3, true), levelRecord(14, 4)};
    syllabus->topics.append(topicLevels);
    auto cls = QSharedPointer<TClass>::create();
    // The starting level is stored per topic and syllabus, so the 3 has to match the syllabus
    // number above for it to apply.
    cls->setMinimumLevel(DrillTestTopicNum, 3, startLevel);
    mDrill->setClassTopic(cls);
    // A leftover record that must be gone afterwards, also in the row where the syllabus lacks the
    // topic and the list ends up empty.
    mDrill->levels = {levelRecord(1)};

    // The return value is 0 in all four rows, also when no level was found, so it does not tell a
    // caller whether there are levels; the list does.
    QCOMPARE(mDrill->loadSyllabusLevels(syllabus), 0);
    QCOMPARE(levelNums(mDrill->levels), expected);
}

// Reads several levels in one call and checks that they come back in the order of the records. It
// then checks that one missing row spoils the whole read.
void TstDrill::readTopicLevelFromOneBatch()
{
    const QSqlDatabase database = mDatabases.open(drillTestStatements() + drillTestRows());
    QVERIFY(database.isOpen());
    // Set so that the check below can see readTopicLevel clear it; levels that come from records
    // are not fixed.
    mDrill->fixedLevel = true;
    mDrill->levels = {levelRecord(5), levelRecord(6), levelRecord(1000007)};
    TTaskResult result;
    QVERIFY2(mDrill->readTopicLevel(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(mDrill->topicLevels().size(), 3);
    QCOMPARE(mDrill->currentLevelIndex(), 0);
    QVERIFY(mDrill->topicLevelsFromRecords());
    QVERIFY(!mDrill->fixedLevel);
    QList<int> drillTypes;
    for (TTopicLevel *level : mDrill->topicLevels())
        drillTypes.append(static_cast<TDrillTestLevel *>(level)->drillType);
    // The drill types of the rows for 5, 6 and 1000007. The test level starts out at 1, so a level
    // that was created but not read would show.
    QCOMPARE(drillTypes, (QList<int>{3, 0, 2}));
    // The rows were inserted with 302 first, at place 2, and 301 second, at place 1. The result
    // has to follow the places, not the order of insertion.
    QCOMPARE(mDrill->currentLevel()->contentQuestions, (QList<int>{301, 302}));
    // Level 6 has drill type 0, which check refuses. The read still succeeds and the problem stays
    // with the level, so one bad level does not block the others.
    QCOMPARE(mDrill->topicLevels().at(1)->levelError(), QStringLiteral("Choose a drill type."));

    // A level whose row is gone fails the read and leaves no level to ask.
    mDrill->levels = {levelRecord(5), levelRecord(8)};
    QVERIFY(!mDrill->readTopicLevel(result, database));
    QCOMPARE(result.message(), QStringLiteral("Topic level record missing for key 8"));
    // Level 5 does exist, but the list is emptied all the same, so a caller is not left with half
    // of the levels after a failure.
    QVERIFY(mDrill->topicLevels().isEmpty());
    QCOMPARE(mDrill->currentLevelIndex(), -1);
    QVERIFY(!mDrill->currentLevel());
}

// The level number decides who is to blame: 5 is supplied content, 1000005 is a school's own, and
// the error type differs accordingly.
void TstDrill::readTopicLevelUnregistered_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<int>("errorType");

    QTest::newRow("supplied level") << 5 << int(TErrorTypeNS::etInvalidContent);
    QTest::newRow("school's level") << 1000005 << int(TErrorTypeNS::etInvalidUserContent);
}

// Gives the drill a topic the manager does not know and expects a message naming it instead of a
// crash.
void TstDrill::readTopicLevelUnregistered()
{
    QFETCH(int, levelNum);
    QFETCH(int, errorType);

    // A plain topic does not register itself, so its number finds nothing.
    TTopic lost;
    lost.topicNum = 4242;
    lost.name.setText(QStringLiteral("Lost Topic"));
    mDrill->topic = &lost;
    mDrill->levels = {levelRecord(levelNum)};
    TTaskResult result;
    // Opened without the test's own level table, since the unknown topic has to stop the read
    // before any level table matters.
    QVERIFY(!mDrill->readTopicLevel(result, mDatabases.open()));
    QCOMPARE(result.message(), QStringLiteral("readTopicLevel: Unregistered topic Lost Topic"));
    QCOMPARE(int(result.errorType()), errorType);
    QCOMPARE(mDrill->currentLevelIndex(), -1);
    // The local topic ends with this function, while the drill is still to be destroyed in
    // cleanup.
    mDrill->topic = &drillTestTopic;
}

// Where readTopicLevel leaves a level's problem with the level, loadLevel turns it into an error:
// the title, topic and level name go into the message and the level's own text into the detail.
void TstDrill::loadLevelReportsItsProblem()
{
    const QSqlDatabase database = mDatabases.open(drillTestStatements() + drillTestRows());
    QVERIFY(database.isOpen());
    mDrill->title = QStringLiteral("Grade 1");
    TTaskResult result;
    // Level 6 is the row with drill type 0. It is a supplied level, hence the invalid content
    // type.
    QVERIFY(!mDrill->loadLevel(result, database, levelRecord(6)));
    QCOMPARE(result.message(),
             QStringLiteral("There is a problem with the level \"Grade 1 - Drill Test - Level 6\" (#6)."));
    QCOMPARE(result.detail(), QStringLiteral("Choose a drill type."));
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidContent);

    TTaskResult good;
    QVERIFY2(mDrill->loadLevel(good, database, levelRecord(5)), qPrintable(good.fullMessage()));
    // The record of the failed level 6 has been replaced, not kept beside level 5.
    QCOMPARE(mDrill->levels.size(), 1);
    QCOMPARE(mDrill->topicLevels().size(), 1);
}

// Covers the titles, the values a drill has without a topic or class, and the arithmetic of
// limited uses.
void TstDrill::titleAndDefaults()
{
    QCOMPARE(mDrill->drillTitle(), QStringLiteral("Drill Test"));
    // The formatted name's line break and doubled ampersand read as a space and one ampersand.
    TTopic relationships;
    relationships.nameFormatted.setSource(QStringLiteral("Chord && Scale^Relationships"), false);
    // The drill's real topic is kept here and put back after the check, because the local topic
    // does not outlive the function.
    TTopic *own = mDrill->topic;
    mDrill->topic = &relationships;
    QCOMPARE(mDrill->drillTitle(), QStringLiteral("Chord & Scale Relationships"));
    mDrill->topic = own;
    // A drill can exist without a topic, so its methods must cope with the null pointer; the title
    // then falls back to a fixed text.
    TDrillTestDrill custom(nullptr, nullptr);
    QCOMPARE(custom.drillTitle(), QStringLiteral("Custom Question"));
    QCOMPARE(custom.classSyllabusNum(), 47);
    QCOMPARE(custom.instrumentClef(), 4);
    QCOMPARE(custom.userNum(), 0);

    // Two uses allowed and none taken. The third attempt is refused and leaves the remainder at 0,
    // so the count does not go below zero.
    TDrill::UseLimit plays{2, 0};
    QVERIFY(TDrill::consumeUse(plays));
    QCOMPARE(TDrill::remainingCount(plays), 1);
    QVERIFY(TDrill::consumeUse(plays));
    QVERIFY(!TDrill::consumeUse(plays));
    QCOMPARE(TDrill::remainingCount(plays), 0);
    // A limit left at its defaults means no limit: a use is granted and the remainder is reported
    // as -1, which callers must not take for a number of uses.
    TDrill::UseLimit unlimited;
    QVERIFY(TDrill::consumeUse(unlimited));
    QCOMPARE(TDrill::remainingCount(unlimited), -1);
}

// Reads the stored value with a query of its own, so the test sees the database and not what the
// drill still holds in memory. It gives -1 on failure, as 0 is a value a row can have.
int storedDrillType(const QSqlDatabase &database, int levelNum)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT DRILL_TYPE FROM Z_DRILL_LEVEL WHERE LEVEL_DEF_NUM = :NUM")))
        return -1;
    query.bindValue(QStringLiteral("NUM"), levelNum);
    if (!query.exec(result) || !query.next())
        return -1;
    return query.valueIntAt(0);
}

// COUNT(*) returns a row even when nothing matches, so 0 means there are no such options, and -1
// means the query failed.
int storedOptionsRows(const QSqlDatabase &database, int optionsNum)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.prepare(result,
                       QStringLiteral("SELECT COUNT(*) FROM G_DRILL_OPTIONS WHERE DRILL_OPTIONS_NUM = :NUM")))
        return -1;
    query.bindValue(QStringLiteral("NUM"), optionsNum);
    if (!query.exec(result) || !query.next())
        return -1;
    return query.valueIntAt(0);
}

// The level's own values are saved in all three rows. The drill options are written only when the
// level is both fixed and a user's own; either condition alone is not enough.
void TstDrill::saveLevel_data()
{
    QTest::addColumn<bool>("fixedLevel");
    QTest::addColumn<int>("userNum");
    QTest::addColumn<bool>("optionsWritten");

    QTest::newRow("user's fixed level") << true << 1000003 << true;
    QTest::newRow("supplied fixed level") << true << 0 << false;
    QTest::newRow("user's level not fixed") << false << 1000003 << false;
}

// Reads a level, changes it and saves it, then looks in the database for the level's value and for
// the options row.
void TstDrill::saveLevel()
{
    QFETCH(bool, fixedLevel);
    QFETCH(int, userNum);
    QFETCH(bool, optionsWritten);

    const QSqlDatabase database = mDatabases.open(drillTestStatements() + drillTestRows());
    QVERIFY(database.isOpen());
    const QSharedPointer<TLevel> record = levelRecord(1000007);
    record->userNum = userNum;
    mDrill->levels = {record};
    TTaskResult result;
    QVERIFY2(mDrill->readTopicLevel(result, database), qPrintable(result.fullMessage()));
    // Has to come after readTopicLevel, which clears this flag.
    mDrill->fixedLevel = fixedLevel;
    auto *level = static_cast<TDrillTestLevel *>(mDrill->currentLevel());
    level->drillType = 9;
    // Assigning a field directly does not mark the level as changed, so the test does it by hand;
    // the check after saving then shows that the mark is taken off.
    level->valuesModified = true;

    QVERIFY2(mDrill->saveLevel(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(storedDrillType(database, 1000007), 9);
    QVERIFY(!level->isModified());
    // The options get a number when they are first written, so a number above 0 shows that a row
    // was made, and the count below confirms it.
    QCOMPARE(mDrill->options.drillOptionsNum > 0, optionsWritten);
    if (optionsWritten)
        QCOMPARE(storedOptionsRows(database, mDrill->options.drillOptionsNum), 1);
}

// Covers saving with no level at all, then saving to a database that cannot be written.
void TstDrill::saveLevelFailures()
{
    TTaskResult result;
    QVERIFY(!mDrill->saveLevel(result, mDatabases.open()));
    QCOMPARE(result.message(), QStringLiteral("There is no level to save."));

    // A write that fails is reported, and the level still knows what it has to write.
    QSqlDatabase database = mDatabases.open(drillTestStatements() + drillTestRows());
    QVERIFY(database.isOpen());
    // Copies of a QSqlDatabase share one connection, so closing it here makes each later use of
    // the connection fail.
    database.close();
    TDrillTestLevel level;
    level.levelNum = 5;
    level.valuesModified = true;
    mDrill->setSingleLevel(&level, {});
    TTaskResult failed;
    QVERIFY(!mDrill->saveLevel(failed, database));
    QVERIFY(!failed.isOk());
    // The mark must survive the failure, or a second attempt to save would find nothing to write.
    QVERIFY(level.isModified());
}

// Each row is compared with a first list of the plain option and a step up. A change of direction
// or clef, a shorter list and an empty list all count as different.
void TstDrill::setTranspositions_data()
{
    QTest::addColumn<QList<Transpose::SelectedOption>>("next");
    QTest::addColumn<bool>("replaced");

    Transpose::SelectedOption up;
    up.type = Transpose::Type::Interval;
    up.direction = Transpose::Direction::Up;
    up.interval = TIntervalNameNS::intAug1;
    Transpose::SelectedOption down = up;
    down.direction = Transpose::Direction::Down;
    Transpose::SelectedOption bass = up;
    bass.clef = TClefTypeNS::ctBass;

    // Equal in value though built separately, so the drill has to compare the contents. In this
    // row what was prepared is kept.
    QTest::newRow("same options") << QList<Transpose::SelectedOption>{Transpose::SelectedOption(), up} << false;
    QTest::newRow("other direction") << QList<Transpose::SelectedOption>{Transpose::SelectedOption(), down} << true;
    QTest::newRow("other clef") << QList<Transpose::SelectedOption>{Transpose::SelectedOption(), bass} << true;
    QTest::newRow("one less") << QList<Transpose::SelectedOption>{Transpose::SelectedOption()} << true;
    QTest::newRow("none") << QList<Transpose::SelectedOption>() << true;
}

// Sets one list, pretends that transpositions were prepared and used, then sets the next list and
// sees whether that work is dropped.
void TstDrill::setTranspositions()
{
    QFETCH(QList<Transpose::SelectedOption>, next);
    QFETCH(bool, replaced);

    Transpose::SelectedOption up;
    up.type = Transpose::Type::Interval;
    up.direction = Transpose::Direction::Up;
    up.interval = TIntervalNameNS::intAug1;
    const QList<Transpose::SelectedOption> first{Transpose::SelectedOption(), up};
    mDrill->setTranspositions(first);
    QCOMPARE(mDrill->transpositions, first);
    // Filled directly in place of the drill's own preparation, so that there is something to lose.
    mDrill->transpositionsPrepared = {up};
    mDrill->transpositionsUsed = {up};

    mDrill->setTranspositions(next);
    QCOMPARE(mDrill->transpositions, next);
    QCOMPARE(mDrill->transpositionsPrepared.isEmpty(), replaced);
    QCOMPARE(mDrill->transpositionsUsed.isEmpty(), replaced);
}

// The tags in a description turn into American or British note names: duration 4 in the plural
// becomes "quarter notes" or "crotchets", and duration 2 with its article becomes "a half note" or
// "a minim".
void TstDrill::levelDescription_data()
{
    QTest::addColumn<bool>("rhythmUS");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("American") << true << 1 << "Tap quarter notes, then a half note";
    QTest::newRow("British") << false << 1 << "Tap crotchets, then a minim";
    QTest::newRow("no tags") << false << 0 << "The notes of the treble staff";
    // An index outside the two levels, on either side, gives an empty text and does not read past
    // the list.
    QTest::newRow("negative") << true << -1 << "";
    QTest::newRow("past the end") << true << 2 << "";
}

// Works from the level records alone; no topic levels are read for it.
void TstDrill::levelDescription()
{
    QFETCH(bool, rhythmUS);
    QFETCH(int, index);
    QFETCH(QString, expected);

    // The description, not the name that the list beside it shows already.
    const QSharedPointer<TLevel> reading = levelRecord(5);
    reading->description.setSource(QStringLiteral("The notes of the treble staff"), false);
    const QSharedPointer<TLevel> tapping = levelRecord(12);
    tapping->name.setSource(QStringLiteral("Tapping [[duration=4 plural]]"), false);
    tapping->description.setSource(QStringLiteral("Tap [[duration=4 plural]], then [[duration=2 an_prefix]]"), false);
    mDrill->levels = {reading, tapping};
    mDrill->options.rhythmUS = rhythmUS;
    QCOMPARE(mDrill->levelDescription(index), expected);
}

// The mixer needs both the options and the topic to allow it. A drill without a topic goes by the
// options alone.
void TstDrill::isMixerAvailable_data()
{
    QTest::addColumn<int>("mixerAvailable");
    QTest::addColumn<bool>("withTopic");
    QTest::addColumn<bool>("topicMixer");
    QTest::addColumn<bool>("expected");

    QTest::newRow("options and topic") << 1 << true << true << true;
    QTest::newRow("topic without mixer") << 1 << true << false << false;
    QTest::newRow("options without mixer") << 0 << true << true << false;
    QTest::newRow("no topic") << 1 << false << false << true;
    QTest::newRow("no topic, options without") << 0 << false << false << false;
}

// Runs the same check on the regular drill and on one without a topic.
void TstDrill::isMixerAvailable()
{
    QFETCH(int, mixerAvailable);
    QFETCH(bool, withTopic);
    QFETCH(bool, topicMixer);
    QFETCH(bool, expected);

    // The guard stands before the change, so the shared topic's flag is put back on each way out
    // of the test.
    const auto restore = qScopeGuard([] { drillTestTopic.libraryMidiMixer = false; });
    drillTestTopic.libraryMidiMixer = topicMixer;
    TDrillTestDrill custom(nullptr, nullptr);
    // The cast gives both branches of the conditional the common type TDrill pointer.
    TDrill *drill = withTopic ? static_cast<TDrill *>(mDrill.get()) : &custom;
    drill->options.mixerAvailable = mixerAvailable;
    QCOMPARE(drill->isMixerAvailable(), expected);
}

// A question that was not attempted keeps the score its record already had, so the drill's
// counters must not overwrite it; attempted and completed questions take the drill's values.
void TstDrill::copyScoreToResult_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("timed");
    // expected, correct and incorrect items, marks, then the evaluate-later and no-feedback flags
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("attempted") << int(TDrill::ContentInfo::qsAttempted) << true << QList<int>{6, 4, 2, 7, 1, 1};
    QTest::newRow("completed, no start time")
        << int(TDrill::ContentInfo::qsCompleted) << false << QList<int>{6, 4, 2, 7, 1, 1};
    QTest::newRow("not attempted") << int(TDrill::ContentInfo::qsNotAttempted) << true << QList<int>{1, 1, 1, 1, 0, 0};
}

// Gives the drill and the record different values, copies, and sees by the numbers which side each
// field came from.
void TstDrill::copyScoreToResult()
{
    QFETCH(int, state);
    QFETCH(bool, timed);
    QFETCH(QList<int>, expected);

    mDrill->counters.cxexp = 6;
    mDrill->counters.cxcor = 4;
    mDrill->counters.cxinc = 2;
    mDrill->counters.cxmarks = 7;
    mDrill->evaluateLater = true;
    mDrill->noFeedbackOrScore = true;
    mDrill->plays.used = 3;
    mDrill->plays2.used = 1;
    mDrill->records.used = 2;
    TDrill::ContentInfo record;
    record.state = TDrill::ContentInfo::QuestionState(state);
    // Starting all four at 1 makes an untouched field tell itself apart from the copied 6, 4, 2
    // and 7.
    record.expectedItems = record.correctItems = record.incorrectItems = record.marks = 1;
    record.timeSpentMsecs = 1000;
    if (timed)
        record.runnerTime = QDateTime::currentDateTime().addSecs(-60);

    const QDateTime before = QDateTime::currentDateTime();
    mDrill->copyScoreToResult(record);
    QCOMPARE((QList<int>{record.expectedItems, record.correctItems, record.incorrectItems, record.marks,
                         record.evaluateLater, record.noFeedbackOrScore}),
             expected);
    // The uses count whatever the state.
    QCOMPARE((QList<int>{record.playsUsed, record.plays2Used, record.recordsUsed}), (QList<int>{3, 1, 2}));
    if (timed) {
        // The new time is added to the 1000 already there: 1000 + 60000 gives the lower bound. The
        // upper bound uses a clock reading taken after the copy, so a slow machine does not fail
        // the test.
        QVERIFY2(record.timeSpentMsecs >= 61000, qPrintable(QString::number(record.timeSpentMsecs)));
        QVERIFY(record.timeSpentMsecs <= 1000 + record.runnerTime.msecsTo(QDateTime::currentDateTime()));
        QVERIFY(record.runnerTime < before);
    } else {
        // Without a start time there is nothing to measure, and the time recorded before stays as
        // it was.
        QCOMPARE(record.timeSpentMsecs, 1000);
    }
}

// Takes a question that was already shown back into the drill for review, then ends the review
// with a null record.
void TstDrill::copyFromReviewQuestion()
{
    TDrill::ContentInfo record;
    // A number other than 0 marks the question as one from the library, on which the
    // useLibraryQuestion check below depends.
    record.id = 302;
    record.state = TDrill::ContentInfo::qsAttempted;
    record.question = QSharedPointer<TDrill::Question>::create();
    record.assessor = QSharedPointer<TDrillAssessor>(new TDrillDummyAssessor);
    record.answer = QSharedPointer<TDrill::UserAnswer>::create();
    // An hour back, so that time counted from the first showing would be far above the limit
    // checked at the end.
    record.runnerTime = QDateTime::currentDateTime().addSecs(-3600);
    record.playsUsed = 2;
    record.plays2Used = 1;
    record.recordsUsed = 4;

    const QDateTime before = QDateTime::currentDateTime();
    // Works in both directions: the drill takes over the question and its uses, and the record's
    // start time is moved to now, so the record has to be writable.
    mDrill->copyFromReviewQuestion(&record);
    QCOMPARE(mDrill->reviewQuestionNum, 302);
    // The review goes on from the uses the question had.
    QCOMPARE((QList<int>{mDrill->plays.used, mDrill->plays2.used, mDrill->records.used}), (QList<int>{2, 1, 4}));
    // The drill shares the record's objects and does not copy them, so changes made in the review
    // are seen in the record too.
    QCOMPARE(mDrill->reviewQuestion, record.question);
    QCOMPARE(mDrill->reviewAssessor, record.assessor);
    QCOMPARE(mDrill->reviewAnswer, record.answer);
    // The time spent on the review counts from now, not from the question's first show.
    QVERIFY(record.runnerTime >= before);
    mDrill->copyScoreToResult(record);
    // Had the start time not been moved, the hour alone would give 3600 * 1000 milliseconds and
    // fail this check.
    QVERIFY2(record.timeSpentMsecs < 3600 * 1000, qPrintable(QString::number(record.timeSpentMsecs)));

    // A review question is asked again from the library when it came from there.
    QVERIFY(mDrill->useLibraryQuestion());

    // A null record ends the review and empties all of the drill's review fields. The record keeps
    // its own share of the question, so letting go of it in the drill does not destroy it.
    mDrill->copyFromReviewQuestion(nullptr);
    QCOMPARE(mDrill->reviewQuestionNum, 0);
    QVERIFY(!mDrill->reviewQuestion);
    QVERIFY(!mDrill->reviewAssessor);
    QVERIFY(!mDrill->reviewAnswer);
    QVERIFY(record.question);
}

// Supplies the main function with the application object and runs the slots. The moc output has to
// be included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstDrill)
#include "tst_drill.moc"
