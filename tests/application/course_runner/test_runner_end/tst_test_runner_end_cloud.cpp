// A student submits her test over her cloud connection to the stand-in, whose rights judge
// every row that the run writes.

#include "runner_topic_fixture.h"

#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "cloud_peer_fixture.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "packaged_test_database.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TCourseEnumsNS;

namespace {

const TCloudPeerProcess::Account Ann{QStringLiteral("ann"), QStringLiteral("ann's password"), 0};
// Clears what the runs wrote between cases: another user's attempts are removed by an administrator.
const TCloudPeerProcess::Account Admin{QStringLiteral("ada"), QStringLiteral("ada's password"), 4};
// The inserts, the runner and the expected rows all use this one course number. TestName beside it
// is stored as the course name and is also the title expected on most of the message boxes.
constexpr int TestNum = 982;
const QString TestName = QStringLiteral("Pages");

} // namespace

class TstTestRunnerEndCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void submittedAsStudent();
    void refusedWriteShowsItsBox();

private:
    // Reads over Ann's own connection, not the administrator's. Each row comes back as one string
    // with its columns joined by a bar, such as "2|0".
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mAnn, sql); }
    // Ann's session, signed in to the stand-in.
    void signInAnn(TAppSession &session) const;

    // The library questions that the test's drill entry asks.
    TRunnerTopicFixture mLibrary;
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mAnn;
    QSqlDatabase mAdmin;
};

// Each step needs the one before: the folder and authority come first, then the filled database,
// then the process serving it, then the two connections. A failed check returns at once, so later
// steps never run on a half-built setup.
void TstTestRunnerEndCloud::initTestCase()
{
    QString error;
    QVERIFY2(mLibrary.open(error), qPrintable(error));
    QVERIFY(mFolder.isValid());
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    // A page, then a library drill entry of one question; the test may be resumed.
    // The test's drill options have every jazz chord symbol, which the library drill needs.
    const QStringList statements{
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (9802)"),
        QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM) SELECT 9802, SYMBOL_NUM "
                       "FROM C_CHORD_SYMBOL"),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, RETAKE, RESUME, "
                       "RESULTS_SHOW_END, TEST_TELLANSWER, DRILL_OPTIONS_NUM) "
                       "VALUES (%1, '%2', 1, 0, 5, 1, 0, 0, 9802)")
            .arg(TestNum)
            .arg(TestName),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                       "VALUES (%1, 1, 3, '<p>Read this first.</p>')")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 2, 4)").arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 2, 1)")
            .arg(TestNum),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "VALUES (%1, 2, 1, %2)")
            .arg(TestNum)
            .arg(TRunnerTopicFixture::FirstQuestionNum)};
    // The statements run in list order, with parent rows first: options 9802 before the course
    // that names them, and the course before its entries. The numbered markers are filled one arg
    // call at a time, so the course row starts 982, 'Pages'.
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {Ann, Admin}, statements, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mAnn = TCloudPeerFixture::openConnection(QStringLiteral("end-ann"), *mStandIn, Ann, &error);
    QVERIFY2(mAnn.isOpen(), qPrintable(error));
    mAdmin = TCloudPeerFixture::openConnection(QStringLiteral("end-admin"), *mStandIn, Admin, &error);
    QVERIFY2(mAdmin.isOpen(), qPrintable(error));
}

void TstTestRunnerEndCloud::cleanupTestCase()
{
    // Qt wants no live handle on a connection when it is removed by name. The name is therefore
    // read first, and the member is then overwritten with an empty handle before removeDatabase.
    for (QSqlDatabase *database : {&mAnn, &mAdmin}) {
        const QString name = database->connectionName();
        database->close();
        *database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // The process is stopped only after both connections to it are closed.
    mStandIn.reset();
    mLibrary.library().clear();
}

void TstTestRunnerEndCloud::cleanup()
{
    // Runs after each case. The problems are copied before the queue is cleared, and the check
    // comes last because a failing QVERIFY2 returns immediately, which would leave old answers
    // queued for the next case.
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Ann submits from the page, her drill question still open: after both confirmations her
// attempt is stored as submitted incomplete, with the page's result, and then she is told
// that she has finished.
void TstTestRunnerEndCloud::signInAnn(TAppSession &session) const
{
    session.setDatabase(mAnn);
    // Without a matching row, value(0) yields an empty string and the number becomes 0.
    session.currentUser()->userNum =
        rows(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'")).value(0).toInt();
    // Both syllabi get the full set of jazz symbols, in step with the chord symbol rows stored for
    // options 9802. The cast gives the two list elements one common type.
    for (const int syllabusNum : {int(TClass::DefaultSyllabusNum), TRunnerTopicFixture::SyllabusNum}) {
        auto syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = syllabusNum;
        syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
        session.syllabi()->append(syllabus);
    }
}

void TstTestRunnerEndCloud::submittedAsStudent()
{
    const QStringList annRows = rows(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'"));
    QCOMPARE(annRows.size(), 1);
    TAppSession session;
    signInAnn(session);
    QWidget window;
    TTestRunner runner(&session, &window, &window, nullptr, TLtiTaskPtr(), true);
    // The spy is attached before the test starts, so no finish signal can be missed.
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    // Starting the test asks a question, so its answer must be queued before the call. No expected
    // wording is given for this one.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, TestName, std::nullopt});
    QVERIFY2(runner.startTest(TestNum, false, false), qPrintable(runner.taskResult.fullMessage()));
    QCoreApplication::processEvents();
    QCOMPARE(runner.curEntryNum, 1);

    const QString title = QStringLiteral("Submit test?");
    // Two confirmations are expected because the drill question in entry 2 is never answered.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, title,
                               QStringLiteral("Are you sure that you want to submit the test?  There is at least one "
                                              "question that has not been answered!")});
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, title,
                               QStringLiteral("Are you REALLY sure that you want to submit the incomplete test?")});
    TScriptedAnswers::enqueue({QStringLiteral("information"), QMessageBox::Ok, TestName,
                               QStringLiteral("You have finished!\n\nUse the Home page on the main screen to review "
                                              "your scores.")});
    runner.submitTest();
    // The finish may arrive through the event loop, so this keeps processing events and fails if
    // the signal does not come before the timeout.
    QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1; }));
    QVERIFY2(runner.taskResult.isOk(), qPrintable(runner.taskResult.fullMessage()));

    // There is no WHERE clause, so a stray attempt would fail the comparison too. The CASE turns
    // the submission time into 0 or 1; for a user number of 7 the row starts 7|982|1 and ends in
    // 1.
    QCOMPARE(rows(QStringLiteral("SELECT U.USER_NUM, U.TEST_NUM, A.COURSE_ATTEMPT_NUM, A.ATTEMPT_RESULT, "
                                 "CASE WHEN A.TEST_SUBMITTED IS NULL THEN 0 ELSE 1 END FROM G_COURSE_USER U "
                                 "JOIN G_COURSE_ATTEMPT A ON A.COURSE_USER_NUM = U.COURSE_USER_NUM")),
             QStringList{QStringLiteral("%1|%2|1|%3|1")
                             .arg(annRows.first())
                             .arg(TestNum)
                             .arg(int(carSubmittedIncomplete))});
    // The drill entry has a result row too, with action 0, although Ann never left the page.
    QCOMPARE(rows(QStringLiteral("SELECT ENTRY_NUM, ENTRY_ACTION FROM G_COURSE_RESULT ORDER BY ENTRY_NUM")),
             (QStringList{QStringLiteral("1|%1").arg(int(cdaSubmitted)), QStringLiteral("2|0")}));
}

// The teacher cleared Ann's attempts while she was on the page: closing the program, her
// entry result is refused when it commits, and that is shown although she chose to leave.
void TstTestRunnerEndCloud::refusedWriteShowsItsBox()
{
    TAppSession session;
    signInAnn(session);
    QWidget window;
    TTestRunner runner(&session, &window, &window, nullptr, TLtiTaskPtr(), true);
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, TestName, std::nullopt});
    QVERIFY2(runner.startTest(TestNum, false, false), qPrintable(runner.taskResult.fullMessage()));
    QCoreApplication::processEvents();
    // Removes the user rows of both cases while the runner still has its attempt open, so the
    // entry result written on closing has nothing to belong to.
    QVERIFY(TPackagedTestDatabase::run(mAdmin, QStringLiteral("DELETE FROM G_COURSE_USER")));

    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, TestName,
                               QStringLiteral("An error has occurred while running the test.  Please contact your "
                                              "administrator.")});
    // Closing is still granted although the write fails. No events are processed before the next
    // check, so the finish signal must be sent within this call.
    QVERIFY(runner.closeRequested());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(runner.lastDrillAction(), cdaUserClosedApp);
    // The box itself shows only a general message; the failed write is named in its detail text.
    QVERIFY2(TScriptedAnswers::asked().constLast().detail.contains(QStringLiteral("Unable to write test %1 results.")
                                                                       .arg(TestName)),
             qPrintable(TScriptedAnswers::asked().constLast().detail));
    // Zero also shows that the first case's results went with the deleted user rows.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_RESULT")), QStringList{QStringLiteral("0")});
}

// The widgets need a QApplication, which this macro creates. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstTestRunnerEndCloud)
#include "tst_test_runner_end_cloud.moc"
