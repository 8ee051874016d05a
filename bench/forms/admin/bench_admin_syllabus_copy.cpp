// The Syllabus page's copy of a syllabus of 38 topics with 10 levels each, every level with
// its topic's options: PROC_SYLLABUS_COPY under a new number and the copy read back into
// the session's syllabus list, embedded (target: under 2 s) and through the local cloud
// service (target: under 4 s). Each round copies the same syllabus: embedded the copy is
// rolled back; through the service, which writes a transaction's rows only at its commit
// and so could not read the copy back inside it, the copy is committed and kept.
#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_settings.h"
#include "content/topics/syllabus_list.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

constexpr int SourceNum = 1000001;
constexpr int LevelsPerTopic = 10;

// The school's syllabus: the first level of each topic of syllabus 47, copied ten times
// with its options.
QStringList syllabusStatements()
{
    return {
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK) VALUES (1000001, 1, 0)"),
        QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_COUNTRY, EDITABLE, "
                       "DRILL_OPTIONS_NUM, SORT_KEY) VALUES (1000001, 'Large Syllabus', 'GB', 1, 1000001, "
                       "'Large Syllabus')"),
        QStringLiteral("ALTER SEQUENCE GEN_G_SYLLABUS RESTART WITH 1000009"),
        QStringLiteral("ALTER SEQUENCE GEN_G_DRILL_OPTIONS RESTART WITH 1000009"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE T INTEGER; DECLARE L INTEGER; DECLARE I INTEGER; BEGIN "
                       "FOR SELECT TOPIC_NUM, MIN(LEVEL_DEF_NUM) FROM G_LEVEL WHERE SYLLABUS_NUM = 47 AND "
                       "USER_NUM IS NULL GROUP BY TOPIC_NUM INTO :T, :L DO BEGIN I = 1; WHILE (I <= %1) DO BEGIN "
                       "EXECUTE PROCEDURE PROC_LEVEL_COPY_TO_SYLLABUS(:L, :I, GEN_ID(GEN_G_LEVEL, 1), 1000001, "
                       "'Level ' || :I); I = I + 1; END END END")
            .arg(LevelsPerTopic),
    };
}

// The session on the connection, with the topics and syllabi read, and the levels of the
// syllabus to copy counted; false with the reason in error.
struct TCopySession
{
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    int levelCount = 0;

    QString error;

    bool startSession(bool cloud)
    {
        TProgramSettings *settings = TProgramSettings::instance();
        settings->initApplication(2, QStringLiteral("Zentoria"));
        settings->mDatabaseCloud = cloud;
        settings->publishSharedSettings();
        // The supplied content is read from the one connection there is.
        TContentFileSettings::current() = TContentFileSettings();
        TContentFileSettings::current().readBuiltInContentLocally = false;
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        if (!session->topicManager()->readDB(session->taskResult(), database, 2, false)
            || !session->reloadSyllabi(true, true)) {
            error = session->taskResult().fullMessage();
            return false;
        }
        levelCount = TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM G_LEVEL WHERE "
                                                                           "SYLLABUS_NUM = 1000001"))
                         .toInt();
        if (levelCount < 38 * LevelsPerTopic) {
            error = QStringLiteral("the syllabus has %1 levels").arg(levelCount);
            return false;
        }
        return true;
    }
};

struct TCopyFixture : TCopySession
{
    TPackagedTestDatabase copies{QStringLiteral("bench-syllabus-copy")};

    bool start()
    {
        database = copies.open(syllabusStatements());
        if (!database.isOpen()) {
            error = QStringLiteral("the syllabus database could not be made");
            return false;
        }
        return startSession(false);
    }
};

// The same school database served by the local cloud service, a teacher signed in.
struct TCloudCopyFixture : TCopySession
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;

    ~TCloudCopyFixture()
    {
        // The session and the connection go before the service.
        session.reset();
        database.close();
    }

    bool start()
    {
        if (!folder.isValid()) {
            error = QStringLiteral("no folder for the school database");
            return false;
        }
        peer = TCloudPeerFixture::trustAndServe(authority, transport, folder.path(), QStringLiteral("bench"),
                                                folder.filePath(QStringLiteral("school.fdb")), syllabusStatements(),
                                                &error);
        if (!peer)
            return false;
        database = TCloudPeerFixture::openConnection(QStringLiteral("bench-syllabus-copy-cloud"), *peer, &error);
        return database.isOpen() && startSession(true);
    }
};

// Copies the syllabus over and over, each copy rolled back when rollBack is set, and taken
// off the list again.
void copySyllabi(benchmark::State &state, TCopySession &fixture, bool rollBack)
{
    TSyllabusList &list = *fixture.session->syllabi();
    for (auto _ : state) {
        TTaskResult result;
        std::optional<TSqlTransaction> transaction;
        if (rollBack)
            transaction.emplace(fixture.database);
        const int copyNum = list.copySyllabus(result, fixture.database, fixture.session->topicManager(), SourceNum);
        if (copyNum <= 0) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        state.PauseTiming();
        list.removeLast();
        state.ResumeTiming();
    }
    state.counters["levels"] = fixture.levelCount;
}

void BM_CopySyllabusEmbedded(benchmark::State &state)
{
    if (TCopyFixture *fixture = startedBenchFixture<TCopyFixture>(state))
        copySyllabi(state, *fixture, true);
}
BENCHMARK(BM_CopySyllabusEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CopySyllabusCloud(benchmark::State &state)
{
    if (TCloudCopyFixture *fixture = startedBenchFixture<TCloudCopyFixture>(state))
        copySyllabi(state, *fixture, false);
}
BENCHMARK(BM_CopySyllabusCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}
