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
#include "content/lti/lti_launch.h"
#include "content/lti/lti_task.h"
#include "content/reports/report_type_list.h"
#include "content/topics/class.h"
#include "content/topics/lesson.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QScopeGuard>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

using namespace TCourseEnumsNS;
using F = TRunnerTopicFixture;

namespace {

constexpr int StudentNum = 1000001;
constexpr int LessonNum = 6;

// The course run from its start to its end, and its test.
constexpr int CourseNum = 950;
constexpr int ReviewTestNum = 951;
// A course of two tests, one reviewable and one without review.
constexpr int TestsCourseNum = 952;
constexpr int PlainTestNum = 953;
// A course that may be taken once.
constexpr int OnceNum = 954;
const QString CourseName = QStringLiteral("Journey");
const QString ReviewTestName = QStringLiteral("Exam");
const QString PlainTestName = QStringLiteral("Quiz");
const QString TestsCourseName = QStringLiteral("Tests");
const QString OnceName = QStringLiteral("Once");

constexpr int LessonEntry = 1;
constexpr int LevelDrillEntry = 2;
constexpr int LibraryDrillEntry = 3;
constexpr int DisplayEntry = 4;
constexpr int TestEntry = 5;
// Seconds of the whole course and of its level drill.
constexpr int CourseSecs = 600;
constexpr int LevelDrillSecs = 60;

// A test of a library drill entry of both library questions and a display page, with the
// test's own navigator and without feedback after a question.
QStringList testStatements(int testNum, const QString &name, bool review)
{
    QStringList statements = {
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(testNum),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (%1, 9, 1)")
            .arg(testNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "DRILL_OPTIONS_NUM, ALLOW_QUESTION_REVIEW, TEST_TELLANSWER, TEST_SHOW_NAVIGATOR, "
                       "RESULTS_SHOW_END) VALUES (%1, '%2', 1, 0, 999, 1, %1, %3, 0, 1, 0)")
            .arg(testNum)
            .arg(name)
            .arg(review ? 1 : 0),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 1, 4)").arg(testNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 1, 2)")
            .arg(testNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, 2, 3, '<p>Well done.</p>')")
            .arg(testNum)};
    int seq = 0;
    for (const int questionNum : F::libraryQuestions())
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                                     "QUESTION_NUM) VALUES (%1, 1, %2, %3)")
                          .arg(testNum)
                          .arg(++seq)
                          .arg(questionNum);
    return statements;
}

// The course: a lesson, a timed level drill of two questions that asks for both right (a
// lower score offers a repeat or a review of the lesson), a library drill of both library
// questions, a display page and the reviewable test. Ten minutes for the whole course; it may
// be resumed and shows no results form at its end.
QStringList courseStatements()
{
    QStringList statements = {
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
            .arg(StudentNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "RESULTS_SHOW_END, RESULTS_USER_VIEW) VALUES (%1, '%2', 0, %3, 999, 1, 0, 0)")
            .arg(CourseNum)
            .arg(CourseName)
            .arg(CourseSecs),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, LESSON_NUM) VALUES (%1, %2, 1, %3)")
            .arg(CourseNum)
            .arg(LessonEntry)
            .arg(LessonNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS, "
                       "WARNING_TIME_SECS) VALUES (%1, %2, 0, %3, 10)")
            .arg(CourseNum)
            .arg(LevelDrillEntry)
            .arg(LevelDrillSecs),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, LEVEL_DEF_NUM, "
                       "USE_ASSESSMENT_PERCENTAGES, PERC_FORWARD, PERC_BACKWARD, PERC_F_REPEAT, PERC_F_LESSONS, "
                       "PERC_S_CONTINUE, PERC_B_CONTINUE) VALUES (%1, %2, 2, %3, 1, 100, 0, 0, 0, 0, 0)")
            .arg(CourseNum)
            .arg(LevelDrillEntry)
            .arg(F::LevelNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, %2, 4)")
            .arg(CourseNum)
            .arg(LibraryDrillEntry),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, %2, 2)")
            .arg(CourseNum)
            .arg(LibraryDrillEntry),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, %2, 3, '<p>Nearly there.</p>')")
            .arg(CourseNum)
            .arg(DisplayEntry),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TEST_NUM) VALUES (%1, %2, 2, %3)")
            .arg(CourseNum)
            .arg(TestEntry)
            .arg(ReviewTestNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "RESULTS_SHOW_END, RESULTS_USER_VIEW) VALUES (%1, '%2', 0, 0, 999, 1, 0, 0)")
            .arg(TestsCourseNum)
            .arg(TestsCourseName),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TEST_NUM) VALUES (%1, 1, 2, %2)")
            .arg(TestsCourseNum)
            .arg(ReviewTestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TEST_NUM) VALUES (%1, 2, 2, %2)")
            .arg(TestsCourseNum)
            .arg(PlainTestNum),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "RESULTS_SHOW_END, RESULTS_USER_VIEW) VALUES (%1, '%2', 0, 0, 1, 1, 0, 0)")
            .arg(OnceNum)
            .arg(OnceName),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, 1, 3, '<p>Only once.</p>')")
            .arg(OnceNum)};
    int seq = 0;
    for (const int questionNum : F::libraryQuestions())
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                                     "QUESTION_NUM) VALUES (%1, %2, %3, %4)")
                          .arg(CourseNum)
                          .arg(LibraryDrillEntry)
                          .arg(++seq)
                          .arg(questionNum);
    statements << testStatements(ReviewTestNum, ReviewTestName, true)
               << testStatements(PlainTestNum, PlainTestName, false);
    return statements;
}

const QString Finished = QStringLiteral("You have finished the course!");
const QString EntryTimedOut = QStringLiteral("The entry has timed-out, and needs to be repeated.");
const QString CourseTimedOut = QStringLiteral("The course has timed-out, and will now finish.");
const QString CannotResume = QStringLiteral(
    "You CANNOT resume this course and will have to start over if you exit before completing all of the entries.");
const QString ResumeLater = QStringLiteral(
    "You have exited the course before completing it, and you can resume from where you left off at a later date.");
const QString WriteFailed = QStringLiteral("Unable to write course %1 results.").arg(CourseName);
const QString Congratulations = QStringLiteral(
    "Congratulations, you have completed all the questions.\n\nChoose any question from the navigator to review "
    "your answer, and submit the test when you are ready.");
const QString TestError = QStringLiteral("An error has occurred while running the test.  Please contact your "
                                         "administrator.");
const QString SubmitTitle = QStringLiteral("Submit test?");
const QString SubmitSure = QStringLiteral("Are you sure that you want to submit the test?");

// Queued question ends, viewer buttons and deferred closes are delivered.
void settle()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TScriptedAnswers::TExpected warning(const QString &title, const QString &text)
{
    return {QStringLiteral("warning"), QMessageBox::Ok, title, text};
}

// The one button of a display page of a test.
QPushButton *pageButton(TLessonViewer *viewer)
{
    auto *buttons = viewer ? viewer->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons")) : nullptr;
    return buttons ? buttons->button(TDrillButtonBox::Submit) : nullptr;
}

// The viewer on screen: during a test the test's own, the course's being hidden.
TLessonViewer *shownViewer(QWidget *window)
{
    for (TLessonViewer *viewer : window->findChildren<TLessonViewer *>())
        if (viewer->isVisible())
            return viewer;
    return nullptr;
}

} // namespace

// A student's run of a stored course with every kind of entry, as the main window starts it:
// where the course goes after each entry, the course's test inside it, the countdowns, later
// attempts and the ends of a course, with the rows stored after each step.
class TstCourseRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void wholeCourse();
    void courseTestEntry_data();
    void courseTestEntry();
    void expiries_data();
    void expiries();
    void laterAttempts_data();
    void laterAttempts();
    void endPaths_data();
    void endPaths();

private:
    std::unique_ptr<TCourseRunner> startCourse(int courseNum, bool resume = false,
                                               TLtiTaskPtr ltiTask = TLtiTaskPtr(), bool previewMode = false);
    // Answers the question shown by the course's drill form, rightly or wrongly.
    static void answer(TCourseRunner &runner, bool correct);
    // Answers the question shown by a test's drill form.
    static void answer(TCourseTestRunner &test, bool correct);
    static void clickViewer(TCourseRunner &runner, const char *button);
    // Runs the course's countdown of level (1 the whole course, 0 the entry) second by second
    // until it runs out.
    static void runOut(TCourseRunner &runner, int level);
    // ENTRY_NUM|ENTRY_ATTEMPT_NUM|ENTRY_ACTION|DRILL_ATTEMPTED|DRILL_CORRECT of the runner's
    // attempt, in entry and entry-attempt order.
    QStringList results(const TCourseRunner &runner) const;
    QString attemptResult(const TCourseRunner &runner) const;
    // COURSE_NUM|ATTEMPT_RESULT|submitted of the latest attempt at the test.
    QStringList testAttempt(int testNum) const;
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mFixture.database(), sql); }

    TRunnerTopicFixture mFixture;
    TConflictingSession mSession{StudentNum, QSharedPointer<TClass>::create()};
    std::unique_ptr<QWidget> mWindow;
    std::unique_ptr<TActivityToolBar> mBar;
    // Called at every ask of a box or dialog, before it is answered.
    std::function<void(const TScriptedAnswers::TAsked &)> mDuringAsk;
};

void TstCourseRun::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    const QSqlDatabase database = mFixture.database();
    for (const QString &sql : courseStatements())
        QVERIFY2(TPackagedTestDatabase::run(database, sql), qPrintable(sql));
    mSession.setDatabase(database);
    mSession.TAppSession::currentUser()->userNum = StudentNum;
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = F::SyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mSession.syllabi()->append(syllabus);
    TTaskResult result;
    QVERIFY2(TLessonData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TReportData::readDB(result, database), qPrintable(result.fullMessage()));
}

void TstCourseRun::cleanupTestCase()
{
    mFixture.library().clear();
}

void TstCourseRun::init()
{
    // Each case begins without any stored attempt.
    QVERIFY(TPackagedTestDatabase::run(mFixture.database(), QStringLiteral("DELETE FROM G_COURSE_USER")));
    QVERIFY(TPackagedTestDatabase::run(mFixture.database(), QStringLiteral("DELETE FROM G_LTI_RESULT")));
    runnerTestTopic().reset();
    mSession.schoolClass->retryWrong = false;
    mSession.TAppSession::currentUser()->showCorrectFeedback = false;
    mWindow = std::make_unique<QWidget>();
    mWindow->resize(900, 700);
    mBar = std::make_unique<TActivityToolBar>();
    TScriptedAnswers::startQueue();
    // The result of a question is accepted wherever it shows.
    mDuringAsk = {};
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (mDuringAsk)
            mDuringAsk(asked);
        if (asked.kind == QLatin1String("TResultDesktopForm"))
            return int(QDialog::Accepted);
        return std::nullopt;
    });
}

void TstCourseRun::cleanup()
{
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    mDuringAsk = {};
    mSession.other = QSqlDatabase();
    mWindow.reset();
    mBar.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

std::unique_ptr<TCourseRunner> TstCourseRun::startCourse(int courseNum, bool resume, TLtiTaskPtr ltiTask,
                                                         bool previewMode)
{
    auto runner = std::make_unique<TCourseRunner>(&mSession, mWindow.get(), mWindow.get(), mBar.get(), ltiTask, true);
    if (!runner->startCourse(courseNum, resume, previewMode)) {
        qWarning() << runner->taskResult.fullMessage();
        return {};
    }
    // The library drill takes the course's drill options, which need the chord symbols.
    runner->course->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    settle();
    return runner;
}

void TstCourseRun::answer(TCourseRunner &runner, bool correct)
{
    TDrillForm *form = runner.questionRunner->currentForm();
    QVERIFY(form && form->isVisible());
    if (auto *own = qobject_cast<TRunnerTestDrillForm *>(form))
        own->submitAnswer(correct);
    else
        QVERIFY(F::answerLibraryQuestion(form, correct));
    settle();
}

void TstCourseRun::answer(TCourseTestRunner &test, bool correct)
{
    QVERIFY(F::answerLibraryQuestion(test.currentDrillForm(), correct));
    settle();
}

void TstCourseRun::clickViewer(TCourseRunner &runner, const char *button)
{
    QVERIFY(runner.lessonViewer && runner.lessonViewer->isVisible());
    auto *clicked = runner.lessonViewer->findChild<QAbstractButton *>(QLatin1String(button));
    QVERIFY(clicked);
    clicked->click();
    settle();
}

void TstCourseRun::runOut(TCourseRunner &runner, int level)
{
    QVERIFY(runner.courseTimer);
    QVERIFY(runner.courseTimer->countdown(level).active);
    QSignalSpy expired(runner.courseTimer, &TCourseTimer::expired);
    for (int i = 0; i <= CourseSecs && runner.courseTimer && expired.isEmpty(); ++i)
        runner.courseTimer->timerTick();
    QCOMPARE(expired.value(0).value(0).toInt(), level);
    settle();
}

QStringList TstCourseRun::results(const TCourseRunner &runner) const
{
    return rows(QStringLiteral("SELECT ENTRY_NUM, ENTRY_ATTEMPT_NUM, ENTRY_ACTION, DRILL_ATTEMPTED, DRILL_CORRECT "
                               "FROM G_COURSE_RESULT WHERE COURSE_USER_NUM = %1 AND COURSE_ATTEMPT_NUM = %2 "
                               "ORDER BY ENTRY_NUM, ENTRY_ATTEMPT_NUM")
                    .arg(runner.courseUserNum)
                    .arg(runner.attemptNum));
}

QString TstCourseRun::attemptResult(const TCourseRunner &runner) const
{
    return TPackagedTestDatabase::value(mFixture.database(),
                                        QStringLiteral("SELECT ATTEMPT_RESULT FROM G_COURSE_ATTEMPT WHERE "
                                                       "COURSE_USER_NUM = %1 AND COURSE_ATTEMPT_NUM = %2")
                                            .arg(runner.courseUserNum)
                                            .arg(runner.attemptNum))
        .toString();
}

QStringList TstCourseRun::testAttempt(int testNum) const
{
    return rows(QStringLiteral("SELECT u.COURSE_NUM, a.ATTEMPT_RESULT, a.TEST_SUBMITTED IS NOT NULL FROM "
                               "G_COURSE_ATTEMPT a JOIN G_COURSE_USER u ON u.COURSE_USER_NUM = a.COURSE_USER_NUM AND "
                               "u.LAST_ATTEMPT_NUM = a.COURSE_ATTEMPT_NUM WHERE u.TEST_NUM = %1")
                    .arg(testNum));
}

// The course from its first entry to its end: the lesson, the level drill failed and
// repeated, failed again and the lesson reviewed, then passed; the library drill left before
// an answer and the furthest entry reached taken when the navigator asks beyond it, then left
// after an answer with the leave question, and passed; the page
// and the reviewable test, submitted once every question was answered, after which the
// course is finished. Each ended entry leaves its row.
void TstCourseRun::wholeCourse()
{
    std::unique_ptr<TCourseRunner> runner = startCourse(CourseNum);
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    QCOMPARE(rows(QStringLiteral("SELECT USER_NUM, COURSE_NUM, TEST_NUM, LAST_ATTEMPT_NUM FROM G_COURSE_USER")),
             QStringList{QStringLiteral("%1|%2|<null>|1").arg(StudentNum).arg(CourseNum)});
    QCOMPARE(attemptResult(*runner), QString::number(carIncomplete));
    QCOMPARE(runner->curEntryNum, LessonEntry);
    QVERIFY(runner->courseTree && runner->courseTree->isVisible());
    QStringList expected;

    // The lesson read.
    clickViewer(*runner, "btnNext");
    expected << QStringLiteral("1|1|0|1|1");
    QCOMPARE(results(*runner), expected);
    QCOMPARE(runner->curEntryNum, LevelDrillEntry);
    QCOMPARE(runner->highwater, LevelDrillEntry);

    // Half right: repeat.
    TScriptedAnswers::enqueue({QStringLiteral("TCourseDrillActionForm"), int(cdaRepeatDrill), QString(),
                               QStringLiteral("You scored 50% (1 out of 2) but you needed to score at least 100% to "
                                              "move on!  You may also review the lessons.")});
    answer(*runner, true);
    answer(*runner, false);
    expected << QStringLiteral("2|1|%1|2|1").arg(int(cdaRepeatDrill));
    QCOMPARE(results(*runner), expected);
    QCOMPARE(runner->curEntryNum, LevelDrillEntry);
    QCOMPARE(runner->currentEntry->entryAttemptNum, 2);
    QCOMPARE(runner->currentEntry->counters.att, 0);
    QCOMPARE(runner->questionNumber, 1);

    // Half right again: back to the lesson.
    TScriptedAnswers::enqueue({QStringLiteral("TCourseDrillActionForm"), int(cdaReviewLesson), QString(), {}});
    answer(*runner, false);
    answer(*runner, true);
    expected << QStringLiteral("2|2|%1|2|1").arg(int(cdaReviewLesson));
    QCOMPARE(results(*runner), expected);
    QCOMPARE(runner->curEntryNum, LessonEntry);
    QVERIFY(runner->lessonViewer && runner->lessonViewer->isVisible());
    QCOMPARE(runner->highwater, LevelDrillEntry);

    // The lesson again, and the drill passed.
    clickViewer(*runner, "btnNext");
    expected.insert(1, QStringLiteral("1|2|0|1|1"));
    QCOMPARE(runner->curEntryNum, LevelDrillEntry);
    QCOMPARE(runner->currentEntry->entryAttemptNum, 3);
    answer(*runner, true);
    answer(*runner, true);
    expected << QStringLiteral("2|3|0|2|2");
    QCOMPARE(results(*runner), expected);
    QCOMPARE(runner->curEntryNum, LibraryDrillEntry);
    QCOMPARE(runner->highwater, LibraryDrillEntry);

    // The library drill left for the lesson before any answer asks nothing; from the lesson
    // the navigator's entry beyond the furthest reached gives that furthest entry.
    Q_EMIT runner->courseTree->entryActivated(LessonEntry, -1);
    settle();
    QCOMPARE(runner->curEntryNum, LessonEntry);
    Q_EMIT runner->courseTree->entryActivated(TestEntry, -1);
    settle();
    QCOMPARE(runner->curEntryNum, LibraryDrillEntry);
    QCOMPARE(runner->requestedEntry, 0);
    QCOMPARE(runner->lastEntryAction, cdaContinue);
    // The lesson, read before in this attempt, keeps its count.
    expected.insert(2, QStringLiteral("1|3|%1|1|1").arg(int(cdaCourseNavigation)));
    expected << QStringLiteral("3|1|%1|0|0").arg(int(cdaCourseNavigation));
    QCOMPARE(results(*runner), expected);

    // Left after an answer, the drill asks first; Leave records it.
    answer(*runner, true);
    TScriptedAnswers::enqueue(
        {QStringLiteral("question"), QMessageBox::Yes, CourseName,
         QStringLiteral("You are leaving entry 3 before completing it.\n\nIf you leave, the current score will be "
                        "recorded, and you will have to start this entry again if you return.\n\nAre you sure "
                        "that you wish to leave the entry?")});
    Q_EMIT runner->courseTree->entryActivated(LessonEntry, -1);
    settle();
    QCOMPARE(runner->curEntryNum, LessonEntry);
    Q_EMIT runner->courseTree->entryActivated(LibraryDrillEntry, -1);
    settle();
    QCOMPARE(runner->curEntryNum, LibraryDrillEntry);
    QCOMPARE(runner->currentEntry->entryAttemptNum, 3);
    QCOMPARE(runner->currentEntry->counters.att, 0);
    expected.insert(3, QStringLiteral("1|4|%1|1|1").arg(int(cdaCourseNavigation)));
    expected << QStringLiteral("3|2|%1|1|1").arg(int(cdaCourseNavigation));
    QCOMPARE(results(*runner), expected);

    answer(*runner, true);
    answer(*runner, true);
    expected << QStringLiteral("3|3|0|2|2");
    QCOMPARE(results(*runner), expected);
    QCOMPARE(runner->curEntryNum, DisplayEntry);
    QCOMPARE(runner->highwater, DisplayEntry);

    clickViewer(*runner, "btnNext");
    expected << QStringLiteral("4|1|0|1|1");
    QCOMPARE(results(*runner), expected);
    QCOMPARE(runner->curEntryNum, TestEntry);

    // The test, with its own navigator in place of the course's.
    TCourseTestRunner *test = runner->currentEntry->testRunner;
    QVERIFY(test);
    QVERIFY(!runner->courseTree->isVisible());
    QCOMPARE(testAttempt(ReviewTestNum), QStringList{QStringLiteral("%1|%2|false").arg(CourseNum).arg(carIncomplete)});
    answer(*test, true);
    answer(*test, false);
    QCOMPARE(test->curEntryNum, 2);
    TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, ReviewTestName, Congratulations});
    QVERIFY(pageButton(shownViewer(mWindow.get())));
    pageButton(shownViewer(mWindow.get()))->click();
    settle();
    QCOMPARE(test->attemptResult, carWaitingSubmit);
    QCOMPARE(test->curEntryNum, 1);
    QCOMPARE(finished.count(), 0);

    // Submitted; the course is finished with it.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, SubmitTitle, SubmitSure});
    TScriptedAnswers::enqueue(warning(CourseName, Finished));
    test->submitTest();
    QVERIFY(QTest::qWaitFor([&finished] { return finished.count() > 0; }, 2000));
    settle();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(testAttempt(ReviewTestNum),
             QStringList{QStringLiteral("%1|%2|true").arg(CourseNum).arg(carSubmittedComplete)});
    QCOMPARE(rows(QStringLiteral("SELECT q.DRILL_QUESTION_NUM, q.QUESTION_ACTION FROM G_COURSE_RESULT_QUESTION q "
                                 "JOIN G_COURSE_USER u ON u.COURSE_USER_NUM = q.COURSE_USER_NUM AND "
                                 "u.LAST_ATTEMPT_NUM = q.COURSE_ATTEMPT_NUM WHERE u.TEST_NUM = %1 "
                                 "AND q.ENTRY_ATTEMPT_NUM = (SELECT MAX(ENTRY_ATTEMPT_NUM) FROM G_COURSE_RESULT_QUESTION "
                                 "r WHERE r.COURSE_USER_NUM = q.COURSE_USER_NUM) ORDER BY 1")
                      .arg(ReviewTestNum)),
             (QStringList{QStringLiteral("1|2"), QStringLiteral("2|2")}));
    expected << QStringLiteral("5|1|%1").arg(int(cdaCourseFinished));
    QStringList stored = results(*runner);
    if (!stored.isEmpty())
        stored.last() = stored.last().section(QLatin1Char('|'), 0, 2);
    QCOMPARE(stored, expected);
    QCOMPARE(attemptResult(*runner), QString::number(carComplete));
    // Each attempt of a drill entry stores a record for every question of it, also one left
    // before an answer.
    QCOMPARE(rows(QStringLiteral("SELECT ENTRY_NUM, ENTRY_ATTEMPT_NUM, COUNT(*) FROM G_COURSE_RESULT_QUESTION WHERE "
                                 "COURSE_USER_NUM = %1 AND COURSE_ATTEMPT_NUM = %2 "
                                 "GROUP BY 1, 2 ORDER BY 1, 2")
                      .arg(runner->courseUserNum)
                      .arg(runner->attemptNum)),
             (QStringList{"2|1|2", "2|2|2", "2|3|2", "3|1|2", "3|2|2", "3|3|2"}));
    QCOMPARE(rows(QStringLiteral("SELECT DISTINCT QUESTION_NUM FROM G_COURSE_RESULT_QUESTION WHERE COURSE_USER_NUM = %1 "
                                 "AND ENTRY_NUM = %2 ORDER BY 1")
                      .arg(runner->courseUserNum)
                      .arg(LibraryDrillEntry)),
             (QStringList{QString::number(F::FirstQuestionNum), QString::number(F::SecondQuestionNum)}));
    QVERIFY(!runner->courseTree);
    QVERIFY(!runner->lessonViewer);
}

void TstCourseRun::courseTestEntry_data()
{
    QTest::addColumn<int>("entryNum");
    // "cycle" (every question answered, round again and submitted), "open" (submitted with a
    // question not answered), "unstored" (as cycle, but the submission cannot be stored),
    // "close" (the program closes with a question open) or "once" (a test without review, run
    // once through).
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("testNum");
    QTest::addColumn<int>("testResult");
    // The last box (a warning of the course, or "error:" and the test's error box), the
    // course entry's action and the course attempt.
    QTest::addColumn<QString>("endText");
    QTest::addColumn<int>("entryAction");
    QTest::addColumn<int>("courseResult");

    // The open question's entry, written first when submitting, fails: the test tells its
    // failure and asks nothing more; its course ends without a word of its own.
    QTest::newRow("reviewable, the submission not stored")
        << 1 << QStringLiteral("unstored") << ReviewTestNum << int(carIncomplete)
        << QStringLiteral("error:") + TestError << int(cdaTestError) << int(carIncomplete);
    QTest::newRow("reviewable, submitted when waiting")
        << 1 << QStringLiteral("cycle") << ReviewTestNum << int(carSubmittedComplete) << Finished
        << int(cdaCourseFinished) << int(carComplete);
    // A reviewable test counts as done only with every question answered: submitted without
    // that, its course entry is left.
    QTest::newRow("reviewable, submitted with a question open")
        << 1 << QStringLiteral("open") << ReviewTestNum << int(carSubmittedIncomplete) << ResumeLater
        << int(cdaUserQuit) << int(carIncomplete);
    // Closing the program asks the test, which as a course's entry ends without a question.
    QTest::newRow("reviewable, the program closing")
        << 1 << QStringLiteral("close") << ReviewTestNum << int(carIncomplete) << ResumeLater << int(cdaUserQuit)
        << int(carIncomplete);
    QTest::newRow("without review") << 2 << QStringLiteral("once") << PlainTestNum << int(carComplete) << Finished
                                    << int(cdaCourseFinished) << int(carComplete);
}

// A course's test runs inside the course, its attempt belongs to the course, and as the
// course's last entry its end finishes the course.
void TstCourseRun::courseTestEntry()
{
    QFETCH(int, entryNum);
    QFETCH(QString, way);
    QFETCH(int, testNum);
    QFETCH(int, testResult);
    QFETCH(QString, endText);
    QFETCH(int, entryAction);
    QFETCH(int, courseResult);

    std::unique_ptr<TCourseRunner> runner = startCourse(TestsCourseNum);
    QVERIFY(runner);
    runner->entries = runner->entries.first(entryNum);
    runner->entryCount = entryNum;
    if (entryNum != runner->curEntryNum) {
        runner->curEntryNum = entryNum;
        QVERIFY2(runner->startEntry(), qPrintable(runner->taskResult.fullMessage()));
        settle();
    }
    TCourseTestRunner *test = runner->currentEntry->testRunner;
    QVERIFY(test);
    QCOMPARE(test->isCourseTest(), true);
    QCOMPARE(testAttempt(testNum), QStringList{QStringLiteral("%1|%2|false").arg(TestsCourseNum).arg(carIncomplete)});
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    const auto lastBox = [&endText] {
        if (endText.startsWith(QLatin1String("error:")))
            TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, ReviewTestName, endText.mid(6)});
        else
            TScriptedAnswers::enqueue(warning(TestsCourseName, endText));
    };
    const QString otherName = QStringLiteral("course-test-other");
    const auto forgetOther = qScopeGuard([this, &otherName] {
        mSession.other = QSqlDatabase();
        QSqlDatabase::removeDatabase(otherName);
    });

    answer(*test, true);
    if (way == QLatin1String("close")) {
        // With the second question's form open the form is submitted first; the test ends
        // when its result arrives.
        lastBox();
        QVERIFY(test->currentDrillForm() && test->currentDrillForm()->isVisible());
        QVERIFY(!test->closeRequested());
    } else if (way == QLatin1String("open")) {
        TScriptedAnswers::enqueue(
            {QStringLiteral("question"), QMessageBox::Yes, SubmitTitle,
             SubmitSure + QStringLiteral("  There is at least one question that has not been answered!")});
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, SubmitTitle,
                                   QStringLiteral("Are you REALLY sure that you want to submit the incomplete test?")});
        lastBox();
        test->submitTest();
    } else {
        answer(*test, true);
        QCOMPARE(test->curEntryNum, 2);
        QPushButton *next = pageButton(shownViewer(mWindow.get()));
        QVERIFY(next);
        QCOMPARE(next->text(), way == QLatin1String("once") ? QStringLiteral("&Finish Test") : QStringLiteral("&Next"));
        if (way != QLatin1String("once")) {
            TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, ReviewTestName, Congratulations});
            next->click();
            settle();
            QCOMPARE(test->attemptResult, carWaitingSubmit);
            QCOMPARE(test->curEntryNum, 1);
            QCOMPARE(finished.count(), 0);
            if (way != QLatin1String("unstored"))
                TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, SubmitTitle, SubmitSure});
            lastBox();
            if (way == QLatin1String("unstored")) {
                mSession.TAppSession::currentUser()->firstResultTime = QDateTime();
                mSession.other = QSqlDatabase::cloneDatabase(mFixture.database(), otherName);
                QVERIFY2(mSession.other.open(), qPrintable(mSession.other.lastError().text()));
            }
            test->submitTest();
        } else {
            lastBox();
            next->click();
        }
    }
    QVERIFY(QTest::qWaitFor([&finished] { return finished.count() > 0; }, 2000));
    settle();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(testAttempt(testNum), QStringList{QStringLiteral("%1|%2|%3")
                                                   .arg(TestsCourseNum)
                                                   .arg(testResult)
                                                   .arg(way == QLatin1String("close") || way == QLatin1String("unstored")
                                                            ? "false"
                                                            : "true")});
    QCOMPARE(attemptResult(*runner), QString::number(courseResult));
    const QStringList stored = results(*runner);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.value(0).section(QLatin1Char('|'), 0, 2), QStringLiteral("%1|1|%2").arg(entryNum).arg(entryAction));
}

void TstCourseRun::expiries_data()
{
    QTest::addColumn<int>("entryNum");
    // Questions of the drill answered rightly before the time runs out; -1 for one right
    // and one wrong, the time running out while the outcome is asked.
    QTest::addColumn<int>("answered");
    // 1 the whole course, 0 the entry.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("attemptResult");

    // The open question is submitted and counts, unanswered, as wrong.
    QTest::newRow("the level drill's own time")
        << LevelDrillEntry << 0 << 0 << EntryTimedOut << QStringLiteral("2|1|%1|1|0").arg(int(cdaEntryExpired))
        << int(carIncomplete);
    QTest::newRow("the whole course's time during the drill")
        << LevelDrillEntry << 1 << 1 << CourseTimedOut << QStringLiteral("2|1|%1|2|1").arg(int(cdaCourseExpired))
        << int(carCourseExpired);
    // Both answers count; what the student chose there does not.
    QTest::newRow("the whole course's time while the drill's outcome is asked")
        << LevelDrillEntry << -1 << 1 << CourseTimedOut << QStringLiteral("2|1|%1|2|1").arg(int(cdaCourseExpired))
        << int(carCourseExpired);
    QTest::newRow("the whole course's time during the lesson")
        << LessonEntry << 0 << 1 << CourseTimedOut << QStringLiteral("1|1|%1|0|0").arg(int(cdaCourseExpired))
        << int(carCourseExpired);
}

// The clock runs a countdown out: the course's time ends the course as expired, the entry's
// time records the entry as timed out and starts it again with its whole time.
void TstCourseRun::expiries()
{
    QFETCH(int, entryNum);
    QFETCH(int, answered);
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(QString, row);
    QFETCH(int, attemptResult);

    std::unique_ptr<TCourseRunner> runner = startCourse(CourseNum);
    QVERIFY(runner);
    if (entryNum != LessonEntry) {
        runner->curEntryNum = entryNum;
        QVERIFY2(runner->startEntry(), qPrintable(runner->taskResult.fullMessage()));
        settle();
        for (int i = 0; i < answered; ++i)
            answer(*runner, true);
        if (answered < 0) {
            TCourseRunner *course = runner.get();
            mDuringAsk = [course](const TScriptedAnswers::TAsked &asked) {
                if (asked.kind == QLatin1String("TCourseDrillActionForm"))
                    runOut(*course, 1);
            };
            TScriptedAnswers::enqueue({QStringLiteral("TCourseDrillActionForm"), int(cdaRepeatDrill), {}, {}});
        }
        // The whole course's time outlasts the entry's: give the entry the whole of it.
        if (level == 1)
            runner->courseTimer->startTimer(0, CourseSecs + 10, 0, 0);
    }
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    TScriptedAnswers::enqueue(warning(CourseName, text));
    if (answered < 0) {
        answer(*runner, true);
        answer(*runner, false);
    } else {
        runOut(*runner, level);
    }
    QCOMPARE(results(*runner), QStringList{row});
    QCOMPARE(this->attemptResult(*runner), QString::number(attemptResult));
    QCOMPARE(finished.count(), level == 1 ? 1 : 0);
    if (level == 0) {
        QCOMPARE(runner->curEntryNum, entryNum);
        QCOMPARE(runner->currentEntry->entryAttemptNum, 2);
        QCOMPARE(runner->lastEntryAction, cdaContinue);
        QVERIFY(runner->taskResult.isOk());
        QCOMPARE(runner->courseTimer->countdown(0).remainingSecs, LevelDrillSecs);
        QVERIFY(runner->questionRunner->currentForm() && runner->questionRunner->currentForm()->isVisible());
    } else {
        QVERIFY(!runner->courseTimer);
        QVERIFY(!runner->courseTree);
    }
}

void TstCourseRun::laterAttempts_data()
{
    // "resume" (the stored attempt goes on), "retake" (the one attempt allowed was used) or
    // "learning platform" (the same for a task of the platform).
    QTest::addColumn<QString>("way");
    QTest::newRow("resume") << QStringLiteral("resume");
    QTest::newRow("retake") << QStringLiteral("retake");
    QTest::newRow("learning platform") << QStringLiteral("learning platform");
}

// A course left may be resumed where it was left, in the same attempt; a course whose
// attempts are used up is refused, for a platform's task without the hint on resetting.
void TstCourseRun::laterAttempts()
{
    QFETCH(QString, way);
    const QString attempts = QStringLiteral("SELECT u.COURSE_NUM, a.COURSE_ATTEMPT_NUM, a.ATTEMPT_RESULT FROM "
                                            "G_COURSE_ATTEMPT a JOIN G_COURSE_USER u ON "
                                            "u.COURSE_USER_NUM = a.COURSE_USER_NUM ORDER BY 1, 2");
    if (way == QLatin1String("resume")) {
        {
            std::unique_ptr<TCourseRunner> runner = startCourse(CourseNum);
            QVERIFY(runner);
            clickViewer(*runner, "btnNext");
            answer(*runner, true);
            TScriptedAnswers::enqueue(warning(CourseName, ResumeLater));
            auto *form = qobject_cast<TRunnerTestDrillForm *>(runner->questionRunner->currentForm());
            QVERIFY(form);
            form->closeByUser();
            settle();
            QCOMPARE(results(*runner), (QStringList{QStringLiteral("1|1|0|1|1"),
                                                    QStringLiteral("2|1|%1|1|1").arg(int(cdaUserQuit))}));
        }
        std::unique_ptr<TCourseRunner> resumed = startCourse(CourseNum, true);
        QVERIFY(resumed);
        QCOMPARE(resumed->attemptNum, 1);
        QCOMPARE(resumed->curEntryNum, LevelDrillEntry);
        QCOMPARE(resumed->highwater, LevelDrillEntry);
        QVERIFY(resumed->questionRunner->currentForm() && resumed->questionRunner->currentForm()->isVisible());
        QCOMPARE(rows(attempts), QStringList{QStringLiteral("%1|1|%2").arg(CourseNum).arg(carIncomplete)});
        answer(*resumed, true);
        answer(*resumed, true);
        QCOMPARE(results(*resumed).constLast(), QStringLiteral("2|2|0|2|2"));
        QCOMPARE(resumed->curEntryNum, LibraryDrillEntry);
        return;
    }
    // A platform's task counts its own attempts and names the course by the platform's title.
    const bool lti = way == QLatin1String("learning platform");
    TLtiTaskPtr task;
    QString name = OnceName;
    if (lti) {
        task = TLtiTaskPtr::create();
        task->ltiResourceLinkId = QStringLiteral("link-7");
        name = QStringLiteral("Week 3");
        TLtiLaunch::parse(mSession.ltiLaunch(), QStringLiteral("<lti resource_link_title=\"%1\"/>").arg(name));
    }
    const auto forgetLaunch = qScopeGuard([this] { mSession.ltiLaunch() = TLtiLaunch(); });
    {
        std::unique_ptr<TCourseRunner> runner = startCourse(OnceNum, false, task);
        QVERIFY(runner);
        TScriptedAnswers::enqueue(warning(name, Finished));
        clickViewer(*runner, "btnNext");
        QCOMPARE(rows(attempts), QStringList{QStringLiteral("%1|1|%2").arg(OnceNum).arg(carComplete)});
    }
    QCOMPARE(rows(QStringLiteral("SELECT USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM FROM G_LTI_RESULT")),
             lti ? QStringList{QStringLiteral("%1|link-7|1").arg(StudentNum)} : QStringList());
    TCourseRunner again(&mSession, mWindow.get(), mWindow.get(), mBar.get(), task, true);
    QVERIFY(!again.startCourse(OnceNum, false, false));
    const QString most = QStringLiteral("You have already attempted '%1' the maximum number of times!").arg(name);
    QCOMPARE(again.taskResult.message(),
             lti ? most
                 : most + QStringLiteral("\n\nYou may not repeat it again unless the number of times you may take the "
                                         "test is increased, or the results are reset."));
    QCOMPARE(rows(attempts).size(), 1);
}

void TstCourseRun::endPaths_data()
{
    // How the course ends at its last entry, the page: "finish", "expire" (the whole
    // course's time) or "quit".
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("resultsForm");
    QTest::addColumn<bool>("resumable");
    // A second connection changes the student's row during the entry's result write.
    QTest::addColumn<bool>("writeFails");
    // kind:text of the last box, which is the only one besides the exit question (the queue
    // refuses any other).
    QTest::addColumn<QString>("told");
    // The entry's result rows.
    QTest::addColumn<QStringList>("stored");
    // The attempt's result; -1 when no attempt is stored.
    QTest::addColumn<int>("attemptResult");

    const QString page = QStringLiteral("4|1|%1|%2|%3");
    QTest::newRow("finished") << "finish" << false << false << true << false << "warning:" + Finished
                              << QStringList{page.arg(int(cdaCourseFinished)).arg(1).arg(1)} << int(carComplete);
    QTest::newRow("results shown") << "finish" << false << true << true << false
                                   << "TSingleTestResultsForm:Course Results - " + CourseName
                                   << QStringList{page.arg(int(cdaCourseFinished)).arg(1).arg(1)} << int(carComplete);
    QTest::newRow("expired") << "expire" << false << false << true << false << "warning:" + CourseTimedOut
                             << QStringList{page.arg(int(cdaCourseExpired)).arg(0).arg(0)} << int(carCourseExpired);
    QTest::newRow("quit, resumable") << "quit" << false << false << true << false << "warning:" + ResumeLater
                                     << QStringList{page.arg(int(cdaUserQuit)).arg(0).arg(0)} << int(carIncomplete);
    QTest::newRow("quit, not resumable") << "quit" << false << false << false << false << "warning:" + CannotResume
                                         << QStringList{page.arg(int(cdaUserQuit)).arg(0).arg(0)} << int(carIncomplete);
    // A preview stores nothing, opens no results form and gives no review hint.
    QTest::newRow("finished, preview") << "finish" << true << true << true << false << "warning:" + Finished
                                       << QStringList() << -1;
    QTest::newRow("failed write, finishing") << "finish" << false << false << true << true << "error:" + WriteFailed
                                             << QStringList() << int(carIncomplete);
    QTest::newRow("failed write, quitting") << "quit" << false << false << true << true << "error:" + WriteFailed
                                            << QStringList() << int(carIncomplete);
    QTest::newRow("failed write, expired") << "expire" << false << false << true << true << "error:" + WriteFailed
                                           << QStringList() << int(carIncomplete);
}

// Each way of ending the course at its last entry tells its one text, titled with the course,
// ends the run once and leaves the attempt as it ended; a result that cannot be written is
// always told, and never as a finished course.
void TstCourseRun::endPaths()
{
    QFETCH(QString, way);
    QFETCH(bool, preview);
    QFETCH(bool, resultsForm);
    QFETCH(bool, resumable);
    QFETCH(bool, writeFails);
    QFETCH(QString, told);
    QFETCH(QStringList, stored);
    QFETCH(int, attemptResult);

    std::unique_ptr<TCourseRunner> runner = startCourse(CourseNum, false, TLtiTaskPtr(), preview);
    QVERIFY(runner);
    runner->course->RESULTS_SHOW_END = resultsForm;
    runner->course->RESUME = resumable;
    // The review hint would follow the text, but not in a preview.
    runner->course->RESULTS_USER_VIEW = preview;
    runner->entries = runner->entries.first(DisplayEntry);
    runner->entryCount = DisplayEntry;
    runner->curEntryNum = DisplayEntry;
    QVERIFY2(runner->startEntry(), qPrintable(runner->taskResult.fullMessage()));
    settle();
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);

    const QString otherName = QStringLiteral("course-run-other");
    if (writeFails) {
        mSession.TAppSession::currentUser()->firstResultTime = QDateTime();
        mSession.other = QSqlDatabase::cloneDatabase(mFixture.database(), otherName);
        QVERIFY2(mSession.other.open(), qPrintable(mSession.other.lastError().text()));
    }
    if (!resumable)
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, CourseName,
                                   CannotResume + QStringLiteral("\n\nAre you sure that you wish to exit?")});
    const qsizetype colon = told.indexOf(QLatin1Char(':'));
    const QString kind = told.left(colon);
    const QString text = told.mid(colon + 1);
    if (kind == QLatin1String("error"))
        TScriptedAnswers::enqueue({kind, QMessageBox::Ok, CourseName, {}});
    else if (kind == QLatin1String("warning"))
        TScriptedAnswers::enqueue(warning(CourseName, text));
    else
        TScriptedAnswers::enqueue({kind, 0, std::nullopt, text});

    if (way == QLatin1String("finish"))
        clickViewer(*runner, "btnNext");
    else if (way == QLatin1String("quit")) {
        runner->lessonViewer->close();
        settle();
    } else
        runOut(*runner, 1);
    mSession.other = QSqlDatabase();
    QSqlDatabase::removeDatabase(otherName);

    QCOMPARE(finished.count(), 1);
    const TScriptedAnswers::TAsked last = TScriptedAnswers::asked().constLast();
    QCOMPARE(last.kind, kind);
    if (kind == QLatin1String("error")) {
        QCOMPARE(runner->taskResult.message(), WriteFailed);
        QVERIFY2(last.text.contains(WriteFailed) || last.detail.contains(WriteFailed), qPrintable(last.text + last.detail));
    }
    QCOMPARE(results(*runner), stored);
    if (attemptResult < 0)
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ATTEMPT")), QStringList{QStringLiteral("0")});
    else
        QCOMPARE(this->attemptResult(*runner), QString::number(attemptResult));
    QVERIFY(!runner->courseTimer);
    QVERIFY(!runner->courseTree);
    QVERIFY(!runner->lessonViewer);
}

QTEST_MAIN(TstCourseRun)
#include "tst_course_run.moc"
