#include "../support/grading_fixture.h"
#include "cloud_peer_fixture.h"
#include "content/course/course_grading.h"
#include "content/course/grading_task_list.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

// Grading writes through the cloud stand-in, whose refused commits are the failed commits
// of the writers.
class TstCourseGradingCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void refusedCommitKeepsTheGrades();
    void refusedCommitOfBulkChanges_data();
    void refusedCommitOfBulkChanges();

private:
    void refuseNextCommit();
    QStringList stored(const char *sql) { return TPackagedTestDatabase::rows(mCloud, QString::fromLatin1(sql)); }

    // Declared before the process, so it is destroyed after it: the folder holds the database file
    // that the process serves.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QString mSwitch;
    QSqlDatabase mCloud;
    // The signed-in teacher, whom the service lets name only himself as grader.
    int mTeacherNum = -1;
};

void TstCourseGradingCloud::initTestCase()
{
    // The steps build on each other: the database is prepared before the process serves it, the
    // switch path is handed over at its start, and the connection needs the running process.
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, TGradingFixture::schoolStatements(), &error),
             qPrintable(error));
    mSwitch = mFolder.filePath(QStringLiteral("refuse-commit"));
    mStandIn =
        TCloudPeerFixture::serve(database, mAuthority, &error, {QStringLiteral("--refuse-commit-switch"), mSwitch});
    QVERIFY2(mStandIn, qPrintable(error));
    mCloud = TCloudPeerFixture::openConnection(QStringLiteral("grading-cloud"), *mStandIn, &error);
    QVERIFY2(mCloud.isOpen(), qPrintable(error));
    // Looked up by login name, as the number is not fixed here. A missing row would convert to 0,
    // which the check below catches.
    mTeacherNum = TPackagedTestDatabase::value(mCloud, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = "
                                                                      "'teacher'")).toInt();
    QVERIFY(mTeacherNum > 0);
}

void TstCourseGradingCloud::cleanupTestCase()
{
    // The connection is closed while the process still runs, and only then is the process ended.
    mCloud.close();
    mStandIn.reset();
}

void TstCourseGradingCloud::refuseNextCommit()
{
    // Opening for writing creates the file, and it is closed when the function returns. It stays
    // empty, as only its existence is needed.
    QFile flag(mSwitch);
    QVERIFY(flag.open(QIODevice::WriteOnly));
}

void TstCourseGradingCloud::refusedCommitKeepsTheGrades()
{
    const char *const grades = "SELECT DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_MARKS FROM G_COURSE_RESULT_Q_GRADE "
                               "WHERE COURSE_USER_NUM = 1 AND COURSE_ATTEMPT_NUM = 1 AND ENTRY_ATTEMPT_NUM = 2 "
                               "ORDER BY 1, 2";
    const QStringList before = stored(grades);
    TCourseGrading::Grades attempt;
    TTaskResult result;
    QVERIFY2(attempt.readDB(result, mCloud, 1, 1), qPrintable(result.fullMessage()));
    // The grade below is filed under the literal number 1, so this has to be the current grading.
    QCOMPARE(attempt.gradingNum, 1);
    attempt.gradingTime = QDateTime::fromString(QStringLiteral("2026-03-07T09:15:30"), Qt::ISODate);
    attempt.gradingUserNum = mTeacherNum;
    // Entry 1, its last attempt 2, question 2, grading 1. The fields are filled by hand, so the
    // modified flag has to be set by hand as well.
    TCourseQuestionGrade &grade = attempt.grades[1][2][2][1];
    grade.grading_num = 1;
    grade.answered = true;
    grade.complex_expected = 2;
    grade.complex_correct = 2;
    grade.complex_marks = 4;
    attempt.gradingStatus = attempt.computedGradingStatus();
    attempt.modified = true;

    // Armed only after readDB and the status are done, so that the refusal meets the commit of
    // writeDB.
    refuseNextCommit();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("commit insert/update on grading")));
    QVERIFY(!attempt.writeDB(result, mCloud));
    QCOMPARE(result.message(), QStringLiteral("commit insert/update on grading"));
    // The message names the step that failed, while the detail has to carry some further text
    // about the failure.
    QVERIFY(!result.detail().isEmpty());
    QVERIFY(attempt.modified);
    QCOMPARE(stored(grades), before);

    result.clear();
    // The same object is written again without reading or changing it, which works only because
    // the failed save left its grades and flag alone.
    QVERIFY2(attempt.writeDB(result, mCloud), qPrintable(result.fullMessage()));
    QVERIFY(!attempt.modified);
    // The three automatic grades keep their marks 3, 0 and 0, and the new grade of question 2 with
    // 4 marks stands beside its automatic one.
    QCOMPARE(stored(grades), (QStringList{"1|0|3", "2|0|0", "2|1|4", "3|0|0"}));
}

void TstCourseGradingCloud::refusedCommitOfBulkChanges_data()
{
    QTest::addColumn<bool>("attemptResults");
    QTest::addColumn<QString>("message");

    // The flag selects the function under test, and the text is the message expected from its
    // failed commit.
    QTest::newRow("attempt results") << true << "commit insert/update on attempt result";
    QTest::newRow("grading status") << false << "commit insert/update on grading status";
}

void TstCourseGradingCloud::refusedCommitOfBulkChanges()
{
    QFETCH(bool, attemptResults);
    QFETCH(QString, message);

    // The rows hold both the result of an attempt and the number of its gradings, so one query
    // serves for both functions.
    const char *const attempts = "SELECT A.COURSE_USER_NUM, A.COURSE_ATTEMPT_NUM, A.ATTEMPT_RESULT, "
                                 "(SELECT COUNT(*) FROM G_COURSE_ATTEMPT_GRADING G WHERE G.COURSE_USER_NUM = "
                                 "A.COURSE_USER_NUM AND G.COURSE_ATTEMPT_NUM = A.COURSE_ATTEMPT_NUM) "
                                 "FROM G_COURSE_ATTEMPT A WHERE A.COURSE_USER_NUM = 3 ORDER BY 1, 2";
    const QStringList before = stored(attempts);
    TCourseGrading::GradingTask first;
    first.courseUserNum = 3;
    first.courseAttemptNum = 1;
    first.attemptResult = 1;
    first.testSubmitted = QDateTime::fromString(QStringLiteral("2026-03-08T10:00:00"), Qt::ISODate);
    first.gradingStatus = 4;
    // The second task differs from the first only in its attempt number, so one refused commit has
    // to leave both attempts unchanged.
    TCourseGrading::GradingTask second = first;
    second.courseAttemptNum = 2;
    const QList<TCourseGrading::GradingTask> tasks{first, second};

    refuseNextCommit();
    TTaskResult result;
    // The message is plain text, so it is escaped before it is used as a pattern.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
    QVERIFY(attemptResults ? !TCourseGrading::updateAttemptResult(result, mCloud, tasks)
                           : !TCourseGrading::updateGradingStatus(result, mCloud, mTeacherNum, tasks));
    QCOMPARE(result.message(), message);
    QCOMPARE(stored(attempts), before);
    QVERIFY(!QFile::exists(mSwitch));
}

QTEST_GUILESS_MAIN(TstCourseGradingCloud)
#include "tst_course_grading_cloud.moc"
