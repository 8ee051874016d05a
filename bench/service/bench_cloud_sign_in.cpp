// How long the local cloud service takes to refuse a sign-in with a wrong password for a
// login name that exists and for one that does not: the two should take the same time, so
// that the answer's time does not tell which names exist. The failure limits are raised so
// that every attempt is checked rather than refused at once.

#include "cloud_peer_process.h"
#include "peer_certificate_authority.h"

#include "core/task_result.h"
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
#include <QtXml/QDomDocument>

#include "bench_fixture.h"

#include <benchmark/benchmark.h>

using THttpIBase::RequestBase;

namespace {

struct TSignInFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudPeerProcess peer;
    // Goes with the application object, before the fixture.
    QNetworkAccessManager *network = new QNetworkAccessManager(QCoreApplication::instance());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QString error;

    bool start()
    {
        if (!folder.isValid() || !authority.create(folder.path(), QStringLiteral("bench"), &error))
            return false;
        tls.addCaCertificates(authority.caCertificateFile());
        return peer.start({QStringLiteral("--cert"), authority.serverCertificateFile(), QStringLiteral("--key"),
                           authority.serverKeyFile(), QStringLiteral("--sign-in-failures"), QStringLiteral("1000000"),
                           QStringLiteral("--sign-in-address-failures"), QStringLiteral("1000000")},
                          &error);
    }

    // The error type of the answer to a sign-in.
    int signIn(const QString &loginName, const QString &password)
    {
        TCloudLoginData login;
        login.schoolCode = QStringLiteral("DEMO");
        QDomDocument start;
        QDomElement root = RequestBase::newRequestDoc(start, QStringLiteral("start"), login, 2);
        root.setAttribute(QStringLiteral("loginName"), loginName);
        root.setAttribute(QStringLiteral("password"), password);
        QNetworkRequest request(peer.entryPoint());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        request.setSslConfiguration(tls);
        QNetworkReply *reply = network->post(request, RequestBase::documentBytes(start));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        RequestBase base;
        QDomDocument answer;
        base.readResponse(reply->readAll(), QStringLiteral("start"), TCloudSettings::builtIn().responseKey, answer);
        reply->deleteLater();
        return int(base.errorType());
    }
};

TSignInFixture &fixture()
{
    static TSignInFixture service;
    static const bool started = service.start();
    if (!started && service.error.isEmpty())
        service.error = QStringLiteral("the local service did not start");
    return service;
}

void signInWithWrongPassword(benchmark::State &state, const QString &loginName)
{
    TSignInFixture &service = fixture();
    if (!service.error.isEmpty()) {
        state.SkipWithError(qPrintable(service.error));
        return;
    }
    // The connection is made before the time is taken.
    service.signIn(loginName, QStringLiteral("not the password"));
    for (auto _ : state) {
        if (service.signIn(loginName, QStringLiteral("not the password")) != int(TErrorTypeNS::etLoginFailed)) {
            state.SkipWithError("the sign-in was not refused as failed");
            return;
        }
    }
}

void BM_SignInKnownName(benchmark::State &state)
{
    signInWithWrongPassword(state, TCloudPeerProcess::defaultAccounts().constFirst().loginName);
}

void BM_SignInUnknownName(benchmark::State &state)
{
    signInWithWrongPassword(state, QStringLiteral("nobody of this school"));
}

} // namespace

int main(int argc, char **argv)
{
    // Twenty sign-ins a repetition unless the program is given "--sign-ins=N".
    int signIns = 20;
    takeBenchSizeArgument(argc, argv, QStringLiteral("--sign-ins"), signIns);
    for (const auto &[name, function] : {std::pair{"BM_SignInKnownName", &BM_SignInKnownName},
                                         std::pair{"BM_SignInUnknownName", &BM_SignInUnknownName}})
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(signIns)
            ->UseRealTime()
            ->Repetitions(3);
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false\nkd.*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
