#include "../support/conflicting_session.h"
#include "runner_test_topic.h"
#include "runner_topic_fixture.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_runner.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course_entry_drill.h"
#include "content/lti/lti_launch.h"
#include "content/reports/report_type_list.h"
#include "content/topics/lesson.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QScopeGuard>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseTimerAlertType;

namespace {

constexpr int CourseNum = 970;
constexpr int TestNum = 971;
constexpr int StudentNum = 1000001;
const QString CourseName = QStringLiteral("Ending");
const QString TestName = QStringLiteral("Final check");
constexpr int LessonNum = 6;
constexpr int LessonEntry = 3;
constexpr int DisplayEntry = 4;
constexpr int TestEntry = 5;

const QString ReviewHint = QStringLiteral("\n\nUse the Home page on the main screen to review your scores.");
const QString FinishedText = QStringLiteral("You have finished the course!");
const QString TimedOutText = QStringLiteral("The course has timed-out, and will now finish.");
const QString EntryTimedOutText = QStringLiteral("The entry has timed-out, and needs to be repeated.");

// A course of every kind of entry: a level drill of the runner topic with a minute to answer
// its two questions, a library drill, a lesson, a display page and a test of one library
// question; the course may be resumed.
QStringList courseStatements()
{
    using F = TRunnerTopicFixture;
    QStringList statements = {
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
            .arg(StudentNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME) "
                       "VALUES (%1, '%2', 0, 0, 999, 1)")
            .arg(CourseNum)
            .arg(CourseName),
        // The test's library drill needs chord symbols in its drill options.
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(TestNum),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (%1, 9, 1)")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "DRILL_OPTIONS_NUM) VALUES (%1, '%2', 1, 0, 999, 1, %1)")
            .arg(TestNum)
            .arg(TestName),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS, "
                       "WARNING_TIME_SECS) VALUES (%1, 1, 0, 60, 10)")
            .arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, LEVEL_DEF_NUM) "
                       "VALUES (%1, 1, 2, %2)")
            .arg(CourseNum)
            .arg(F::LevelNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 2, 4)").arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 2, 2)")
            .arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (%1, 3, 1, %2)")
            .arg(CourseNum)
            .arg(LessonNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, 4, 3, '<p>Nearly done.</p>')")
            .arg(CourseNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TEST_NUM) VALUES (%1, 5, 2, %2)")
            .arg(CourseNum)
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 1, 4)").arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 1, 1)")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "VALUES (%1, 1, 1, %2)")
            .arg(TestNum)
            .arg(F::FirstQuestionNum)};
    int seq = 0;
    for (const int questionNum : F::libraryQuestions())
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                                     "QUESTION_NUM) VALUES (%1, 2, %2, %3)")
                          .arg(CourseNum)
                          .arg(++seq)
                          .arg(questionNum);
    return statements;
}

// Lets the queued steps between a form's end of a question and the runner run: the form's
// delayed close, then the question runner's queued report.
void settle()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString labelText(const TActivityToolBar &bar, const char *name)
{
    const auto *label = bar.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

QString shownText(const TScriptedAnswers::TAsked &asked)
{
    return asked.kind + QLatin1Char(':') + asked.text;
}

// The asks of the given kind, as "kind:text".
QStringList asksOf(const QString &kind)
{
    QStringList found;
    for (const TScriptedAnswers::TAsked &asked : TScriptedAnswers::asked())
        if (asked.kind == kind)
            found << shownText(asked);
    return found;
}

} // namespace

// The end of a stored course as the course runner takes it: the texts of each way of
// ending, the results form after a stored completion, the failed writes at the end, the
// countdowns' warnings and expiries with the restart of a timed-out entry, and the toolbar
// and navigator while entries run.
class TstCourseRunnerEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void endTexts_data();
    void endTexts();
    void failedWritesAtTheEnd_data();
    void failedWritesAtTheEnd();
    void noticesAtTheEnd_data();
    void noticesAtTheEnd();
    void resultsUnreadAfterStoredCompletion_data();
    void resultsUnreadAfterStoredCompletion();
    void countdownWarnings_data();
    void countdownWarnings();
    void countdownExpiries_data();
    void countdownExpiries();
    void timedOutEntryRestarts_data();
    void timedOutEntryRestarts();
    void drillStatusTexts_data();
    void drillStatusTexts();
    void entryStartTexts_data();
    void entryStartTexts();

private:
    // A runner of the course whose first entry (the level drill) has started; null (and a
    // warning) when the course did not start.
    std::unique_ptr<TCourseRunner> startedRunner(bool previewMode = false);
    // Makes the display page the course's last entry and starts it.
    static bool startLastDisplayEntry(TCourseRunner &runner);
    // ATTEMPT_RESULT of the runner's attempt; empty when the attempt has no row.
    QStringList attemptResult(const TCourseRunner &runner) const;
    // The entry countdown runs out or the whole countdown runs out, as the ticker finds it.
    static void expire(TCourseRunner &runner, int level);

    TRunnerTopicFixture mFixture;
    TConflictingSession mSession{StudentNum};
    // A session whose connection is gone, for reads that fail.
    TAppSession mBrokenSession;
    std::unique_ptr<QWidget> mWindow;
    std::unique_ptr<TActivityToolBar> mBar;
};

void TstCourseRunnerEnd::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    const QSqlDatabase database = mFixture.database();
    for (const QString &sql : courseStatements())
        QVERIFY2(TPackagedTestDatabase::run(database, sql), qPrintable(sql));
    mSession.setDatabase(database);
    mSession.currentUser()->userNum = StudentNum;
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mSession.syllabi()->append(syllabus);
    TTaskResult result;
    QVERIFY2(TLessonData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TReportData::readDB(result, database), qPrintable(result.fullMessage()));
    mBrokenSession.currentUser()->userNum = StudentNum;
}

void TstCourseRunnerEnd::cleanupTestCase()
{
    mFixture.library().clear();
}

void TstCourseRunnerEnd::init()
{
    runnerTestTopic().reset();
    mWindow = std::make_unique<QWidget>();
    mWindow->resize(900, 700);
    mBar = std::make_unique<TActivityToolBar>();
    TScriptedAnswers::startQueue();
}

void TstCourseRunnerEnd::cleanup()
{
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    mSession.other = QSqlDatabase();
    mWindow.reset();
    mBar.reset();
    deliverDeferredDeletes();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

std::unique_ptr<TCourseRunner> TstCourseRunnerEnd::startedRunner(bool previewMode)
{
    auto runner =
        std::make_unique<TCourseRunner>(&mSession, mWindow.get(), mWindow.get(), mBar.get(), TLtiTaskPtr(), true);
    if (!runner->startCourse(CourseNum, false, previewMode)) {
        qWarning() << runner->taskResult.fullMessage();
        return {};
    }
    runner->course->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    // Every test sets what it needs of these.
    runner->course->RESULTS_SHOW_END = false;
    runner->course->RESULTS_USER_VIEW = true;
    runner->course->RESUME = true;
    return runner;
}

bool TstCourseRunnerEnd::startLastDisplayEntry(TCourseRunner &runner)
{
    runner.entries = runner.entries.first(DisplayEntry);
    runner.entryCount = DisplayEntry;
    runner.curEntryNum = DisplayEntry;
    return runner.startEntry();
}

QStringList TstCourseRunnerEnd::attemptResult(const TCourseRunner &runner) const
{
    return TPackagedTestDatabase::rows(mFixture.database(),
                                       QStringLiteral("SELECT ATTEMPT_RESULT FROM G_COURSE_ATTEMPT "
                                                      "WHERE COURSE_USER_NUM = %1 AND COURSE_ATTEMPT_NUM = %2")
                                           .arg(runner.courseUserNum)
                                           .arg(runner.attemptNum));
}

void TstCourseRunnerEnd::expire(TCourseRunner &runner, int level)
{
    runner.courseTimer->startTimer(level, 1, 0, 0);
    runner.courseTimer->timerTick();
}

void TstCourseRunnerEnd::endTexts_data()
{
    // How the course ends: "finish" (Next on the last entry), "quit" (the viewer closed),
    // "expire" (the whole countdown runs out on the last page) or "expire in drill" (it runs
    // out while the first drill question is being answered).
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("lti");
    QTest::addColumn<bool>("userView");
    QTest::addColumn<bool>("resultsForm");
    QTest::addColumn<bool>("resumable");
    // The last ask: "warning:<text>", or the results form's kind and heading.
    QTest::addColumn<QString>("told");
    // ATTEMPT_RESULT afterwards; -1 when the attempt stays open, -2 when it has no row.
    QTest::addColumn<int>("result");

    const QString quitResumable = QStringLiteral(
        "You have exited the course before completing it, and you can resume from where you left off at a later date.");
    QTest::newRow("finished, with the review hint")
        << "finish" << false << false << true << false << true << "warning:" + FinishedText + ReviewHint
        << int(carComplete);
    QTest::newRow("finished, no review on the Home page")
        << "finish" << false << false << false << false << true << "warning:" + FinishedText << int(carComplete);
    QTest::newRow("finished in preview") << "finish" << true << false << true << true << true
                                         << "warning:" + FinishedText << -2;
    QTest::newRow("finished as a learning-platform task")
        << "finish" << false << true << true << false << true << "warning:" + FinishedText << int(carComplete);
    QTest::newRow("finished, results form shown")
        << "finish" << false << false << true << true << true
        << "TSingleTestResultsForm:Course Results - " + CourseName << int(carComplete);
    QTest::newRow("left, resumable") << "quit" << false << false << true << false << true
                                     << "warning:" + quitResumable + ReviewHint << -1;
    QTest::newRow("left in preview")
        << "quit" << true << false << true << false << true
        << QStringLiteral("warning:You have exited the course before completing it.") << -2;
    QTest::newRow("left, not resumable")
        << "quit" << false << false << true << false << false
        << QStringLiteral("warning:You CANNOT resume this course and will have to start over if you exit before "
                          "completing all of the entries.")
            + ReviewHint
        << -1;
    QTest::newRow("whole course timed out on a page")
        << "expire" << false << false << true << true << true << "warning:" + TimedOutText + ReviewHint
        << int(carCourseExpired);
    QTest::newRow("whole course timed out during a drill question")
        << "expire in drill" << false << false << false << true << true << "warning:" + TimedOutText
        << int(carCourseExpired);
}

// Each way of ending tells its text, titled with the course, closes the course's windows,
// emits taskFinished once and leaves the attempt as it ended.
void TstCourseRunnerEnd::endTexts()
{
    QFETCH(QString, way);
    QFETCH(bool, preview);
    QFETCH(bool, lti);
    QFETCH(bool, userView);
    QFETCH(bool, resultsForm);
    QFETCH(bool, resumable);
    QFETCH(QString, told);
    QFETCH(int, result);

    std::unique_ptr<TCourseRunner> runner = startedRunner(preview);
    QVERIFY(runner);
    runner->course->RESULTS_USER_VIEW = userView;
    runner->course->RESULTS_SHOW_END = resultsForm;
    runner->course->RESUME = resumable;
    if (lti)
        runner->ltiTask = TLtiTaskPtr::create();
    if (way != QLatin1String("expire in drill"))
        QVERIFY2(startLastDisplayEntry(*runner), qPrintable(runner->taskResult.fullMessage()));
    QVERIFY(runner->courseTree && runner->courseTree->isVisible());
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);

    if (!resumable)
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, CourseName, std::nullopt});
    const qsizetype colon = told.indexOf(QLatin1Char(':'));
    const QString kind = told.left(colon);
    TScriptedAnswers::enqueue(
        {kind, 0, kind == QLatin1String("warning") ? std::optional(CourseName) : std::nullopt, told.mid(colon + 1)});

    if (way == QLatin1String("finish")) {
        runner->lessonNext();
    } else if (way == QLatin1String("quit")) {
        runner->lessonFinished(0);
    } else {
        expire(*runner, 1);
        settle();
    }

    QCOMPARE(finished.count(), 1);
    QCOMPARE(shownText(TScriptedAnswers::asked().constLast()), told);
    QCOMPARE(asksOf(QStringLiteral("error")), QStringList());
    QVERIFY(!runner->courseTimer);
    QVERIFY(!runner->courseTree);
    QVERIFY(!runner->lessonViewer);
    QVERIFY(!runner->questionRunner->currentForm());
    if (result == -2)
        QCOMPARE(attemptResult(*runner), QStringList());
    else if (result == -1)
        QVERIFY(!QStringList({QString::number(carComplete), QString::number(carCourseExpired)})
                     .contains(attemptResult(*runner).value(0)));
    else
        QCOMPARE(attemptResult(*runner), QStringList{QString::number(result)});
    // The form showed the attempt as read back after its completion was stored.
    if (kind == QLatin1String("TSingleTestResultsForm")) {
        QVERIFY(runner->course->userAttempts.size() >= runner->attemptNum);
        QCOMPARE(runner->course->userAttempts.at(runner->attemptNum - 1).attemptResult, int(carComplete));
        QVERIFY(!runner->course->userEntryInfos.isEmpty());
    }
}

void TstCourseRunnerEnd::failedWritesAtTheEnd_data()
{
    // What fails: "entry result" (a second connection's change of the student's row meets
    // the entry's result write), "completion" (the connection is gone when the completion is
    // written) or "LTI report" (the attempt's result cannot go back to the platform).
    QTest::addColumn<QString>("failing");
    // How the course ends: "finish", "quit", "close" (the program closes), "expire" (the
    // whole countdown), "entry expire" (the drill's own countdown), or, for the completion
    // alone, "finished" and "passed earlier" (the course ran past entries passed before).
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("message");

    const QString entryResult = QStringLiteral("Unable to write course %1 results.").arg(CourseName);
    const QString lti = QStringLiteral("A problem occurred reporting the result to Campus.");
    QTest::newRow("entry result, finished") << "entry result" << "finish" << entryResult;
    QTest::newRow("entry result, left") << "entry result" << "quit" << entryResult;
    QTest::newRow("entry result, program closed") << "entry result" << "close" << entryResult;
    QTest::newRow("entry result, course timed out") << "entry result" << "expire" << entryResult;
    QTest::newRow("entry result, entry timed out") << "entry result" << "entry expire" << entryResult;
    QTest::newRow("completion, finished") << "completion" << "finished" << QString();
    QTest::newRow("completion, ran past entries passed earlier") << "completion" << "passed earlier" << QString();
    QTest::newRow("LTI report, finished") << "LTI report" << "finish" << lti;
    QTest::newRow("LTI report, course timed out") << "LTI report" << "expire" << lti;
}

// A write that fails at the end of a course is always told in the error box, whatever way
// the course ended, and the course is never reported as finished.
void TstCourseRunnerEnd::failedWritesAtTheEnd()
{
    QFETCH(QString, failing);
    QFETCH(QString, way);
    QFETCH(QString, message);
    mSession.conflicts = 0;

    TProgramSettings *settings = TProgramSettings::instance();
    const bool wasLtiSession = settings->mLtiSession;
    const TLtiLaunch keptLaunch = settings->mLtiLaunch;
    auto restoreSettings = qScopeGuard([&] {
        settings->mLtiSession = wasLtiSession;
        settings->mLtiLaunch = keptLaunch;
        QSqlDatabase::removeDatabase(QStringLiteral("end-other"));
    });

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    if (way != QLatin1String("entry expire"))
        QVERIFY2(startLastDisplayEntry(*runner), qPrintable(runner->taskResult.fullMessage()));
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);

    if (failing == QLatin1String("entry result")) {
        // The first result time is written with every entry result until it is stored.
        mSession.currentUser()->firstResultTime = QDateTime();
        mSession.other = QSqlDatabase::cloneDatabase(mFixture.database(), QStringLiteral("end-other"));
        QVERIFY2(mSession.other.open(), qPrintable(mSession.other.lastError().text()));
    } else if (failing == QLatin1String("LTI report")) {
        runner->ltiTask = TLtiTaskPtr::create();
        runner->ltiTask->ltiResourceLinkId = QStringLiteral("rl-9");
        settings->mLtiSession = true;
        settings->mLtiLaunch = TLtiLaunch();
        TLtiLaunch::parse(settings->mLtiLaunch,
                          QStringLiteral("<lti resource_link_id=\"rl-9\" custom_resource_global=\"0\" "
                                         "custom_resource_task=\"1\" lis_result_sourcedid=\"s-9\" "
                                         "custom_lms_name=\"Campus\"/>"));
    }
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, CourseName, std::nullopt});

    if (way == QLatin1String("finish")) {
        runner->lessonNext();
    } else if (way == QLatin1String("quit")) {
        runner->lessonFinished(0);
    } else if (way == QLatin1String("close")) {
        runner->lastEntryAction = cdaUserClosedApp;
        runner->finishEntry(cdaUserClosedApp);
    } else if (way == QLatin1String("expire")) {
        expire(*runner, 1);
        settle();
    } else if (way == QLatin1String("entry expire")) {
        expire(*runner, 0);
        settle();
    } else {
        runner->database = QSqlDatabase();
        runner->lastEntryAction = way == QLatin1String("finished") ? cdaCourseFinished : cdaContinue;
        runner->showCourseFinished();
    }

    QCOMPARE(finished.count(), 1);
    const QList<TScriptedAnswers::TAsked> errors = [] {
        QList<TScriptedAnswers::TAsked> found;
        for (const TScriptedAnswers::TAsked &asked : TScriptedAnswers::asked())
            if (asked.kind == QLatin1String("error"))
                found << asked;
        return found;
    }();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().title, CourseName);
    if (!message.isEmpty())
        QVERIFY2(errors.first().text.contains(message) || errors.first().detail.contains(message),
                 qPrintable(errors.first().text + QLatin1Char('|') + errors.first().detail));
    if (failing == QLatin1String("entry result"))
        QCOMPARE(mSession.conflicts, 1);
    for (const QString &told : asksOf(QStringLiteral("warning")))
        QVERIFY2(!told.contains(FinishedText) && !told.contains(TimedOutText), qPrintable(told));
    QCOMPARE(asksOf(QStringLiteral("TSingleTestResultsForm")), QStringList());
}

void TstCourseRunnerEnd::noticesAtTheEnd_data()
{
    QTest::addColumn<TCourseDrillAction>("lastAction");
    QTest::addColumn<TErrorTypeNS::TErrorType>("errorType");
    QTest::addColumn<bool>("errorBox");

    QTest::newRow("entry time-out notice, course left") << cdaUserQuit << TErrorTypeNS::etEntryExpired << false;
    QTest::newRow("course time-out notice, program closed")
        << cdaUserClosedApp << TErrorTypeNS::etCourseExpired << false;
    QTest::newRow("cancelled, course left") << cdaUserQuit << TErrorTypeNS::etUserCancelled << false;
    QTest::newRow("cancelled, test error") << cdaTestError << TErrorTypeNS::etUserCancelled << false;
    QTest::newRow("entry time-out notice, test error") << cdaTestError << TErrorTypeNS::etEntryExpired << true;
    QTest::newRow("database error, course left") << cdaUserQuit << TErrorTypeNS::etDatabaseError << true;
}

// What else the task result holds at the end: a countdown's notice after the user's own
// ending and a cancellation are not told; anything else is.
void TstCourseRunnerEnd::noticesAtTheEnd()
{
    QFETCH(TCourseDrillAction, lastAction);
    QFETCH(TErrorTypeNS::TErrorType, errorType);
    QFETCH(bool, errorBox);

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    runner->lastEntryAction = lastAction;
    runner->taskResult.setError(QStringLiteral("What happened"), errorType);
    const QString text = QStringLiteral("You have exited the course before completing it.");
    if (errorBox)
        TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, CourseName, std::nullopt});
    else
        TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, CourseName, text + ReviewHint});
    runner->endCourse(text);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
}

void TstCourseRunnerEnd::resultsUnreadAfterStoredCompletion_data()
{
    QTest::addColumn<TCourseDrillAction>("lastAction");
    // The last ask, as "kind:text".
    QTest::addColumn<QString>("told");

    QTest::newRow("last entry finished") << cdaCourseFinished << "warning:" + FinishedText + ReviewHint;
    QTest::newRow("ran past entries passed earlier") << cdaContinue << QStringLiteral("error:");
}

// The results that cannot be read back after the completion was stored: the course still
// counts as finished and says so, but after running past entries passed earlier the
// failure is told instead.
void TstCourseRunnerEnd::resultsUnreadAfterStoredCompletion()
{
    QFETCH(TCourseDrillAction, lastAction);
    QFETCH(QString, told);

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    runner->course->RESULTS_SHOW_END = true;
    runner->appSession = &mBrokenSession;
    runner->lastEntryAction = lastAction;
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    const qsizetype colon = told.indexOf(QLatin1Char(':'));
    TScriptedAnswers::enqueue({told.left(colon), QMessageBox::Ok, CourseName, std::nullopt});

    runner->showCourseFinished();
    runner->appSession = &mSession;

    QCOMPARE(finished.count(), 1);
    const TScriptedAnswers::TAsked last = TScriptedAnswers::asked().constLast();
    if (last.kind == QLatin1String("error"))
        QVERIFY2(QString(last.text + last.detail).contains(QLatin1String("Unable to fetch course entries.")),
                 qPrintable(last.text + QLatin1Char('|') + last.detail));
    else
        QCOMPARE(shownText(last), told);
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
    QCOMPARE(attemptResult(*runner), QStringList{QString::number(carComplete)});
}

void TstCourseRunnerEnd::countdownWarnings_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<TCourseTimerAlertType>("courseAlert");
    QTest::addColumn<TCourseTimerAlertType>("entryAlert");
    // The box's title and text; no box when the title is empty.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    using A = TCourseTimerAlertType;
    const QString course = QStringLiteral("Course Timer");
    const QString entry = QStringLiteral("Course Entry Timer");
    const QString courseText = QStringLiteral("You have 30 seconds remaining!");
    const QString entryText = QStringLiteral("You have 10 seconds remaining!");
    QTest::newRow("course, pop-up") << 1 << 1 << A::Popup << A::None << course << courseText;
    QTest::newRow("course, highlight and pop-up") << 1 << 1 << A::HighlightPopup << A::None << course << courseText;
    QTest::newRow("course, highlight only") << 1 << 1 << A::Highlight << A::Popup << QString() << QString();
    QTest::newRow("course, no alert") << 1 << 1 << A::None << A::Popup << QString() << QString();
    QTest::newRow("entry, pop-up") << 0 << 1 << A::None << A::Popup << entry << entryText;
    QTest::newRow("entry, highlight only") << 0 << 1 << A::HighlightPopup << A::Highlight << QString() << QString();
    QTest::newRow("entry page, pop-up") << 0 << DisplayEntry << A::None << A::HighlightPopup << entry << entryText;
    QTest::newRow("course on a page, pop-up") << 1 << DisplayEntry << A::Popup << A::None << course << courseText;
}

// A countdown that reaches its warning time warns in a box only when its own alert type
// asks for a pop-up; the warning comes after the tick, never inside it.
void TstCourseRunnerEnd::countdownWarnings()
{
    QFETCH(int, level);
    QFETCH(int, entryNum);
    QFETCH(TCourseTimerAlertType, courseAlert);
    QFETCH(TCourseTimerAlertType, entryAlert);
    QFETCH(QString, title);
    QFETCH(QString, text);

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    if (entryNum != 1) {
        runner->curEntryNum = entryNum;
        QVERIFY2(runner->startEntry(), qPrintable(runner->taskResult.fullMessage()));
    }
    runner->course->TIMER_ALERT_TYPE = courseAlert;
    runner->course->WARNING_TIME_SECS = 30;
    runner->currentEntry->courseEntry->TIMER_ALERT_TYPE = entryAlert;
    runner->currentEntry->courseEntry->WARNING_TIME_SECS = 10;
    const int warning = level == 1 ? 30 : runner->currentEntry->courseEntry->WARNING_TIME_SECS;
    if (!title.isEmpty())
        TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, title, text});

    runner->courseTimer->startTimer(level, warning + 2, warning, int(level == 1 ? courseAlert : entryAlert));
    runner->courseTimer->timerTick();
    runner->courseTimer->timerTick();
    QVERIFY(TScriptedAnswers::asked().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(TScriptedAnswers::asked().size(), title.isEmpty() ? 0 : 1);
    // Only the two countdowns warn.
    runner->countdownShowWarning(2);
    QCOMPARE(TScriptedAnswers::asked().size(), title.isEmpty() ? 0 : 1);
    QCOMPARE(runner->lastEntryAction, cdaContinue);
}

void TstCourseRunnerEnd::countdownExpiries_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<TCourseDrillAction>("before");
    QTest::addColumn<TCourseDrillAction>("after");
    QTest::addColumn<QString>("message");

    const QString whole = QStringLiteral("You have run out of time!");
    const QString entry = QStringLiteral("You have run out of time for this entry!");
    QTest::newRow("course, entry running") << 1 << cdaContinue << cdaCourseExpired << whole;
    QTest::newRow("course, entry being left") << 1 << cdaCourseNavigation << cdaCourseExpired << whole;
    QTest::newRow("course, after the last entry") << 1 << cdaCourseFinished << cdaCourseFinished << QString();
    QTest::newRow("course, after a drill error") << 1 << cdaDrillError << cdaDrillError << QString();
    QTest::newRow("entry, running") << 0 << cdaContinue << cdaEntryExpired << entry;
    QTest::newRow("entry, repeated") << 0 << cdaRepeatDrill << cdaEntryExpired << entry;
    QTest::newRow("entry, being quit") << 0 << cdaUserQuit << cdaEntryExpired << entry;
    QTest::newRow("entry, being left") << 0 << cdaCourseNavigation << cdaEntryExpired << entry;
    QTest::newRow("entry, lesson review chosen") << 0 << cdaReviewLesson << cdaReviewLesson << QString();
    QTest::newRow("entry, after the last entry") << 0 << cdaCourseFinished << cdaCourseFinished << QString();
    QTest::newRow("entry, after the course ran out") << 0 << cdaCourseExpired << cdaCourseExpired << QString();
}

// A countdown that runs out takes over the ending only while the entry runs or ends in a way
// that a time-out replaces; otherwise it changes nothing.
void TstCourseRunnerEnd::countdownExpiries()
{
    QFETCH(int, level);
    QFETCH(TCourseDrillAction, before);
    QFETCH(TCourseDrillAction, after);
    QFETCH(QString, message);

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    runner->lastEntryAction = before;
    expire(*runner, level);
    QCOMPARE(runner->lastEntryAction, after);
    QCOMPARE(runner->taskResult.message(), message);
    if (!message.isEmpty())
        QCOMPARE(runner->taskResult.errorType(), level == 1 ? TErrorTypeNS::etCourseExpired : TErrorTypeNS::etEntryExpired);
    QCOMPARE(finished.count(), 0);
    QVERIFY(TScriptedAnswers::asked().isEmpty());
}

void TstCourseRunnerEnd::timedOutEntryRestarts_data()
{
    QTest::addColumn<int>("entryNum");
    // The whole countdown runs out while the timed-out box is open.
    QTest::addColumn<bool>("courseRunsOut");

    QTest::newRow("drill entry") << 1 << false;
    QTest::newRow("test entry") << TestEntry << false;
    QTest::newRow("course runs out while the box is open") << 1 << true;
}

// A timed-out entry is told (a test entry is not) and starts again with a fresh countdown;
// while the box is open its countdown stands still, so the ticks then change nothing, but
// the course running out then ends the course.
void TstCourseRunnerEnd::timedOutEntryRestarts()
{
    QFETCH(int, entryNum);
    QFETCH(bool, courseRunsOut);

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    if (entryNum != 1) {
        runner->curEntryNum = entryNum;
        QVERIFY2(runner->startEntry(), qPrintable(runner->taskResult.fullMessage()));
        // The test runs out on its own runner; the course sees the entry timed out.
        runner->lastEntryAction = cdaEntryExpired;
        runner->taskResult.setError(QStringLiteral("You have run out of time for this entry!"),
                                    TErrorTypeNS::etEntryExpired);
    }
    TCourseRunner *r = runner.get();
    const TCourseRunnerEntryPtr entry = runner->currentEntry;
    const int attemptBefore = entry->entryAttemptNum;
    // The whole countdown ticks on while the box is open.
    runner->courseTimer->startTimer(1, 600, 0, 0);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);

    bool entryCountdownStopped = false;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind != QLatin1String("warning") || asked.text != EntryTimedOutText)
            return std::nullopt;
        entryCountdownStopped = !r->courseTimer->countdown(0).active;
        for (int tick = 0; tick < 3; ++tick)
            r->courseTimer->timerTick();
        if (courseRunsOut)
            expire(*r, 1);
        return QMessageBox::Ok;
    });
    if (courseRunsOut)
        TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, CourseName, TimedOutText + ReviewHint});

    if (entryNum == 1) {
        expire(*runner, 0);
        settle();
    } else {
        runner->finishEntry(cdaEntryExpired);
    }

    const QStringList boxes = asksOf(QStringLiteral("warning"));
    QCOMPARE(boxes.contains("warning:" + EntryTimedOutText), entryNum != TestEntry);
    if (courseRunsOut) {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(entry->entryAttemptNum, attemptBefore);
        QCOMPARE(attemptResult(*runner), QStringList{QString::number(carCourseExpired)});
        return;
    }
    if (entryNum != TestEntry)
        QVERIFY(entryCountdownStopped);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(runner->currentEntry, entry);
    QCOMPARE(runner->lastEntryAction, cdaContinue);
    QVERIFY2(runner->taskResult.isOk(), qPrintable(runner->taskResult.fullMessage()));
    if (entryNum == 1) {
        QCOMPARE(entry->entryAttemptNum, attemptBefore + 1);
        QVERIFY(runner->courseTimer->countdown(0).active);
        QCOMPARE(runner->courseTimer->countdown(0).remainingSecs, 60);
        QCOMPARE(entry->counters.att, 0);
        QVERIFY(runner->questionRunner->currentForm() && runner->questionRunner->currentForm()->isVisible());
    }
}

void TstCourseRunnerEnd::drillStatusTexts_data()
{
    QTest::addColumn<bool>("showNumber");
    QTest::addColumn<bool>("asTest");
    QTest::addColumn<bool>("testShowsScore");
    QTest::addColumn<bool>("needsGrading");
    QTest::addColumn<bool>("percentages");
    QTest::addColumn<bool>("scoreShown");

    QTest::newRow("course, numbered") << true << false << false << false << false << true;
    QTest::newRow("course, unnumbered") << false << false << false << false << false << true;
    QTest::newRow("course, pass mark") << true << false << false << false << true << true;
    QTest::newRow("course, graded by the teacher") << true << false << false << true << false << false;
    QTest::newRow("test without scores") << true << true << false << false << false << false;
    QTest::newRow("test with scores") << true << true << true << false << false << true;
    QTest::newRow("test with scores, graded by the teacher") << true << true << true << true << false << false;
}

// A drill entry's toolbar: the course, the entry's place and kind, the question count, the
// score when the course shows it and nobody grades the entry later, and the pass mark.
void TstCourseRunnerEnd::drillStatusTexts()
{
    QFETCH(bool, showNumber);
    QFETCH(bool, asTest);
    QFETCH(bool, testShowsScore);
    QFETCH(bool, needsGrading);
    QFETCH(bool, percentages);
    QFETCH(bool, scoreShown);

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    runner->course->SHOW_ENTRY_NUMBER = showNumber;
    runner->course->COURSE_TYPE = asTest ? TCourseTypeEnumNS::TCourseType::ctTest : TCourseTypeEnumNS::TCourseType::ctCourse;
    runner->course->TEST_SHOW_SCORE = testShowsScore;
    runner->currentEntry->needsGrading = needsGrading;
    const TCourseEntryDrillPtr settings = runner->currentEntry->courseEntry->drill();
    settings->USE_ASSESSMENT_PERCENTAGES = percentages;
    settings->PERC_FORWARD = 75;
    runner->updateStatus();

    const QString kind = runner->currentEntry->entryKindTextDefault();
    QVERIFY(!kind.isEmpty());
    QCOMPARE(labelText(*mBar, "activityLine1"), CourseName);
    QCOMPARE(labelText(*mBar, "activityLine2"), showNumber ? QStringLiteral("Entry 1 / 5 - ") + kind : kind);
    const auto *subtitle = mBar->findChild<QLabel *>(QStringLiteral("activityLine2"));
    QVERIFY(subtitle);
    QCOMPARE(subtitle->toolTip(), runner->currentEntry->entryTitle());
    QVERIFY(!subtitle->toolTip().isEmpty());
    QCOMPARE(labelText(*mBar, "textBox1Line1"), QStringLiteral("Question: 1 / 2"));
    QCOMPARE(labelText(*mBar, "textBox1Line2").startsWith(QLatin1String("Score: ")), scoreShown);
    QCOMPARE(labelText(*mBar, "textBox1Line2").isEmpty(), !scoreShown);
    QCOMPARE(labelText(*mBar, "textBox2Line2"), percentages ? QStringLiteral("Required: 75%") : QString());
}

void TstCourseRunnerEnd::entryStartTexts_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<bool>("showNumber");
    QTest::addColumn<bool>("testNavigator");
    // The second line; "<kind>" stands for the lesson's kind text.
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("navigatorShown");

    QTest::newRow("lesson, numbered") << LessonEntry << true << false << QStringLiteral("Entry 3 / 5 - <kind>") << true;
    QTest::newRow("lesson, unnumbered") << LessonEntry << false << false << QStringLiteral("<kind>") << true;
    QTest::newRow("page, numbered") << DisplayEntry << true << false << QStringLiteral("Entry 4 / 5") << true;
    QTest::newRow("page, unnumbered") << DisplayEntry << false << false << QString() << true;
    QTest::newRow("test with its own navigator") << TestEntry << true << true << QString() << false;
    QTest::newRow("test without a navigator of its own") << TestEntry << true << false << QString() << true;
}

// Lessons and pages name the course and the entry when they start, with no counts or scores;
// the course's navigator gives way to a test that shows its own.
void TstCourseRunnerEnd::entryStartTexts()
{
    QFETCH(int, entryNum);
    QFETCH(bool, showNumber);
    QFETCH(bool, testNavigator);
    QFETCH(QString, subtitle);
    QFETCH(bool, navigatorShown);

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    runner->course->SHOW_ENTRY_NUMBER = showNumber;
    const TCourseRunnerEntryPtr entry = runner->entries.at(entryNum - 1);
    if (entry->testRunner)
        entry->testRunner->course->TEST_SHOW_NAVIGATOR = testNavigator;
    runner->curEntryNum = entryNum;
    QVERIFY2(runner->startEntry(), qPrintable(runner->taskResult.fullMessage()));

    QVERIFY(runner->courseTree);
    QCOMPARE(runner->courseTree->isVisible(), navigatorShown);
    // The entries cannot be chosen while a test runs.
    const auto *entryTree = runner->courseTree->findChild<QWidget *>(QStringLiteral("entryTree"));
    QVERIFY(entryTree);
    QCOMPARE(entryTree->isEnabled(), entryNum != TestEntry);
    if (entryNum == TestEntry)
        return;
    subtitle.replace(QLatin1String("<kind>"), entry->entryKindText(runner->rhythmUS));
    QCOMPARE(labelText(*mBar, "activityLine1"), CourseName);
    QCOMPARE(labelText(*mBar, "activityLine2"), subtitle);
    QCOMPARE(labelText(*mBar, "textBox1Line1"), QString());
    QCOMPARE(labelText(*mBar, "textBox1Line2"), QString());
}

QTEST_MAIN(TstCourseRunnerEnd)
#include "tst_course_runner_end.moc"
