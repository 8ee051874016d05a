#include "../support/conflicting_session.h"
#include "runner_test_topic.h"
#include "runner_topic_fixture.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/course/records/course_list.h"
#include "content/course/time_limit_texts.h"
#include "content/reports/report_enums.h"
#include "content/reports/report_params.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TCourseEnumsNS;
using F = TRunnerTopicFixture;

namespace {

constexpr int StudentNum = 1000001;

// The tests of the fixture; each test uses its own so that attempts do not meet.
struct TTestSetup
{
    int num = 0;
    bool review = false;
    // Seconds of the whole test and of its first entry; 0 for none.
    int wholeSecs = 0;
    int entrySecs = 0;
};

constexpr TTestSetup ReviewTest{970, true};
constexpr TTestSetup PlainTest{971, false};
constexpr TTestSetup WholeTimedTest{972, false, 5};
constexpr TTestSetup WholeTimedReviewTest{973, true, 5};
constexpr TTestSetup EntryTimedTest{974, false, 0, 5};
constexpr TTestSetup PendingTest{975, true};
constexpr TTestSetup NavigationPlainTest{976, false};
constexpr TTestSetup NavigationReviewTest{977, true};
constexpr TTestSetup WriteFailureTest{978, false};
constexpr TTestSetup CourseEntryTest{979, false};
constexpr TTestSetup ClosedPageTest{980, false};
// Tests whose library entry, after a page, cannot start.
constexpr TTestSetup StartFailureTest{981, false};
constexpr TTestSetup StartFailureReviewTest{982, true};
// The course whose one entry is CourseEntryTest.
constexpr int CourseNum = 990;

QString testName(int num)
{
    return QStringLiteral("Test %1").arg(num);
}

// The library questions of the fixture, both asked by entry entryNum of test num.
QStringList entryQuestionStatements(int num, int entryNum)
{
    QStringList statements;
    int seq = 0;
    for (const int questionNum : F::libraryQuestions())
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                                     "QUESTION_NUM) VALUES (%1, %2, %3, %4)")
                          .arg(num)
                          .arg(entryNum)
                          .arg(++seq)
                          .arg(questionNum);
    return statements;
}

// A test of a library drill entry asking both library questions of the fixture (the first
// entry) and a display page (the second), without feedback after a question, with the
// navigator and no countdown warnings.
QStringList testStatements(const TTestSetup &setup)
{
    const QStringList statements = {
        // The library drill needs chord symbols in the test's drill options.
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(setup.num),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (%1, 9, 1)")
            .arg(setup.num),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, WARNING_TIME_SECS, "
                       "TIMER_ALERT_TYPE, RETAKE, RESUME, DRILL_OPTIONS_NUM, ALLOW_QUESTION_REVIEW, TEST_TELLANSWER, "
                       "TEST_SHOW_NAVIGATOR) VALUES (%1, '%2', 1, %3, 0, 0, 999, 1, %1, %4, 0, 1)")
            .arg(setup.num)
            .arg(testName(setup.num))
            .arg(setup.wholeSecs)
            .arg(setup.review ? 1 : 0),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS, "
                       "WARNING_TIME_SECS) VALUES (%1, 1, 4, %2, 0)")
            .arg(setup.num)
            .arg(setup.entrySecs),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 1, 2)")
            .arg(setup.num),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, 2, 3, '<p>Well done.</p>')")
            .arg(setup.num)};
    return statements + entryQuestionStatements(setup.num, 1);
}

// A page first, then a library drill entry asking the fixture's questions, in a test whose
// drill options enable no chord symbol: a library question cannot be made without one, so
// the drill entry fails to start.
QStringList startFailureStatements(const TTestSetup &setup)
{
    const QStringList statements = {
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(setup.num),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, WARNING_TIME_SECS, "
                       "TIMER_ALERT_TYPE, RETAKE, RESUME, DRILL_OPTIONS_NUM, ALLOW_QUESTION_REVIEW, TEST_TELLANSWER, "
                       "TEST_SHOW_NAVIGATOR) VALUES (%1, '%2', 1, 0, 0, 0, 999, 1, %1, %3, 0, 1)")
            .arg(setup.num)
            .arg(testName(setup.num))
            .arg(setup.review ? 1 : 0),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, 1, 3, '<p>Read this first.</p>')")
            .arg(setup.num),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS, "
                       "WARNING_TIME_SECS) VALUES (%1, 2, 4, 0, 0)")
            .arg(setup.num),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 2, 2)")
            .arg(setup.num)};
    return statements + entryQuestionStatements(setup.num, 2);
}

QStringList courseStatements()
{
    return {QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, RETAKE, RESUME) "
                           "VALUES (%1, 'Course', 0, 999, 1)")
                .arg(CourseNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TEST_NUM) VALUES (%1, 1, 2, %2)")
                .arg(CourseNum)
                .arg(CourseEntryTest.num)};
}

// The test runner with what the test reads of it.
class TRunProbe : public TTestRunner
{
public:
    TRunProbe(TAppSession *session, QWidget *window, TActivityToolBar *toolBar = nullptr)
        : TTestRunner(session, window, window, toolBar, TLtiTaskPtr(), true)
    {
    }

    using TTestRunnerBase::currentTestDrill;
    using TTestRunnerBase::lessonViewer;
};

// The course's test entry, run by its own runner.
class TCourseEntryProbe : public TCourseTestRunner
{
public:
    TCourseEntryProbe(TAppSession *session, QWidget *window)
        : TCourseTestRunner(session, window, window, nullptr, TLtiTaskPtr(), true)
    {
    }

    using TTestRunnerBase::lessonViewer;
};

// The queued ends of questions and the forms' deferred closes are delivered.
void settle()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The student answers the library question on screen.
bool answer(TTestRunnerBase &runner, bool correct)
{
    if (!F::answerLibraryQuestion(runner.currentDrillForm(), correct))
        return false;
    settle();
    return true;
}

// The one button of a display page.
QPushButton *pageButton(TLessonViewer *viewer)
{
    auto *buttons = viewer ? viewer->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons")) : nullptr;
    return buttons ? buttons->button(TDrillButtonBox::Submit) : nullptr;
}

const QString Congratulations = QStringLiteral(
    "Congratulations, you have completed all the questions.\n\nChoose any question from the navigator to review "
    "your answer, and submit the test when you are ready.");
// The closing words of a student's own test that lets the student see the results later.
const QString FinishedWithScores =
    QStringLiteral("You have finished!\n\nUse the Home page on the main screen to review your scores.");
const QString GeneralError = QStringLiteral("An error has occurred while running the test.  Please contact your "
                                            "administrator.");

} // namespace

class TstTestRunnerRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void reviewableTestCyclesThroughItsEntries();
    void testWithoutReviewRunsOnce_data();
    void testWithoutReviewRunsOnce();
    void navigationRequests_data();
    void navigationRequests();
    void pendingResultThatWins_data();
    void pendingResultThatWins();
    void countdownsRunOut_data();
    void countdownsRunOut();
    void failedEntryResultWrite();
    void entryThatCannotStart_data();
    void entryThatCannotStart();
    void toolbarTexts_data();
    void toolbarTexts();
    void countdownWarnings_data();
    void countdownWarnings();

private:
    // The test started as the student; null (and a failed check) when it did not start.
    std::unique_ptr<TRunProbe> started(const TTestSetup &setup, bool preview = false,
                                       TActivityToolBar *toolBar = nullptr);
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mFixture.database(), sql); }
    // The entry result rows of the test's latest attempt, one for each attempt at an entry:
    // entry, entry attempt, action, attempted, correct, written.
    QStringList entryRows(int testNum) const;

    TRunnerTopicFixture mFixture;
    TConflictingSession mSession{StudentNum};
    std::unique_ptr<QWidget> mWindow;
};

void TstTestRunnerRun::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    const QSqlDatabase database = mFixture.database();
    QStringList statements = {
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
            .arg(StudentNum)};
    for (const TTestSetup &setup : {ReviewTest, PlainTest, WholeTimedTest, WholeTimedReviewTest, EntryTimedTest,
                                  PendingTest, NavigationPlainTest, NavigationReviewTest, WriteFailureTest,
                                  CourseEntryTest, ClosedPageTest})
        statements << testStatements(setup);
    for (const TTestSetup &setup : {StartFailureTest, StartFailureReviewTest})
        statements << startFailureStatements(setup);
    statements << courseStatements();
    for (const QString &sql : std::as_const(statements))
        QVERIFY2(TPackagedTestDatabase::run(database, sql), qPrintable(sql));
    mSession.setDatabase(database);
    mSession.currentUser()->userNum = StudentNum;
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = F::SyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mSession.syllabi()->append(syllabus);
}

void TstTestRunnerRun::cleanupTestCase()
{
    mFixture.library().clear();
}

void TstTestRunnerRun::init()
{
    runnerTestTopic().reset();
    mWindow = std::make_unique<QWidget>();
    mWindow->resize(900, 700);
    TScriptedAnswers::startQueue();
}

void TstTestRunnerRun::cleanup()
{
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    mWindow.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

std::unique_ptr<TRunProbe> TstTestRunnerRun::started(const TTestSetup &setup, bool preview, TActivityToolBar *toolBar)
{
    auto runner = std::make_unique<TRunProbe>(&mSession, mWindow.get(), toolBar);
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, testName(setup.num), {}});
    if (!runner->startTest(setup.num, false, preview)) {
        qWarning() << runner->taskResult.fullMessage();
        return {};
    }
    return runner;
}

QStringList TstTestRunnerRun::entryRows(int testNum) const
{
    return rows(QStringLiteral("SELECT r.ENTRY_NUM, r.ENTRY_ATTEMPT_NUM, r.ENTRY_ACTION, r.DRILL_ATTEMPTED, "
                               "r.DRILL_CORRECT, r.RESULT_DATE IS NOT NULL FROM G_COURSE_RESULT r JOIN G_COURSE_USER u "
                               "ON u.COURSE_USER_NUM = r.COURSE_USER_NUM AND u.LAST_ATTEMPT_NUM = r.COURSE_ATTEMPT_NUM "
                               "WHERE u.TEST_NUM = %1 ORDER BY 1, 2")
                    .arg(testNum));
}

// A test with review goes through its questions one by one, moves on to the next entry and
// round again from entry 1; once every entry was attempted it says so once and waits for
// the submission, while the navigator and the page buttons move between questions and
// entries with the answers kept; the submission is confirmed and stored.
void TstTestRunnerRun::reviewableTestCyclesThroughItsEntries()
{
    std::unique_ptr<TRunProbe> runner = started(ReviewTest);
    QVERIFY(runner);
    QVERIFY(runner->courseTree && runner->courseTree->isVisible());
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->questionIndex, 0);
    const QList<int> drawn = runner->currentEntry->entryQuestionNums();
    QCOMPARE(drawn.size(), 2);

    QVERIFY(answer(*runner, true));
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->questionIndex, 1);
    QCOMPARE(runner->questionNumber, 2);
    QVERIFY(answer(*runner, false));
    QCOMPARE(runner->curEntryNum, 2);
    QVERIFY(runner->lessonViewer && runner->lessonViewer->isVisible());
    QCOMPARE(pageButton(runner->lessonViewer)->text(), QStringLiteral("&Next"));
    QCOMPARE(runner->attemptResult, carIncomplete);
    QCOMPARE(entryRows(ReviewTest.num), (QStringList{"1|1|0|2|1|true", "2|1|0|0|0|false"}));
    QCOMPARE(rows(QStringLiteral("SELECT q.DRILL_QUESTION_NUM, q.QUESTION_NUM, q.QUESTION_ACTION, q.ANSWER IS NOT NULL "
                                 "FROM G_COURSE_RESULT_QUESTION q JOIN G_COURSE_USER u ON u.COURSE_USER_NUM = "
                                 "q.COURSE_USER_NUM WHERE u.TEST_NUM = %1 ORDER BY 1")
                      .arg(ReviewTest.num)),
             (QStringList{QStringLiteral("1|%1|2|true").arg(drawn.at(0)), QStringLiteral("2|%1|2|true").arg(drawn.at(1))}));

    // The page was the last entry open: round again from entry 1, waiting for the submission.
    TScriptedAnswers::enqueue({QStringLiteral("information"), 0, testName(ReviewTest.num), Congratulations});
    pageButton(runner->lessonViewer)->click();
    settle();
    QCOMPARE(runner->attemptResult, carWaitingSubmit);
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->questionIndex, 0);
    QVERIFY(!runner->lessonViewer->isVisible());
    TDrill *drill = runner->currentTestDrill();
    QVERIFY(drill);
    QCOMPARE(drill->reviewQuestionNum, drawn.at(0));
    QVERIFY(drill->reviewAnswer);

    // The navigator's second question of the entry.
    Q_EMIT runner->courseTree->entryActivated(1, 1);
    settle();
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->questionIndex, 1);
    QCOMPARE(runner->currentTestDrill()->reviewQuestionNum, drawn.at(1));

    // Another entry: the one left is written with the navigation, each start of an entry is
    // an attempt of its own, and the answers stay with the entry.
    runner->gotoEntry(2);
    settle();
    QCOMPARE(runner->curEntryNum, 2);
    QVERIFY(runner->lessonViewer->isVisible());
    QVERIFY2(entryRows(ReviewTest.num).contains(QStringLiteral("1|2|%1|2|1|true").arg(int(cdaCourseNavigation))),
             qPrintable(entryRows(ReviewTest.num).join(QLatin1Char(' '))));
    runner->lessonPrevious();
    settle();
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->questionIndex, 0);

    // Round once more: no second congratulation.
    QVERIFY(answer(*runner, true));
    QVERIFY(answer(*runner, true));
    QCOMPARE(runner->curEntryNum, 2);
    pageButton(runner->lessonViewer)->click();
    settle();
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->attemptResult, carWaitingSubmit);
    QVERIFY2(entryRows(ReviewTest.num).contains(QStringLiteral("1|3|0|2|2|true")),
             qPrintable(entryRows(ReviewTest.num).join(QLatin1Char(' '))));

    // Submitting hands the open question over with the submission, which waits for the
    // student's word; with every question answered it is asked once, and the submission is
    // stored complete before the closing words.
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    bool asked = false;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &box) -> std::optional<int> {
        if (box.kind == QLatin1String("question") && !asked) {
            asked = true;
            [&] {
                QCOMPARE(runner->mDrillResult, int(cdaSubmitted));
                QVERIFY(!runner->currentDrillForm()->isVisible());
                QVERIFY(!runner->finished);
            }();
        }
        return std::nullopt;
    });
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, QStringLiteral("Submit test?"),
                               QStringLiteral("Are you sure that you want to submit the test?")});
    TScriptedAnswers::enqueue(
        {QStringLiteral("information"), QMessageBox::Ok, testName(ReviewTest.num), FinishedWithScores});
    runner->submitTest();
    settle();
    QVERIFY(asked);
    QVERIFY(runner->finished);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(runner->lastDrillAction(), cdaSubmitted);
    QCOMPARE(runner->attemptResult, carSubmittedComplete);
    QVERIFY2(entryRows(ReviewTest.num).contains(QStringLiteral("1|4|%1|2|2|true").arg(int(cdaSubmitted))),
             qPrintable(entryRows(ReviewTest.num).join(QLatin1Char(' '))));
    QCOMPARE(rows(QStringLiteral("SELECT a.ATTEMPT_RESULT, a.TEST_SUBMITTED IS NOT NULL FROM G_COURSE_ATTEMPT a "
                                 "JOIN G_COURSE_USER u ON u.COURSE_USER_NUM = a.COURSE_USER_NUM WHERE u.TEST_NUM = %1")
                      .arg(ReviewTest.num)),
             QStringList{QStringLiteral("%1|true").arg(int(carSubmittedComplete))});
}

void TstTestRunnerRun::testWithoutReviewRunsOnce_data()
{
    QTest::addColumn<bool>("courseEntry");
    // The student closes the last page's window instead of pressing its button.
    QTest::addColumn<bool>("closePage");

    QTest::newRow("on its own") << false << false;
    QTest::newRow("as a course's entry") << true << false;
    QTest::newRow("last page closed") << false << true;
}

// A test without review asks each question once, writes each entry as it ends and is
// complete after its last entry, which ends the run; as a course's entry its attempt
// belongs to the course, which also says the closing words.
void TstTestRunnerRun::testWithoutReviewRunsOnce()
{
    QFETCH(bool, courseEntry);
    QFETCH(bool, closePage);

    const TTestSetup setup = courseEntry ? CourseEntryTest : closePage ? ClosedPageTest : PlainTest;
    std::unique_ptr<TTestRunnerBase> runner;
    TLessonViewer *viewer = nullptr;
    if (courseEntry) {
        auto probe = std::make_unique<TCourseEntryProbe>(&mSession, mWindow.get());
        QVERIFY2(probe->loadTest(setup.num, -1, CourseNum, 1, QStringLiteral("Course"), false),
                 qPrintable(probe->taskResult.fullMessage()));
        auto record = TCourseEntryPtr::create();
        record->ENTRY_NUM = 1;
        record->ENTRY_TYPE = TCourseTypeEnumNS::TCourseEntryType::cetTest;
        TCourseRunnerEntry entry(record);
        QVERIFY2(probe->startCourseEntry(entry, false), qPrintable(probe->taskResult.fullMessage()));
        viewer = nullptr;
        runner = std::move(probe);
    } else {
        runner = started(setup);
        QVERIFY(runner);
    }
    const auto shownViewer = [&runner]() -> TLessonViewer * {
        if (auto *probe = dynamic_cast<TRunProbe *>(runner.get()))
            return probe->lessonViewer;
        return static_cast<TCourseEntryProbe *>(runner.get())->lessonViewer;
    };
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    const QList<int> drawn = runner->currentEntry->entryQuestionNums();

    QVERIFY(answer(*runner, true));
    QCOMPARE(runner->curEntryNum, 1);
    QCOMPARE(runner->questionNumber, 2);
    QVERIFY(answer(*runner, false));
    QCOMPARE(runner->curEntryNum, 2);
    viewer = shownViewer();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(pageButton(viewer)->text(), QStringLiteral("&Finish Test"));
    QCOMPARE(runner->attemptResult, carIncomplete);
    QCOMPARE(entryRows(setup.num), (QStringList{"1|1|0|2|1|true", "2|1|0|0|0|false"}));
    QCOMPARE(rows(QStringLiteral("SELECT q.DRILL_QUESTION_NUM, q.QUESTION_NUM, q.QUESTION_ACTION, q.QUESTION IS NOT NULL, "
                                 "q.ANSWER IS NOT NULL FROM G_COURSE_RESULT_QUESTION q JOIN G_COURSE_USER u ON "
                                 "u.COURSE_USER_NUM = q.COURSE_USER_NUM WHERE u.TEST_NUM = %1 ORDER BY 1")
                      .arg(setup.num)),
             (QStringList{QStringLiteral("1|%1|2|true|true").arg(drawn.at(0)),
                          QStringLiteral("2|%1|2|true|true").arg(drawn.at(1))}));

    // A test of its own closes with its words; a course's test leaves them to the course.
    if (!courseEntry)
        TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, testName(setup.num),
                                   FinishedWithScores});
    // The runner deletes the page once it has closed, so it is watched, not kept.
    const QPointer<TLessonViewer> closing(viewer);
    if (closePage)
        viewer->close();
    else
        pageButton(viewer)->click();
    settle();
    QVERIFY(!closing || !closing->isVisible());
    QCOMPARE(runner->attemptResult, carComplete);
    QCOMPARE(runner->mDrillResult, int(cdaCourseFinished));
    QCOMPARE(entryRows(setup.num),
             (QStringList{"1|1|0|2|1|true", QStringLiteral("2|1|%1|1|0|true").arg(int(cdaCourseFinished))}));
    QCOMPARE(rows(QStringLiteral("SELECT u.COURSE_NUM, a.ATTEMPT_RESULT, a.TEST_SUBMITTED IS NOT NULL FROM "
                                 "G_COURSE_ATTEMPT a JOIN G_COURSE_USER u ON u.COURSE_USER_NUM = a.COURSE_USER_NUM "
                                 "WHERE u.TEST_NUM = %1")
                      .arg(setup.num)),
             QStringList{QStringLiteral("%1|%2|true")
                             .arg(courseEntry ? QString::number(CourseNum) : QStringLiteral("<null>"))
                             .arg(int(carComplete))});
    QVERIFY(runner->finished);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(runner->lastDrillAction(), cdaCourseFinished);
}

void TstTestRunnerRun::navigationRequests_data()
{
    QTest::addColumn<bool>("review");
    // "goto" (entry, question), "previous", or "navigator" (entry, question).
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<int>("questionIndex");
    // Where the run is afterwards, or the error it ended with.
    QTest::addColumn<int>("atEntry");
    QTest::addColumn<int>("atQuestion");
    QTest::addColumn<QString>("error");

    const QString notReviewable = QStringLiteral("resultNavigate: not reviewable or invalid entry num %1.");
    QTest::newRow("no review, another entry") << false << "goto" << 2 << -1 << 1 << 0 << notReviewable.arg(2);
    QTest::newRow("no review, previous page") << false << "previous" << 0 << 0 << 1 << 0 << notReviewable.arg(1);
    QTest::newRow("no review, navigator") << false << "navigator" << 1 << 1 << 1 << 0 << notReviewable.arg(1);
    QTest::newRow("entry 0") << true << "goto" << 0 << -1 << 1 << 0 << notReviewable.arg(0);
    QTest::newRow("past the last entry") << true << "goto" << 3 << -1 << 1 << 0 << notReviewable.arg(3);
    QTest::newRow("question past the entry's")
        << true << "goto" << 1 << 5 << 1 << 0 << QStringLiteral("resultNavigate: Invalid question index 5.");
    QTest::newRow("second question") << true << "navigator" << 1 << 1 << 1 << 1 << QString();
    QTest::newRow("display entry") << true << "goto" << 2 << -1 << 2 << 0 << QString();
    QTest::newRow("previous on entry 1") << true << "previous" << 0 << 0 << 1 << 0 << QString();
}

// Moving to a question or an entry: only a test with review moves, and only to an entry and
// question it has; any other request ends the run with its error box and starts nothing.
void TstTestRunnerRun::navigationRequests()
{
    QFETCH(bool, review);
    QFETCH(QString, request);
    QFETCH(int, entryNum);
    QFETCH(int, questionIndex);
    QFETCH(int, atEntry);
    QFETCH(int, atQuestion);
    QFETCH(QString, error);

    const TTestSetup &setup = review ? NavigationReviewTest : NavigationPlainTest;
    std::unique_ptr<TRunProbe> runner = started(setup, true);
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    // A refused request is a failure of the run, told in the error box of its end.
    if (!error.isEmpty())
        TScriptedAnswers::enqueue({QStringLiteral("error"), 0, testName(setup.num), GeneralError});
    const int startsBefore = runner->currentEntry->entryAttemptNum;
    if (request == QLatin1String("goto"))
        runner->gotoEntry(entryNum, questionIndex);
    else if (request == QLatin1String("previous"))
        runner->lessonPrevious();
    else
        Q_EMIT runner->courseTree->entryActivated(entryNum, questionIndex);
    settle();

    QCOMPARE(runner->curEntryNum, atEntry);
    QCOMPARE(runner->questionIndex, atQuestion);
    if (error.isEmpty()) {
        QVERIFY2(runner->taskResult.isOk(), qPrintable(runner->taskResult.fullMessage()));
        QVERIFY(!runner->finished);
        QCOMPARE(runner->mDrillResult, 0);
        QCOMPARE(runner->requestedEntry, 0);
        QCOMPARE(runner->requestedQuestion, -1);
    } else {
        QCOMPARE(runner->taskResult.message(), error);
        QCOMPARE(runner->taskResult.errorType(), TErrorTypeNS::etGeneralError);
        QVERIFY(runner->finished);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(runner->entries.first()->entryAttemptNum, startsBefore);
        QVERIFY2(TScriptedAnswers::asked().constLast().detail.contains(error),
                 qPrintable(TScriptedAnswers::asked().constLast().detail));
    }
}

void TstTestRunnerRun::pendingResultThatWins_data()
{
    // The events, in order: "submit", "navigate", "whole" or "entry" (a countdown running
    // out), "quit" (the student closes the form; the second event then comes while leaving
    // waits for the student's word).
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("wins");
    // What follows: "finished" (the test ended), "moved" (entry 2 is on) or "waits" (the
    // confirmation of the submission or of leaving is asked, and No goes on with the same
    // question).
    QTest::addColumn<QString>("after");
    // The boxes shown, "kind|title|text" in order; a question is answered No.
    QTest::addColumn<QStringList>("boxes");

    const QString name = testName(PendingTest.num);
    const QString submit = QStringLiteral("question|Submit test?|Are you sure that you want to submit the test?  There is at "
                                          "least one question that has not been answered!");
    const QString expired = QStringLiteral("error|%1|The time limit for your test has expired.\n\nYour test has now "
                                           "been submitted.").arg(name);
    const QString leave = QStringLiteral("question|%1|You have not answered all of the questions.\n\nYour test will be "
                                         "submitted.\n\nYou may start again from the beginning.\n\nAre you sure that "
                                         "you wish to exit?")
                              .arg(name);
    const QString entryExpired = QStringLiteral("error|%1|The time limit for this entry has expired.").arg(name);
    QTest::newRow("entry expiry, then submit") << "entry" << "submit" << int(cdaSubmitted) << "waits"
                                               << QStringList{submit};
    QTest::newRow("submit, then entry expiry") << "submit" << "entry" << int(cdaSubmitted) << "waits"
                                               << QStringList{submit};
    QTest::newRow("navigation, then submit") << "navigate" << "submit" << int(cdaSubmitted) << "waits"
                                             << QStringList{submit};
    QTest::newRow("navigation, then entry expiry") << "navigate" << "entry" << int(cdaCourseNavigation) << "moved"
                                                   << QStringList{};
    QTest::newRow("navigation, then whole expiry") << "navigate" << "whole" << int(cdaCourseExpired) << "finished"
                                                   << QStringList{expired};
    QTest::newRow("whole expiry, then navigation") << "whole" << "navigate" << int(cdaCourseExpired) << "finished"
                                                   << QStringList{expired};
    QTest::newRow("entry expiry, then whole expiry") << "entry" << "whole" << int(cdaCourseExpired) << "finished"
                                                     << QStringList{expired};
    QTest::newRow("whole expiry, then entry expiry") << "whole" << "entry" << int(cdaCourseExpired) << "finished"
                                                     << QStringList{expired};
    QTest::newRow("quit, then entry expiry") << "quit" << "entry" << int(cdaEntryExpired) << "moved"
                                             << QStringList{leave, entryExpired};
    QTest::newRow("quit, then navigation") << "quit" << "navigate" << int(cdaUserQuit) << "waits"
                                           << QStringList{leave};
}

// Two events that end the question on screen: the first is kept unless the second always
// wins (a submission, the whole test running out) or may replace it (an entry running out
// over leaving), and the winner decides what follows.
void TstTestRunnerRun::pendingResultThatWins()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, wins);
    QFETCH(QString, after);
    QFETCH(QStringList, boxes);

    std::unique_ptr<TRunProbe> runner = started(PendingTest);
    QVERIFY(runner);
    // Leaving is confirmed only in a test that cannot be resumed.
    runner->course->RESUME = false;
    const qsizetype asksBefore = TScriptedAnswers::asked().size();
    const auto happen = [&runner](const QString &event) {
        if (event == QLatin1String("submit")) {
            runner->submitTest();
        } else if (event == QLatin1String("navigate")) {
            runner->gotoEntry(2);
        } else if (event == QLatin1String("whole")) {
            runner->countdownExpired(1);
        } else if (event == QLatin1String("entry")) {
            runner->countdownExpired(0);
        } else {
            runner->currentDrillForm()->close();
            settle();
        }
    };
    for (const QString &box : std::as_const(boxes)) {
        const QString kind = box.section(QLatin1Char('|'), 0, 0);
        TScriptedAnswers::enqueue({kind, kind == QLatin1String("question") ? int(QMessageBox::No) : 0,
                                   box.section(QLatin1Char('|'), 1, 1), box.section(QLatin1Char('|'), 2)});
    }
    // The run as the first confirmation finds it.
    int pendingAsked = -1;
    int entryAsked = 0;
    bool finishedAsked = true;
    TScriptedAnswers::install([&, asked = false](const TScriptedAnswers::TAsked &box) mutable -> std::optional<int> {
        if (box.kind != QLatin1String("question") || asked)
            return std::nullopt;
        asked = true;
        if (first == QLatin1String("quit"))
            happen(second);
        pendingAsked = runner->mDrillResult;
        entryAsked = runner->curEntryNum;
        finishedAsked = runner->finished;
        return std::nullopt;
    });
    happen(first);
    if (first != QLatin1String("quit")) {
        happen(second);
        QCOMPARE(runner->mDrillResult, wins);
    }

    settle();
    QStringList shown;
    for (const TScriptedAnswers::TAsked &box : TScriptedAnswers::asked().mid(asksBefore))
        shown << QStringList{box.kind, box.title, box.text}.join(QLatin1Char('|'));
    QCOMPARE(shown, boxes);
    if (first == QLatin1String("quit"))
        QCOMPARE(pendingAsked, wins);
    QCOMPARE(runner->finished, after == QLatin1String("finished"));
    if (after == QLatin1String("finished")) {
        QCOMPARE(runner->taskResult.errorType(), TErrorTypeNS::etCourseExpired);
        QCOMPARE(runner->taskResult.message(), QStringLiteral("The time limit for your test has expired.\n\nYour test "
                                                              "has now been submitted."));
        QCOMPARE(runner->attemptResult, carCourseExpired);
    } else if (after == QLatin1String("moved")) {
        QCOMPARE(runner->curEntryNum, 2);
        QCOMPARE(runner->mDrillResult, 0);
    } else {
        QCOMPARE(pendingAsked, wins);
        QCOMPARE(entryAsked, 1);
        QVERIFY(!finishedAsked);
        QCOMPARE(runner->curEntryNum, 1);
        QCOMPARE(runner->mDrillResult, 0);
        QVERIFY(runner->currentDrillForm() && runner->currentDrillForm()->isVisible());
    }
}

void TstTestRunnerRun::countdownsRunOut_data()
{
    QTest::addColumn<int>("testNum");
    // The result of the question shown (feedback on), and the countdown runs out meanwhile.
    QTest::addColumn<bool>("duringResult");
    // 1 the whole test, 0 the entry.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("message");
    // The first entry's row afterwards: entry, entry attempt, action, attempted, correct, written.
    QTest::addColumn<QString>("entryRow");

    const QString whole = QStringLiteral("The time limit for your test has expired.");
    const QString expiredRow = QStringLiteral("1|1|%1|%2|%3|true").arg(int(cdaCourseExpired));
    // Without review the open question counts as attempted; with review only an answer does.
    QTest::newRow("whole test, question open") << WholeTimedTest.num << false << 1 << whole << expiredRow.arg(1).arg(0);
    QTest::newRow("whole test with review") << WholeTimedReviewTest.num << false << 1
                                            << whole + QStringLiteral("\n\nYour test has now been submitted.")
                                            << expiredRow.arg(0).arg(0);
    // The answer was stored before the time ran out; the question after it was never shown.
    QTest::newRow("whole test while the result shows") << WholeTimedTest.num << true << 1 << whole
                                                       << expiredRow.arg(1).arg(1);
    QTest::newRow("entry") << EntryTimedTest.num << false << 0
                           << QStringLiteral("The time limit for this entry has expired.")
                           << QStringLiteral("1|1|%1|1|0|true").arg(int(cdaEntryExpired));
}

// The countdown's clock runs out: the whole test ends with its answer kept, the expiry
// written and its message shown, also while the result of a question is shown; an entry
// that runs out is told and the next entry starts.
void TstTestRunnerRun::countdownsRunOut()
{
    QFETCH(int, testNum);
    QFETCH(bool, duringResult);
    QFETCH(int, level);
    QFETCH(QString, message);
    QFETCH(QString, entryRow);

    TTestSetup setup;
    for (const TTestSetup &candidate : {WholeTimedTest, WholeTimedReviewTest, EntryTimedTest})
        if (candidate.num == testNum)
            setup = candidate;
    std::unique_ptr<TRunProbe> runner = started(setup);
    QVERIFY(runner);
    QVERIFY(runner->courseTimer);
    QCOMPARE(runner->courseTimer->countdown(level).active, true);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    int expiries = 0;
    connect(runner->courseTimer, &TCourseTimer::expired, this, [&expiries] { ++expiries; });
    const auto runOut = [&runner, &expiries] {
        for (int i = 0; i < 10 && expiries == 0 && runner->courseTimer; ++i)
            runner->courseTimer->timerTick();
    };

    // The whole test's expiry ends the run with its own message.
    if (level == 1)
        TScriptedAnswers::enqueue({QStringLiteral("error"), 0, testName(testNum), message});
    if (duringResult) {
        // The student answers; while the result waits the time runs out.
        runner->course->TEST_TELLANSWER = true;
        TScriptedAnswers::install([&runOut](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            if (asked.kind != QLatin1String("TResultDesktopForm"))
                return std::nullopt;
            runOut();
            return QDialog::Accepted;
        });
        QVERIFY(answer(*runner, true));
    } else {
        runOut();
        if (level == 0)
            TScriptedAnswers::enqueue({QStringLiteral("error"), 0, testName(testNum), message});
        settle();
    }
    QCOMPARE(expiries, 1);

    QCOMPARE(entryRows(testNum).value(0), entryRow);
    if (level == 1) {
        QVERIFY(runner->finished);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(runner->taskResult.errorType(), TErrorTypeNS::etCourseExpired);
        QCOMPARE(runner->taskResult.message(), message);
        QCOMPARE(runner->attemptResult, carCourseExpired);
        QVERIFY(!runner->courseTimer || !runner->courseTimer->isTicking());
    } else {
        QVERIFY(!runner->finished);
        QVERIFY(runner->taskResult.isOk());
        QCOMPARE(runner->curEntryNum, 2);
        QVERIFY(!runner->courseTimer->countdown(0).active);
    }
}

// The entry result cannot be written when the first entry ends: the run ends with the
// failure named for the test shown in the error box, the next entry does not start, and
// nothing of the entry is stored.
void TstTestRunnerRun::failedEntryResultWrite()
{
    std::unique_ptr<TRunProbe> runner = started(WriteFailureTest);
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    QVERIFY(answer(*runner, true));
    const QStringList before = entryRows(WriteFailureTest.num);
    // The write records the student's first result, which the other connection meets.
    mSession.currentUser()->firstResultTime = QDateTime();

    mSession.other = QSqlDatabase::cloneDatabase(mFixture.database(), QStringLiteral("run-other"));
    QVERIFY2(mSession.other.open(), qPrintable(mSession.other.lastError().text()));
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, testName(WriteFailureTest.num), GeneralError});
    QVERIFY(answer(*runner, true));
    QSqlDatabase::removeDatabase(QStringLiteral("run-other"));

    QVERIFY(runner->finished);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(runner->taskResult.message(),
             QStringLiteral("Unable to write test %1 results.").arg(testName(WriteFailureTest.num)));
    QCOMPARE(runner->curEntryNum, 1);
    QVERIFY(!runner->lessonViewer || !runner->lessonViewer->isVisible());
    QCOMPARE(entryRows(WriteFailureTest.num), before);
}

void TstTestRunnerRun::entryThatCannotStart_data()
{
    QTest::addColumn<bool>("review");

    QTest::newRow("without review") << false;
    QTest::newRow("with review") << true;
}

// A drill entry that cannot start ends the run with the error box, over a toolbar that
// counts that entry's first question; its result is recorded as ended by the error and
// without a result date, so that it is not shown as done, and the student resumes there.
void TstTestRunnerRun::entryThatCannotStart()
{
    QFETCH(bool, review);

    const TTestSetup setup = review ? StartFailureReviewTest : StartFailureTest;
    TActivityToolBar toolBar;
    std::unique_ptr<TRunProbe> runner = started(setup, false, &toolBar);
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    QCOMPARE(runner->curEntryNum, 1);
    QVERIFY(runner->lessonViewer && runner->lessonViewer->isVisible());

    // What the toolbar counts while the error box is open.
    QString countAtBox = QStringLiteral("<no box>");
    TScriptedAnswers::install([&toolBar, &countAtBox](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind == QLatin1String("error")) {
            const QLabel *count = toolBar.findChild<QLabel *>(QStringLiteral("textBox1Line1"));
            countAtBox = count ? count->text() : QStringLiteral("<none>");
        }
        return std::nullopt;
    });
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, testName(setup.num), GeneralError});
    pageButton(runner->lessonViewer)->click();
    settle();

    QVERIFY(runner->finished);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!runner->taskResult.isOk());
    QCOMPARE(runner->curEntryNum, 2);
    QCOMPARE(countAtBox, QStringLiteral("Question: 1 / 2"));
    const QStringList stored = entryRows(setup.num);
    QCOMPARE(stored.size(), 2);
    QVERIFY2(stored.at(0).startsWith(QStringLiteral("1|1|")) && stored.at(0).endsWith(QStringLiteral("|true")),
             qPrintable(stored.join(QLatin1Char(' '))));
    QCOMPARE(stored.at(1), QStringLiteral("2|1|%1|0|0|false").arg(int(cdaDrillError)));
    // The student comes back to the entry that could not start.
    QCOMPARE(rows(QStringLiteral("SELECT LAST_ENTRY_NUM FROM G_COURSE_USER WHERE TEST_NUM = %1").arg(setup.num)),
             QStringList{QStringLiteral("2")});

    // The results the student's home page reads: the page is done, the entry that could
    // not start is not.
    TReportParams params(nullptr, QStringLiteral("US"), mSession.dbVersion());
    params.type = Reports::TestDetailed;
    params.selectList = TCourseList::userTestResultColumns();
    params.userNum = StudentNum;
    params.testNum = setup.num;
    params.setCompletedMode(int(Reports::AttemptType::All), 0, true);
    params.testResultsRegular = true;
    params.testResultsCourse = false;
    params.studentView = true;
    params.testIncompleteUse = int(Reports::IncompleteTotal::UseAttempted);
    params.testEntriesHideDisplays = false;
    TTaskResult result;
    QVERIFY2(params.buildStatement(result), qPrintable(result.fullMessage()));
    TCourseList tests{runner->course};
    QVERIFY2(tests.readUserTestResults(result, mFixture.database(), &params, nullptr), qPrintable(result.fullMessage()));
    const QList<TCourse::UserAttempt> &attempts = runner->course->userAttempts;
    QVERIFY(!attempts.isEmpty());
    const QList<TCourse::UserEntryResult> &shown = attempts.constLast().entryResults;
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.at(0).entryCompleted);
    QVERIFY(!shown.at(1).entryCompleted);
}

void TstTestRunnerRun::toolbarTexts_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<bool>("entryNumbers");
    QTest::addColumn<bool>("showScore");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("scored");

    QTest::newRow("drill entry, numbered") << 1 << true << false << "Entry 1 - Library" << "Question: 1 / 2" << false;
    QTest::newRow("drill entry, score shown") << 1 << false << true << "Library" << "Question: 1 / 2" << true;
    QTest::newRow("display entry, numbered") << 2 << true << true << "Entry 2" << QString() << false;
    QTest::newRow("display entry") << 2 << false << false << QString() << QString() << false;
}

// The toolbar names the test and the entry and counts the questions; the score shows only
// where the test allows it.
void TstTestRunnerRun::toolbarTexts()
{
    QFETCH(int, entryNum);
    QFETCH(bool, entryNumbers);
    QFETCH(bool, showScore);
    QFETCH(QString, subtitle);
    QFETCH(QString, count);
    QFETCH(bool, scored);

    TActivityToolBar toolBar;
    std::unique_ptr<TRunProbe> runner = started(PendingTest, true, &toolBar);
    QVERIFY(runner);
    if (entryNum != 1) {
        runner->gotoEntry(entryNum);
        settle();
        QCOMPARE(runner->curEntryNum, entryNum);
    }
    runner->course->SHOW_ENTRY_NUMBER = entryNumbers;
    runner->course->TEST_SHOW_SCORE = showScore;
    runner->updateStatusTexts();
    const auto label = [&toolBar](const char *name) {
        const QLabel *found = toolBar.findChild<QLabel *>(QLatin1String(name));
        return found ? found->text() : QStringLiteral("<none>");
    };
    QCOMPARE(label("activityLine1"), testName(PendingTest.num));
    QCOMPARE(label("activityLine2"), subtitle);
    QCOMPARE(label("textBox1Line1"), count);
    QCOMPARE(label("textBox1Line2").startsWith(QStringLiteral("Score: ")), scored);
    if (!scored)
        QCOMPARE(label("textBox1Line2"), QString());
}

void TstTestRunnerRun::countdownWarnings_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("alertType");
    // A display page is on screen, so no form can show the warning.
    QTest::addColumn<bool>("onPage");
    QTest::addColumn<QString>("title");

    using TCourseTypeEnumNS::TCourseTimerAlertType;
    const QString whole = QStringLiteral("%1 Timer").arg(testName(PendingTest.num));
    const QString entry = QStringLiteral("%1 Entry Timer").arg(testName(PendingTest.num));
    QTest::newRow("whole, popup") << 1 << int(TCourseTimerAlertType::Popup) << false << whole;
    QTest::newRow("whole, highlight and popup") << 1 << int(TCourseTimerAlertType::HighlightPopup) << false << whole;
    QTest::newRow("whole, highlight only") << 1 << int(TCourseTimerAlertType::Highlight) << false << QString();
    QTest::newRow("whole, none") << 1 << int(TCourseTimerAlertType::None) << false << QString();
    QTest::newRow("whole, popup over a page") << 1 << int(TCourseTimerAlertType::Popup) << true << whole;
    QTest::newRow("entry, popup") << 0 << int(TCourseTimerAlertType::Popup) << false << entry;
    QTest::newRow("entry, highlight only") << 0 << int(TCourseTimerAlertType::Highlight) << false << QString();
}

// A countdown's warning pops up only for the alert types that ask for it, with the time left.
void TstTestRunnerRun::countdownWarnings()
{
    QFETCH(int, level);
    QFETCH(int, alertType);
    QFETCH(bool, onPage);
    QFETCH(QString, title);

    std::unique_ptr<TRunProbe> runner = started(PendingTest, true);
    QVERIFY(runner);
    if (onPage) {
        runner->gotoEntry(2);
        settle();
        QCOMPARE(runner->curEntryNum, 2);
    }
    const auto type = TCourseTypeEnumNS::TCourseTimerAlertType(alertType);
    runner->course->TIMER_ALERT_TYPE = type;
    runner->course->WARNING_TIME_SECS = 120;
    runner->currentEntry->courseEntry->TIMER_ALERT_TYPE = type;
    runner->currentEntry->courseEntry->WARNING_TIME_SECS = 30;
    const qsizetype asksBefore = TScriptedAnswers::asked().size();
    if (!title.isEmpty())
        TScriptedAnswers::enqueue(
            {QStringLiteral("warning"), QMessageBox::Ok, title, timeRemainingText(level == 1 ? 120 : 30)});
    runner->countdownShowWarning(level);
    QCOMPARE(TScriptedAnswers::asked().size() - asksBefore, title.isEmpty() ? 0 : 1);
}

QTEST_MAIN(TstTestRunnerRun)
#include "tst_test_runner_run.moc"
