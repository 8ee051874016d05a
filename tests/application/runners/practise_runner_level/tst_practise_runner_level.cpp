/*
 * Drives a practice runner through whole level runs and checks what it asks, counts, shows and
 * writes. A test gets its runner from start(), queues the windows it expects in TScriptedAnswers,
 * and then answers questions with answer(), which also pumps the event loop so that the runner
 * reacts. Session, window, toolbar and level records are shared by the tests, so init() resets
 * user, class, program settings and result tables before each test function and data row. Expected
 * windows are queued before the action that raises them, in the order they appear; cleanup() fails
 * the test if the queue reports a problem.
 */
#include "application/runners/practise_runner.h"

#include "runner_topic_fixture.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/question_runner_base.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/score_display.h"
#include "content/topics/class.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_level.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/results/result_form.h"
#include "forms/results/retry_form.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/drill_question.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

constexpr int StudentNum = 4711;
// Levels of the topic beside the fixture's: one library question each, and two more levels
// of generated questions.
constexpr int LibraryLevelNum = 197002;
constexpr int PresentationLevelNum = 197003;
constexpr int SecondLevelNum = 197004;
constexpr int ThirdLevelNum = 197005;
constexpr int PresentationQuestionNum = 19703;

// Kinds under which TScriptedAnswers reports the runner's dialogs. Plain message boxes go by words
// instead, such as "information" and "error".
const QString ResultWindow = QStringLiteral("TResultDesktopForm");
const QString RetryAsk = QStringLiteral("TRetryForm");
const QString Advice = QStringLiteral("TfrmProfessorAdvice");

// Runs one statement and tells whether it succeeded. The error text in result is dropped, so a
// failing QVERIFY(run(...)) does not show the database's reason.
bool run(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    return query.exec(result, sql);
}

// Reads the first column of the first row as a number, which need not be a count: one test reads
// PRAC_ATTEMPTED through it. A failed statement or an empty result gives -1, a value that no
// expectation here uses, so neither can pass for 0 rows.
int countOf(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql) || !query.next())
        return -1;
    return query.valueIntAt(0);
}

// Lists the kinds of the windows asked so far in this test, in order. Answered windows stay in the
// record, so comparing the whole list also proves that nothing else was shown.
QStringList kindsAsked()
{
    QStringList kinds;
    for (const TScriptedAnswers::TAsked &asked : TScriptedAnswers::asked())
        kinds << asked.kind;
    return kinds;
}

// The box that ends a level run in which something was answered. Its text is left open because the
// score differs from test to test. Where another window leads to it, its entry goes into the queue
// after that window's.
TScriptedAnswers::TExpected practiceScore()
{
    return {QStringLiteral("information"), 0, QStringLiteral("Practice Score"), {}};
}

} // namespace

// The members live for the whole run of the program, while runners are local to the test
// functions. A runner is given pointers to the session, window and toolbar, so it has to be gone
// before they are; the std::unique_ptr from start() sees to that at the end of a function.
class TstPractiseRunnerLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void retry_data();
    void retry();
    void resultWindow_data();
    void resultWindow();
    void resultWindowClosedEndsPractice();
    void professorAdvice_data();
    void professorAdvice();
    void declinedAdviceWaitsForAnotherLevel();
    void statusTexts_data();
    void statusTexts();
    void statusLevelButtons_data();
    void statusLevelButtons();
    void userQuitEndsPractice_data();
    void userQuitEndsPractice();
    void failedQuestionEndsPracticeOnce_data();
    void failedQuestionEndsPracticeOnce();

private:
    // A runner with the toolbar over the given levels of the topic, started at startLevel.
    std::unique_ptr<TPractiseRunner> start(const QList<int> &levelNums, int startLevel, bool preview = false);
    // Answers the shown question as a student does and lets its end reach the runner.
    bool answer(TPractiseRunner &runner, bool correct);
    static TDrillForm *shownForm(TPractiseRunner &runner);
    static void setCounters(TDrill *drill, int que, int cxcor, int cxinc);
    QString toolBarText(const char *name) const;

    TRunnerTopicFixture mFixture;
    TAppSession mSession;
    QWidget mWindow;
    TActivityToolBar *mToolBar = nullptr;
    // The same object that sits in the session's syllabus. start() rewrites its level list, and
    // that is how a test chooses which levels the runner finds.
    QSharedPointer<TSyllabusTopic> mTopicLevels;
    // Level records by level number, read once in initTestCase() and handed out as shared
    // pointers, so a change to a record stays for the tests that follow.
    QMap<int, QSharedPointer<TLevel>> mLevels;
};

// Builds the shared world in an order that matters: the fixture's database is opened first, the
// extra rows are inserted next, and the TLevel records are read from them last. The records are
// not read again, so a later change to the G_LEVEL rows would not reach the tests.
void TstPractiseRunnerLevel::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    const QSqlDatabase db = mFixture.database();
    const QString level = QStringLiteral(
        "INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC, "
        "USE_CONTENT_PERCENTAGE) VALUES (%1, %2, %3, %4, '%5', '', %6)");
    // libraryShare goes into USE_CONTENT_PERCENTAGE: 100 makes a level ask library questions
    // alone, 0 makes it ask generated ones alone.
    const struct
    {
        int num;
        QString name;
        int libraryShare;
    } extra[] = {{LibraryLevelNum, QStringLiteral("Library question"), 100},
                 {PresentationLevelNum, QStringLiteral("Presentation"), 100},
                 {SecondLevelNum, QStringLiteral("Second level"), 0},
                 {ThirdLevelNum, QStringLiteral("Third level"), 0}};
    int seq = 2;
    for (const auto &row : extra) {
        QVERIFY(run(db, level.arg(row.num)
                            .arg(TRunnerTopicFixture::SyllabusNum)
                            .arg(RunnerTestTopicNum)
                            .arg(seq++)
                            .arg(row.name)
                            .arg(row.libraryShare)));
    }
    QVERIFY(run(db, QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (%1, 1, %2)")
                        .arg(LibraryLevelNum)
                        .arg(TRunnerTopicFixture::FirstQuestionNum)));
    QVERIFY(run(db, QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (%1, 1, %2)")
                        .arg(PresentationLevelNum)
                        .arg(PresentationQuestionNum)));
    mFixture.library().addQuestion(PresentationQuestionNum, TDrill::Question::Presentation);

    // readDB() needs the rows to be there, so this loop follows the inserts. A level number left
    // out here would give start() a null record from mLevels.value().
    for (const int num : {TRunnerTopicFixture::LevelNum, LibraryLevelNum, PresentationLevelNum, SecondLevelNum,
                          ThirdLevelNum}) {
        TTaskResult result;
        auto record = QSharedPointer<TLevel>::create();
        QVERIFY2(record->readDB(result, db, num, false), qPrintable(result.fullMessage()));
        mLevels.insert(num, record);
    }
    // The fixture's level asks only generated questions here.
    mLevels.value(TRunnerTopicFixture::LevelNum)->useContentPercentage = 0;

    mSession.setDatabase(db);
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
    // The library questions take the jazz symbols of the syllabus's drill options.
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mTopicLevels = QSharedPointer<TSyllabusTopic>::create();
    mTopicLevels->syllabusNum = syllabus->syllabusNum;
    mTopicLevels->topicNum = RunnerTestTopicNum;
    syllabus->topics.append(mTopicLevels);
    mSession.syllabi()->append(syllabus);
    mToolBar = new TActivityToolBar(&mWindow);
}

// Puts back the settings that tests in this class change, since the session, the program settings
// and the test topic outlive a test. The values chosen here decide which windows appear: right
// answers show their result, the class does not retry, and the professor may advise from the 15th
// question on, upwards at 80% and downwards at 30%.
void TstPractiseRunnerLevel::init()
{
    TScriptedAnswers::startQueue();
    const QSharedPointer<TUser> user = mSession.currentUser();
    user->userNum = StudentNum;
    user->showCorrectFeedback = true;
    const QSharedPointer<TClass> cls = mSession.currentClass();
    cls->retryWrong = false;
    cls->useProfessor = true;
    cls->useGeneral = true;
    cls->ignoreProfessor = true;
    cls->percUp = 80;
    cls->percDown = 30;
    cls->minAttempted = 15;
    TProgramSettings::instance()->mScoreRetryWrong = false;
    TProgramSettings::instance()->mScoreDisplay = TScoreDisplayNS::sdQuestionQtyDetailedFull;
    runnerTestTopic().usesComplexScoring = false;
    for (const char *table : {"G_STATS", "G_STATS_QUESTION", "G_PROGRESS"})
        QVERIFY(run(mFixture.database(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
}

// The queue's problems are read before clear() and checked last: a failing QVERIFY2 returns at
// once, and the lines before it must have run by then or the next test would start with leftovers.
void TstPractiseRunnerLevel::cleanup()
{
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    runnerTestTopic().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TstPractiseRunnerLevel::cleanupTestCase()
{
    mFixture.library().clear();
}

// Gives the topic exactly the listed levels, which must be keys of mLevels, and starts practice at
// startLevel without the transposition choice (the last constructor argument). Returns null when
// practice does not start or shows no form, so callers check the pointer before anything else.
std::unique_ptr<TPractiseRunner> TstPractiseRunnerLevel::start(const QList<int> &levelNums, int startLevel,
                                                               bool preview)
{
    mTopicLevels->levels.clear();
    for (const int num : levelNums)
        mTopicLevels->levels.append(mLevels.value(num));
    auto runner =
        std::make_unique<TPractiseRunner>(&mSession, &mWindow, &mWindow, nullptr, mToolBar, preview, false);
    if (!runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, startLevel) ||
        !shownForm(*runner))
        return nullptr;
    return runner;
}

TDrillForm *TstPractiseRunnerLevel::shownForm(TPractiseRunner &runner)
{
    const auto *questions = runner.findChild<TQuestionRunnerBase *>();
    return questions ? questions->currentForm() : nullptr;
}

// Three kinds of form need three ways to finish. The test topic's own form takes the answer
// directly; the presentation level's form has its Submit button clicked, and correct is ignored
// there; what is left is a library question, which the fixture answers. Returns false when the
// question could not be answered. Retry, result, advice and score windows come up before this
// returns, so their entries have to be queued before the call.
bool TstPractiseRunnerLevel::answer(TPractiseRunner &runner, bool correct)
{
    TDrillForm *form = shownForm(runner);
    if (auto *own = qobject_cast<TRunnerTestDrillForm *>(form)) {
        own->submitAnswer(correct);
    } else if (runner.currentDrill()->currentLevel()->levelNum == PresentationLevelNum) {
        auto *buttons = form ? form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons")) : nullptr;
        QPushButton *submit = buttons ? buttons->button(TDrillButtonBox::Submit) : nullptr;
        if (!submit)
            return false;
        submit->click();
    } else if (!TRunnerTopicFixture::answerLibraryQuestion(form, correct)) {
        return false;
    }
    // The end of the question reaches the runner queued.
    QCoreApplication::processEvents();
    return true;
}

// Puts the drill just before the answer that a test is about. cxexp is the sum of right and wrong
// parts, as in 7990 + 2009 = 9999, so one more part makes 10000 and the percentage can be set to
// two decimals. cor is half of que: with 14 questions it is 7, and one more right answer gives 8 /
// 15, about 53%, far from both limits, so the advice has to come from the parts.
void TstPractiseRunnerLevel::setCounters(TDrill *drill, int que, int cxcor, int cxinc)
{
    drill->counters.que = que;
    drill->counters.att = que;
    drill->counters.cor = que / 2;
    drill->counters.cxcor = cxcor;
    drill->counters.cxinc = cxinc;
    drill->counters.cxexp = cxcor + cxinc;
}

// A label that is not there gives a text with its name instead of an empty string. Some rows
// expect empty texts, and a renamed label would satisfy them unnoticed.
QString TstPractiseRunnerLevel::toolBarText(const char *name) const
{
    const auto *label = mToolBar->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QLatin1String(name));
}

// --- Retry --------------------------------------------------------------------------------

void TstPractiseRunnerLevel::retry_data()
{
    // att and cor are the counters after the whole exchange. que ends at 1 in each row, because a
    // retry stays within the same question.
    QTest::addColumn<bool>("classRetries");
    QTest::addColumn<bool>("scoreRetryWrong");
    QTest::addColumn<int>("retryAnswer"); // -1: not offered
    QTest::addColumn<int>("att");
    QTest::addColumn<int>("cor");

    // Wrong, then right on the retry: with the wrong try counted att is 1 + 1 = 2, without it 1,
    // and cor is 1 in both rows.
    QTest::newRow("Yes, the wrong try counted") << true << true << TRetryForm::RetryChosen << 2 << 1;
    QTest::newRow("Yes, the wrong try not counted") << true << false << TRetryForm::RetryChosen << 1 << 1;
    QTest::newRow("No") << true << true << 0 << 1 << 0;
    QTest::newRow("a class without retries") << false << true << -1 << 1 << 0;
}

// A wrong answer of a class that retries asks whether to try again: Yes asks the same
// question again, and the wrong try counts as an answer only with SCORE_RETRY_WRONG; No
// shows the result without the answer sound and goes on with the next question.
void TstPractiseRunnerLevel::retry()
{
    QFETCH(bool, classRetries);
    QFETCH(bool, scoreRetryWrong);
    QFETCH(int, retryAnswer);
    QFETCH(int, att);
    QFETCH(int, cor);

    mSession.currentClass()->retryWrong = classRetries;
    // With feedback on right answers, the second try would open the result window as well, and the
    // rows that retry do not queue one.
    mSession.currentUser()->showCorrectFeedback = false;
    TProgramSettings::instance()->mScoreRetryWrong = scoreRetryWrong;
    std::unique_ptr<TPractiseRunner> runner = start({LibraryLevelNum}, LibraryLevelNum);
    QVERIFY(runner);
    TDrill *drill = runner->currentDrill();
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);

    if (retryAnswer >= 0)
        TScriptedAnswers::enqueue({RetryAsk, retryAnswer, {}, QStringLiteral("Do you wish to try again?")});
    if (retryAnswer != TRetryForm::RetryChosen)
        TScriptedAnswers::enqueue({ResultWindow, QDialog::Accepted, {}, {}});
    QVERIFY(answer(*runner, false));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));

    if (retryAnswer == TRetryForm::RetryChosen) {
        // The same question, a second try at it.
        QCOMPARE(drill->attempts, 1);
        QVERIFY(answer(*runner, true));
    } else {
        QVERIFY(TResultForm::shared());
        QCOMPARE(TResultForm::shared()->playAnswerSound(), retryAnswer < 0);
    }
    // The next question is asked.
    QCOMPARE(drill->attempts, 0);
    QCOMPARE(drill->counters.que, 1);
    QCOMPARE(drill->counters.att, att);
    QCOMPARE(drill->counters.cor, cor);
    QCOMPARE(finished.count(), 0);
}

// --- The result window --------------------------------------------------------------------

void TstPractiseRunnerLevel::resultWindow_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<bool>("showCorrectFeedback");
    QTest::addColumn<int>("scoreDisplay");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("score");

    const int qty = TScoreDisplayNS::sdQuestionQtyDetailedFull;
    const int none = TScoreDisplayNS::sdNone;
    // One library question, one answer: a wrong one gives 0 / 1 = 0% and the band "Keep
    // practising", a right one 1 / 1 = 100% and "Excellent".
    QTest::newRow("wrong, without correct feedback")
        << LibraryLevelNum << false << false << qty << true << "Keep practising" << "0 / 1 = 0%";
    QTest::newRow("wrong, no score shown") << LibraryLevelNum << false << true << none << true << "" << "";
    QTest::newRow("right, with correct feedback")
        << LibraryLevelNum << true << true << qty << true << "Excellent" << "1 / 1 = 100%";
    QTest::newRow("right, without correct feedback") << LibraryLevelNum << true << false << qty << false << ""
                                                     << "";
    QTest::newRow("presentation") << PresentationLevelNum << true << true << qty << false << "" << "";
}

// The result of a question shows after a wrong answer, after a right one only for a user
// who wants correct feedback, and never after a presentation; its band text and score
// follow SCORE_DISPLAY. Practice goes on either way.
void TstPractiseRunnerLevel::resultWindow()
{
    QFETCH(int, levelNum);
    QFETCH(bool, correct);
    QFETCH(bool, showCorrectFeedback);
    QFETCH(int, scoreDisplay);
    QFETCH(bool, shown);
    QFETCH(QString, band);
    QFETCH(QString, score);

    mSession.currentUser()->showCorrectFeedback = showCorrectFeedback;
    TProgramSettings::instance()->mScoreDisplay = scoreDisplay;
    std::unique_ptr<TPractiseRunner> runner = start({levelNum}, levelNum);
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    if (shown)
        TScriptedAnswers::enqueue({ResultWindow, QDialog::Accepted, QStringLiteral(" "), band});
    QVERIFY(answer(*runner, correct));

    QCOMPARE(kindsAsked(), shown ? QStringList{ResultWindow} : QStringList());
    if (shown) {
        QCOMPARE(TScriptedAnswers::asked().first().detail, score);
        QVERIFY(TResultForm::shared()->playAnswerSound());
    }
    QCOMPARE(finished.count(), 0);
    QCOMPARE(runner->currentDrill()->counters.que, 1);
    QCOMPARE(runner->currentDrill()->attempts, 0);
}

// Closing the result window instead of continuing ends the level run and the practice.
void TstPractiseRunnerLevel::resultWindowClosedEndsPractice()
{
    std::unique_ptr<TPractiseRunner> runner = start({LibraryLevelNum}, LibraryLevelNum);
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    TScriptedAnswers::enqueue({ResultWindow, QDialog::Rejected, {}, {}});
    TScriptedAnswers::enqueue(practiceScore());
    QVERIFY(answer(*runner, false));
    QCOMPARE(finished.count(), 1);
    QVERIFY(shownForm(*runner)->isHidden());
    // PRAC_ATTEMPTED itself is read here, not a number of rows: the 1 is the single wrong answer.
    // If no row had been written, the result would be -1.
    QCOMPARE(countOf(mFixture.database(),
                     QStringLiteral("SELECT PRAC_ATTEMPTED FROM G_STATS WHERE LEVEL_DEF_NUM = %1 AND USER_NUM = %2")
                         .arg(LibraryLevelNum)
                         .arg(StudentNum)),
             1);
}

// --- The professor's advice ---------------------------------------------------------------

void TstPractiseRunnerLevel::professorAdvice_data()
{
    QTest::addColumn<int>("levelIndex"); // of three levels
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("que"); // before the answer
    QTest::addColumn<int>("cxcor");
    QTest::addColumn<int>("cxinc");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("move"); // the level the advice moves to: +1, -1, or 0 for no advice

    // After the answer: 7991 of 10000 parts right is 79.91%, 3009 of 10000 is 30.09%.
    QTest::newRow("79.91% on the first level") << 0 << false << false << 14 << 7990 << 2009 << true << 1;
    // The rows pin both limits to a hundredth of a percent. With percUp at 80, 79.91% moves up and
    // 79.90% does not; with percDown at 30, 30.09% moves down and 30.10% does not.
    QTest::newRow("79.90% is not enough") << 0 << false << false << 14 << 7989 << 2010 << true << 0;
    QTest::newRow("up from the middle level") << 1 << false << false << 14 << 7990 << 2009 << true << 1;
    QTest::newRow("30.09% on the middle level") << 1 << false << false << 14 << 3009 << 6990 << false << -1;
    QTest::newRow("30.10% is not low enough") << 1 << false << false << 14 << 3010 << 6989 << false << 0;
    // The same figures earn advice on the middle level. What silences the professor in this row
    // and the next is that no level lies in that direction.
    QTest::newRow("never down from the first level") << 0 << false << false << 14 << 3009 << 6990 << false << 0;
    QTest::newRow("never up from the last level") << 2 << false << false << 14 << 7990 << 2009 << true << 0;
    QTest::newRow("down from the last level") << 2 << false << false << 14 << 3009 << 6990 << false << -1;
    // 29 questions plus this one make 30, twice the minimum, so the professor looks again; 15 plus
    // one make 16, which is no multiple of 15.
    QTest::newRow("after the 30th question") << 0 << false << false << 29 << 7990 << 2009 << true << 1;
    QTest::newRow("not after the 16th question") << 0 << false << false << 15 << 7990 << 2009 << true << 0;
    QTest::newRow("not in preview") << 0 << true << false << 14 << 7990 << 2009 << true << 0;
    QTest::newRow("not on a custom level") << 0 << false << true << 14 << 3009 << 6990 << false << 0;
}

// With a minimum of 15 questions the professor looks at every 15th question of the level
// run: at 80% up (less the tolerance) the next level, at 30% down the previous one, never
// past the ends, in preview or on a custom level. Accepted advice changes the level.
void TstPractiseRunnerLevel::professorAdvice()
{
    QFETCH(int, levelIndex);
    QFETCH(bool, preview);
    QFETCH(bool, custom);
    QFETCH(int, que);
    QFETCH(int, cxcor);
    QFETCH(int, cxinc);
    QFETCH(bool, correct);
    QFETCH(int, move);

    const QList<int> levels{TRunnerTopicFixture::LevelNum, SecondLevelNum, ThirdLevelNum};
    std::unique_ptr<TPractiseRunner> runner = start(levels, levels.at(levelIndex), preview);
    QVERIFY(runner);
    TDrill *drill = runner->currentDrill();
    QCOMPARE(drill->currentLevelIndex(), levelIndex);
    if (custom) {
        drill->resetToCustomLevel();
        QVERIFY(drill->currentLevel());
    }
    setCounters(drill, que, cxcor, cxinc);
    if (move != 0) {
        // Accepting ends the current level run, so its score box comes after the advice and before
        // the next level starts. The title tells the direction: "Well Done!" for up, "Keep Trying"
        // for down.
        TScriptedAnswers::enqueue(
            {Advice, QDialog::Accepted, move > 0 ? QStringLiteral("Well Done!") : QStringLiteral("Keep Trying"), {}});
        TScriptedAnswers::enqueue(practiceScore());
    }
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    QVERIFY(answer(*runner, correct));

    QCOMPARE(finished.count(), 0);
    if (!custom)
        QCOMPARE(drill->currentLevelIndex(), levelIndex + move);
    // A new level run starts with its own counters; otherwise the run goes on.
    QCOMPARE(drill->counters.que, move != 0 ? 0 : que + 1);
    QVERIFY(!shownForm(*runner)->isHidden());
}

// After "No Thanks!" the professor keeps quiet for the rest of the level run and speaks
// again on the next level.
void TstPractiseRunnerLevel::declinedAdviceWaitsForAnotherLevel()
{
    const QList<int> levels{TRunnerTopicFixture::LevelNum, SecondLevelNum, ThirdLevelNum};
    std::unique_ptr<TPractiseRunner> runner = start(levels, TRunnerTopicFixture::LevelNum);
    QVERIFY(runner);
    TDrill *drill = runner->currentDrill();

    setCounters(drill, 14, 7990, 2009);
    TScriptedAnswers::enqueue({Advice, QDialog::Rejected, QStringLiteral("Well Done!"), {}});
    QVERIFY(answer(*runner, true));
    QCOMPARE(drill->currentLevelIndex(), 0);

    // The counters jump to just before question 30, the next point where 79.91% would bring
    // advice. The record still holds just the one window from question 15, so the professor said
    // nothing this time. It also shows that a right answer to this topic's own questions opens no
    // result window, though the user wants feedback.
    setCounters(drill, 29, 7990, 2009);
    QVERIFY(answer(*runner, true));
    QCOMPARE(kindsAsked(), QStringList{Advice});
    QCOMPARE(drill->currentLevelIndex(), 0);

    TScriptedAnswers::enqueue(practiceScore());
    runner->nextLevel();
    QCOMPARE(drill->currentLevelIndex(), 1);
    setCounters(drill, 14, 7990, 2009);
    TScriptedAnswers::enqueue({Advice, QDialog::Accepted, QStringLiteral("Well Done!"), {}});
    TScriptedAnswers::enqueue(practiceScore());
    QVERIFY(answer(*runner, true));
    QCOMPARE(drill->currentLevelIndex(), 2);
}

// --- The toolbar --------------------------------------------------------------------------

void TstPractiseRunnerLevel::statusTexts_data()
{
    QTest::addColumn<int>("scoreDisplay");
    QTest::addColumn<bool>("complexScoring");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("score");

    // After the answer: 2 of 3 questions right, 4 of 5 parts.
    QTest::newRow("questions") << int(TScoreDisplayNS::sdQuestion) << true << "Questions: 2 / 3 = 67%" << "";
    // The detailed display fills its second line just for a topic with complex scoring, while the
    // number-and-score display below shows the parts even with simple scoring.
    QTest::newRow("detailed, simple scoring")
        << int(TScoreDisplayNS::sdQuestionDetailedFull) << false << "Questions: 2 / 3 = 67%" << "";
    QTest::newRow("detailed, complex scoring") << int(TScoreDisplayNS::sdQuestionDetailedFull) << true
                                               << "Questions: 2 / 3 = 67%" << "Detailed Score: 4 / 5 = 80%";
    QTest::newRow("number and score")
        << int(TScoreDisplayNS::sdQuestionQtyDetailedFull) << false << "Questions: 3" << "Score: 4 / 5 = 80%";
    QTest::newRow("none") << int(TScoreDisplayNS::sdNone) << true << "" << "";
}

// The toolbar's count and score follow SCORE_DISPLAY after each answer.
void TstPractiseRunnerLevel::statusTexts()
{
    QFETCH(int, scoreDisplay);
    QFETCH(bool, complexScoring);
    QFETCH(QString, count);
    QFETCH(QString, score);

    TProgramSettings::instance()->mScoreDisplay = scoreDisplay;
    runnerTestTopic().usesComplexScoring = complexScoring;
    std::unique_ptr<TPractiseRunner> runner = start({TRunnerTopicFixture::LevelNum}, TRunnerTopicFixture::LevelNum);
    QVERIFY(runner);
    TDrill *drill = runner->currentDrill();
    // The start is 1 of 2 questions and 3 of 4 parts. The right answer makes 2 / 3, which is 66.7%
    // and shows as 67%, and 4 / 5 = 80%.
    drill->counters.que = 2;
    drill->counters.att = 2;
    drill->counters.cor = 1;
    drill->counters.cxexp = 4;
    drill->counters.cxcor = 3;
    drill->counters.cxinc = 1;
    QVERIFY(answer(*runner, true));

    QCOMPARE(toolBarText("textBox1Line1"), count);
    QCOMPARE(toolBarText("textBox1Line2"), score);
    const auto *box = mToolBar->findChild<QWidget *>(QStringLiteral("textBox1"));
    QVERIFY(box);
    // isHidden() reports whether the box itself was hidden. isVisible() would also be false when
    // mWindow is not on screen, which the test does not arrange.
    QCOMPARE(box->isHidden(), count.isEmpty() && score.isEmpty());
    QCOMPARE(toolBarText("activityLine1"), QStringLiteral("Runner Test"));
}

void TstPractiseRunnerLevel::statusLevelButtons_data()
{
    QTest::addColumn<int>("levelCount");
    QTest::addColumn<int>("levelIndex");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("buttonsShown");
    QTest::addColumn<bool>("nextEnabled");
    QTest::addColumn<bool>("previousEnabled");

    QTest::newRow("first of three") << 3 << 0 << false << "Mixed questions" << true << true << false;
    QTest::newRow("middle of three") << 3 << 1 << false << "Second level" << true << true << true;
    QTest::newRow("last of three") << 3 << 2 << false << "Third level" << true << false << true;
    QTest::newRow("only level") << 1 << 0 << false << "Mixed questions" << true << false << false;
    QTest::newRow("custom level") << 3 << 1 << true << "Custom Level" << false << false << false;
}

// The toolbar names the level and offers the level buttons that lead somewhere; a custom
// level has none.
void TstPractiseRunnerLevel::statusLevelButtons()
{
    QFETCH(int, levelCount);
    QFETCH(int, levelIndex);
    QFETCH(bool, custom);
    QFETCH(QString, subtitle);
    QFETCH(bool, buttonsShown);
    QFETCH(bool, nextEnabled);
    QFETCH(bool, previousEnabled);

    const QList<int> levels = QList<int>{TRunnerTopicFixture::LevelNum, SecondLevelNum, ThirdLevelNum}.first(levelCount);
    std::unique_ptr<TPractiseRunner> runner = start(levels, levels.at(levelIndex));
    QVERIFY(runner);
    if (custom)
        runner->currentDrill()->resetToCustomLevel();
    QVERIFY(answer(*runner, true));

    QCOMPARE(toolBarText("activityLine2"), subtitle);
    const auto *box = mToolBar->findChild<QWidget *>(QStringLiteral("levelUpDownBox"));
    const auto *next = mToolBar->findChild<QAbstractButton *>(QStringLiteral("btnNextLevel"));
    const auto *previous = mToolBar->findChild<QAbstractButton *>(QStringLiteral("btnPreviousLevel"));
    QVERIFY(box && next && previous);
    QCOMPARE(!box->isHidden(), buttonsShown);
    if (buttonsShown) {
        QCOMPARE(next->isEnabled(), nextEnabled);
        QCOMPARE(previous->isEnabled(), previousEnabled);
    }

    // The toolbar's buttons move the level run where they are enabled.
    const int before = runner->currentDrill()->currentLevelIndex();
    // Moving leaves a run with one answer, so a score box is due where a direction is enabled. In
    // the rows for a single level and a custom level nothing is queued, and the call below must
    // leave the index alone.
    if (nextEnabled || previousEnabled)
        TScriptedAnswers::enqueue(practiceScore());
    QMetaObject::invokeMethod(mToolBar, nextEnabled ? "nextLevel" : "previousLevel");
    QCOMPARE(runner->currentDrill()->currentLevelIndex(),
             before + (nextEnabled ? 1 : (previousEnabled ? -1 : 0)));
}

// --- Leaving ------------------------------------------------------------------------------

void TstPractiseRunnerLevel::userQuitEndsPractice_data()
{
    QTest::addColumn<int>("answered");
    QTest::newRow("before any answer") << 0;
    QTest::newRow("after two answers") << 2;
}

// Closing the drill form ends the level run, with its score box once something was
// answered, writes it and ends the practice.
void TstPractiseRunnerLevel::userQuitEndsPractice()
{
    QFETCH(int, answered);

    std::unique_ptr<TPractiseRunner> runner = start({TRunnerTopicFixture::LevelNum}, TRunnerTopicFixture::LevelNum);
    QVERIFY(runner);
    for (int i = 0; i < answered; ++i)
        QVERIFY(answer(*runner, true));
    if (answered > 0)
        TScriptedAnswers::enqueue(practiceScore());
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    auto *form = qobject_cast<TRunnerTestDrillForm *>(shownForm(*runner));
    QVERIFY(form);
    form->closeByUser();
    QCoreApplication::processEvents();

    QCOMPARE(finished.count(), 1);
    QVERIFY(form->isHidden());
    const QSqlDatabase db = mFixture.database();
    // Looks for rows whose PRAC_ATTEMPTED equals the number answered: one row holding 2 after two
    // answers, none holding 0 without an answer. G_PROGRESS gets its row in both cases.
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_STATS WHERE PRAC_ATTEMPTED = %1").arg(answered)),
             answered > 0 ? 1 : 0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_PROGRESS WHERE LEVEL_DEF_NUM = %1")
                             .arg(TRunnerTopicFixture::LevelNum)),
             1);
}

void TstPractiseRunnerLevel::failedQuestionEndsPracticeOnce_data()
{
    QTest::addColumn<bool>("writeFails");
    QTest::newRow("the results written") << false;
    QTest::newRow("the results not written") << true;
}

// A next question that cannot start ends the level run and the practice, once, whether or
// not its results could be written.
void TstPractiseRunnerLevel::failedQuestionEndsPracticeOnce()
{
    QFETCH(bool, writeFails);

    const QSqlDatabase db = mFixture.database();
    if (writeFails) {
        // The trigger makes the database refuse each new G_STATS row, so writing the results fails
        // while the level itself can still start. The exception has to exist before the trigger
        // that raises it.
        QVERIFY(run(db, QStringLiteral("CREATE EXCEPTION E_PRACTISE_LEVEL 'statistics refused'")));
        QVERIFY(run(db, QStringLiteral("CREATE TRIGGER T_PRACTISE_LEVEL FOR G_STATS BEFORE INSERT AS "
                                       "BEGIN EXCEPTION E_PRACTISE_LEVEL; END")));
    }
    // Runs even when a QVERIFY leaves the function early, so that later tests can write G_STATS
    // again. The trigger goes first because the database does not drop an exception that a trigger
    // still uses. The runner is declared later and is therefore destroyed before this runs.
    const auto dropTrigger = qScopeGuard([db, writeFails] {
        if (writeFails) {
            run(db, QStringLiteral("DROP TRIGGER T_PRACTISE_LEVEL"));
            run(db, QStringLiteral("DROP EXCEPTION E_PRACTISE_LEVEL"));
        }
    });

    std::unique_ptr<TPractiseRunner> runner = start({TRunnerTopicFixture::LevelNum}, TRunnerTopicFixture::LevelNum);
    QVERIFY(runner);
    // The second question is a library question that is not there.
    TRunnerTopicFixture::askInOrder(*runner->currentDrill(), {0, 99999});
    // The failed start is reported first and the end of the run second: either the error about
    // saving or, when the results were written, the usual score box.
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, QStringLiteral("Practice error"), {}});
    if (writeFails)
        TScriptedAnswers::enqueue({QStringLiteral("error"), 0, QStringLiteral("Write practice results"),
                                   QStringLiteral("An error has occurred while saving your practice score.")});
    else
        TScriptedAnswers::enqueue(practiceScore());
    QSignalSpy finished(runner.get(), &TPractiseRunner::taskFinished);
    QVERIFY(answer(*runner, true));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM G_STATS")), writeFails ? 0 : 1);
}

// Creates the QApplication before the test object, which the QWidget member needs. The include
// below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstPractiseRunnerLevel)
#include "tst_practise_runner_level.moc"
