// What the rights of the local cloud service cost a transaction document: a student's
// document of 1,000 and of 8,000 inserts of its own practice results (G_STATS rows), each
// statement put to the rights before and after it runs. A document of N statements should
// cost about N times one statement.

#include "cloud_peer_process.h"
#include "peer_certificate_authority.h"

#include "core/task_result.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QEventLoop>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>
#include <QtXml/QDomDocument>

#include <benchmark/benchmark.h>

using THttpIBase::RequestBase;

namespace {

// The order matters: start() signs in entry 0 as the student and entry 1 as the administrator. The
// last value is the access level, 0 for the student and 4 for the administrator.
const QList<TCloudPeerProcess::Account> Accounts = {{QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0},
                                                    {QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4}};

// One running service with both sessions, shared by the two document sizes. The folder is declared
// first and so destroyed last, which keeps the database and certificate files in place while the
// other members go.
struct TRightsFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudPeerProcess peer;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QNetworkAccessManager network;
    TCloudLoginData student;
    TCloudLoginData admin;
    // Nothing here clears it, so one failed request also makes the benchmark skip the sizes that
    // follow.
    QString error;

    // The answer to the body, or nothing with the reason in error.
    QDomDocument post(const QByteArray &body, const QString &requestName)
    {
        QNetworkRequest request(peer.entryPoint());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        request.setSslConfiguration(tls);
        // Ten minutes, in milliseconds. When it expires the reply is aborted and still emits
        // finished, so the loop below ends and the call fails instead of hanging.
        request.setTransferTimeout(10 * 60 * 1000);
        QNetworkReply *reply = network.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // The body and the error text are copied out first because the reply is deleted before
        // either is looked at.
        const QByteArray answer = reply->readAll();
        const QString transport = reply->error() == QNetworkReply::NoError ? QString() : reply->errorString();
        delete reply;
        RequestBase base;
        QDomDocument document;
        if (!transport.isEmpty()) {
            error = transport;
            return {};
        }
        // The name must be the one the request document was made with. An answer that cannot be
        // accepted yields a null document, as a transport failure does.
        if (!base.readResponse(answer, requestName, TCloudSettings::builtIn().responseKey, document)) {
            error = base.message();
            return {};
        }
        return document;
    }

    // Fills the login in place from the answer. After a failed post the document is null, the user
    // number falls back to -2, and the result is false.
    bool signIn(const TCloudPeerProcess::Account &account, TCloudLoginData &login)
    {
        login.schoolCode = QStringLiteral("DEMO");
        QDomDocument start;
        QDomElement root = RequestBase::newRequestDoc(start, QStringLiteral("start"), login, 2);
        root.setAttribute(QStringLiteral("loginName"), account.loginName);
        root.setAttribute(QStringLiteral("password"), account.password);
        const QDomDocument answer = post(RequestBase::documentBytes(start), QStringLiteral("start"));
        login.userNum = RequestBase::intAttribute(answer.documentElement(), QStringLiteral("userNum"), -2);
        login.sessionId = answer.documentElement().attribute(QStringLiteral("sessionId"));
        return login.userNum > 0;
    }

    // Each step needs the ones before it: the certificates and the database file must exist before
    // the service is started on them, and the sign-ins need it running. The first failure stops
    // the chain.
    bool start()
    {
        if (!folder.isValid() || !authority.create(folder.path(), QStringLiteral("bench"), &error))
            return false;
        // Requests copy this configuration, so the authority has to be added before the first
        // post; otherwise the service's certificate would not verify.
        tls.addCaCertificates(authority.caCertificateFile());
        const QString file = folder.filePath(QStringLiteral("school.fdb"));
        return TCloudPeerProcess::prepareDatabase(file, Accounts, &error)
            && peer.start({QStringLiteral("--database"), file, QStringLiteral("--cert"), authority.serverCertificateFile(),
                           QStringLiteral("--key"), authority.serverKeyFile()},
                          &error)
            && signIn(Accounts.at(0), student) && signIn(Accounts.at(1), admin);
    }

    // A transaction document of the student's own results, one insert a level.
    QByteArray ownInserts(int count)
    {
        // Needs the signed-in student, whose session and user number go into the document. A count
        // of 1,000 gives 1,000 sql elements under one root, differing only in their level, 1 to
        // 1,000.
        QDomDocument document;
        QDomElement root = RequestBase::newRequestDoc(document, QStringLiteral("transaction"), student, 2);
        root.setAttribute(QStringLiteral("transId"), QStringLiteral("000001"));
        RequestBase writer;
        for (int level = 1; level <= count; ++level) {
            QDomElement sql = document.createElement(QStringLiteral("sql"));
            root.appendChild(sql);
            writer.writeStatement(sql,
                                  QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE, PRAC_ATTEMPTED) "
                                                 "VALUES (:USER_NUM, :LEVEL_DEF_NUM, :STATS_DATE, :PRAC_ATTEMPTED)"),
                                  {{QStringLiteral(":USER_NUM"), student.userNum},
                                   {QStringLiteral(":LEVEL_DEF_NUM"), level},
                                   {QStringLiteral(":STATS_DATE"), QDate(2024, 3, 1)},
                                   {QStringLiteral(":PRAC_ATTEMPTED"), 4}});
        }
        return RequestBase::documentBytes(document);
    }

    // The student's results go again, so that each run starts alike: through an
    // administrator, as only administrators may remove another user's results.
    bool removeResults()
    {
        // Deletes every result of the student, whatever the size of the last document. False means
        // the request failed, with the reason in error.
        QDomDocument document;
        QDomElement root = RequestBase::newRequestDoc(document, QStringLiteral("sql"), admin, 2);
        RequestBase writer;
        writer.writeStatement(root, QStringLiteral("DELETE FROM G_STATS WHERE USER_NUM = :USER_NUM"),
                              {{QStringLiteral(":USER_NUM"), student.userNum}});
        return !post(RequestBase::documentBytes(document), QStringLiteral("sql")).isNull();
    }
};

TRightsFixture &fixture()
{
    // Started once, on the first call, which comes after main has made the application object. A
    // failed start is not tried again.
    static TRightsFixture service;
    static const bool started = service.start();
    // Some failures leave no reason, such as an invalid folder or a sign-in answer without a
    // positive user number. Callers test only error, so it must not stay empty.
    if (!started && service.error.isEmpty())
        service.error = QStringLiteral("the local service did not start");
    return service;
}

void BM_ServiceOwnInsertsDocument(benchmark::State &state)
{
    TRightsFixture &service = fixture();
    if (!service.error.isEmpty()) {
        state.SkipWithError(qPrintable(service.error));
        return;
    }
    const int count = int(state.range(0));
    // Built once, outside the timed loop, so writing the document is not measured.
    const QByteArray body = service.ownInserts(count);
    for (auto _ : state) {
        state.PauseTiming();
        const bool removed = service.removeResults();
        state.ResumeTiming();
        // After a failed removal nothing is posted, since the run would not start from an empty
        // set of results.
        if (!removed || service.post(body, QStringLiteral("transaction")).isNull()) {
            state.SkipWithError(qPrintable(service.error));
            return;
        }
    }
    // Counts inserts, not documents: two iterations of 8,000 give 16,000 items. Cost that grows
    // linearly shows as a similar item rate at both sizes.
    state.SetItemsProcessed(state.iterations() * count);
}
// Real time is used because the work happens in the service's process, which this process's CPU
// time would leave out.
BENCHMARK(BM_ServiceOwnInsertsDocument)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before the benchmarks run, as their network requests and event loops depend on
    // it.
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
