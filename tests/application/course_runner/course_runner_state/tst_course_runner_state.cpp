#include "application/course_runner/course_runner_state.h"
#include "../support/plain_runner_state.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"

#include "content/lti/lti_launch.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtXml/QDomDocument>
#include <QtTest/QTest>

#include <memory>

namespace {

const TCloudPeerProcess::Account Ann{QStringLiteral("ann"), QStringLiteral("ann's password"), 0};

} // namespace

// The learning-platform result that the runner state returns over a cloud connection to the
// stand-in.
class TstCourseRunnerState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void ltiResultReachesTheService();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Kept beyond the setup because the test derives the results folder from it: "standin.fdb"
    // gives "standin.fdb.lti_results".
    QString mStandInDatabase;
    QSqlDatabase mAnn;
};

void TstCourseRunnerState::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    mStandInDatabase = database;
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {Ann}, {}, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mAnn = TCloudPeerFixture::openConnection(QStringLiteral("runner-ann"), *mStandIn, Ann, &error);
    QVERIFY2(mAnn.isOpen(), qPrintable(error));
}

void TstCourseRunnerState::cleanupTestCase()
{
    mAnn.close();
    mAnn = QSqlDatabase();
    mStandIn.reset();
}

// A task launched with a result identifier returns the attempt's result for the runner's
// user over the session's connection; the service takes results only for the signed-in user.
void TstCourseRunnerState::ltiResultReachesTheService()
{
    TTaskResult result;
    TSqlQuery query(mAnn);
    QVERIFY2(query.prepare(result, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'"))
                 && query.exec(result) && query.next(),
             qPrintable(result.fullMessage()));
    const int annNum = query.value(0).toInt();
    // Frees the finished query's result, since the same connection carries the posts below.
    query.finish();

    TAppSession session;
    session.setDatabase(mAnn);
    session.currentUser()->userNum = annNum;
    TProgramSettings *settings = TProgramSettings::instance();
    // The settings object is shared by the whole process, so its flag is remembered here and put
    // back after the posts.
    const bool wasLtiSession = settings->mLtiSession;
    settings->mLtiSession = true;
    TLtiLaunch &launch = session.ltiLaunch();
    const TLtiLaunch kept = launch;
    // An empty launch is assigned before parsing, so no field of an earlier launch can remain in
    // it.
    launch = TLtiLaunch();
    TLtiLaunch::parse(launch, QStringLiteral("<lti resource_link_id=\"rl-7\" custom_resource_global=\"0\" "
                                             "custom_resource_task=\"1\" lis_result_sourcedid=\"s-7\"/>"));
    auto task = TLtiTaskPtr::create();
    // The task carries the same link id as the launch, "rl-7", and the stored document is checked
    // for it at the end.
    task->ltiResourceLinkId = QStringLiteral("rl-7");
    TPlainRunnerState state(&session, task, true);
    state.course->COURSE_NUM = 5;
    state.attemptNum = 2;
    QCOMPARE(state.userNum, annNum);
    const bool sent = state.postLtiResult();
    // The second post reports through the same taskResult, so the first outcome is copied out
    // before it runs.
    const TTaskResult first = state.taskResult;
    // One above Ann's number is surely not hers, while the connection stays signed in as Ann.
    state.userNum = annNum + 1;
    const bool sentForAnother = state.postLtiResult();
    // Launch and flag are restored before the first check on the posts, because a failing QVERIFY
    // leaves the function at once.
    launch = kept;
    settings->mLtiSession = wasLtiSession;

    QVERIFY2(sent, qPrintable(first.fullMessage()));
    QVERIFY(!sentForAnother);
    QCOMPARE(state.taskResult.errorType(), TErrorTypeNS::etUnauthorized);

    // The stand-in keeps the one result it accepted, as the document the runner sent.
    const QDir results(mStandInDatabase + QStringLiteral(".lti_results"));
    // One file after two posts shows that the refused one stored nothing.
    QCOMPARE(results.entryList({QStringLiteral("*.xml")}, QDir::Files), QStringList{QStringLiteral("1.xml")});
    QFile file(results.filePath(QStringLiteral("1.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(file.readAll()));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("lti_result"));
    QCOMPARE(root.attribute(QStringLiteral("resource_link_id")), QStringLiteral("rl-7"));
    // The user number in the document is Ann's, so the stored result comes from the first post and
    // not from the one for annNum + 1.
    QCOMPARE(root.attribute(QStringLiteral("user_num")), QString::number(annNum));
}

QTEST_MAIN(TstCourseRunnerState)
#include "tst_course_runner_state.moc"
