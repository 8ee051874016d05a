#include "application/course_runner/course_runner_state.h"
#include "application/network/get_small_file_from_url.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "packaged_test_database.h"

#include "content/lti/lti_launch.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("ann"), QStringLiteral("ann's password"), 0},
    {QStringLiteral("ben"), QStringLiteral("ben's password"), 0},
};

// The form the recorder posts: the fields in name order, then the file.
QHttpMultiPart *recorderForm(const QMap<QString, QString> &fields, const QByteArray &bytes)
{
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const QString disposition = QStringLiteral("form-data; name=\"%1\"");
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition.arg(field.key()));
        part.setBody(field.value().toUtf8());
        form->append(part);
    }
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader, disposition.arg(QStringLiteral("file")));
    file.setBody(bytes);
    form->append(file);
    return form;
}

} // namespace

// The runner state's attachment operations over a cloud connection to the stand-in, with
// the upload and download made as the recorder makes them, and the learning-platform
// result it returns over that connection.
class TstCourseRunnerState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void attachmentsOnlyOverTheCloud_data();
    void attachmentsOnlyOverTheCloud();
    void recordingTravelsBothWays();
    void anotherUsersSessionIsRefused();
    void storeFailures_data();
    void storeFailures();
    void stalledTransferIsHeld();
    void ltiResultReachesTheService();

private:
    // Uploads the bytes as the recorder does; the location is given or made.
    bool upload(TTaskResult &result, const TCourseRunnerState &state, QString &location, const QByteArray &bytes);
    void setSwitch(const QByteArray &value);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QString mSwitchesFile;
    QSqlDatabase mAnn;
    QSqlDatabase mBen;
    TPackagedTestDatabase mLocal{QStringLiteral("runner-local")};
};

void TstCourseRunnerState::initTestCase()
{
    QVERIFY(mFolder.isValid() && mLocal.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, Accounts, {}, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mSwitchesFile = database + QStringLiteral(".switches.json");
    for (const auto &[connection, account] : {std::pair{&mAnn, Accounts.at(0)}, std::pair{&mBen, Accounts.at(1)}}) {
        *connection = TDatabase::addCloudConnection(QStringLiteral("runner-") + account.loginName, QStringLiteral("DEMO"),
                                                    account.loginName, account.password, 2, true,
                                                    mStandIn->entryPoint().toString(), true);
        QVERIFY2(connection->open(), qPrintable(connection->lastError().text()));
    }
}

void TstCourseRunnerState::cleanupTestCase()
{
    mAnn.close();
    mBen.close();
    mAnn = QSqlDatabase();
    mBen = QSqlDatabase();
    mStandIn.reset();
}

void TstCourseRunnerState::init()
{
    QFile::remove(mSwitchesFile);
}

bool TstCourseRunnerState::upload(TTaskResult &result, const TCourseRunnerState &state, QString &location,
                                  const QByteArray &bytes)
{
    QString url;
    QMap<QString, QString> fields;
    if (!state.getAttachmentUpload(result, location, QStringLiteral("audio/mpeg"), url, fields))
        return false;
    const std::unique_ptr<QHttpMultiPart> form(recorderForm(fields, bytes));
    return TGetSmallFileFromUrl::upload(result, nullptr, QStringLiteral("Uploading"), url, form.get());
}

void TstCourseRunnerState::setSwitch(const QByteArray &value)
{
    QFile file(mSwitchesFile);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write("{\"attachment_store\": \"" + value + "\"}") > 0);
}

void TstCourseRunnerState::attachmentsOnlyOverTheCloud_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<bool>("usable");
    QTest::newRow("cloud") << "cloud" << true;
    QTest::newRow("embedded database") << "embedded" << false;
    QTest::newRow("no connection") << "none" << false;
}

void TstCourseRunnerState::attachmentsOnlyOverTheCloud()
{
    QFETCH(QString, connection);
    QFETCH(bool, usable);
    TCourseRunnerState state{nullptr, {}, false};
    if (connection == QLatin1String("cloud"))
        state.database = mAnn;
    else if (connection == QLatin1String("embedded"))
        state.database = mLocal.open();
    TTaskResult result;
    QCOMPARE(state.canUseAttachments(result), usable);
    QVERIFY(result.isOk());
    if (usable)
        return;
    // The operations themselves refuse as well, and leave what they were given.
    QString location = QStringLiteral("kept");
    QString url = QStringLiteral("before");
    QMap<QString, QString> fields{{QStringLiteral("a"), QStringLiteral("b")}};
    QVERIFY(!state.getAttachmentUpload(result, location, QStringLiteral("audio/mpeg"), url, fields));
    QVERIFY(!result.isOk());
    QCOMPARE(location, QStringLiteral("kept"));
    QCOMPARE(url, QStringLiteral("before"));
    QCOMPARE(fields.size(), 1);
    result.clear();
    QVERIFY(!state.getAttachmentDownloadUrl(result, location, url));
    QVERIFY(!result.isOk());
    QCOMPARE(url, QStringLiteral("before"));
}

void TstCourseRunnerState::recordingTravelsBothWays()
{
    TCourseRunnerState state{nullptr, {}, false};
    state.database = mAnn;
    TTaskResult result;
    QString location;
    const QByteArray take = QByteArray("ID3\x03\x00", 5) + QByteArray(200 * 1024, '\xfb');
    QVERIFY2(upload(result, state, location, take), qPrintable(result.fullMessage()));
    // A new recording is given a location of its own.
    QVERIFY(!location.isEmpty());
    QString other;
    QVERIFY2(upload(result, state, other, "another take"), qPrintable(result.fullMessage()));
    QVERIFY(other != location);

    QString url;
    QVERIFY2(state.getAttachmentDownloadUrl(result, location, url), qPrintable(result.fullMessage()));
    QByteArray fetched;
    QVERIFY2(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Downloading"), url, fetched),
             qPrintable(result.fullMessage()));
    QCOMPARE(fetched, take);

    // A second upload to the same location replaces the file.
    const QString first = location;
    QVERIFY2(upload(result, state, location, "retaken"), qPrintable(result.fullMessage()));
    QCOMPARE(location, first);
    QVERIFY(state.getAttachmentDownloadUrl(result, location, url));
    QVERIFY(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Downloading"), url, fetched));
    QCOMPARE(fetched, QByteArray("retaken"));
}

void TstCourseRunnerState::anotherUsersSessionIsRefused()
{
    TCourseRunnerState anns{nullptr, {}, false};
    anns.database = mAnn;
    TCourseRunnerState bens{nullptr, {}, false};
    bens.database = mBen;
    TTaskResult result;
    QString location;
    QVERIFY2(upload(result, anns, location, "ann's take"), qPrintable(result.fullMessage()));

    QString url;
    QVERIFY(!bens.getAttachmentDownloadUrl(result, location, url));
    QCOMPARE(result.errorType(), TErrorTypeNS::etUnauthorized);
    QVERIFY(url.isEmpty());

    result.clear();
    QString bensLocation = location;
    QMap<QString, QString> fields;
    QVERIFY(!bens.getAttachmentUpload(result, bensLocation, QStringLiteral("audio/mpeg"), url, fields));
    QCOMPARE(result.errorType(), TErrorTypeNS::etUnauthorized);

    // Ann's upload address is for Ann's location only: Ben's file cannot be put there.
    result.clear();
    QString bensOwn;
    QVERIFY(upload(result, bens, bensOwn, "ben's take"));
    QString annsUrl;
    QMap<QString, QString> annsFields;
    QString again = location;
    QVERIFY(anns.getAttachmentUpload(result, again, QStringLiteral("audio/mpeg"), annsUrl, annsFields));
    annsFields.insert(QStringLiteral("location"), bensOwn);
    const std::unique_ptr<QHttpMultiPart> form(recorderForm(annsFields, "ann over ben"));
    QVERIFY(!TGetSmallFileFromUrl::upload(result, nullptr, QStringLiteral("Uploading"), annsUrl, form.get()));
    result.clear();
    QVERIFY(bens.getAttachmentDownloadUrl(result, bensOwn, url));
    QByteArray fetched;
    QVERIFY(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Downloading"), url, fetched));
    QCOMPARE(fetched, QByteArray("ben's take"));
}

void TstCourseRunnerState::storeFailures_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("address refused") << QByteArray("refuse") << "The attachment store is unavailable.";
    // 503 is a network error to the transfer.
    QTest::newRow("transfer fails")
        << QByteArray("fail")
        << "We couldn't connect to the server - check your internet connection and try again.  Error code 403.";
}

void TstCourseRunnerState::storeFailures()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, message);
    TCourseRunnerState state{nullptr, {}, false};
    state.database = mAnn;
    TTaskResult result;
    QString stored;
    QVERIFY(upload(result, state, stored, "kept"));
    setSwitch(value);

    QString location;
    QVERIFY(!upload(result, state, location, "lost"));
    QCOMPARE(result.message(), message);
    result.clear();
    QString url;
    QByteArray fetched;
    QVERIFY(!state.getAttachmentDownloadUrl(result, stored, url)
            || !TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Downloading"), url, fetched));
    QCOMPARE(result.message(), message);
    QVERIFY(fetched.isEmpty());
}

// While the switch says stall, a transfer gets no answer, and the service goes on answering
// other requests; the recorder's cancel ends the wait.
void TstCourseRunnerState::stalledTransferIsHeld()
{
    TCourseRunnerState state{nullptr, {}, false};
    state.database = mAnn;
    TTaskResult result;
    QString location;
    QVERIFY(upload(result, state, location, "take"));
    QString url;
    QVERIFY(state.getAttachmentDownloadUrl(result, location, url));
    setSwitch("stall");

    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> held(manager.get(QNetworkRequest(QUrl(url))));
    QSignalSpy sent(held.get(), &QNetworkReply::requestSent);
    QVERIFY(sent.wait(30000));
    // An address asked for after the transfer was sent comes while the transfer waits.
    QString second;
    QVERIFY2(state.getAttachmentDownloadUrl(result, location, second), qPrintable(result.fullMessage()));
    QVERIFY(!held->isFinished());
    held->abort();
    QCOMPARE(held->error(), QNetworkReply::OperationCanceledError);

    QFile::remove(mSwitchesFile);
    QByteArray fetched;
    QVERIFY(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Downloading"), second, fetched));
    QCOMPARE(fetched, QByteArray("take"));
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
    query.finish();

    TAppSession session;
    session.setDatabase(mAnn);
    session.currentUser()->userNum = annNum;
    TProgramSettings *settings = TProgramSettings::instance();
    const bool wasLtiSession = settings->mLtiSession;
    settings->mLtiSession = true;
    TLtiLaunch &launch = session.ltiLaunch();
    const TLtiLaunch kept = launch;
    launch = TLtiLaunch();
    TLtiLaunch::parse(launch, QStringLiteral("<lti resource_link_id=\"rl-7\" custom_resource_global=\"0\" "
                                             "custom_resource_task=\"1\" lis_result_sourcedid=\"s-7\"/>"));
    auto task = TLtiTaskPtr::create();
    task->ltiResourceLinkId = QStringLiteral("rl-7");
    TCourseRunnerState state(&session, task, true);
    state.course->COURSE_NUM = 5;
    state.attemptNum = 2;
    QCOMPARE(state.userNum, annNum);
    const bool sent = state.postLtiResult();
    const TTaskResult first = state.taskResult;
    state.userNum = annNum + 1;
    const bool sentForAnother = state.postLtiResult();
    launch = kept;
    settings->mLtiSession = wasLtiSession;

    QVERIFY2(sent, qPrintable(first.fullMessage()));
    QVERIFY(!sentForAnother);
    QCOMPARE(state.taskResult.errorType(), TErrorTypeNS::etUnauthorized);
}

QTEST_MAIN(TstCourseRunnerState)
#include "tst_course_runner_state.moc"
