#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "application/startup/program_startup.h"
#include "bench_fixture.h"
#include "cloud_peer_fixture.h"
#include "core/task_result.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Messages and step errors go to the log instead of boxes; a failed step is kept.
class TQuietStartup : public TProgramStartup
{
public:
    void stepError(const TTaskResult &result) override
    {
        failure = currentStep + QStringLiteral(": ") + result.fullMessage();
    }

    QString failure;
};

QTemporaryDir &dataFolder()
{
    static QTemporaryDir folder;
    return folder;
}

QString localDatabaseFile()
{
    return TProgramSettings::instance()->getDBPathAndFile(QStringLiteral("koldar75.fdb"));
}

// The splash and its steps, the local database extracted before each run or kept.
void runStartup(benchmark::State &state, bool extract)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (extract)
            QFile::remove(localDatabaseFile());
        auto startup = std::make_unique<TQuietStartup>();
        QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
        state.ResumeTiming();
        const bool ok = startup->startupRun();
        state.PauseTiming();
        if (!ok) {
            state.SkipWithError(qPrintable(QStringLiteral("start-up failed: ") + startup->failure));
            break;
        }
        startup.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("koldar5"));
        state.ResumeTiming();
    }
}

void BM_StartupLocalDatabasePresent(benchmark::State &state)
{
    runStartup(state, false);
}

void BM_StartupLocalDatabaseExtracted(benchmark::State &state)
{
    runStartup(state, true);
}

// Both content batches and the content-file store after a sign-in to the stand-in.
void BM_PostLoginLoad(benchmark::State &state)
{
    auto startup = std::make_unique<TQuietStartup>();
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
    if (!startup->startupRun()) {
        state.SkipWithError(qPrintable(startup->failure));
        return;
    }
    // After the settings are read, which set the trust of cloud connections.
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    QString error;
    QTemporaryDir folder;
    auto peer = TCloudPeerFixture::trustAndServe(authority, transport, folder.path(), QStringLiteral("bench"),
                                                 folder.filePath(QStringLiteral("school.fdb")), {}, &error);
    if (!peer) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mCloudHost = peer->entryPoint().toString();
    // The session's topic manager and syllabi are read from the service as well.
    TAppSession session;
    TTaskResult result;
    if (!startup->openLocalDatabase(result, QStringLiteral("koldar5local"), session.localDatabaseRef())) {
        state.SkipWithError(qPrintable(result.fullMessage()));
        return;
    }
    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    if (!TProgramStartup::connectHttpDatabase(session.databaseRef(), nullptr, QStringLiteral("koldar5"),
                                              QStringLiteral("DEMO"), account.loginName, account.password,
                                              session.localDatabase())) {
        state.SkipWithError("sign-in to the stand-in failed");
        return;
    }
    session.resetDatabases();
    for (auto _ : state) {
        if (!startup->doStartupPostLoginLoad(session, nullptr)) {
            state.SkipWithError(qPrintable(QStringLiteral("post-login load failed: ") + startup->failure));
            break;
        }
    }
    startup.reset();
}

BENCHMARK(BM_StartupLocalDatabasePresent)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupLocalDatabaseExtracted)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PostLoginLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!isolateBenchProgramData(dataFolder()))
        return 1;
    // The program's own arguments only: the runner reads the command line.
    int programArgc = 1;
    QApplication application(programArgc, argv);
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
