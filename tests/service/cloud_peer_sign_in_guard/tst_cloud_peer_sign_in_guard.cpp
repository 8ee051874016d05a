// Sign-ins that resist guessing: failed sign-ins counted per login name and per client
// address, refused past their limit until the window has passed, with the answer of a wrong
// password; names longer than their column get that answer too, never a database text.

#include "cloud_peer_database.h"
#include "cloud_peer_options.h"
#include "cloud_peer_passwords.h"
#include "cloud_peer_process.h"
#include "cloud_peer_request_reader.h"
#include "cloud_peer_service.h"
#include "cloud_peer_sign_in_guard.h"
#include "peer_certificate_authority.h"
#include "test_database.h"
#include "test_paths.h"

#include "core/task_result.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include <memory>

using THttpIBase::RequestBase;

namespace {

const QString School = QStringLiteral("DEMO");

const QList<TCloudPeerDatabase::Account> Accounts = {
    {QStringLiteral("student"), QStringLiteral("Stud3nt pass"), TUserAccessLevel::Student},
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), TUserAccessLevel::Teacher},
};

QString passwordOf(const QString &loginName)
{
    for (const TCloudPeerDatabase::Account &account : Accounts) {
        if (account.loginName == loginName)
            return account.password;
    }
    return QString();
}

QByteArray startBody(const QString &loginName, const QString &password)
{
    TCloudLoginData login;
    login.schoolCode = School;
    QDomDocument request;
    QDomElement root = RequestBase::newRequestDoc(request, QStringLiteral("start"), login, 2);
    root.setAttribute(QStringLiteral("loginName"), loginName);
    root.setAttribute(QStringLiteral("password"), password);
    return RequestBase::documentBytes(request);
}

// The outcome of a sign-in as the program reads it: no error, or the error's type and text.
TTaskResult readAnswer(const QByteArray &answer)
{
    RequestBase base;
    QDomDocument document;
    base.readResponse(answer, QStringLiteral("start"), TCloudSettings::builtIn().responseKey, document);
    return base;
}

QStringList capturedMessages;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages << message;
}

} // namespace

class tst_CloudPeerSignInGuard : public QObject
{
    Q_OBJECT

private:
    TTaskResult signIn(TCloudPeerService &service, const QString &loginName, const QString &password,
                       const QString &address);
    // The stored count of the subject ("N:" and the name in capitals, or "A:" and the address); 0 without one.
    int storedFailures(const QString &subject);

    QTemporaryDir mFolder;
    TCloudPeerDatabase mDatabase;
    std::unique_ptr<TCloudPeerService> mService;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void countsWithinTheWindow_data();
    void countsWithinTheWindow();
    void failuresLockTheName_data();
    void failuresLockTheName();
    void successClearsTheCounts();
    void failuresAreLoggedWithoutThePassword();
    void overlongNameGetsTheFailedAnswer_data();
    void overlongNameGetsTheFailedAnswer();
    void connectionAddressIsCounted();
};

TTaskResult tst_CloudPeerSignInGuard::signIn(TCloudPeerService &service, const QString &loginName,
                                              const QString &password, const QString &address)
{
    const QByteArray body = startBody(loginName, password);
    TCloudPeerRequestReader::Head head;
    QString error;
    if (!TCloudPeerRequestReader::readHead(body, head, &error))
        qWarning().noquote() << error;
    return readAnswer(service.answer(body, head, address));
}

int tst_CloudPeerSignInGuard::storedFailures(const QString &subject)
{
    QSqlQuery query(mDatabase.connection());
    query.prepare(QStringLiteral("SELECT FAILURES FROM SERVICE_SIGN_IN_FAILURE WHERE SUBJECT = ?"));
    query.addBindValue(subject);
    if (!query.exec())
        qWarning().noquote() << query.lastError().text();
    return query.next() ? query.value(0).toInt() : 0;
}

void tst_CloudPeerSignInGuard::initTestCase()
{
    // The least cost the hash allows: the guard counts attempts, whatever a check costs.
    TCloudPeerPasswords::setHashCost({1, 8, 1});
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    QString error;
    bool created = false;
    QVERIFY2(mDatabase.open(path, kdTestPath(KD_PACKAGED_DATABASE), &created, &error), qPrintable(error));
    for (const TCloudPeerDatabase::Account &account : Accounts)
        QVERIFY2(mDatabase.addAccount(account, &error), qPrintable(error));
    TCloudPeerOptions options;
    options.version = RequestBase::protocolVersion();
    mService = std::make_unique<TCloudPeerService>(options, mDatabase.connection());
    QVERIFY2(mService->prepare(&error), qPrintable(error));
}

// Each test starts from no failures.
void tst_CloudPeerSignInGuard::init()
{
    QSqlQuery query(mDatabase.connection());
    QVERIFY2(query.exec(QStringLiteral("DELETE FROM SERVICE_SIGN_IN_FAILURE")), qPrintable(query.lastError().text()));
}

void tst_CloudPeerSignInGuard::cleanupTestCase()
{
    mService.reset();
    mDatabase.close();
}

// Steps on a driven clock: "fail <name> <address>", "success <name> <address>", "wait <seconds>";
// then whether the name from the address is refused. Limits: 5 a name, 3 an address.
void tst_CloudPeerSignInGuard::countsWithinTheWindow_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("refused");

    const QStringList four(4, QStringLiteral("fail teacher 192.0.2.1"));
    const QStringList five = four + QStringList{QStringLiteral("fail teacher 192.0.2.2")};
    const QString other = QStringLiteral("192.0.2.9");
    QTest::newRow("below the name's limit") << four << "teacher" << other << false;
    QTest::newRow("at the name's limit, from any address") << five << "teacher" << other << true;
    QTest::newRow("the name in any letter case") << five << "TEACHER" << other << true;
    QTest::newRow("other names stay open") << five << "student" << other << false;
    QTest::newRow("until the window has passed") << five + QStringList{"wait 899"} << "teacher" << other << true;
    QTest::newRow("after the window") << five + QStringList{"wait 900"} << "teacher" << other << false;
    QTest::newRow("a whole window from the failure that reached the limit")
        << four + QStringList{"wait 600", "fail teacher 192.0.2.1", "wait 600"} << "teacher" << other << true;
    QTest::newRow("failures older than the window are forgotten")
        << four + QStringList{"wait 901", "fail teacher 192.0.2.1"} << "teacher" << other << false;
    QTest::newRow("a success clears the name's count")
        << four + QStringList{"success teacher 192.0.2.3"} + four << "teacher" << other << false;
    const QStringList spray = {"fail a 192.0.2.1", "fail b 192.0.2.1", "fail c 192.0.2.1"};
    QTest::newRow("at the address's limit, for any name") << spray << "d" << "192.0.2.1" << true;
    QTest::newRow("another address stays open") << spray << "d" << other << false;
    QTest::newRow("a success clears the address")
        << QStringList{"fail a 192.0.2.1", "fail b 192.0.2.1", "success e 192.0.2.1", "fail c 192.0.2.1"} << "d"
        << "192.0.2.1" << false;
    QTest::newRow("a success of another address leaves it")
        << QStringList{"fail a 192.0.2.1", "fail b 192.0.2.1", "success e 192.0.2.2", "fail c 192.0.2.1"} << "d"
        << "192.0.2.1" << true;
}

void tst_CloudPeerSignInGuard::countsWithinTheWindow()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, loginName);
    QFETCH(QString, address);
    QFETCH(bool, refused);

    QDateTime now(QDate(2030, 3, 1), QTime(8, 0), Qt::UTC);
    TCloudPeerSignInGuard guard(mDatabase.connection(), {5, 3}, [&now] { return now; });
    TTaskResult result;
    QVERIFY2(guard.load(result), qPrintable(result.message()));
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("fail"))
            QVERIFY2(guard.recordFailure(result, words[1], words[2]), qPrintable(result.message()));
        else if (words[0] == QLatin1String("success"))
            QVERIFY2(guard.recordSuccess(result, words[1], words[2]), qPrintable(result.message()));
        else
            now = now.addSecs(words[1].toInt());
    }
    QCOMPARE(guard.refuses(result, loginName, address), refused);
    QVERIFY2(result.isOk(), qPrintable(result.message()));
}

void tst_CloudPeerSignInGuard::failuresLockTheName_data()
{
    QTest::addColumn<QString>("loginName");
    QTest::newRow("a known name") << "teacher";
    QTest::newRow("an unknown name") << "nobody";
}

// Past the limit even the right password gets the failed answer, and the refused attempts
// are not counted; other users still sign in.
void tst_CloudPeerSignInGuard::failuresLockTheName()
{
    QFETCH(QString, loginName);

    for (int attempt = 0; attempt < TCloudPeerSignInGuard::DefaultNameFailures + 2; ++attempt) {
        const TTaskResult answer = signIn(*mService, loginName, QStringLiteral("guess %1").arg(attempt),
                                          QStringLiteral("192.0.2.%1").arg(10 + attempt));
        QCOMPARE(int(answer.errorType()), int(TErrorTypeNS::etLoginFailed));
        QCOMPARE(answer.message(), QStringLiteral("Login failed."));
    }
    QCOMPARE(storedFailures(QStringLiteral("N:") + loginName.toUpper()), TCloudPeerSignInGuard::DefaultNameFailures);
    const TTaskResult right = signIn(*mService, QStringLiteral("teacher"), passwordOf(QStringLiteral("teacher")),
                                     QStringLiteral("192.0.2.40"));
    QCOMPARE(int(right.errorType()), loginName == QLatin1String("teacher") ? int(TErrorTypeNS::etLoginFailed)
                                                                            : int(TErrorTypeNS::etNoError));
    const TTaskResult other = signIn(*mService, QStringLiteral("student"), passwordOf(QStringLiteral("student")),
                                     QStringLiteral("192.0.2.40"));
    QCOMPARE(int(other.errorType()), int(TErrorTypeNS::etNoError));
}

void tst_CloudPeerSignInGuard::successClearsTheCounts()
{
    const QString address = QStringLiteral("192.0.2.50");
    for (int round = 0; round < 2; ++round) {
        for (int attempt = 0; attempt < TCloudPeerSignInGuard::DefaultNameFailures - 1; ++attempt)
            QCOMPARE(int(signIn(*mService, QStringLiteral("teacher"), QStringLiteral("guess"), address).errorType()),
                     int(TErrorTypeNS::etLoginFailed));
        QCOMPARE(storedFailures(QStringLiteral("A:") + address), TCloudPeerSignInGuard::DefaultNameFailures - 1);
        QCOMPARE(int(signIn(*mService, QStringLiteral("Teacher"), passwordOf(QStringLiteral("teacher")), address)
                         .errorType()),
                 int(TErrorTypeNS::etNoError));
        QCOMPARE(storedFailures(QStringLiteral("N:TEACHER")), 0);
        QCOMPARE(storedFailures(QStringLiteral("A:") + address), 0);
    }
}

void tst_CloudPeerSignInGuard::failuresAreLoggedWithoutThePassword()
{
    const QString password = QStringLiteral("my Secret guess");
    capturedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    const TTaskResult answer = signIn(*mService, QStringLiteral("teacher"), password, QStringLiteral("192.0.2.60"));
    // A name cannot add a line of its own to the log.
    signIn(*mService, QStringLiteral("x\nsigned in: admin"), password, QStringLiteral("192.0.2.61"));
    qInstallMessageHandler(previous);
    QCOMPARE(int(answer.errorType()), int(TErrorTypeNS::etLoginFailed));
    const QString log = capturedMessages.join(QLatin1Char('\n'));
    QVERIFY2(log.contains(QStringLiteral("failed sign-in for the name \"teacher\": 1 of 5 allowed in 15 minutes")),
             qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("failed sign-in from the address 192.0.2.60: 1 of 20 allowed in 15 minutes")),
             qPrintable(log));
    QVERIFY2(!log.contains(password, Qt::CaseInsensitive), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("failed sign-in for the name \"x?signed in: admin\": 1 of 5")), qPrintable(log));
}

void tst_CloudPeerSignInGuard::overlongNameGetsTheFailedAnswer_data()
{
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<int>("counted");
    // G_USER.LOGIN_NAME holds 100 characters.
    QTest::newRow("as long as the column") << QString(100, QLatin1Char('a')) << 1;
    QTest::newRow("one character over the column") << QString(101, QLatin1Char('a')) << 0;
    // The column counts characters; each of these is two UTF-16 units.
    const QString note = QString::fromUcs4(U"\U0001D11E");
    QTest::newRow("as long as the column in characters beyond 16 bits") << note.repeated(100) << 1;
    QTest::newRow("one character beyond 16 bits over the column") << note.repeated(101) << 0;
    QTest::newRow("16 MB") << QString(16 * 1024 * 1024 - 4096, QLatin1Char('a')) << 0;
}

void tst_CloudPeerSignInGuard::overlongNameGetsTheFailedAnswer()
{
    QFETCH(QString, loginName);
    QFETCH(int, counted);

    const TTaskResult answer = signIn(*mService, loginName, QStringLiteral("guess"), QStringLiteral("192.0.2.70"));
    QCOMPARE(int(answer.errorType()), int(TErrorTypeNS::etLoginFailed));
    QCOMPARE(answer.message(), QStringLiteral("Login failed."));
    // A name that cannot be anyone's is no guess: it is not counted.
    QCOMPARE(storedFailures(QStringLiteral("A:192.0.2.70")), counted);
}

// Through the service's listener the failures are counted for the connection's address.
void tst_CloudPeerSignInGuard::connectionAddressIsCounted()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    TPeerCertificateAuthority authority;
    QString error;
    QVERIFY2(authority.create(folder.path(), QStringLiteral("service"), &error), qPrintable(error));
    TCloudPeerProcess peer;
    QVERIFY2(peer.start({QStringLiteral("--cert"), authority.serverCertificateFile(), QStringLiteral("--key"),
                         authority.serverKeyFile(), QStringLiteral("--sign-in-address-failures"), QStringLiteral("2")},
                        &error),
             qPrintable(error));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(authority.caCertificateFile());
    QNetworkAccessManager network;
    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    auto post = [&](const QString &loginName, const QString &password) {
        QNetworkRequest request(peer.entryPoint());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        request.setSslConfiguration(tls);
        QNetworkReply *reply = network.post(request, startBody(loginName, password));
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return int(readAnswer(body).errorType());
    };
    QCOMPARE(post(account.loginName, account.password), int(TErrorTypeNS::etNoError));
    QCOMPARE(post(QStringLiteral("first guess"), QStringLiteral("guess")), int(TErrorTypeNS::etLoginFailed));
    QCOMPARE(post(QStringLiteral("second guess"), QStringLiteral("guess")), int(TErrorTypeNS::etLoginFailed));
    QCOMPARE(post(account.loginName, account.password), int(TErrorTypeNS::etLoginFailed));
}

QTEST_GUILESS_MAIN(tst_CloudPeerSignInGuard)
#include "tst_cloud_peer_sign_in_guard.moc"
