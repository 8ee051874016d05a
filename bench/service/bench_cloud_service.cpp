// The local cloud service under load, over HTTPS, each client with its own connection and
// a new request as soon as its answer is in. The clients run on threads of their own, so
// that what is measured is the service rather than one thread's TLS and HTTP.
//
// Requests per second: a 20-row select posted by 8 and by 64 clients at once.
//
// Load: 200 signed-in clients of mixed access levels, all from the loopback address,
// doing what the program does on the home page and in practice (reading their messages and
// statistics, writing the time spent on a lesson page), once on their own and once beside a
// hostile mix: a student's two queries that hold their workers until the statement limit
// cancels them, 16 connections stalled in their TLS handshake, 60 large sign-in bodies and
// 8 signed-in bodies of 15 MB; the times of the 200 clients' answers in both runs, how they
// compare, and the service's memory at start and after the load.

#include "bench_clients.h"
#include "cloud_peer_process.h"
#include "peer_certificate_authority.h"

#include "database/database/database.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QTcpSocket>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtXml/QDomDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>

using THttpIBase::RequestBase;

namespace {

constexpr int RequestsPerIteration = 400;
constexpr int LoadClients = 200;
constexpr int LoadRequestsPerClient = 12;
constexpr int LargeBodies = 60;
constexpr qsizetype LargeBodyBytes = 16 * 1024 * 1024;
constexpr int SlowQueries = 2;
constexpr int StalledConnections = 16;
constexpr int SignedInBodies = 8;
constexpr qsizetype SignedInBodyBytes = 15 * 1024 * 1024;

// A service of its own with the accounts, and what its clients need.
struct TServiceFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudPeerProcess peer;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QList<TCloudPeerProcess::Account> accounts;
    QString error;

    // The rows of the table below.
    int rows = 20;

    // A table of rows in the service's database, made before the service starts.
    bool addRows(const QString &path)
    {
        const QString name = QStringLiteral("bench-service-fixture");
        bool ok = false;
        {
            QSqlDatabase database =
                TDatabase::addFirebirdConnection(name, QString(), path, QStringLiteral("SYSDBA"), QString(), -1);
            ok = database.open();
            QSqlQuery query(database);
            ok = ok && query.exec(QStringLiteral("CREATE TABLE T_ROWS (ID INTEGER NOT NULL PRIMARY KEY, "
                                                 "NAME VARCHAR(40), AMOUNT DOUBLE PRECISION, DAY_VAL DATE)"));
            ok = ok && query.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO "
                                                 "BEGIN INSERT INTO T_ROWS VALUES (:I, 'row ' || :I, :I / 7.0, "
                                                 "DATEADD(MOD(:I, 10000) DAY TO DATE '2020-01-01')); I = I + 1; END END")
                                      .arg(rows));
            if (!ok)
                error = query.lastError().text() + database.lastError().text();
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    QNetworkReply *post(QNetworkAccessManager &network, const QByteArray &body)
    {
        QNetworkRequest request(peer.entryPoint());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        request.setSslConfiguration(tls);
        return network.post(request, body);
    }

    bool start(const QList<TCloudPeerProcess::Account> &withAccounts, const QStringList &arguments)
    {
        accounts = withAccounts;
        if (!folder.isValid() || !authority.create(folder.path(), QStringLiteral("bench"), &error))
            return false;
        tls.addCaCertificates(authority.caCertificateFile());
        const QString file = folder.filePath(QStringLiteral("school.fdb"));
        return TCloudPeerProcess::prepareDatabase(file, accounts, &error) && addRows(file)
               && peer.start(QStringList{QStringLiteral("--database"), file, QStringLiteral("--cert"),
                                         authority.serverCertificateFile(), QStringLiteral("--key"),
                                         authority.serverKeyFile()}
                                 + arguments,
                             &error);
    }

    static QByteArray startBody(const TCloudPeerProcess::Account &account, qsizetype padding = 0)
    {
        TCloudLoginData login;
        login.schoolCode = QStringLiteral("DEMO");
        QDomDocument start;
        QDomElement root = RequestBase::newRequestDoc(start, QStringLiteral("start"), login, 2);
        root.setAttribute(QStringLiteral("loginName"), account.loginName);
        root.setAttribute(QStringLiteral("password"), account.password);
        if (padding > 0)
            root.setAttribute(QStringLiteral("padding"), QString(padding, QLatin1Char('p')));
        return RequestBase::documentBytes(start);
    }

    // The session of a start answer; none with the reason in error.
    std::optional<TCloudLoginData> sessionOf(const QByteArray &answerBody)
    {
        RequestBase base;
        QDomDocument answer;
        if (!base.readResponse(answerBody, QStringLiteral("start"), TCloudSettings::builtIn().responseKey, answer)) {
            error = base.message();
            return std::nullopt;
        }
        TCloudLoginData login;
        login.schoolCode = QStringLiteral("DEMO");
        login.userNum = RequestBase::intAttribute(answer.documentElement(), QStringLiteral("userNum"), -2);
        login.sessionId = answer.documentElement().attribute(QStringLiteral("sessionId"));
        return login;
    }

    std::optional<TCloudLoginData> signIn(const TCloudPeerProcess::Account &account)
    {
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(post(network, startBody(account)));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        return sessionOf(reply->readAll());
    }

    // A request of the statement in a document of the name ("sql" or "transaction").
    static QByteArray statementBody(const TCloudLoginData &login, const QString &requestName, const QString &statement)
    {
        QDomDocument document;
        QDomElement root = RequestBase::newRequestDoc(document, requestName, login, 2);
        if (requestName != QLatin1String("sql"))
            root = root.appendChild(document.createElement(QStringLiteral("sql"))).toElement();
        RequestBase base;
        base.writeStatement(root, statement, {});
        return RequestBase::documentBytes(document);
    }
};

// The service of the select benchmark, with the default account.
TServiceFixture &selectService()
{
    static TServiceFixture service;
    static const bool started = service.start(TCloudPeerProcess::defaultAccounts(), {});
    if (!started && service.error.isEmpty())
        service.error = QStringLiteral("the local service did not start");
    return service;
}

void BM_ServiceSelect20Rows(benchmark::State &state)
{
    TServiceFixture &service = selectService();
    std::optional<TCloudLoginData> login;
    if (service.error.isEmpty())
        login = service.signIn(service.accounts.constFirst());
    if (!login) {
        state.SkipWithError(qPrintable(service.error));
        return;
    }
    const QByteArray select =
        TServiceFixture::statementBody(*login, QStringLiteral("sql"), QStringLiteral("SELECT * FROM T_ROWS ORDER BY ID"));
    TBenchClients clients(int(state.range(0)), [&service](QNetworkAccessManager &network, const QByteArray &body) {
        return service.post(network, body);
    });
    const auto body = [&select](int, int) { return select; };
    // The clients' connections are made before the time is taken.
    qint64 failures = clients.run(1, body);
    const int perClient = std::max(1, RequestsPerIteration / clients.clients());
    for (auto _ : state)
        failures += clients.run(perClient, body);
    if (failures > 0)
        state.SkipWithError("some requests failed");
    state.SetItemsProcessed(state.iterations() * perClient * clients.clients());
}
BENCHMARK(BM_ServiceSelect20Rows)->ArgName("clients")->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// A memory figure of the process's status, in MB (Linux); -1 when it cannot be read.
double statusMemoryMb(qint64 processId, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    }
    return -1;
}

// The most memory the process has held, and what it holds now.
double peakMemoryMb(qint64 processId)
{
    return statusMemoryMb(processId, "VmHWM:");
}

double residentMemoryMb(qint64 processId)
{
    return statusMemoryMb(processId, "VmRSS:");
}

// A select of some 40 MB of rows, answered from memory and as its rows are read: the time
// of the answer, and the most memory the service held for it. A service of its own for
// each, so that its peak is that of the one answer.
void BM_ServiceLargeSelect(benchmark::State &state)
{
    const bool streamed = state.range(0) != 0;
    TServiceFixture service;
    service.rows = 300000;
    // From memory: the size to stream from is above the size limit.
    const QStringList held = {QStringLiteral("--select-stream-from"), QString::number(100 * 1024 * 1024)};
    std::optional<TCloudLoginData> login;
    if (service.start(TCloudPeerProcess::defaultAccounts(), streamed ? QStringList() : held))
        login = service.signIn(service.accounts.constFirst());
    if (!login) {
        state.SkipWithError(qPrintable(service.error));
        return;
    }
    const double before = peakMemoryMb(service.peer.processId());
    const QByteArray select =
        TServiceFixture::statementBody(*login, QStringLiteral("sql"), QStringLiteral("SELECT * FROM T_ROWS ORDER BY ID"));
    QNetworkAccessManager network;
    qint64 answerBytes = 0;
    for (auto _ : state) {
        std::unique_ptr<QNetworkReply> reply(service.post(network, select));
        qint64 received = 0;
        QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] { received += reply->readAll().size(); });
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        received += reply->readAll().size();
        if (reply->error() != QNetworkReply::NoError || received < 1024 * 1024) {
            state.SkipWithError("the select was not answered with its rows");
            return;
        }
        answerBytes = received;
    }
    state.counters["answer_MB"] = double(answerBytes) / (1024.0 * 1024.0);
    state.counters["service_peak_MB"] = peakMemoryMb(service.peer.processId());
    state.counters["service_peak_before_MB"] = before;
}
BENCHMARK(BM_ServiceLargeSelect)->ArgName("streamed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Students, graders, teachers and administrators, ten clients to an account.
QList<TCloudPeerProcess::Account> loadAccounts()
{
    QList<TCloudPeerProcess::Account> accounts;
    const QList<int> levels = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 3, 3, 3, 3, 4, 4};
    for (int i = 0; i < levels.size(); ++i)
        accounts.append({QStringLiteral("load%1").arg(i), QStringLiteral("Load pass %1").arg(i), levels.at(i)});
    return accounts;
}

double percentile(std::vector<double> times, double fraction)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(fraction * double(times.size())))];
}

void BM_ServiceLoad200Clients(benchmark::State &state)
{
    static TServiceFixture service;
    // The load's accounts, and a student of the hostile mix's own.
    static const int loadAccountCount = int(loadAccounts().size());
    static const bool started = service.start(
        loadAccounts() + QList<TCloudPeerProcess::Account>{{QStringLiteral("hostile"), QStringLiteral("Hostile pass"), 0}},
        {});
    if (!started) {
        state.SkipWithError(qPrintable(service.error));
        return;
    }
    const double startMemory = residentMemoryMb(service.peer.processId());
    const auto post = [](QNetworkAccessManager &network, const QByteArray &body) {
        return service.post(network, body);
    };
    TBenchClients clients(LoadClients, post);
    // Sign-in: one session a client.
    std::vector<std::optional<TCloudLoginData>> logins(LoadClients);
    const qint64 signInFailures = clients.run(
        1,
        [](int client, int) {
            return TServiceFixture::startBody(service.accounts.at(client % loadAccountCount));
        },
        nullptr, [&logins](int client, const QByteArray &answer) { logins[size_t(client)] = service.sessionOf(answer); });
    if (signInFailures > 0 || std::any_of(logins.begin(), logins.end(), [](const auto &login) { return !login; })) {
        state.SkipWithError("some sign-ins failed");
        return;
    }
    state.counters["service_signed_in_MB"] = residentMemoryMb(service.peer.processId());
    // The home page's reads and a practice write, in turn.
    std::vector<std::array<QByteArray, 3>> bodies;
    for (const std::optional<TCloudLoginData> &login : logins) {
        const QString user = QString::number(login->userNum);
        bodies.push_back(
            {TServiceFixture::statementBody(*login, QStringLiteral("sql"),
                                            QStringLiteral("SELECT * FROM G_USER_MESSAGE WHERE USER_NUM = ") + user),
             TServiceFixture::statementBody(
                 *login, QStringLiteral("sql"),
                 QStringLiteral("SELECT COUNT(*), SUM(TIME_SPENT_MSECS) FROM G_LESSON_STATS WHERE USER_NUM = ") + user),
             TServiceFixture::statementBody(*login, QStringLiteral("transaction"),
                                            QStringLiteral("INSERT INTO G_LESSON_STATS (LESSON_NUM, USER_NUM, "
                                                           "FINISHED_TIME, TIME_SPENT_MSECS) VALUES (1, ")
                                                + user + QStringLiteral(", CURRENT_TIMESTAMP, 1000)"))});
    }
    const auto body = [&bodies](int client, int sent) { return bodies[size_t(client)][size_t(sent % 3)]; };

    // The hostile clients: queries that hold their workers until they are cancelled, stalled
    // handshakes, large sign-in bodies and large signed-in ones.
    const std::optional<TCloudLoginData> slowLogin = service.signIn(service.accounts.constLast());
    if (!slowLogin) {
        state.SkipWithError(qPrintable(service.error));
        return;
    }
    const QByteArray slowQuery = TServiceFixture::statementBody(
        *slowLogin, QStringLiteral("sql"),
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS A CROSS JOIN RDB$RELATION_FIELDS B "
                       "CROSS JOIN RDB$RELATION_FIELDS C"));
    const QByteArray largeBody = TServiceFixture::startBody(service.accounts.constFirst(), LargeBodyBytes);
    const QByteArray signedInBody = TServiceFixture::statementBody(
        *slowLogin, QStringLiteral("sql"),
        QStringLiteral("SELECT 1 FROM RDB$DATABASE /* %1 */").arg(QString(SignedInBodyBytes, QLatin1Char('b'))));

    std::vector<double> quiet;
    std::vector<double> loaded;
    // The clients' connections are made before the time is taken.
    qint64 failures = clients.run(1, body);
    bool slowRan = true;
    for (auto _ : state) {
        failures += clients.run(LoadRequestsPerClient, body, &quiet);
        state.counters["service_after_quiet_MB"] = residentMemoryMb(service.peer.processId());
        QNetworkAccessManager slowNetwork;
        std::vector<std::unique_ptr<QNetworkReply>> slow;
        for (int i = 0; i < SlowQueries; ++i)
            slow.emplace_back(service.post(slowNetwork, slowQuery));
        std::vector<std::unique_ptr<QTcpSocket>> stalled;
        for (int i = 0; i < StalledConnections; ++i) {
            stalled.push_back(std::make_unique<QTcpSocket>());
            stalled.back()->connectToHost(service.peer.entryPoint().host(), service.peer.port());
            // The first bytes of a TLS client hello that announces 200 bytes.
            stalled.back()->write(QByteArray::fromHex("16030100c8010000c40303"));
        }
        // Six connections each: all bodies are sent at once.
        std::vector<std::unique_ptr<QNetworkAccessManager>> bodiesNetworks;
        std::vector<std::unique_ptr<QNetworkReply>> large;
        for (int i = 0; i < LargeBodies + SignedInBodies; ++i) {
            if (i % 6 == 0)
                bodiesNetworks.push_back(std::make_unique<QNetworkAccessManager>());
            large.emplace_back(service.post(*bodiesNetworks.back(), i < LargeBodies ? largeBody : signedInBody));
        }
        failures += clients.run(LoadRequestsPerClient, body, &loaded);
        slowRan = slowRan && std::none_of(slow.begin(), slow.end(), [](const auto &reply) { return reply->isFinished(); });
        state.PauseTiming();
        // The bodies' answers (refusals) are not waited for; the slow queries end with their limit.
        large.clear();
        bodiesNetworks.clear();
        slow.clear();
        stalled.clear();
        state.ResumeTiming();
    }
    if (failures > 0)
        state.SkipWithError("some requests failed");
    if (!slowRan)
        state.SkipWithError("the slow query did not run as long as the clients' requests");
    state.counters["quiet_median_ms"] = percentile(quiet, 0.5);
    state.counters["quiet_p99_ms"] = percentile(quiet, 0.99);
    state.counters["hostile_median_ms"] = percentile(loaded, 0.5);
    state.counters["hostile_p99_ms"] = percentile(loaded, 0.99);
    state.counters["median_ratio"] = percentile(loaded, 0.5) / std::max(1e-9, percentile(quiet, 0.5));
    state.counters["p99_ratio"] = percentile(loaded, 0.99) / std::max(1e-9, percentile(quiet, 0.99));
    state.counters["failed_requests"] = double(failures);
    // The memory after the load: the service has dropped the large bodies whose clients have
    // gone, and its workers, idle past the 10 s after which they close their connections of
    // the access levels, have done so (the two held queries run on until their limit). The
    // 200 clients keep their connections.
    QEventLoop settle;
    QTimer::singleShot(15000, &settle, &QEventLoop::quit);
    settle.exec();
    const double afterMemory = residentMemoryMb(service.peer.processId());
    state.counters["service_start_MB"] = startMemory;
    state.counters["service_after_MB"] = afterMemory;
    state.counters["memory_ratio"] = afterMemory / std::max(1e-9, startMemory);
}
BENCHMARK(BM_ServiceLoad200Clients)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
