// Ending the entries of a course over a student's cloud connection to the stand-in, whose
// rights judge every row that the end of an entry and of the course writes.

#include "application/course_runner/course_runner.h"
#include "application/session/app_session.h"
#include "cloud_peer_fixture.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <memory>

using namespace TCourseEnumsNS;

namespace {

// The login name is lower case, as the test later looks the user up in G_USER by exactly 'ann'.
const TCloudPeerProcess::Account Ann{QStringLiteral("ann"), QStringLiteral("ann's password"), 0};
constexpr int CourseNum = 971;
const QString CourseName = QStringLiteral("Cadences");

} // namespace

class TstCourseRunnerFinishCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void entriesAndCourseFinishAsStudent();

private:
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mAnn, sql); }

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mAnn;
};

void TstCourseRunnerFinishCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    // The course has two entries, numbered 1 and 2 without a gap, because a start refuses a broken
    // sequence. RETAKE 1 allows the single attempt made here.
    QStringList statements{QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, TIME_LIMIT, "
                                          "RETAKE, RESUME, RESULTS_SHOW_END, RESULTS_USER_VIEW) "
                                          "VALUES (%1, '%2', 0, 0, 1, 1, 0, 0)")
                               .arg(CourseNum)
                               .arg(CourseName)};
    for (const int entryNum : {1, 2})
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, %2, 3)")
                          .arg(CourseNum)
                          .arg(entryNum);
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {Ann}, statements, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mAnn = TCloudPeerFixture::openConnection(QStringLiteral("finish-ann"), *mStandIn, Ann, &error);
    QVERIFY2(mAnn.isOpen(), qPrintable(error));
}

void TstCourseRunnerFinishCloud::cleanupTestCase()
{
    TScriptedAnswers::clear();
    const QString name = mAnn.connectionName();
    mAnn.close();
    mAnn = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    mStandIn.reset();
}

// Ann's first page recorded, the course goes on to the second; the second recorded, the
// course is finished and her attempt complete.
void TstCourseRunnerFinishCloud::entriesAndCourseFinishAsStudent()
{
    // The user number comes from the prepared database, not from a constant here. The size check
    // guards the call of first() below.
    const QStringList annRows = rows(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'"));
    QCOMPARE(annRows.size(), 1);
    TAppSession session;
    session.setDatabase(mAnn);
    session.currentUser()->userNum = annRows.first().toInt();
    QWidget window;
    TCourseRunner runner(&session, &window, nullptr, nullptr, TLtiTaskPtr(), true);
    // The spy is attached before the start, so a finish signalled at any point of the run is
    // counted.
    QSignalSpy finished(&runner, &TAsyncTask::taskFinished);
    QVERIFY2(runner.startCourse(CourseNum, false, false), qPrintable(runner.taskResult.fullMessage()));
    const QString results = QStringLiteral("SELECT ENTRY_NUM, ENTRY_ACTION, DRILL_ATTEMPTED FROM G_COURSE_RESULT "
                                           "ORDER BY ENTRY_NUM");
    const QString attempt = QStringLiteral("SELECT ATTEMPT_RESULT FROM G_COURSE_ATTEMPT");
    // Presses the viewer's Next button, found by its object name, then runs pending events so that
    // queued work is done before the rows are compared.
    const auto next = [&runner] {
        QVERIFY(runner.lessonViewer);
        auto *button = runner.lessonViewer->findChild<QAbstractButton *>(QStringLiteral("btnNext"));
        QVERIFY(button);
        button->click();
        QCoreApplication::processEvents();
    };

    // The queue starts without answers, because the step from entry 1 to entry 2 is expected to
    // ask nothing.
    TScriptedAnswers::startQueue();
    next();
    QVERIFY2(runner.taskResult.isOk(), qPrintable(runner.taskResult.fullMessage()));
    QCOMPARE(runner.curEntryNum, 2);
    // Fields are joined by bars: entry 1, action 0, attempted 1. Entry 2 is current but has no row
    // until it is left.
    QCOMPARE(rows(results), QStringList{QStringLiteral("1|0|1")});
    QCOMPARE(rows(attempt), QStringList{QString::number(carIncomplete)});

    // The answer is queued before the click, as the closing message comes up while next() is still
    // running.
    TScriptedAnswers::enqueue(
        {QStringLiteral("warning"), QMessageBox::Ok, CourseName, QStringLiteral("You have finished the course!")});
    next();
    QCOMPARE(finished.count(), 1);
    // Leaving the last entry adds its row with action 4, while the row of entry 1 stays as it was.
    QCOMPARE(rows(results), (QStringList{QStringLiteral("1|0|1"), QStringLiteral("2|4|1")}));
    QCOMPARE(rows(attempt), QStringList{QString::number(carComplete)});
    const QString problems = TScriptedAnswers::queueProblems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

QTEST_MAIN(TstCourseRunnerFinishCloud)
#include "tst_course_runner_finish_cloud.moc"
