// The attempt and result writers over a student's cloud connection to the stand-in, whose
// rights judge every row they write and where the statements of a transaction run, and
// fail, when it commits.

#include "application/course_runner/course_runner_question.h"
#include "application/course_runner/course_runner_state.h"
#include "../support/entry_with_questions.h"
#include "../support/plain_runner_state.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "cloud_peer_service.h"
#include "content/course/records/course_entry.h"
#include "content/lti/lti_launch.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtXml/QDomDocument>

#include <memory>

namespace {

using TCourseType = TCourseTypeEnumNS::TCourseType;
using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

const TCloudPeerProcess::Account Ann{QStringLiteral("ann"), QStringLiteral("ann's password"), 0};
// Clears what the runs wrote between cases: another user's attempts are removed by an administrator.
const TCloudPeerProcess::Account Admin{QStringLiteral("ada"), QStringLiteral("ada's password"), 4};
const int CourseNum = 7;
// The task, the requested launch token and the launch text must all carry this same link, or the
// result would belong to a different launch.
const QString LinkId = QStringLiteral("rl-7");

// Columns come joined by "|". A query without rows gives an empty text, so a comparison with an
// expected row fails instead of passing unnoticed.
QString one(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::rows(database, sql).join(QLatin1String(" / "));
}

// Logs the statement with the driver's error, because a failed QVERIFY around it would show no
// more than the call.
bool run(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (query.exec(sql))
        return true;
    qWarning().noquote() << sql << query.lastError().text();
    return false;
}

// Every message of the program's categories while it lives.
class TMessageCatcher
{
public:
    TMessageCatcher()
    {
        // The list is static and keeps what an earlier catcher collected, so each new one starts
        // by emptying it.
        sMessages.clear();
        // Switches on debug output for all categories, so that traces that are normally silent
        // reach the handler. Filter and handler are plain function pointers, so the lambdas can
        // capture nothing, which is why the messages are kept in a static list.
        mFilter = QLoggingCategory::installFilter([](QLoggingCategory *category) { category->setEnabled(QtDebugMsg, true); });
        // Collects the text and does not pass it on: nothing is printed while a catcher lives.
        mHandler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
            sMessages << message;
        });
    }
    ~TMessageCatcher()
    {
        // Puts back the handler and filter that were active before. As the list and both hooks are
        // global, catchers should not overlap.
        qInstallMessageHandler(mHandler);
        QLoggingCategory::installFilter(mFilter);
    }
    static QStringList messages() { return sMessages; }

private:
    static inline QStringList sMessages;
    QLoggingCategory::CategoryFilter mFilter = nullptr;
    QtMessageHandler mHandler = nullptr;
};

} // namespace

class TstCourseRunnerStateWriteCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void attemptAsStudent_data();
    void attemptAsStudent();
    void failedStatementShowsAtCommit();
    void launchedAttempt();

private:
    // The database is a parameter because launchedAttempt() writes over a connection of its own
    // and not over mAnn.
    std::unique_ptr<TPlainRunnerState> makeState(TAppSession &session, const QSqlDatabase &database, TCourseType type,
                                                 const TLtiTaskPtr &task = TLtiTaskPtr());
    // A launch token the stand-in issues for Ann, read from the link it prints.
    QString launchToken();

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QString mStandInDatabase;
    QSqlDatabase mAnn;
    QSqlDatabase mAdmin;
    // Looked up by login name once the database is ready, since the number is not chosen here.
    int mAnnNum = 0;
};

void TstCourseRunnerStateWriteCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandInDatabase = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 mStandInDatabase, {Ann, Admin},
                 {QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME) VALUES (%1, 'Rhythm')").arg(CourseNum)},
                 &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(mStandInDatabase, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mAnn = TCloudPeerFixture::openConnection(QStringLiteral("write-ann"), *mStandIn, Ann, &error);
    QVERIFY2(mAnn.isOpen(), qPrintable(error));
    mAdmin = TCloudPeerFixture::openConnection(QStringLiteral("write-admin"), *mStandIn, Admin, &error);
    QVERIFY2(mAdmin.isOpen(), qPrintable(error));
    mAnnNum = one(mAnn, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'")).toInt();
    QVERIFY(mAnnNum > 0);
}

void TstCourseRunnerStateWriteCloud::cleanupTestCase()
{
    for (QSqlDatabase *database : {&mAnn, &mAdmin}) {
        // The name has to be read before the handle is emptied. removeDatabase() expects that no
        // handle of the connection is left, so the member itself is overwritten through the
        // pointer first.
        const QString name = database->connectionName();
        database->close();
        *database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // Stopped only after both connections are closed, so that they can still end properly.
    mStandIn.reset();
}

// Each case starts from a school without attempts, and Ann without a first result.
void TstCourseRunnerStateWriteCloud::init()
{
    // Attempts and their results go with the course-user row they hang on, so they need no
    // statements of their own. The learning-platform rows do not, hence the next line.
    QVERIFY(run(mAdmin, QStringLiteral("DELETE FROM G_COURSE_USER")));
    QVERIFY(run(mAdmin, QStringLiteral("DELETE FROM G_LTI_RESULT")));
    QVERIFY(run(mAdmin, QStringLiteral("UPDATE G_USER SET FIRST_RESULT_TIME = NULL WHERE LOGIN_NAME = 'ann'")));
}

std::unique_ptr<TPlainRunnerState> TstCourseRunnerStateWriteCloud::makeState(TAppSession &session,
                                                                             const QSqlDatabase &database,
                                                                             TCourseType type, const TLtiTaskPtr &task)
{
    session.setDatabase(database);
    session.currentUser()->userNum = mAnnNum;
    auto state = std::make_unique<TPlainRunnerState>(&session, task, false);
    state->course->COURSE_NUM = CourseNum;
    state->course->COURSE_TYPE = type;
    state->course->RETAKE = 3;
    state->attemptNum = 1;
    state->attemptResult = TCourseEnumsNS::carIncomplete;
    state->attemptStarted = QDateTime::currentDateTime().addSecs(-60);
    return state;
}

QString TstCourseRunnerStateWriteCloud::launchToken()
{
    QProcess print;
    print.start(TCloudPeerProcess::program(),
                {QStringLiteral("--database"), mStandInDatabase, QStringLiteral("--print-launch-url"), Ann.loginName,
                 QStringLiteral("--port"), QString::number(mStandIn->port()), QStringLiteral("--launch-task"), LinkId});
    // Waits up to 60000 ms, one minute. On a time-out or an error the caller gets an empty text,
    // which it has to check.
    if (!print.waitForFinished(60000) || print.exitCode() != 0) {
        qWarning().noquote() << print.readAllStandardError();
        return QString();
    }
    // The output ends with a line break that must not become part of the token, the last thing
    // read from the link.
    const QUrl link(QString::fromLatin1(print.readAllStandardOutput()).trimmed());
    return QUrlQuery(link).queryItemValue(QStringLiteral("token"));
}

void TstCourseRunnerStateWriteCloud::attemptAsStudent_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("questionRows");
    // Written in advance for a test, the course's question rows come with the entry result.
    QTest::newRow("course") << int(TCourseType::ctCourse) << 0;
    // Here the question that could not be drawn counts as well: {11, 0, 13} makes 3 rows in
    // advance, while the course has none until its entry is written.
    QTest::newRow("test") << int(TCourseType::ctTest) << 3;
}

// Ann's own attempt, from its creation to its end, as the runners write it: every row is
// hers, so the stand-in takes each of them; the guarded update of her course-user row keeps
// another attempt's position there.
void TstCourseRunnerStateWriteCloud::attemptAsStudent()
{
    QFETCH(int, type);
    QFETCH(int, questionRows);
    TAppSession session;
    auto state = makeState(session, mAnn, TCourseType(type));
    state->entries = {entryWithQuestions(TEntryType::cetDrillLibrary, {11, 0, 13})};
    QVERIFY2(state->writeEmptyEntries(), qPrintable(state->taskResult.fullMessage()));
    // Kept as text so that it can be joined with the other expected columns.
    const QString owner = QString::number(state->courseUserNum);
    QVERIFY(state->courseUserNum > 0);
    QCOMPARE(one(mAnn, QStringLiteral("SELECT USER_NUM, LAST_ATTEMPT_NUM, LAST_ENTRY_NUM FROM G_COURSE_USER")),
             QStringLiteral("%1|1|1").arg(mAnnNum));
    QCOMPARE(one(mAnn, QStringLiteral("SELECT COURSE_USER_NUM, ATTEMPT_RESULT FROM G_COURSE_ATTEMPT")), owner + "|0");
    QCOMPARE(one(mAnn, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_RESULT_QUESTION")), QString::number(questionRows));
    // The automatic grading row is there as soon as the attempt is, with status 0.
    QCOMPARE(one(mAnn, QStringLiteral("SELECT GRADING_NUM, GRADING_STATUS FROM G_COURSE_ATTEMPT_GRADING")),
             QStringLiteral("0|0"));

    state->curEntryNum = 1;
    state->entryAttemptNum = 1;
    // Becomes LAST_ENTRY_QUESTION_INDEX below, and later shows whether that position was left
    // alone.
    state->questionIndex = 2;
    state->currentEntry = state->entries.first();
    state->currentEntry->startTime = QDateTime::currentDateTime().addSecs(-30);
    state->currentEntry->counters.att = 2;
    TCourseRunnerQuestion &first = *state->currentEntry->questions.first();
    first.needsGrading = true;
    first.playsUsed = 3;
    first.complexMarks = 4;
    first.answer = QSharedPointer<TDrill::UserAnswer>::create();
    first.answer->text = QStringLiteral("C major");
    QVERIFY2(state->writeEntryResult(TCourseEnumsNS::cdaContinue, true), qPrintable(state->taskResult.fullMessage()));
    QCOMPARE(one(mAnn, QStringLiteral("SELECT LAST_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX FROM G_COURSE_USER")),
             QStringLiteral("1|2"));
    QCOMPARE(one(mAnn, QStringLiteral("SELECT ENTRY_NUM, DRILL_ATTEMPTED FROM G_COURSE_RESULT")), QStringLiteral("1|2"));
    // The condition drops the test's row for the question that was not drawn, which has neither an
    // answer nor a number. That way both types are expected to give the same two rows, 1 and 3.
    QCOMPARE(TPackagedTestDatabase::rows(mAnn, QStringLiteral("SELECT DRILL_QUESTION_NUM, AUTO_GRADED, PLAYS_USED FROM G_COURSE_RESULT_QUESTION "
                                       "WHERE ANSWER IS NOT NULL OR QUESTION_NUM IS NOT NULL ORDER BY 1")),
             QStringList({QStringLiteral("1|0|3"), QStringLiteral("3|1|0")}));
    // Leaves out number 2 for the same reason: only the test has a grade row for it.
    QCOMPARE(one(mAnn, QStringLiteral("SELECT LIST(COMPLEX_MARKS) FROM (SELECT COMPLEX_MARKS FROM G_COURSE_RESULT_Q_GRADE "
                                      "WHERE GRADING_NUM = 0 AND DRILL_QUESTION_NUM <> 2 ORDER BY DRILL_QUESTION_NUM)")),
             QStringLiteral("4,0"));
    QCOMPARE(one(mAnn, QStringLiteral("SELECT GRADING_STATUS FROM G_COURSE_ATTEMPT_GRADING")), QStringLiteral("1"));
    QCOMPARE(one(mAnn, QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE LOGIN_NAME = 'ann' "
                                      "AND FIRST_RESULT_TIME IS NOT NULL")),
             QStringLiteral("1"));

    // A later attempt took over the course-user row: the entry result is written, the row
    // keeps that attempt's position.
    QVERIFY(run(mAdmin, QStringLiteral("UPDATE G_COURSE_USER SET LAST_ATTEMPT_NUM = 5")));
    // Both values differ from the first write so that its effects can be told apart: the index
    // must stay 2 in the row that attempt 5 holds, while the attempted count must go from 2 to 3.
    state->questionIndex = 0;
    state->currentEntry->counters.att = 3;
    QVERIFY2(state->writeEntryResult(TCourseEnumsNS::cdaContinue, true), qPrintable(state->taskResult.fullMessage()));
    QCOMPARE(one(mAnn, QStringLiteral("SELECT LAST_ATTEMPT_NUM, LAST_ENTRY_QUESTION_INDEX FROM G_COURSE_USER")),
             QStringLiteral("5|2"));
    // A single value shows that the second write replaced the entry's row and did not add another.
    QCOMPARE(one(mAnn, QStringLiteral("SELECT DRILL_ATTEMPTED FROM G_COURSE_RESULT")), QStringLiteral("3"));

    // The two types end differently. writeSubmitted() chooses the result itself, whereas for a
    // course the result has to be set before writeTaskCompleted(); the lambda, called on the spot,
    // keeps that step out of the test's path.
    const bool submitted = TCourseType(type) == TCourseType::ctTest ? state->writeSubmitted(true) : [&] {
        state->attemptResult = TCourseEnumsNS::carComplete;
        return state->writeTaskCompleted();
    }();
    QVERIFY2(submitted, qPrintable(state->taskResult.fullMessage()));
    const int result = TCourseType(type) == TCourseType::ctTest ? int(TCourseEnumsNS::carSubmittedComplete)
                                                                : int(TCourseEnumsNS::carComplete);
    // The condition also checks the end time: without one there would be no row and the text would
    // be empty.
    QCOMPARE(one(mAnn, QStringLiteral("SELECT ATTEMPT_RESULT FROM G_COURSE_ATTEMPT WHERE TEST_SUBMITTED IS NOT NULL")),
             QString::number(result));
}

// Through the cloud the statements of a write run when it commits. The teacher cleared
// Ann's attempt while she was in it: her entry result fails at the commit, nothing of it
// stays, and what the write marked in memory is put back, so that a later write does it
// again.
void TstCourseRunnerStateWriteCloud::failedStatementShowsAtCommit()
{
    TAppSession session;
    auto task = TLtiTaskPtr::create();
    // With a task, the write has a second mark in memory, ltiResultWritten, whose undoing can be
    // checked beside the first result time.
    task->ltiResourceLinkId = LinkId;
    auto state = makeState(session, mAnn, TCourseType::ctCourse, task);
    state->entries = {entryWithQuestions(TEntryType::cetDrillLevel, {0, 0})};
    QVERIFY2(state->writeEmptyEntries(), qPrintable(state->taskResult.fullMessage()));
    QCOMPARE(one(mAnn, QStringLiteral("SELECT COUNT(*) FROM G_LTI_RESULT")), QStringLiteral("1"));
    // The state still holds the number of the row deleted here, so the coming entry result refers
    // to an owner that is gone.
    QVERIFY(run(mAdmin, QStringLiteral("DELETE FROM G_COURSE_USER")));
    QVERIFY(run(mAdmin, QStringLiteral("DELETE FROM G_LTI_RESULT")));
    // Set back by hand so that the next write has to store the platform row again. If the mark
    // stayed true after the failure, a retry would take the row as written.
    state->ltiResultWritten = false;
    state->curEntryNum = 1;
    state->entryAttemptNum = 1;
    state->currentEntry = state->entries.first();
    state->currentEntry->startTime = QDateTime::currentDateTime().addSecs(-5);

    QVERIFY(!state->writeEntryResult(TCourseEnumsNS::cdaContinue, true));
    QCOMPARE(state->taskResult.errorType(), TErrorTypeNS::etDatabaseError);
    // The text names the commit and not one of the statements, which shows that they were accepted
    // first and failed only when they ran.
    QVERIFY2(state->taskResult.message() == QLatin1String("commit insert/update on course result"),
             qPrintable(state->taskResult.fullMessage()));
    QVERIFY(!state->ltiResultWritten);
    QVERIFY(session.currentUser()->firstResultTime.isNull());
    // Empty attempt and result tables show that nothing of the failed write stayed, and also that
    // deleting the course-user row took the earlier attempt with it.
    for (const char *table : {"G_COURSE_USER", "G_COURSE_ATTEMPT", "G_COURSE_RESULT", "G_COURSE_RESULT_QUESTION",
                              "G_LTI_RESULT", "G_USER WHERE FIRST_RESULT_TIME IS NOT NULL"})
        QCOMPARE(one(mAnn, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), QStringLiteral("0"));
}

// An attempt launched from a learning platform, over the connection the launch's token
// opened: its row holds the token, which no message and no result text shows; the result
// goes to the platform once the attempt ends, and the stand-in keeps the document it got.
void TstCourseRunnerStateWriteCloud::launchedAttempt()
{
    const QString token = launchToken();
    QVERIFY(!token.isEmpty());
    QSqlDatabase launched = TDatabase::addCloudTokenConnection(QStringLiteral("write-launch"),
                                                               mStandIn->entryPoint().toString(), token, 2, true);
    QVERIFY2(launched.open(), qPrintable(launched.lastError().text()));
    // Declared before the session and the state, so it runs after both are gone. The session was
    // given this connection, and removeDatabase() expects no handle in use; for the same reason
    // the local one is emptied first.
    auto removeConnection = qScopeGuard([&launched] {
        launched.close();
        launched = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("write-launch"));
    });

    TProgramSettings *settings = TProgramSettings::instance();
    const bool wasLtiSession = settings->mLtiSession;
    const TLtiLaunch keptLaunch = settings->mLtiLaunch;
    const QString keptToken = settings->mCloudLoginToken;
    // The login token is a program-wide setting like the other two, so it is also put back when a
    // check fails halfway.
    auto restoreSettings = qScopeGuard([&] {
        settings->mLtiSession = wasLtiSession;
        settings->mLtiLaunch = keptLaunch;
        settings->mCloudLoginToken = keptToken;
    });
    settings->mLtiSession = true;
    settings->mCloudLoginToken = token;
    settings->mLtiLaunch = TLtiLaunch();
    TLtiLaunch::parse(settings->mLtiLaunch,
                      QStringLiteral("<lti resource_link_id=\"%1\" custom_resource_global=\"0\" custom_resource_task=\"1\" "
                                     "lis_result_sourcedid=\"s-7\" custom_lms_name=\"Campus\"/>")
                          .arg(LinkId));

    TAppSession session;
    auto task = TLtiTaskPtr::create();
    task->ltiResourceLinkId = LinkId;
    auto state = makeState(session, launched, TCourseType::ctTest, task);
    // An attempt number other than 1 shows that the row and the document carry this attempt's
    // number and not a starting value.
    state->attemptNum = 2;
    state->entries = {entryWithQuestions(TEntryType::cetDrillLibrary, {21})};
    // Collected outside the block because the catcher ends with it: the checks then run with the
    // normal message handler, and their failures are printed.
    QStringList texts;
    {
        TMessageCatcher catcher;
        QVERIFY(state->writeEmptyEntries());
        texts << state->taskResult.fullMessage();
        QVERIFY(state->writeSubmitted(true));
        // The writes were traced: the check below looks at real messages.
        QVERIFY(!catcher.messages().isEmpty());
        // The result text is taken after each of the two writes, since the second may replace what
        // the first left.
        texts << state->taskResult.fullMessage() << catcher.messages();
    }
    QVERIFY(state->ltiResultWritten);
    // Read over Ann's own connection and not the launched one, so the row is seen as another
    // connection sees it, after the commit.
    QCOMPARE(one(mAnn, QStringLiteral("SELECT USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM FROM G_LTI_RESULT")),
             QStringLiteral("%1|%2|2").arg(mAnnNum).arg(LinkId));
    // The token is expected here in full. The loop below covers the places where it must not
    // appear: the traced messages and the result texts.
    QCOMPARE(one(mAnn, QStringLiteral("SELECT LTI_SESSION FROM G_LTI_RESULT")), token);
    for (const QString &text : std::as_const(texts))
        QVERIFY2(!text.contains(token), qPrintable(text));

    const QDir results(TCloudPeerService::ltiResultsFolder(mStandInDatabase));
    const QStringList kept = results.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // The other cases close no attempt that has a task, so this launch accounts for the only
    // document in the folder.
    QCOMPARE(kept.size(), 1);
    QFile file(results.filePath(kept.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(file.readAll()));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("lti_result"));
    QCOMPARE(root.attribute(QStringLiteral("resource_link_id")), LinkId);
    QCOMPARE(root.attribute(QStringLiteral("user_num")), QString::number(mAnnNum));
    // If the element were missing, Qt would give a null one whose attributes are empty, so the
    // comparisons below would fail without a crash. The course's number is expected as test_num
    // because the attempt is a test.
    const QDomElement attempt = root.firstChildElement(QStringLiteral("test_result"));
    QCOMPARE(attempt.attribute(QStringLiteral("test_num")), QString::number(CourseNum));
    QCOMPARE(attempt.attribute(QStringLiteral("attempt_num")), QStringLiteral("2"));
}

QTEST_MAIN(TstCourseRunnerStateWriteCloud)
#include "tst_course_runner_state_write_cloud.moc"
