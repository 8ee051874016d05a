// Sign-ins that resist guessing without locking anyone out: failed sign-ins counted per login
// name, per client address and per name from an address; the passwords of a name or an
// address with many failures checked one at a time, each try waiting for its turn before its
// check or, when it would wait too long, asked to wait, never answered as wrong unchecked;
// wrong answers of a name from an address held longer; a right password always admitted;
// names longer than their column get the failed answer, never a database text.

#include "cloud_peer_database.h"
#include "cloud_peer_options.h"
#include "cloud_peer_passwords.h"
#include "cloud_peer_process.h"
#include "cloud_peer_request_reader.h"
#include "cloud_peer_server.h"
#include "cloud_peer_service.h"
#include "cloud_peer_sign_in_guard.h"
#include "peer_certificate_authority.h"
#include "test_database.h"
#include "test_paths.h"

#include "core/task_result.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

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
    // A sign-in through the service; a try that is to wait for its turn is asked again at
    // its turn (the driven clock, when given, moved on to it), the wait in waitedMs.
    TTaskResult signIn(TCloudPeerService &service, const QString &loginName, const QString &password,
                       const QString &address, QDateTime *clock = nullptr, int *waitedMs = nullptr);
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
    void wrongAnswersOfANameFromAnAddressAreHeld_data();
    void wrongAnswersOfANameFromAnAddressAreHeld();
    void ownerSignsInBesideEightGuessersAtTheSameAddress();
    void successClearsTheCounts();
    void failuresAreLoggedWithoutThePassword();
    void overlongNameGetsTheFailedAnswer_data();
    void overlongNameGetsTheFailedAnswer();
    void connectionAddressIsCounted();
};

TTaskResult tst_CloudPeerSignInGuard::signIn(TCloudPeerService &service, const QString &loginName,
                                              const QString &password, const QString &address, QDateTime *clock,
                                              int *waitedMs)
{
    const QByteArray body = startBody(loginName, password);
    TCloudPeerRequestReader::Head head;
    QString error;
    if (!TCloudPeerRequestReader::readHead(body, head, &error))
        qWarning().noquote() << error;
    QByteArray answer = service.answer(body, head, address);
    // A try that waits for its turn is asked again at its turn, as the service's listener
    // does; on a driven clock, once the clock has come to it.
    const int wait = service.signInTurnWaitMs();
    if (waitedMs)
        *waitedMs = wait;
    if (wait > 0) {
        if (clock)
            *clock = clock->addMSecs(wait);
        answer = service.answer(body, head, address, true);
    }
    return readAnswer(answer);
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
// name from the address: asked to wait, or how long it waits for its turn. Limits: 5 a name,
// 8 an address.
void tst_CloudPeerSignInGuard::countsWithinTheWindow_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("tooEarly");
    QTest::addColumn<int>("waitMs");

    const auto times = [](int count, const QString &step) { return QStringList(count, step); };
    const QString fail = QStringLiteral("fail teacher 192.0.2.1");
    const QString again = QStringLiteral("try teacher 192.0.2.1");
    const QString a = QStringLiteral("192.0.2.1");
    const QString other = QStringLiteral("192.0.2.9");
    QStringList spread;
    for (int index = 0; index < 5; ++index)
        spread << QStringLiteral("fail teacher 198.51.100.%1").arg(index);
    QStringList spray;
    for (const char name : QByteArray("abcdefgh"))
        spray << QStringLiteral("fail %1 192.0.2.1").arg(QLatin1Char(name));
    QStringList eightAtOnce;
    for (int index = 0; index < 8; ++index)
        eightAtOnce << again;

    QTest::newRow("four failures of a name cost no turn") << times(4, fail) + QStringList{again} << "teacher" << a
                                                          << false << 0;
    QTest::newRow("the fifth: a try waits for the turn of the one before")
        << times(5, fail) + QStringList{again} << "teacher" << a << false << 200;
    QTest::newRow("the name in any letter case") << times(5, fail) + QStringList{again} << "TEACHER" << a << false << 200;
    QTest::newRow("tries at once are checked one by one")
        << times(5, fail) + times(3, again) << "teacher" << a << false << 600;
    QTest::newRow("eight at once keep the ninth 1.6 s") << times(5, fail) + eightAtOnce << "teacher" << a << false
                                                        << 1600;
    QTest::newRow("one address holds nine turns to come of a name at most")
        << times(5, fail) + times(10, again) << "teacher" << a << true << 0;
    QTest::newRow("the owner elsewhere waits behind them") << times(5, fail) + times(12, again) << "teacher" << other
                                                           << false << 2000;
    QTest::newRow("a name waits no more than 20 turns")
        << times(5, fail) + times(10, again) + times(9, QStringLiteral("try teacher 192.0.2.2"))
               + times(2, QStringLiteral("try teacher 192.0.2.3"))
        << "teacher" << other << true << 0;
    QTest::newRow("a turn that has passed") << times(5, fail) + QStringList{again, QStringLiteral("wait 1")}
                                            << "teacher" << a << false << 0;
    QTest::newRow("failures from all addresses space the name")
        << spread + QStringList{QStringLiteral("try teacher 198.51.100.7")} << "teacher" << other << false << 200;
    QTest::newRow("until a window after the latest failure")
        << spread + QStringList{QStringLiteral("wait 899"), again} << "teacher" << other << false << 200;
    QTest::newRow("after the window") << spread + QStringList{QStringLiteral("wait 900"), again} << "teacher" << other
                                      << false << 0;
    QTest::newRow("another name from the address is not spaced below the address's limit")
        << times(5, fail) + QStringList{again} << "student" << a << false << 0;
    QTest::newRow("failures of many names from an address space every name from it")
        << spray + QStringList{QStringLiteral("try x 192.0.2.1")} << "student" << a << false << 200;
    QTest::newRow("another address is not spaced") << spray + QStringList{QStringLiteral("try x 192.0.2.1")} << "student"
                                                   << other << false << 0;
    QTest::newRow("a success clears the name") << spread + QStringList{QStringLiteral("success teacher 198.51.100.0"),
                                                                        again}
                                               << "teacher" << other << false << 0;
    QTest::newRow("a success leaves the address's count")
        << spray + QStringList{QStringLiteral("success e 192.0.2.1"), QStringLiteral("try x 192.0.2.1")} << "student"
        << a << false << 200;
}

void tst_CloudPeerSignInGuard::countsWithinTheWindow()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, loginName);
    QFETCH(QString, address);
    QFETCH(bool, tooEarly);
    QFETCH(int, waitMs);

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
    QCOMPARE(verdict.tooEarly, tooEarly);
    QCOMPARE(verdict.waitMs, waitMs);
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
// checked and admitted, at a turn no more than 2 s off and answered at once. Tries at once
// are asked to wait once one address holds its turns, never answered as wrong unchecked.
void tst_CloudPeerSignInGuard::guessesNeverLockTheOwnerOut()
{
    QFETCH(QString, guessedFrom);
    QFETCH(bool, atOnce);

    QDateTime now(QDate(2030, 3, 1), QTime(8, 0), Qt::UTC);
    const std::unique_ptr<TCloudPeerService> service = drivenService(now);
    int askedToWait = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString address = guessedFrom.isEmpty() ? QStringLiteral("198.51.%1.%2").arg(attempt / 200).arg(attempt % 200)
                                                      : guessedFrom;
        // Tries at once all come at the same time; a client that waits for each answer
        // sends its next guess when the answer comes.
        const TTaskResult answer = signIn(*service, QStringLiteral("admin"), QStringLiteral("guess %1").arg(attempt),
                                          address, atOnce ? nullptr : &now);
        if (atOnce && answer.errorType() == TErrorTypeNS::etGeneralError
            && answer.message() == TCloudPeerSignInGuard::waitMessage()) {
            ++askedToWait;
            continue;
        }
        QCOMPARE(int(answer.errorType()), int(TErrorTypeNS::etLoginFailed));
        QCOMPARE(answer.message(), QStringLiteral("Login failed."));
        if (!atOnce)
            now = now.addMSecs(service->answerHoldMs());
    }
    const int checked = storedFailures(QStringLiteral("P:%1 ADMIN").arg(guessedFrom));
    if (atOnce) {
        // The tries before the name's limit, then one turn now and nine to come.
        QCOMPARE(checked, TCloudPeerSignInGuard::DefaultNameFailures + 1 + TCloudPeerSignInGuard::MaxPairTurns);
        QCOMPARE(askedToWait, 100 - checked);
    }
    QVERIFY(storedFailures(QStringLiteral("N:ADMIN")) > 0);
    int waited = -1;
    const TTaskResult right = signIn(*service, QStringLiteral("Admin"), passwordOf(QStringLiteral("admin")),
                                     QStringLiteral("192.0.2.200"), &now, &waited);
    QCOMPARE(int(right.errorType()), int(TErrorTypeNS::etNoError));
    QVERIFY2(waited >= 0 && waited <= 2000, qPrintable(QString::number(waited)));
    QCOMPARE(service->answerHoldMs(), 0);
    QCOMPARE(storedFailures(QStringLiteral("N:ADMIN")), 0);
}

// The answer to the latest of the failures of a name from an address is held this long
// (whatever the name's letter case), so that a client that waits for each answer guesses
// slower the more it guessed.
void tst_CloudPeerSignInGuard::wrongAnswersOfANameFromAnAddressAreHeld_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("holdMs");
    QTest::newRow("two cost nothing") << 2 << 0;
    QTest::newRow("the third") << 3 << 250;
    QTest::newRow("doubling with each") << 5 << 1000;
    QTest::newRow("up to the most") << 20 << 1500;
}

void tst_CloudPeerSignInGuard::wrongAnswersOfANameFromAnAddressAreHeld()
{
    QFETCH(int, failures);
    QFETCH(int, holdMs);

    TCloudPeerSignInGuard guard(mDatabase.connection(), {5, 8});
    TTaskResult result;
    QVERIFY2(guard.load(result), qPrintable(result.message()));
    int held = -1;
    for (int failure = 0; failure < failures; ++failure) {
        QVERIFY2(guard.recordFailure(result, failure % 2 ? QStringLiteral("Teacher") : QStringLiteral("teacher"),
                                     QStringLiteral("192.0.2.1"), &held),
                 qPrintable(result.message()));
    }
    QCOMPARE(held, holdMs);
    // Another address's first failure of the name is not held.
    QVERIFY2(guard.recordFailure(result, QStringLiteral("teacher"), QStringLiteral("192.0.2.2"), &held),
             qPrintable(result.message()));
    QCOMPARE(held, 0);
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

// Eight clients guess the administrator's password from the loopback address, each sending its
// next guess as soon as its answer comes, while the administrator signs in with the right one
// five times: the administrator is signed in every time; each guess is answered as a wrong
// password, and then counted as one, or asked to wait; and the guesses checked are no more
// than the address's turns allow once it has passed its limit (one each TurnSpacingMs, the
// administrator's own sign-ins included).
void tst_CloudPeerSignInGuard::ownerSignsInBesideEightGuessersAtTheSameAddress()
{
    // Each answer read would say what it is.
    QLoggingCategory::setFilterRules(QStringLiteral("kd.task_result.info=false"));
    const auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    TCloudPeerOptions options;
    options.version = RequestBase::protocolVersion();
    options.plainHttp = true;
    options.workers = 4;
    TCloudPeerServer server(options, mDatabase.connection());
    QString error;
    QVERIFY2(server.listen(&error), qPrintable(error));
    QNetworkRequest request(server.entryPoint());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    const QString admin = QStringLiteral("admin");

    // Each client has connections of its own.
    struct Guesser
    {
        std::unique_ptr<QNetworkAccessManager> network = std::make_unique<QNetworkAccessManager>();
        bool waiting = false;
    };
    std::vector<Guesser> guessers(8);
    int wrong = 0;
    int askedToWait = 0;
    QStringList otherAnswers;
    bool stopping = false;
    std::function<void(Guesser &, int)> guess = [&](Guesser &guesser, int attempt) {
        guesser.waiting = true;
        QNetworkReply *reply = guesser.network->post(request, startBody(admin, QStringLiteral("guess %1").arg(attempt)));
        connect(reply, &QNetworkReply::finished, this, [&, reply, attempt] {
            const TTaskResult answer = readAnswer(reply->readAll());
            reply->deleteLater();
            guesser.waiting = false;
            if (answer.errorType() == TErrorTypeNS::etLoginFailed && answer.message() == QLatin1String("Login failed."))
                ++wrong;
            else if (answer.errorType() == TErrorTypeNS::etGeneralError
                     && answer.message() == TCloudPeerSignInGuard::waitMessage())
                ++askedToWait;
            else
                otherAnswers << QStringLiteral("%1: %2").arg(int(answer.errorType())).arg(answer.message());
            if (!stopping)
                guess(guesser, attempt + int(guessers.size()));
        });
    };
    QElapsedTimer elapsed;
    elapsed.start();
    for (size_t index = 0; index < guessers.size(); ++index)
        guess(guessers[index], int(index));

    QNetworkAccessManager owner;
    QList<int> ownerAnswers;
    QStringList ownerTimes;
    for (int round = 0; round < 5; ++round) {
        // The guessers pass the limits of the name and of the address first, and guess on
        // after each of the owner's sign-ins (which clears the name's count).
        const int before = wrong;
        QTRY_VERIFY_WITH_TIMEOUT(wrong > (round ? before + 12 : TCloudPeerSignInGuard::DefaultAddressFailures + 8), 120000);
        QElapsedTimer took;
        took.start();
        QNetworkReply *reply = owner.post(request, startBody(admin, passwordOf(admin)));
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        ownerTimes << QString::number(took.elapsed());
        ownerAnswers << int(readAnswer(reply->readAll()).errorType());
        reply->deleteLater();
    }
    stopping = true;
    QTRY_VERIFY_WITH_TIMEOUT(std::none_of(guessers.begin(), guessers.end(), [](const Guesser &guesser) {
                                 return guesser.waiting;
                             }),
                             60000);
    const qint64 ms = elapsed.elapsed();
    qInfo().noquote() << QStringLiteral("%1 guesses answered as wrong and %2 asked to wait in %3 ms (%4 checked a "
                                        "second); the owner signed in after %5 ms")
                             .arg(wrong)
                             .arg(askedToWait)
                             .arg(ms)
                             .arg(1000.0 * wrong / double(ms), 0, 'f', 1)
                             .arg(ownerTimes.join(QStringLiteral(", ")));
    QCOMPARE(ownerAnswers, QList<int>(5, int(TErrorTypeNS::etNoError)));
    QVERIFY2(otherAnswers.isEmpty(), qPrintable(otherAnswers.join(QLatin1Char('\n'))));
    // Every wrong answer was a password checked and counted.
    QCOMPARE(storedFailures(QStringLiteral("A:127.0.0.1")), wrong);
    // Before the address's limit every client's guesses are checked at once (eight at a time
    // at most); past it, one check each turn.
    const qint64 turns = ms / TCloudPeerSignInGuard::TurnSpacingMs + 1;
    QVERIFY2(wrong + ownerAnswers.size() <= TCloudPeerSignInGuard::DefaultAddressFailures + qint64(guessers.size()) + turns,
             qPrintable(QStringLiteral("%1 checked in %2 turns").arg(wrong).arg(turns)));
}

QTEST_GUILESS_MAIN(tst_CloudPeerSignInGuard)
#include "tst_cloud_peer_sign_in_guard.moc"
