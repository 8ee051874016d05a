/*
 * Checks how a test run ends: which boxes the student gets, what is stored for the attempt and its
 * entries, and that taskFinished comes once. Some cases call the end steps directly on a
 * TEndProbe, whose attempt exists in memory only; the others start a stored test on a real
 * TTestRunner and end it through its form, timer or submit call. Boxes are answered by
 * TScriptedAnswers, whose state is shared by the whole process: init starts the queue, a test adds
 * answers before the step that opens the box, and cleanup checks and clears it. The stored tests
 * share one database and one student, so rows are looked up by the runner's own attempt number.
 */
#include "../support/entry_with_questions.h"
#include "runner_test_topic.h"
#include "runner_topic_fixture.h"

#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course_entry.h"
#include "content/lti/lti_launch.h"
#include "content/reports/report_type_list.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_form.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QScopeGuard>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;

namespace {

using F = TRunnerTopicFixture;

// The same number is inserted into G_USER, set on the session's user and used in the conflicting
// update. If one of them differed, the two writers would no longer meet on one row.
constexpr int StudentNum = 1000001;
// A test with question review of two library drill entries of one question each, with ten
// minutes for the whole test and one for the first entry; it may not be resumed.
constexpr int ReviewTestNum = 980;
// The name is also the title of the runner's boxes, so it is what the scripted answers give as
// their title.
const QString ReviewTestName = QStringLiteral("Review");
// A test without question review that may be resumed: a page, then a library drill entry
// of one question with a minute to answer.
constexpr int PagesTestNum = 981;
const QString PagesTestName = QStringLiteral("Pages");
// The review test again, for the learning platform's launch.
constexpr int LaunchedTestNum = 983;
const QString LaunchedTestName = QStringLiteral("Launched");

// The name is spelled out once more in the "Unable to write test Intervals results." message of
// finishShowsWhatWentWrong_data; the two have to change together.
const QString ProbeName = QStringLiteral("Intervals");
// This is the text of the error box for a failure of the run. The specific message goes into the
// box's detail, which the tests check separately.
const QString GeneralError = QStringLiteral("An error has occurred while running the test.  Please contact your "
                                            "administrator.");
// FinishedWithScores begins with this text, so a startsWith check on it catches both forms of the
// closing words.
const QString Finished = QStringLiteral("You have finished!");
const QString FinishedWithScores =
    Finished + QStringLiteral("\n\nUse the Home page on the main screen to review your scores.");

// The drill options of the tests, with every jazz chord symbol, which the library drill needs.
constexpr int DrillOptionsNum = 9801;

// A test without feedback and without its results at the end, which a student may take many times.
QString testInsert(int testNum, const QString &name, int timeLimit, bool resume, bool review)
{
    // The stored tests are started many times for one student within one database, so RETAKE has
    // to stay above the number of starts. A time limit of 0 is used for the test without a limit
    // for the whole run, and 600 for those with ten minutes.
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                          "ALLOW_QUESTION_REVIEW, RESULTS_SHOW_END, TEST_TELLANSWER, DRILL_OPTIONS_NUM) "
                          "VALUES (%1, '%2', 1, %3, 999, %4, %5, 0, 0, %6)")
        .arg(testNum)
        .arg(name)
        .arg(timeLimit)
        .arg(int(resume))
        .arg(int(review))
        .arg(DrillOptionsNum);
}

// The statements run in list order, one by one. Options, student and courses come first, because
// the entry and question rows appended later refer to them.
QStringList testStatements()
{
    QStringList statements{
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(DrillOptionsNum),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM) SELECT %1, SYMBOL_NUM "
                       "FROM C_CHORD_SYMBOL")
            .arg(DrillOptionsNum),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (%1, 1, 'Ann', 1)")
            .arg(StudentNum),
        testInsert(ReviewTestNum, ReviewTestName, 600, false, true),
        testInsert(LaunchedTestNum, LaunchedTestName, 600, false, true),
        testInsert(PagesTestNum, PagesTestName, 0, true, false),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, 1, 3, '<p>Read this first.</p>')")
            .arg(PagesTestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS) "
                       "VALUES (%1, 2, 4, 60)")
            .arg(PagesTestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 2, 1)")
            .arg(PagesTestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "VALUES (%1, 2, 1, %2)")
            .arg(PagesTestNum)
            .arg(F::FirstQuestionNum)};
    // The review test and the launched test get identical entries. A difference in how they end
    // therefore comes from the launch and not from their contents.
    for (const int testNum : {ReviewTestNum, LaunchedTestNum}) {
        int entryNum = 0;
        // Each library question becomes an entry of its own, numbered in the order of
        // libraryQuestions. Entry 1 gets 60 seconds and entry 2 gets 0, so only the first can run
        // out.
        for (const int questionNum : F::libraryQuestions()) {
            ++entryNum;
            statements
                << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TIME_LIMIT_SECS) "
                                  "VALUES (%1, %2, 4, %3)")
                       .arg(testNum)
                       .arg(entryNum)
                       .arg(entryNum == 1 ? 60 : 0)
                << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) "
                                  "VALUES (%1, %2, 1)")
                       .arg(testNum)
                       .arg(entryNum)
                << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                                  "QUESTION_NUM) VALUES (%1, %2, 1, %3)")
                       .arg(testNum)
                       .arg(entryNum)
                       .arg(questionNum);
        }
    }
    return statements;
}

// A session whose user lookup inside a write of the main connection lets a second
// connection change the student's row and commit once it is armed, so that the writer's own
// update of that row meets a lock conflict: the entry result cannot be written.
class TConflictingSession : public TAppSession
{
public:
    // The runner asks the session for its user while it writes, and this override uses that call
    // as its hook. Outside a transaction on main, or when not armed, it just passes the base
    // class's user on.
    QSharedPointer<TUser> currentUser() const override
    {
        const QSharedPointer<TUser> user = TAppSession::currentUser();
        if (armed && TSqlTransaction::current(main)) {
            // Cleared before the update runs, so the conflict happens once. A test can also read
            // the cleared flag afterwards as proof that the hook was reached.
            armed = false;
            // The user object is shared, so the caller sees the emptied time through the pointer
            // it gets back.
            user->firstResultTime = QDateTime();
            // The update has to go through the second connection. On main it would be part of the
            // writer's own transaction and conflict with nothing.
            TPackagedTestDatabase::run(other, QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'Concurrent' "
                                                             "WHERE USER_NUM = %1")
                                                  .arg(StudentNum));
        }
        return user;
    }

    // Mutable because currentUser is const and still has to clear it. Tests set it after the run
    // has started, so that the writes of the start go through.
    mutable bool armed = false;
    // The session's connection, and the second one.
    QSqlDatabase main;
    // Has to be open on the same database as main before the flag is set; initTestCase clones and
    // opens it.
    QSqlDatabase other;
};

// A test runner whose end steps the test calls on an attempt it sets up itself, without a
// database: display pages, and a drill entry whose one question is still open.
class TEndProbe : public TTestRunner
{
public:
    // The defaults describe a test of its own with attempts left: one of three is used up. Results
    // at the end are off, so that showTestFinished comes to the closing words and not to a results
    // form.
    TEndProbe(TAppSession *session, QWidget *window, const TLtiTaskPtr &task = {})
        : TTestRunner(session, window, window, nullptr, task, true)
    {
        course->COURSE_NUM = 990;
        course->COURSE_NAME.setText(ProbeName);
        course->COURSE_TYPE = TCourseTypeEnumNS::TCourseType::ctTest;
        course->RESULTS_SHOW_END = false;
        course->RETAKE = 3;
        // These three are set by hand because startTest, which would begin an attempt, is never
        // called on a probe.
        attemptsMade = 1;
        attemptNum = 1;
        attemptResult = carIncomplete;
    }

    using TTestRunnerBase::confirmExit;
    using TTestRunnerBase::finishTest;
    using TTestRunnerBase::showTestFinished;

    // pages display entries, the first one current, and after them the drill entry when openDrill.
    void setEntries(int pages, bool openDrill)
    {
        // Replaces whatever entries were there. At least one page or the drill entry is required,
        // since first() below must not be called on an empty list; the callers pass one or two
        // pages.
        entries.clear();
        for (int n = 1; n <= pages; ++n) {
            auto record = TCourseEntryPtr::create();
            record->ENTRY_NUM = n;
            record->ENTRY_TYPE = TCourseEntryType::cetDisplay;
            entries.append(TCourseRunnerEntryPtr::create(record));
        }
        if (openDrill) {
            const TCourseRunnerEntryPtr drill = entryWithQuestions(TCourseEntryType::cetDrillLibrary,
                                                                   {F::FirstQuestionNum});
            // Entry numbers count from 1 without gaps, so after two pages the drill entry is
            // number 3.
            drill->courseEntry->ENTRY_NUM = pages + 1;
            entries.append(drill);
        }
        // The count, the current number and the current entry must agree with the list. The number
        // counts from 1 while the list counts from 0, hence 1 goes with first().
        entryCount = int(entries.size());
        curEntryNum = 1;
        currentEntry = entries.first();
    }
};

// The tests split this form again at the first bar: field 0 is the kind, and everything from field
// 1 on is the text. A text may therefore hold a bar, but a kind may not.
QString box(const QString &kind, const QString &text)
{
    return kind + QLatin1Char('|') + text;
}

// What was asked since the queue started, as "kind|text".
QStringList askedBoxes()
{
    // Title and detail are left out, so a test that cares about them has to look at the asked
    // boxes itself.
    QStringList boxes;
    for (const TScriptedAnswers::TAsked &asked : TScriptedAnswers::asked())
        boxes << box(asked.kind, asked.text);
    return boxes;
}

// Objects handed to deleteLater normally wait until control returns to the event loop. Sending the
// deferred deletes with a null receiver delivers them for all objects now.
void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Probes run on mPlainSession and stored tests on mSession, which has the fixture's connection.
// The database lives for the whole class, while the window and the answer queue are new for each
// data row.
class TstTestRunnerEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void leavingAsksByKindOfTest_data();
    void leavingAsksByKindOfTest();
    void finishShowsWhatWentWrong_data();
    void finishShowsWhatWentWrong();
    void closingWords_data();
    void closingWords();

    void submissionIsConfirmed_data();
    void submissionIsConfirmed();
    void leavingFromTheDrillForm_data();
    void leavingFromTheDrillForm();
    void closingTheProgram_data();
    void closingTheProgram();
    void countdownRunsOutWhileABoxIsOpen_data();
    void countdownRunsOutWhileABoxIsOpen();
    void failedWriteAlwaysShowsItsBox_data();
    void failedWriteAlwaysShowsItsBox();
    void failedReportAfterLeavingShowsItsBox();
    void resultsFormAtTheEnd();

private:
    // A runner of the stored test whose first entry is on screen; null (and a warning) when
    // the test did not start.
    std::unique_ptr<TTestRunner> startedTest(int testNum, const QString &name);
    // Answers the question on the runner's drill form rightly and waits until the runner
    // took the answer in.
    static bool answerQuestion(TTestRunner &runner);
    // The attempt's row: "ATTEMPT_RESULT|TEST_SUBMITTED is set".
    QString attemptRow(const TTestRunner &runner) const;
    // Several attempts at one entry would come back as several rows joined by " / ". A comparison
    // with a single action thus also checks that the entry was stored once.
    QString entryAction(const TTestRunner &runner, int entryNum) const;

    TRunnerTopicFixture mFixture;
    // Gets no database in initTestCase; the probes that use it work on entries held in memory.
    TAppSession mPlainSession{false};
    TConflictingSession mSession;
    // Parent of the runner's forms. It is replaced for each data row, so a form left over from one
    // row is not found in the next.
    std::unique_ptr<QWidget> mWindow;
};

// The fixture's database has to be open before the tests are stored in it, and the student's row
// must exist before the session is told that number.
void TstTestRunnerEnd::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    const QSqlDatabase database = mFixture.database();
    for (const QString &sql : testStatements())
        QVERIFY2(TPackagedTestDatabase::run(database, sql), qPrintable(sql));
    mSession.setDatabase(database);
    // Must be the connection the runner writes through: currentUser looks for an open transaction
    // on exactly this one.
    mSession.main = database;
    mSession.currentUser()->userNum = StudentNum;
    // Both the default syllabus and the fixture's own one allow all jazz symbols, so generating a
    // library question does not depend on which of the two is used.
    for (const int syllabusNum : {int(TClass::DefaultSyllabusNum), F::SyllabusNum}) {
        auto syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = syllabusNum;
        syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
        mSession.syllabi()->append(syllabus);
    }
    // A clone takes over the connection settings but starts closed, hence the separate open. Its
    // name is needed again when cleanupTestCase removes it.
    mSession.other = QSqlDatabase::cloneDatabase(database, QStringLiteral("end-other"));
    QVERIFY2(mSession.other.open(), qPrintable(mSession.other.lastError().text()));
}

void TstTestRunnerEnd::cleanupTestCase()
{
    mSession.other.close();
    // The handle is let go before the connection is removed by name, since Qt does not want a live
    // handle on it at that moment.
    mSession.other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("end-other"));
    mFixture.library().clear();
}

void TstTestRunnerEnd::init()
{
    // The test topic and the armed flag outlast a single row. Resetting them here keeps a row that
    // failed halfway from changing the next one.
    runnerTestTopic().reset();
    mSession.armed = false;
    mWindow = std::make_unique<QWidget>();
    mWindow->resize(900, 700);
    // Has to happen before a test enqueues its first answer.
    TScriptedAnswers::startQueue();
}

void TstTestRunnerEnd::cleanup()
{
    // Read before clear() empties the queue, but checked only at the end: a failing QVERIFY2
    // returns at once and would otherwise skip the rest of the teardown.
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    // By now the test function has returned and its runner is destroyed. The window can go, and
    // after it whatever was left to deferred deletion.
    mWindow.reset();
    deliverDeferredDeletes();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

std::unique_ptr<TTestRunner> TstTestRunnerEnd::startedTest(int testNum, const QString &name)
{
    auto runner = std::make_unique<TTestRunner>(&mSession, mWindow.get(), mWindow.get(), nullptr, TLtiTaskPtr(), true);
    // Beginning an attempt asks for confirmation within startTest, so the Yes is queued first. The
    // text is left open here, because it differs from test to test.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, name, std::nullopt});
    if (!runner->startTest(testNum, false, false)) {
        qWarning() << runner->taskResult.fullMessage();
        return {};
    }
    // Lets events posted during the start run, so that the caller finds the first entry on screen.
    QCoreApplication::processEvents();
    return runner;
}

bool TstTestRunnerEnd::answerQuestion(TTestRunner &runner)
{
    // Number and attempt are noted before the answer is given, since the wait below can only
    // recognise progress as a difference from them. Without a current entry the attempt counts as
    // 0.
    const int entryNum = runner.curEntryNum;
    const int entryAttempt = runner.currentEntry ? runner.currentEntry->entryAttemptNum : 0;
    if (!F::answerLibraryQuestion(runner.currentDrillForm(), true))
        return false;
    // The answer reaches the runner queued; the run then moves on to another entry, or to the
    // same one again.
    return QTest::qWaitFor([&] {
        // Three things count as progress: the run is over, another entry is current, or the same
        // entry has begun a new attempt. If none comes in time, qWaitFor gives false and the
        // caller's check fails.
        return runner.finished || runner.curEntryNum != entryNum
            || (runner.currentEntry && runner.currentEntry->entryAttemptNum != entryAttempt);
    });
}

QString TstTestRunnerEnd::attemptRow(const TTestRunner &runner) const
{
    // The filter uses the runner's own course user and attempt numbers, so attempts left by
    // earlier data rows do not show up. The numbers stay readable after the run has finished.
    const QStringList rows = TPackagedTestDatabase::rows(
        mFixture.database(), QStringLiteral("SELECT ATTEMPT_RESULT, TEST_SUBMITTED IS NOT NULL FROM G_COURSE_ATTEMPT "
                                            "WHERE COURSE_USER_NUM = %1 AND COURSE_ATTEMPT_NUM = %2")
                                 .arg(runner.courseUserNum)
                                 .arg(runner.attemptNum));
    return rows.join(QLatin1String(" / "));
}

QString TstTestRunnerEnd::entryAction(const TTestRunner &runner, int entryNum) const
{
    const QStringList rows = TPackagedTestDatabase::rows(
        mFixture.database(), QStringLiteral("SELECT ENTRY_ACTION FROM G_COURSE_RESULT WHERE COURSE_USER_NUM = %1 "
                                            "AND COURSE_ATTEMPT_NUM = %2 AND ENTRY_NUM = %3")
                                 .arg(runner.courseUserNum)
                                 .arg(runner.attemptNum)
                                 .arg(entryNum));
    return rows.join(QLatin1String(" / "));
}

// Each row sets the kind of test and says which boxes come, in order, as "kind|text". Where the
// answers list is shorter than the boxes, the remaining boxes are answered with Ok, which is why
// information rows give no answers.
void TstTestRunnerEnd::leavingAsksByKindOfTest_data()
{
    QTest::addColumn<bool>("review");
    QTest::addColumn<bool>("resume");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("inCourse");
    QTest::addColumn<bool>("allAnswered");
    QTest::addColumn<bool>("lastAttempt");
    QTest::addColumn<bool>("lti");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("asks");
    QTest::addColumn<int>("attemptResult");
    QTest::addColumn<bool>("leaves");

    const QString q = QStringLiteral("question");
    const QString info = QStringLiteral("information");
    // The expected texts are put together from these pieces, and the line breaks belong to the
    // pieces. With nothing between them, notAll and again meet as "questions.", four line breaks,
    // "You may start again", which is what the "own test" row expects.
    const QString notAll = QStringLiteral("You have not answered all of the questions.\n\n");
    const QString again = QStringLiteral("\n\nYou may start again from the beginning.");
    const QString sure = QStringLiteral("\n\nAre you sure that you wish to exit?");
    const QString willSubmit = QStringLiteral("Your test will be submitted.");
    const QString submitNow = QStringLiteral("You have not submitted this test.\n\nDo you want to submit now?");
    const QString notCompleted = QStringLiteral("You have not completed all of the entries.");
    const QString later = QStringLiteral("\n\nYou may resume at a later date.");
    const QList<int> yes{QMessageBox::Yes};

    // Leaving an own test that cannot be resumed uses the attempt up, so it is asked about first
    // and Yes submits it as incomplete.
    QTest::newRow("own test") << false << false << false << false << false << false << false << yes
                              << QStringList{box(q, notAll + again + sure)} << int(carSubmittedIncomplete) << true;
    QTest::newRow("own test, last attempt")
        << false << false << false << false << false << true << false << yes
        << QStringList{box(q, notAll + QStringLiteral("\n\nYou CANNOT resume or start again.") + sure)}
        << int(carSubmittedIncomplete) << true;
    // For a launched test the question says nothing about starting again or about having no
    // attempts left.
    QTest::newRow("own test, learning platform")
        << false << false << false << false << false << false << true << yes << QStringList{box(q, notAll + sure)}
        << int(carSubmittedIncomplete) << true;
    QTest::newRow("review test, a question open")
        << true << false << false << false << false << false << false << yes
        << QStringList{box(q, notAll + willSubmit + again + sure)} << int(carSubmittedIncomplete) << true;
    QTest::newRow("review test, all answered") << true << false << false << false << true << false << false << yes
                                               << QStringList{box(q, willSubmit + again + sure)}
                                               << int(carSubmittedComplete) << true;
    // Nothing is lost when the test can be resumed. One information box suffices, and the attempt
    // keeps its incomplete result.
    QTest::newRow("own test, may resume") << false << true << false << false << false << false << false << QList<int>{}
                                          << QStringList{box(info, notCompleted + later)} << int(carIncomplete) << true;
    QTest::newRow("review test, may resume, a question open")
        << true << true << false << false << false << false << false << QList<int>{}
        << QStringList{box(info, notCompleted + QStringLiteral("\n\nYour test will not be submitted.") + later)}
        << int(carIncomplete) << true;
    // With all questions answered in a resumable review test, the answer decides between
    // submitting now and leaving the attempt waiting for its submission. The run ends in this row
    // and in the next.
    QTest::newRow("review test, may resume, submitted on leaving")
        << true << true << false << false << true << false << false << yes << QStringList{box(q, submitNow)}
        << int(carSubmittedComplete) << true;
    QTest::newRow("review test, may resume, left unsubmitted")
        << true << true << false << false << true << false << false << QList<int>{QMessageBox::No}
        << QStringList{box(q, submitNow)} << int(carWaitingSubmit) << true;
    // A preview is told only that entries are open, without the sentence about resuming later.
    QTest::newRow("preview") << false << false << true << false << false << false << false << QList<int>{}
                             << QStringList{box(info, notCompleted)} << int(carIncomplete) << true;
    QTest::newRow("preview, review test, all answered") << true << false << true << false << true << false << false
                                                        << yes << QStringList{box(q, submitNow)}
                                                        << int(carSubmittedComplete) << true;
    // A test within a course opens no box on leaving. The attempt keeps the result it had:
    // incomplete here, waiting for submission in the next row.
    QTest::newRow("test of a course") << false << false << false << true << false << false << false << QList<int>{}
                                      << QStringList{} << int(carIncomplete) << true;
    QTest::newRow("review test of a course, all answered")
        << true << false << false << true << true << false << false << QList<int>{} << QStringList{}
        << int(carWaitingSubmit) << true;
    // Cancel stays in the test; a page counts as seen and the next entry follows.
    QTest::newRow("review test, may resume, cancelled")
        << true << true << false << false << true << false << false << QList<int>{QMessageBox::Cancel}
        << QStringList{box(q, submitNow)} << int(carIncomplete) << false;
}

// Leaving a test says what is lost and submits what the kind of test asks to; a test of a
// course, a preview and a test that may be resumed ask nothing unless every question of a
// review test was answered, and then Cancel stays in the test.
void TstTestRunnerEnd::leavingAsksByKindOfTest()
{
    QFETCH(bool, review);
    QFETCH(bool, resume);
    QFETCH(bool, preview);
    QFETCH(bool, inCourse);
    QFETCH(bool, allAnswered);
    QFETCH(bool, lastAttempt);
    QFETCH(bool, lti);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, asks);
    QFETCH(int, attemptResult);
    QFETCH(bool, leaves);

    // An empty task object is enough to make the runner treat the test as launched; without one
    // the pointer is null.
    TEndProbe runner(&mPlainSession, mWindow.get(), lti ? TLtiTaskPtr::create() : TLtiTaskPtr());
    // The Cancel row needs a second page, because the run has to move on from page 1 to entry 2.
    // The open drill entry supplies the unanswered question in the rows where not all are
    // answered.
    runner.setEntries(leaves ? 1 : 2, !allAnswered);
    runner.course->ALLOW_QUESTION_REVIEW = review;
    runner.course->RESUME = resume;
    runner.previewMode = preview;
    if (inCourse) {
        runner.parentCourseNum = 960;
        runner.parentEntryNum = 5;
    }
    // A real run reaches this state when the last question is answered. The probe has answered
    // nothing, so the state is set by hand.
    if (allAnswered && review)
        runner.attemptResult = carWaitingSubmit;
    // With RETAKE at 3 this makes three attempts used of three, and none is left to start again.
    if (lastAttempt)
        runner.attemptsMade = runner.course->RETAKE;
    // Example: one box and an empty answers list give i = 0, which is not below 0, so the box gets
    // Ok.
    for (qsizetype i = 0; i < asks.size(); ++i) {
        const QString kind = asks.at(i).section(QLatin1Char('|'), 0, 0);
        TScriptedAnswers::enqueue({kind, i < answers.size() ? answers.at(i) : int(QMessageBox::Ok), ProbeName,
                                   asks.at(i).section(QLatin1Char('|'), 1)});
    }
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    // confirmExit works on a pending action, which has to be in place before the call. Staying in
    // the test sets it back to 0, as checked below.
    runner.mDrillResult = cdaUserQuit;
    runner.confirmExit();

    QCOMPARE(askedBoxes(), asks);
    QCOMPARE(runner.finished, leaves);
    // The signal must come once when the run ends and not at all when Cancel keeps it going.
    QCOMPARE(finished.count(), leaves ? 1 : 0);
    QCOMPARE(int(runner.attemptResult), attemptResult);
    if (leaves) {
        QCOMPARE(runner.lastDrillAction(), cdaUserQuit);
    } else {
        QCOMPARE(runner.mDrillResult, 0);
        QCOMPARE(runner.curEntryNum, 2);
    }
    // The page counts as seen.
    QCOMPARE(runner.entries.first()->counters.att, 1);
}

// An error type of -1 means that no error is set before the end, and an empty "shown" means that
// no box may appear.
void TstTestRunnerEnd::finishShowsWhatWentWrong_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    const int ok = -1;
    const QString lost = QStringLiteral("Unable to write test Intervals results.");
    const QString expired = QStringLiteral("The time limit for your test has expired.");
    const int database = int(TErrorTypeNS::etDatabaseError);
    // An action that is silent by itself still gets the error box when the result could not be
    // written. The first four rows repeat this with one message and different actions.
    QTest::newRow("left, result not written") << int(cdaUserQuit) << database << lost << GeneralError;
    QTest::newRow("program closed, result not written") << int(cdaUserClosedApp) << database << lost << GeneralError;
    QTest::newRow("last entry done, result not written") << int(cdaCourseFinished) << database << lost << GeneralError;
    QTest::newRow("entry expired, result not written") << int(cdaEntryExpired) << database << lost << GeneralError;
    // Same action as the row before, but the error is the expiry notice itself, which must not be
    // shown again. What decides is the type of the error, not the action.
    QTest::newRow("entry expired, its notice") << int(cdaEntryExpired) << int(TErrorTypeNS::etEntryExpired)
                                               << QStringLiteral("The time limit for this entry has expired.")
                                               << QString();
    QTest::newRow("left, cancelled") << int(cdaUserQuit) << int(TErrorTypeNS::etUserCancelled)
                                     << QStringLiteral("Cancelled.") << QString();
    QTest::newRow("left, all stored") << int(cdaUserQuit) << ok << QString() << QString();
    QTest::newRow("drill error") << int(cdaDrillError) << int(TErrorTypeNS::etGeneralError)
                                 << QStringLiteral("Unexpected result 99 when question ended.") << GeneralError;
    // Here the message is the box text itself, unlike the rows with GeneralError, where it moves
    // into the detail.
    QTest::newRow("whole test expired") << int(cdaCourseExpired) << int(TErrorTypeNS::etCourseExpired) << expired
                                        << expired;
    QTest::newRow("submitted, all stored") << int(cdaSubmitted) << ok << QString() << QString();
}

// The one end of a run: a failure to store or report is always shown, whatever ended the
// run; the notices of leaving and of an entry's expiry are not shown again; the windows go
// and taskFinished comes once.
void TstTestRunnerEnd::finishShowsWhatWentWrong()
{
    QFETCH(int, action);
    QFETCH(int, errorType);
    QFETCH(QString, message);
    QFETCH(QString, shown);

    TEndProbe runner(&mPlainSession, mWindow.get());
    runner.setEntries(1, false);
    // The tree is created and shown only so that the last check can tell that the end of the run
    // hides it.
    runner.ensureCourseTree();
    QVERIFY(runner.courseTree);
    runner.courseTree->show();
    if (errorType >= 0)
        runner.taskResult.setError(message, TErrorTypeNS::TErrorType(errorType));
    runner.mDrillResult = action;
    if (!shown.isEmpty())
        TScriptedAnswers::enqueue({QStringLiteral("error"), 0, ProbeName, shown});
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    // The second call stands for two paths arriving at the end of one run. It must add neither a
    // box nor a signal, which the counts below confirm.
    runner.finishTest();
    runner.finishTest();

    QCOMPARE(TScriptedAnswers::asked().size(), shown.isEmpty() ? 0 : 1);
    // Behind the general text the real message has to be found in the detail; a message shown as
    // it is leaves the detail empty.
    if (shown == GeneralError)
        QVERIFY2(TScriptedAnswers::asked().constFirst().detail.contains(message),
                 qPrintable(TScriptedAnswers::asked().constFirst().detail));
    else if (!shown.isEmpty())
        QCOMPARE(TScriptedAnswers::asked().constFirst().detail, QString());
    QCOMPARE(finished.count(), 1);
    QVERIFY(runner.finished);
    QCOMPARE(int(runner.lastDrillAction()), action);
    QVERIFY(!runner.courseTree->isVisible());
}

// The "stored" column stands for the outcome of the submission: when false, the test puts a
// database error on the runner before the end.
void TstTestRunnerEnd::closingWords_data()
{
    QTest::addColumn<bool>("inCourse");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("lti");
    QTest::addColumn<bool>("userView");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("asks");

    const QString info = QStringLiteral("information");
    // The hint at the scores needs all of these: results open to the student, no preview and no
    // launch. The next three rows each take one of them away and expect the short words.
    QTest::newRow("own test") << false << false << false << true << true << QStringList{box(info, FinishedWithScores)};
    QTest::newRow("scores not for the student") << false << false << false << false << true
                                                << QStringList{box(info, Finished)};
    QTest::newRow("preview") << false << true << false << true << true << QStringList{box(info, Finished)};
    QTest::newRow("learning platform") << false << false << true << true << true << QStringList{box(info, Finished)};
    QTest::newRow("test of a course") << true << false << false << true << true << QStringList{};
    QTest::newRow("submission not stored") << false << false << false << true << false
                                           << QStringList{box(QStringLiteral("error"), GeneralError)};
}

// "You have finished!" closes a test of its own, and only once the submission was stored.
void TstTestRunnerEnd::closingWords()
{
    QFETCH(bool, inCourse);
    QFETCH(bool, preview);
    QFETCH(bool, lti);
    QFETCH(bool, userView);
    QFETCH(bool, stored);
    QFETCH(QStringList, asks);

    TEndProbe runner(&mPlainSession, mWindow.get(), lti ? TLtiTaskPtr::create() : TLtiTaskPtr());
    runner.setEntries(1, false);
    runner.previewMode = preview;
    runner.course->RESULTS_USER_VIEW = userView;
    // The parent course number alone is enough here to mark the test as part of a course.
    if (inCourse)
        runner.parentCourseNum = 960;
    runner.mDrillResult = cdaCourseFinished;
    // Has to be set before showTestFinished, which then shows the error in place of the closing
    // words.
    if (!stored)
        runner.taskResult.setError(QStringLiteral("Unable to write submitted."), TErrorTypeNS::etDatabaseError);
    for (const QString &ask : asks)
        TScriptedAnswers::enqueue({ask.section(QLatin1Char('|'), 0, 0), QMessageBox::Ok, ProbeName,
                                   ask.section(QLatin1Char('|'), 1)});
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    runner.showTestFinished();
    QCOMPARE(askedBoxes(), asks);
    QCOMPARE(finished.count(), 1);
}

// The last column is the attempt's row after the answers, result first and then whether a
// submission time is set. With a question open, No leaves "0|false", the row of an attempt still
// going on.
void TstTestRunnerEnd::submissionIsConfirmed_data()
{
    QTest::addColumn<bool>("answerAll");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("attempt");

    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    QTest::newRow("open question, no") << false << QList<int>{no} << QStringLiteral("0|false");
    QTest::newRow("open question, yes, then no") << false << QList<int>{yes, no} << QStringLiteral("0|false");
    QTest::newRow("open question, yes twice") << false << QList<int>{yes, yes}
                                              << QStringLiteral("%1|true").arg(int(carSubmittedIncomplete));
    // Answering the last question already moves the attempt to waiting for submission, so No
    // leaves that result and still no submission time.
    QTest::newRow("all answered, no") << true << QList<int>{no}
                                      << QStringLiteral("%1|false").arg(int(carWaitingSubmit));
    QTest::newRow("all answered, yes") << true << QList<int>{yes}
                                       << QStringLiteral("%1|true").arg(int(carSubmittedComplete));
}

// Submitting asks once, or twice while a question is open; No at either question leaves the
// same question on the form to answer; Yes stores the submission, complete or not, and then
// the closing words come.
void TstTestRunnerEnd::submissionIsConfirmed()
{
    QFETCH(bool, answerAll);
    QFETCH(QList<int>, answers);
    QFETCH(QString, attempt);

    std::unique_ptr<TTestRunner> runner = startedTest(ReviewTestNum, ReviewTestName);
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    if (answerAll) {
        // The first answer leads to the second entry. The second answer brings up the
        // congratulations box, so its answer is queued between the two.
        QVERIFY(answerQuestion(*runner));
        TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, ReviewTestName,
                                   QStringLiteral("Congratulations, you have completed all the questions.\n\nChoose "
                                                  "any question from the navigator to review your answer, and submit "
                                                  "the test when you are ready.")});
        QVERIFY(answerQuestion(*runner));
        QCOMPARE(runner->attemptResult, carWaitingSubmit);
    }
    // Taken after any answers were given, because this is the position that No has to come back
    // to.
    const int entryNum = runner->curEntryNum;
    const int index = runner->questionIndex;
    const QString title = QStringLiteral("Submit test?");
    const QString sure = QStringLiteral("Are you sure that you want to submit the test?");
    TScriptedAnswers::enqueue(
        {QStringLiteral("question"), answers.at(0), title,
         answerAll ? sure : sure + QStringLiteral("  There is at least one question that has not been answered!")});
    // The second question comes only for an incomplete test, and only after Yes to the first.
    if (answers.size() > 1)
        TScriptedAnswers::enqueue({QStringLiteral("question"), answers.at(1), title,
                                   QStringLiteral("Are you REALLY sure that you want to submit the incomplete test?")});
    // The last answer decides: {yes, no} does not submit, {yes, yes} and {yes} do.
    const bool submitted = answers.constLast() == QMessageBox::Yes;
    if (submitted)
        TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, ReviewTestName, FinishedWithScores});
    runner->submitTest();
    // An empty queue means only that the last box was answered. The events processed after it let
    // the runner act on that answer before the rows are read.
    QVERIFY(QTest::qWaitFor([] { return TScriptedAnswers::pending().isEmpty(); }));
    QCoreApplication::processEvents();

    QCOMPARE(attemptRow(*runner), attempt);
    QCOMPARE(runner->finished, submitted);
    QCOMPARE(finished.count(), submitted ? 1 : 0);
    if (!submitted) {
        // No has to clear the pending action; the position and the visible form show that the run
        // is where it was.
        QCOMPARE(runner->mDrillResult, 0);
        QCOMPARE(runner->curEntryNum, entryNum);
        QCOMPARE(runner->questionIndex, index);
        TDrillForm *form = runner->currentDrillForm();
        QVERIFY(form && form->isVisible());
        // The same question takes an answer again, and the run goes on from it.
        if (!answerAll) {
            // Shows that the form still takes input after No. It applies only with a question
            // open: entry 1 is answered and the run goes on to entry 2.
            QVERIFY(answerQuestion(*runner));
            QCOMPARE(runner->curEntryNum, entryNum + 1);
        }
    }
}

// The review test cannot be resumed, so Yes costs the attempt: it is submitted with its questions
// open. No must leave the row untouched.
void TstTestRunnerEnd::leavingFromTheDrillForm_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("attempt");

    QTest::newRow("no, continue") << int(QMessageBox::No) << QStringLiteral("0|false");
    QTest::newRow("yes, exit") << int(QMessageBox::Yes) << QStringLiteral("%1|true").arg(int(carSubmittedIncomplete));
}

// Closing the drill form of a test that cannot be resumed asks first; "&Yes, exit" submits
// the attempt as it stands, "&No, continue" leaves the same question open.
void TstTestRunnerEnd::leavingFromTheDrillForm()
{
    QFETCH(int, answer);
    QFETCH(QString, attempt);

    std::unique_ptr<TTestRunner> runner = startedTest(ReviewTestNum, ReviewTestName);
    QVERIFY(runner);
    TDrillForm *form = runner->currentDrillForm();
    QVERIFY(form);
    TScriptedAnswers::enqueue({QStringLiteral("question"), answer, ReviewTestName,
                               QStringLiteral("You have not answered all of the questions.\n\nYour test will be "
                                              "submitted.\n\nYou may start again from the beginning.\n\nAre you sure "
                                              "that you wish to exit?")});
    // Closing the form sends the runner towards its exit question, which may come after this call
    // returns, hence the wait on the queue.
    form->close();
    QVERIFY(QTest::qWaitFor([] { return TScriptedAnswers::pending().isEmpty(); }));
    QCoreApplication::processEvents();

    QCOMPARE(attemptRow(*runner), attempt);
    const bool left = answer == QMessageBox::Yes;
    QCOMPARE(runner->finished, left);
    // On Yes the action has to be both on the runner and in entry 1's stored row. On No it is
    // cleared, and the same question still leads on to entry 2.
    if (left) {
        QCOMPARE(runner->lastDrillAction(), cdaUserQuit);
        QCOMPARE(entryAction(*runner, 1), QString::number(int(cdaUserQuit)));
    } else {
        QCOMPARE(runner->mDrillResult, 0);
        QVERIFY(answerQuestion(*runner));
        QCOMPARE(runner->curEntryNum, 2);
    }
}

void TstTestRunnerEnd::closingTheProgram_data()
{
    QTest::addColumn<bool>("onDrill");

    QTest::newRow("page on screen") << false;
    QTest::newRow("drill form open") << true;
}

// Closing the program during a test that may be resumed asks nothing: on a page the run ends
// at once and the program may close; with a drill form open the form ends its question
// first, and the run ends when its answer arrives, remembering that the program is closing.
void TstTestRunnerEnd::closingTheProgram()
{
    QFETCH(bool, onDrill);

    std::unique_ptr<TTestRunner> runner = startedTest(PagesTestNum, PagesTestName);
    QVERIFY(runner);
    // The stored test begins with a page, so a visible lesson viewer in the window shows that
    // entry 1 is on screen.
    const auto *viewer = mWindow->findChild<TLessonViewer *>();
    QVERIFY(viewer && viewer->isVisible());
    if (onDrill) {
        // Moves from the page to the drill entry. The entry number may change before the form
        // exists, so the wait asks for both.
        runner->lessonNext();
        QVERIFY(QTest::qWaitFor([&] { return runner->curEntryNum == 2 && runner->currentDrillForm(); }));
    }
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    // Queued for both rows, since the box appears on either way out. It offers no choice, and
    // leaving goes on after it.
    TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, PagesTestName,
                               QStringLiteral("You have not completed all of the entries.\n\nYou may resume at a "
                                              "later date.")});
    // The return value tells whether the program may close now: true on a page, false while an
    // open drill form still has to end its question.
    QCOMPARE(runner->closeRequested(), !onDrill);
    QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1; }));
    QCOMPARE(runner->lastDrillAction(), cdaUserClosedApp);
    QCOMPARE(entryAction(*runner, runner->curEntryNum), QString::number(int(cdaUserClosedApp)));
    // The attempt keeps its incomplete row without a submission time, which is what lets the
    // student resume it.
    QCOMPARE(attemptRow(*runner), QStringLiteral("0|false"));
    // The run is over: asking again lets the program close.
    QVERIFY(runner->closeRequested());
    // The second request finds the run over and must not signal its end again.
    QCOMPARE(finished.count(), 1);
}

// "whole" picks the countdown that runs out, "onSubmit" the box that is open at that moment. Both
// Yes and No are tried on leaving, because the expiry has to win over either.
void TstTestRunnerEnd::countdownRunsOutWhileABoxIsOpen_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("onSubmit");
    QTest::addColumn<int>("answer");

    QTest::newRow("whole test, leaving: no") << true << false << int(QMessageBox::No);
    QTest::newRow("whole test, leaving: yes") << true << false << int(QMessageBox::Yes);
    QTest::newRow("whole test, submitting: yes") << true << true << int(QMessageBox::Yes);
    QTest::newRow("entry, leaving: no") << false << false << int(QMessageBox::No);
    QTest::newRow("entry, leaving: yes") << false << false << int(QMessageBox::Yes);
}

// A countdown that runs out while the student answers a box wins over the answer: the whole
// test's expiry ends the run with its message, the entry's expiry shows its notice and moves
// on to the next entry.
void TstTestRunnerEnd::countdownRunsOutWhileABoxIsOpen()
{
    QFETCH(bool, whole);
    QFETCH(bool, onSubmit);
    QFETCH(int, answer);

    std::unique_ptr<TTestRunner> runner = startedTest(ReviewTestNum, ReviewTestName);
    QVERIFY(runner);
    QVERIFY(runner->courseTimer);
    TCourseTimer *timer = runner->courseTimer;
    // The countdown has a second left, and that second passes while the box is open.
    timer->startTimer(whole ? 1 : 0, 1, 0, 0);
    // The question asked by the start is already on the list; only boxes after this point are
    // counted.
    const qsizetype asksBefore = TScriptedAnswers::asked().size();
    // The handler runs while the box is waiting for its answer, so the tick inside it lets the
    // time run out with the box still open. Returning no value hands a box on to the queued
    // answers.
    TScriptedAnswers::install([&, answered = false](const TScriptedAnswers::TAsked &asked) mutable
                              -> std::optional<int> {
        if (asked.kind != QLatin1String("question") || answered)
            return std::nullopt;
        // Set before the tick, so the timer moves only once, even if the expiry opens another
        // question.
        answered = true;
        timer->timerTick();
        return answer;
    });
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, ReviewTestName,
                               whole ? QStringLiteral("The time limit for your test has expired.\n\nYour test has "
                                                      "now been submitted.")
                                     : QStringLiteral("The time limit for this entry has expired.")});
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    if (onSubmit)
        runner->submitTest();
    else
        runner->currentDrillForm()->close();
    QVERIFY(QTest::qWaitFor([] { return TScriptedAnswers::pending().isEmpty(); }));
    QCoreApplication::processEvents();

    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked().mid(asksBefore);
    // One question and one notice, nothing more. In the submitting row this also shows that Yes no
    // longer leads to the second "REALLY sure" question, since the expiry has taken over.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.constFirst().kind, QStringLiteral("question"));
    // The expiry, not the student's answer, is what entry 1 keeps as its action.
    QCOMPARE(entryAction(*runner, 1), QString::number(int(whole ? cdaCourseExpired : cdaEntryExpired)));
    if (whole) {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(runner->lastDrillAction(), cdaCourseExpired);
        // The attempt carries the result for an expired test and no submission time, hence "false"
        // after the bar.
        QCOMPARE(attemptRow(*runner), QStringLiteral("%1|false").arg(int(carCourseExpired)));
    } else {
        // An expired entry does not end the run: no signal, the pending action is cleared, and
        // entry 2 is on the form.
        QCOMPARE(finished.count(), 0);
        QCOMPARE(runner->curEntryNum, 2);
        QCOMPARE(runner->mDrillResult, 0);
        QVERIFY(runner->currentDrillForm() && runner->currentDrillForm()->isVisible());
    }
}

// Five ways to end a run, each later combined with the same lock conflict on the student's row.
void TstTestRunnerEnd::failedWriteAlwaysShowsItsBox_data()
{
    QTest::addColumn<int>("action");

    QTest::newRow("left the test") << int(cdaUserQuit);
    QTest::newRow("closed the program") << int(cdaUserClosedApp);
    QTest::newRow("last entry done") << int(cdaCourseFinished);
    QTest::newRow("entry expired") << int(cdaEntryExpired);
    QTest::newRow("submitted") << int(cdaSubmitted);
}

// Whatever ended the test, an entry result that could not be stored is shown in the error
// box, and the closing words never come.
void TstTestRunnerEnd::failedWriteAlwaysShowsItsBox()
{
    QFETCH(int, action);

    // Leaving and submitting use the review test, where both ask a question first. The other three
    // use the test that begins with a page and ends with a timed drill entry.
    const bool review = action == cdaUserQuit || action == cdaSubmitted;
    const QString name = review ? ReviewTestName : PagesTestName;
    std::unique_ptr<TTestRunner> runner = startedTest(review ? ReviewTestNum : PagesTestNum, name);
    QVERIFY(runner);
    // Finishing and expiry happen on the drill entry, so the page is left first. Closing the
    // program stays on the page, where closeRequested can end the run at once.
    if (action == cdaCourseFinished || action == cdaEntryExpired) {
        runner->lessonNext();
        QVERIFY(QTest::qWaitFor([&] { return runner->curEntryNum == 2 && runner->currentDrillForm(); }));
    }
    const QString before = attemptRow(*runner);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    // A handler takes the place of queued answers, because the number and kind of boxes differ
    // from action to action. Questions get Yes, so that the end is really carried out.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind == QLatin1String("question"))
            return QMessageBox::Yes;
        if (asked.kind == QLatin1String("error") || asked.kind == QLatin1String("information"))
            return QMessageBox::Ok;
        return std::nullopt;
    });
    // Set only now, after the start and the move to entry 2, so that their writes succeed and the
    // conflict meets the write at the end.
    mSession.armed = true;
    switch (action) {
    case cdaUserQuit:
        runner->currentDrillForm()->close();
        break;
    case cdaUserClosedApp:
        QVERIFY(runner->closeRequested());
        break;
    case cdaCourseFinished:
        QVERIFY(F::answerLibraryQuestion(runner->currentDrillForm(), true));
        break;
    case cdaEntryExpired:
        // The entry gets one second, and the tick that follows uses it up without any real
        // waiting.
        runner->courseTimer->startTimer(0, 1, 0, 0);
        runner->courseTimer->timerTick();
        break;
    case cdaSubmitted:
        runner->submitTest();
        break;
    }
    QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1; }));
    // If the flag were still set, no write would have met the conflict and the checks below would
    // prove nothing.
    QVERIFY(!mSession.armed);
    QCOMPARE(int(runner->lastDrillAction()), action);

    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
    QVERIFY(!asked.isEmpty());
    // The error has to be the last box, so nothing may follow it. The general text is in the box,
    // and the name of the unwritten test in its detail.
    const TScriptedAnswers::TAsked &last = asked.constLast();
    QCOMPARE(last.kind, QStringLiteral("error"));
    QCOMPARE(last.title, name);
    QCOMPARE(last.text, GeneralError);
    QVERIFY2(last.detail.contains(QStringLiteral("Unable to write test %1 results.").arg(name)),
             qPrintable(last.detail));
    // Looks at all the boxes, not only the last, so closing words shown before the error would be
    // found too.
    for (const TScriptedAnswers::TAsked &box : asked)
        QVERIFY2(!box.text.startsWith(Finished), qPrintable(box.text));
    // Nothing of the end was stored.
    QCOMPARE(attemptRow(*runner), before);
}

// A launched test left with its submission: the submission is stored, but its report to the
// learning platform fails, and that is shown although the student chose to leave.
void TstTestRunnerEnd::failedReportAfterLeavingShowsItsBox()
{
    // The settings are one instance for the whole program. Session flag and launch are copied
    // here, and the guard puts them back on any return, including that of a failed check.
    TProgramSettings *settings = TProgramSettings::instance();
    const bool wasLtiSession = settings->mLtiSession;
    const TLtiLaunch keptLaunch = settings->mLtiLaunch;
    const auto restoreSettings = qScopeGuard([&] {
        settings->mLtiSession = wasLtiSession;
        settings->mLtiLaunch = keptLaunch;
    });
    // Starting from an empty launch keeps values of an earlier one out of the parsed result.
    settings->mLtiLaunch = TLtiLaunch();
    TLtiLaunch::parse(settings->mLtiLaunch,
                      QStringLiteral("<lti resource_link_id=\"rl-9\" resource_link_title=\"%1\" "
                                     "custom_resource_global=\"0\" custom_resource_task=\"1\" "
                                     "lis_result_sourcedid=\"s-9\" custom_lms_name=\"Campus\"/>")
                          .arg(LaunchedTestName));
    // The link id equals resource_link_id in the launch text above, so the task and the launch
    // speak of the same link.
    auto task = TLtiTaskPtr::create();
    task->ltiResourceLinkId = QStringLiteral("rl-9");
    TTestRunner runner(&mSession, mWindow.get(), mWindow.get(), nullptr, task, false);
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, LaunchedTestName, std::nullopt});
    QVERIFY2(runner.startTest(LaunchedTestNum, false, false), qPrintable(runner.taskResult.fullMessage()));
    QCoreApplication::processEvents();
    QVERIFY(answerQuestion(runner));
    TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, LaunchedTestName, std::nullopt});
    // Both entries are answered now, so the attempt waits for its submission, and leaving asks
    // whether to submit and not whether to give up.
    QVERIFY(answerQuestion(runner));
    QCOMPARE(runner.attemptResult, carWaitingSubmit);

    // The platform takes reports from now on, and this connection cannot send them.
    settings->mLtiSession = true;
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, LaunchedTestName,
                               QStringLiteral("You have not submitted this test.\n\nDo you want to submit now?")});
    // Queued after the question: Yes stores the submission first, then the report is tried, and
    // its failure opens this box.
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, LaunchedTestName, GeneralError});
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    runner.currentDrillForm()->close();
    QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1; }));
    QCOMPARE(runner.lastDrillAction(), cdaUserQuit);
    // The platform's name in this text comes from custom_lms_name in the launch.
    QVERIFY2(TScriptedAnswers::asked().constLast().detail.contains(
                 QLatin1String("A problem occurred reporting the result to Campus.")),
             qPrintable(TScriptedAnswers::asked().constLast().detail));
    // The failed report does not undo the submission: the attempt is stored as complete, with its
    // submission time.
    QCOMPARE(attemptRow(runner), QStringLiteral("%1|true").arg(int(carSubmittedComplete)));
}

// A test that shows its results at the end opens the results form of the attempt in place of
// the closing words, once the submission was stored.
void TstTestRunnerEnd::resultsFormAtTheEnd()
{
    // The results form reads the attempt from the program's main connection.
    QSqlDatabase main = QSqlDatabase::cloneDatabase(mFixture.database(), QStringLiteral("koldar5"));
    QVERIFY2(main.open(), qPrintable(main.lastError().text()));
    // The guard is created before the runner, so it acts after the runner is destroyed. Handle and
    // connection are thus dropped when the runner no longer exists.
    const auto dropMain = qScopeGuard([&main] {
        main.close();
        main = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("koldar5"));
    });
    std::unique_ptr<TTestRunner> runner = startedTest(ReviewTestNum, ReviewTestName);
    QVERIFY(runner);
    // Changed only on the runner's own course record. The stored test keeps the value 0, and other
    // cases still end with the closing words.
    runner->course->RESULTS_SHOW_END = true;
    // The program reads the report definitions when it starts.
    TTaskResult result;
    QVERIFY2(TReportData::readDB(result, mFixture.database()), qPrintable(result.fullMessage()));
    const qsizetype asksBefore = TScriptedAnswers::asked().size();
    // A form is announced by its class name as the kind, which lets the handler accept the results
    // form without operating it.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind == QLatin1String("question"))
            return QMessageBox::Yes;
        if (asked.kind == QLatin1String("TSingleTestResultsForm"))
            return QDialog::Accepted;
        return std::nullopt;
    });
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    runner->submitTest();
    QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1; }));
    // No question was answered in this run, so the stored result is the incomplete submission.
    QCOMPARE(attemptRow(*runner), QStringLiteral("%1|true").arg(int(carSubmittedIncomplete)));
    QStringList shown;
    for (const TScriptedAnswers::TAsked &asked : TScriptedAnswers::asked().mid(asksBefore))
        shown << box(asked.kind, asked.text);
    const QString question = QStringLiteral("question");
    // Two questions because the test is incomplete, then the form. The absence of an information
    // box shows that the form replaces the closing words.
    const QStringList expected{
        box(question, QStringLiteral("Are you sure that you want to submit the test?  There is at least one question "
                                     "that has not been answered!")),
        box(question, QStringLiteral("Are you REALLY sure that you want to submit the incomplete test?")),
        box(QStringLiteral("TSingleTestResultsForm"), QStringLiteral("Test Results - %1").arg(ReviewTestName))};
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TstTestRunnerEnd)
#include "tst_test_runner_end.moc"
