// Starting a course over a student's cloud connection to the stand-in, whose rights judge
// every row that the start reads and writes.

#include "application/course_runner/course_runner.h"
#include "application/session/app_session.h"
#include "cloud_peer_fixture.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

// The same account goes into prepareDatabase and openConnection, so the login opened later is the
// one the database was prepared with.
const TCloudPeerProcess::Account Ann{QStringLiteral("ann"), QStringLiteral("ann's password"), 0};
constexpr int CourseNum = 970;

} // namespace

class TstCourseRunnerStartCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void attemptsAsStudent();

private:
    // Reads go over Ann's own connection, so the checks below see the tables as her login does.
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mAnn, sql); }

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mAnn;
};

void TstCourseRunnerStartCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    // The test leans on RETAKE 1 and RESUME 1: attempt 1 can be resumed, but a second new start is
    // refused.
    QStringList statements{QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, "
                                          "RETAKE, RESUME) VALUES (%1, 'Chords', 0, 0, 1, 1)")
                               .arg(CourseNum)};
    // With two entries, the page shown for entry 1 is not the end of the course, so the run is
    // still open when the test looks at it.
    for (const int entryNum : {1, 2})
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, %2, 3)")
                          .arg(CourseNum)
                          .arg(entryNum);
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {Ann}, statements, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mAnn = TCloudPeerFixture::openConnection(QStringLiteral("start-ann"), *mStandIn, Ann, &error);
    QVERIFY2(mAnn.isOpen(), qPrintable(error));
}

void TstCourseRunnerStartCloud::cleanupTestCase()
{
    // The name must be read while mAnn still refers to the connection; the default handle assigned
    // below has none.
    const QString name = mAnn.connectionName();
    mAnn.close();
    // Qt wants no QSqlDatabase copy left when removeDatabase runs, so the member lets go of the
    // connection first.
    mAnn = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    mStandIn.reset();
}

// Ann's first start writes her course-user row and attempt; a resume goes on with it; her one
// attempt used, a new one is refused and nothing more is written.
void TstCourseRunnerStartCloud::attemptsAsStudent()
{
    const QStringList annRows = rows(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'"));
    // Exactly one row must come back, since first() is read below for the user number.
    QCOMPARE(annRows.size(), 1);
    TAppSession session;
    session.setDatabase(mAnn);
    session.currentUser()->userNum = annRows.first().toInt();
    QWidget window;
    const QString course = QStringLiteral("SELECT USER_NUM, COURSE_NUM, LAST_ATTEMPT_NUM, LAST_ENTRY_NUM FROM "
                                          "G_COURSE_USER");
    const QString attempts = QStringLiteral("SELECT COURSE_ATTEMPT_NUM, ATTEMPT_RESULT FROM G_COURSE_ATTEMPT");
    {
        // Each start gets a new runner in its own block, so a later one knows the attempt only
        // through the session and the stored rows.
        TCourseRunner runner(&session, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        // The spy is set up before the start, so a finish during startCourse would be counted too.
        QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
        QVERIFY2(runner.startCourse(CourseNum, false, false), qPrintable(runner.taskResult.fullMessage()));
        QCOMPARE(runner.attemptNum, 1);
        // The first page shows and the run goes on.
        QCoreApplication::processEvents();
        QVERIFY(runner.lessonViewer && runner.lessonViewer->isVisible());
        QCOMPARE(finished.count(), 0);
    }
    // For user number 5 the row would read "5|970|1|1": user, course, last attempt, last entry.
    QCOMPARE(rows(course), QStringList{QStringLiteral("%1|%2|1|1").arg(annRows.first()).arg(CourseNum)});
    // Read after the runner is destroyed: leaving the course open keeps attempt 1 with result 0.
    QCOMPARE(rows(attempts), QStringList{QStringLiteral("1|0")});
    {
        TCourseRunner runner(&session, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        // The second argument asks for a resume, which keeps attempt 1 instead of counting up to
        // 2.
        QVERIFY2(runner.startCourse(CourseNum, true, false), qPrintable(runner.taskResult.fullMessage()));
        QCOMPARE(runner.attemptNum, 1);
        QCOMPARE(runner.curEntryNum, 1);
    }
    {
        TCourseRunner runner(&session, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        QVERIFY(!runner.startCourse(CourseNum, false, false));
        QCOMPARE(runner.taskResult.errorType(), TErrorTypeNS::etSoftError);
        QVERIFY2(runner.taskResult.message().startsWith(QLatin1String("You have already attempted 'Chords'")),
                 qPrintable(runner.taskResult.message()));
    }
    // The same single row as before shows that neither the resume nor the refused start added or
    // changed an attempt.
    QCOMPARE(rows(attempts), QStringList{QStringLiteral("1|0")});
}

QTEST_MAIN(TstCourseRunnerStartCloud)
#include "tst_course_runner_start_cloud.moc"
