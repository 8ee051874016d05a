// Requests per second that the local cloud service answers: a 20-row select posted over
// HTTPS by 8 and by 64 clients at once, each with its own connection and a new request as
// soon as its answer is in.

#include "cloud_peer_process.h"
#include "peer_certificate_authority.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtXml/QDomDocument>

#include <benchmark/benchmark.h>

#include <memory>

using THttpIBase::RequestBase;

namespace {

constexpr int RequestsPerIteration = 400;

struct TServiceFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudPeerProcess peer;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QByteArray selectBody;
    QString error;

    // A table of 20 rows in the service's database, made before the service starts.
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
            ok = ok && query.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20) DO "
                                                 "BEGIN INSERT INTO T_ROWS VALUES (:I, 'row ' || :I, :I / 7.0, "
                                                 "DATEADD(:I DAY TO DATE '2020-01-01')); I = I + 1; END END"));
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

    bool start()
    {
        if (!folder.isValid() || !authority.create(folder.path(), QStringLiteral("bench"), &error))
            return false;
        tls.addCaCertificates(authority.caCertificateFile());
        const QString file = folder.filePath(QStringLiteral("school.fdb"));
        if (!TCloudPeerProcess::prepareDatabase(file, TCloudPeerProcess::defaultAccounts(), &error) || !addRows(file)
            || !peer.start({QStringLiteral("--database"), file, QStringLiteral("--cert"),
                            authority.serverCertificateFile(), QStringLiteral("--key"), authority.serverKeyFile()},
                           &error))
            return false;

        const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
        TCloudLoginData login;
        login.schoolCode = QStringLiteral("DEMO");
        QDomDocument start;
        QDomElement root = RequestBase::newRequestDoc(start, QStringLiteral("start"), login, 2);
        root.setAttribute(QStringLiteral("loginName"), account.loginName);
        root.setAttribute(QStringLiteral("password"), account.password);
        QNetworkAccessManager network;
        QNetworkReply *reply = post(network, RequestBase::documentBytes(start));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        RequestBase base;
        QDomDocument answer;
        if (!base.readResponse(reply->readAll(), QStringLiteral("start"), TCloudSettings::builtIn().responseKey,
                               answer)) {
            error = base.message();
            return false;
        }
        delete reply;
        login.userNum = RequestBase::intAttribute(answer.documentElement(), QStringLiteral("userNum"), -2);
        login.sessionId = answer.documentElement().attribute(QStringLiteral("sessionId"));
        QDomDocument select;
        RequestBase::newRequestDoc(select, QStringLiteral("sql"), login, 2);
        if (!base.writeStatement(select.documentElement(), QStringLiteral("SELECT * FROM T_ROWS ORDER BY ID"), {})) {
            error = base.message();
            return false;
        }
        selectBody = RequestBase::documentBytes(select);
        return true;
    }
};

TServiceFixture &fixture()
{
    static TServiceFixture service;
    static const bool started = service.start();
    if (!started && service.error.isEmpty())
        service.error = QStringLiteral("the local service did not start");
    return service;
}

void BM_ServiceSelect20Rows(benchmark::State &state)
{
    TServiceFixture &service = fixture();
    if (!service.error.isEmpty()) {
        state.SkipWithError(qPrintable(service.error));
        return;
    }
    std::vector<std::unique_ptr<QNetworkAccessManager>> clients;
    const int clientCount = int(state.range(0));
    for (int client = 0; client < clientCount; ++client)
        clients.push_back(std::make_unique<QNetworkAccessManager>());
    qint64 failures = 0;
    for (auto _ : state) {
        int sent = 0;
        int answered = 0;
        QEventLoop loop;
        std::function<void(QNetworkAccessManager &)> next = [&](QNetworkAccessManager &network) {
            if (sent >= RequestsPerIteration)
                return;
            ++sent;
            QNetworkReply *reply = service.post(network, service.selectBody);
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, networkPointer = &network] {
                if (reply->error() != QNetworkReply::NoError || reply->readAll().contains("<error"))
                    ++failures;
                reply->deleteLater();
                if (++answered == RequestsPerIteration)
                    loop.quit();
                else
                    next(*networkPointer);
            });
        };
        for (const auto &client : clients)
            next(*client);
        loop.exec();
    }
    if (failures > 0)
        state.SkipWithError("some requests failed");
    state.SetItemsProcessed(state.iterations() * RequestsPerIteration);
}
BENCHMARK(BM_ServiceSelect20Rows)->ArgName("clients")->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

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
