// Sign-ins that resist guessing without locking anyone out: failed sign-ins counted per login
// name, per client address and per name from an address; tries of a name from an address
// spaced by a growing delay (refused with the answer of a wrong password when they come
// faster), answers of a name or an address with many failures held longer, a right password
// always admitted; names longer than their column get the failed answer, never a database
// text.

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
    {QStringLiteral("admin"), QStringLiteral("Adm1n pass"), TUserAccessLevel::Admin},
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
    // A service of its own on the test's database, whose sign-in guard reads the clock.
    std::unique_ptr<TCloudPeerService> drivenService(const QDateTime &now);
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
    void guessesNeverLockTheOwnerOut_data();
    void guessesNeverLockTheOwnerOut();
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

// Steps on a driven clock: "fail <name> <address>", "success <name> <address>", "try <name>
// <address>" (a try that takes its turn), "wait <seconds>"; then what becomes of a try of the
// name from the address. Limits: 5 a name, 8 an address.
void tst_CloudPeerSignInGuard::countsWithinTheWindow_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("holdMs");

    const auto times = [](int count, const QString &step) { return QStringList(count, step); };
    const QString fail = QStringLiteral("fail teacher 192.0.2.1");
    const QString a = QStringLiteral("192.0.2.1");
    const QString other = QStringLiteral("192.0.2.9");
    QStringList spread;
    for (int index = 0; index < 6; ++index)
        spread << QStringLiteral("fail teacher 198.51.100.%1").arg(index);
    QStringList wide;
    for (int index = 0; index < 30; ++index)
        wide << QStringLiteral("fail teacher 198.51.100.%1").arg(index);
    QStringList spray;
    for (const char name : QByteArray("abcdefghij"))
        spray << QStringLiteral("fail %1 192.0.2.1").arg(QLatin1Char(name));

    QTest::newRow("two failures of a name from an address cost nothing") << times(2, fail) << "teacher" << a << false << 0;
    QTest::newRow("the third delays the name's next try from there") << times(3, fail) << "teacher" << a << false << 250;
    QTest::newRow("the name in any letter case") << times(3, fail) << "TEACHER" << a << false << 250;
    QTest::newRow("the delay doubles with each failure") << times(4, fail) << "teacher" << a << false << 500;
    QTest::newRow("up to its most") << times(20, fail) << "teacher" << a << false << 1500;
    QTest::newRow("a try after the delay waits no longer") << times(4, fail) + QStringList{"wait 1"} << "teacher" << a
                                                           << false << 0;
    QTest::newRow("tries at once take turns") << times(4, fail) + QStringList{"try teacher 192.0.2.1"} << "teacher" << a
                                              << false << 1000;
    QTest::newRow("tries faster than their turns are refused")
        << times(4, fail) + times(3, QStringLiteral("try teacher 192.0.2.1")) << "teacher" << a << true << 0;
    QTest::newRow("the name from another address takes no turns") << times(4, fail) << "teacher" << other << false << 0;
    QTest::newRow("failures from all addresses slow the name") << spread << "teacher" << other << false << 200;
    QTest::newRow("no more than the most") << wide << "teacher" << other << false << 1000;
    QTest::newRow("until a window after the latest failure")
        << spread + QStringList{"wait 899"} << "teacher" << other << false << 200;
    QTest::newRow("after the window") << spread + QStringList{"wait 900"} << "teacher" << other << false << 0;
    QTest::newRow("failures of many names from an address slow every name from it")
        << spray << "student" << a << false << 300;
    QTest::newRow("another address is not slowed") << spray << "student" << other << false << 0;
    QTest::newRow("a success clears the name") << spread + QStringList{"success teacher 198.51.100.0"} << "teacher"
                                               << other << false << 0;
    QTest::newRow("a success clears the name's delay from its address")
        << times(4, fail) + QStringList{"success teacher 192.0.2.1"} << "teacher" << a << false << 0;
    QTest::newRow("a success leaves the address's count")
        << spray + QStringList{"success e 192.0.2.1"} << "student" << a << false << 300;
}

void tst_CloudPeerSignInGuard::countsWithinTheWindow()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, loginName);
    QFETCH(QString, address);
    QFETCH(bool, refused);
    QFETCH(int, holdMs);

    QDateTime now(QDate(2030, 3, 1), QTime(8, 0), Qt::UTC);
    TCloudPeerSignInGuard guard(mDatabase.connection(), {5, 8}, [&now] { return now; });
    TTaskResult result;
    QVERIFY2(guard.load(result), qPrintable(result.message()));
    TCloudPeerSignInGuard::Verdict verdict;
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("fail"))
            QVERIFY2(guard.recordFailure(result, words[1], words[2]), qPrintable(result.message()));
        else if (words[0] == QLatin1String("success"))
            QVERIFY2(guard.recordSuccess(result, words[1], words[2]), qPrintable(result.message()));
        else if (words[0] == QLatin1String("try"))
            QVERIFY2(guard.judge(result, words[1], words[2], verdict), qPrintable(result.message()));
        else
            now = now.addSecs(words[1].toInt());
    }
    QVERIFY2(guard.judge(result, loginName, address, verdict), qPrintable(result.message()));
    QCOMPARE(verdict.refused, refused);
    QCOMPARE(verdict.holdMs, holdMs);
}

std::unique_ptr<TCloudPeerService> tst_CloudPeerSignInGuard::drivenService(const QDateTime &now)
{
    TCloudPeerOptions options;
    options.version = RequestBase::protocolVersion();
    auto service = std::make_unique<TCloudPeerService>(options, mDatabase.connection());
    service->setSignInClock([&now] { return now; });
    QString error;
    if (!service->prepare(&error))
        qWarning().noquote() << error;
    return service;
}

void tst_CloudPeerSignInGuard::guessesNeverLockTheOwnerOut_data()
{
    QTest::addColumn<QString>("guessedFrom");
    QTest::addColumn<bool>("atOnce");
    const QString own = QStringLiteral("192.0.2.200");
    // An empty address: each guess from an address of its own.
    QTest::newRow("from many addresses") << QString() << false;
    QTest::newRow("from the owner's address, each at its turn") << own << false;
    QTest::newRow("from another address, all at once") << QStringLiteral("192.0.2.66") << true;
}

// 100 wrong tries of the administrator's name, then the administrator's right password is
// admitted, its answer held less than 2 s; tries at once are mostly refused unchecked.
void tst_CloudPeerSignInGuard::guessesNeverLockTheOwnerOut()
{
    QFETCH(QString, guessedFrom);
    QFETCH(bool, atOnce);

    QDateTime now(QDate(2030, 3, 1), QTime(8, 0), Qt::UTC);
    const std::unique_ptr<TCloudPeerService> service = drivenService(now);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString address = guessedFrom.isEmpty() ? QStringLiteral("198.51.%1.%2").arg(attempt / 200).arg(attempt % 200)
                                                      : guessedFrom;
        const TTaskResult answer = signIn(*service, QStringLiteral("admin"), QStringLiteral("guess %1").arg(attempt), address);
        QCOMPARE(int(answer.errorType()), int(TErrorTypeNS::etLoginFailed));
        QCOMPARE(answer.message(), QStringLiteral("Login failed."));
        // A client that waits for each answer sends its next guess when the answer comes.
        if (!atOnce)
            now = now.addMSecs(service->answerHoldMs());
    }
    QVERIFY(storedFailures(QStringLiteral("N:ADMIN")) > 0);
    if (atOnce)
        QVERIFY2(storedFailures(QStringLiteral("P:%1 ADMIN").arg(guessedFrom)) < 10,
                 qPrintable(QString::number(storedFailures(QStringLiteral("P:%1 ADMIN").arg(guessedFrom)))));
    const TTaskResult right = signIn(*service, QStringLiteral("Admin"), passwordOf(QStringLiteral("admin")),
                                     QStringLiteral("192.0.2.200"));
    QCOMPARE(int(right.errorType()), int(TErrorTypeNS::etNoError));
    QVERIFY2(service->answerHoldMs() < 2000, qPrintable(QString::number(service->answerHoldMs())));
    QCOMPARE(storedFailures(QStringLiteral("N:ADMIN")), 0);
}

void tst_CloudPeerSignInGuard::successClearsTheCounts()
{
    const QString address = QStringLiteral("192.0.2.50");
    for (int round = 0; round < 2; ++round) {
        for (int attempt = 0; attempt < TCloudPeerSignInGuard::DefaultNameFailures - 1; ++attempt)
            QCOMPARE(int(signIn(*mService, QStringLiteral("teacher"), QStringLiteral("guess"), address).errorType()),
                     int(TErrorTypeNS::etLoginFailed));
        QCOMPARE(storedFailures(QStringLiteral("P:%1 TEACHER").arg(address)), TCloudPeerSignInGuard::DefaultNameFailures - 1);
        QCOMPARE(int(signIn(*mService, QStringLiteral("Teacher"), passwordOf(QStringLiteral("teacher")), address)
                         .errorType()),
                 int(TErrorTypeNS::etNoError));
        QCOMPARE(storedFailures(QStringLiteral("N:TEACHER")), 0);
        QCOMPARE(storedFailures(QStringLiteral("P:%1 TEACHER").arg(address)), 0);
        // Signing in with an own account does not wipe an address's count of guesses.
        QCOMPARE(storedFailures(QStringLiteral("A:") + address),
                 (round + 1) * (TCloudPeerSignInGuard::DefaultNameFailures - 1));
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
    QVERIFY2(log.contains(QStringLiteral("failed sign-in for the name \"teacher\": 1, slowed from 5 in 15 minutes")),
             qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("failed sign-in from the address 192.0.2.60: 1, slowed from 20 in 15 "
                                         "minutes; 1 for the name from there")),
             qPrintable(log));
    QVERIFY2(!log.contains(password, Qt::CaseInsensitive), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("failed sign-in for the name \"x?signed in: admin\": 1, slowed")), qPrintable(log));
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

// Through the service's listener the failures are counted for the connection's address, and
// a right password from that address is admitted past the address's limit.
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
    QCOMPARE(post(QStringLiteral("third guess"), QStringLiteral("guess")), int(TErrorTypeNS::etLoginFailed));
    QCOMPARE(post(account.loginName, account.password), int(TErrorTypeNS::etNoError));
}

QTEST_GUILESS_MAIN(tst_CloudPeerSignInGuard)
#include "tst_cloud_peer_sign_in_guard.moc"
