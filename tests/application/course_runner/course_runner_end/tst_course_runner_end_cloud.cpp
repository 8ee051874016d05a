// The end of a course over a student's cloud connection to the stand-in, whose rights judge
// every row that the end writes and reads.

#include "application/course_runner/course_runner.h"
#include "application/session/app_session.h"
#include "cloud_peer_fixture.h"
#include "content/reports/report_type_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "packaged_test_database.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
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
constexpr int CourseNum = 980;
const QString CourseName = QStringLiteral("Cadences");

bool run(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (query.exec(sql))
        return true;
    qWarning().noquote() << sql << query.lastError().text();
    return false;
}

} // namespace

class TstCourseRunnerEndCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void finishedAsStudent();
    void refusedLastWrite_data();
    void refusedLastWrite();

private:
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mAnn, sql); }
    // A runner of the course, started for Ann on her connection; null when it did not start.
    std::unique_ptr<TCourseRunner> startedRunner();

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mAnn;
    QSqlDatabase mAdmin;
    TAppSession mSession;
    std::unique_ptr<QWidget> mWindow;
};

void TstCourseRunnerEndCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    // Two pages; the results form shows at the end.
    QStringList statements{QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, "
                                          "RETAKE, RESUME, RESULTS_SHOW_END, RESULTS_USER_VIEW) "
                                          "VALUES (%1, '%2', 0, 0, 99, 1, 1, 1)")
                               .arg(CourseNum)
                               .arg(CourseName)};
    for (const int entryNum : {1, 2})
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                                     "VALUES (%1, %2, 3, '<p>Page %2</p>')")
                          .arg(CourseNum)
                          .arg(entryNum);
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {Ann, Admin}, statements, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mAnn = TCloudPeerFixture::openConnection(QStringLiteral("end-ann"), *mStandIn, Ann, &error);
    QVERIFY2(mAnn.isOpen(), qPrintable(error));
    mAdmin = TCloudPeerFixture::openConnection(QStringLiteral("end-admin"), *mStandIn, Admin, &error);
    QVERIFY2(mAdmin.isOpen(), qPrintable(error));
    const QStringList annRows = rows(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'"));
    QCOMPARE(annRows.size(), 1);
    mSession.setDatabase(mAnn);
    mSession.currentUser()->userNum = annRows.first().toInt();
    TTaskResult result;
    QVERIFY2(TReportData::readDB(result, mAnn), qPrintable(result.fullMessage()));
}

void TstCourseRunnerEndCloud::cleanupTestCase()
{
    mSession.setDatabase(QSqlDatabase());
    for (QSqlDatabase *database : {&mAnn, &mAdmin}) {
        const QString name = database->connectionName();
        database->close();
        *database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

void TstCourseRunnerEndCloud::init()
{
    QVERIFY(run(mAdmin, QStringLiteral("DELETE FROM G_COURSE_USER")));
    mWindow = std::make_unique<QWidget>();
    TScriptedAnswers::startQueue();
}

void TstCourseRunnerEndCloud::cleanup()
{
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    mWindow.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

std::unique_ptr<TCourseRunner> TstCourseRunnerEndCloud::startedRunner()
{
    auto runner = std::make_unique<TCourseRunner>(&mSession, mWindow.get(), mWindow.get(), nullptr, TLtiTaskPtr(), true);
    if (!runner->startCourse(CourseNum, false, false)) {
        qWarning() << runner->taskResult.fullMessage();
        return {};
    }
    return runner;
}

// Ann goes through both pages: her completion is stored, and the course is read back and
// shown in the results form instead of a closing box.
void TstCourseRunnerEndCloud::finishedAsStudent()
{
    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    TScriptedAnswers::enqueue(
        {QStringLiteral("TSingleTestResultsForm"), 0, std::nullopt, QStringLiteral("Course Results - ") + CourseName});
    runner->lessonNext();
    QCOMPARE(runner->curEntryNum, 2);
    runner->lessonNext();

    QCOMPARE(finished.count(), 1);
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
    QCOMPARE(rows(QStringLiteral("SELECT COURSE_ATTEMPT_NUM, ATTEMPT_RESULT FROM G_COURSE_ATTEMPT")),
             QStringList{QStringLiteral("%1|%2").arg(runner->attemptNum).arg(int(carComplete))});
    // The course's entries were read back for the form; its results leave pages out.
    QCOMPARE(runner->course->userEntryInfos.size(), 2);
}

void TstCourseRunnerEndCloud::refusedLastWrite_data()
{
    QTest::addColumn<bool>("quit");

    QTest::newRow("last page finished") << false;
    QTest::newRow("course left") << true;
}

// The teacher cleared Ann's attempt while she was in it: the stand-in refuses her last
// entry result, and that is told whether she finished or left; she is never told she
// finished.
void TstCourseRunnerEndCloud::refusedLastWrite()
{
    QFETCH(bool, quit);

    std::unique_ptr<TCourseRunner> runner = startedRunner();
    QVERIFY(runner);
    runner->lessonNext();
    QCOMPARE(runner->curEntryNum, 2);
    QVERIFY(run(mAdmin, QStringLiteral("DELETE FROM G_COURSE_USER")));
    QSignalSpy finished(runner.get(), &TAsyncTask::taskFinished);
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, CourseName, std::nullopt});

    if (quit)
        runner->lessonFinished(0);
    else
        runner->lessonNext();

    QCOMPARE(finished.count(), 1);
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
    const TScriptedAnswers::TAsked box = TScriptedAnswers::asked().constLast();
    const QString message = QStringLiteral("Unable to write course %1 results.").arg(CourseName);
    QVERIFY2(box.text.contains(message) || box.detail.contains(message), qPrintable(box.text + '|' + box.detail));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ATTEMPT")), QStringList{QStringLiteral("0")});
}

QTEST_MAIN(TstCourseRunnerEndCloud)
#include "tst_course_runner_end_cloud.moc"
