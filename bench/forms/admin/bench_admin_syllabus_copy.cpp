// The Syllabus page's copy of a syllabus of 38 topics with 10 levels each, every level with
// its topic's options: PROC_SYLLABUS_COPY under a new number and the copy read back into
// the session's syllabus list, embedded (target: under 2 s). Each copy is rolled back, so
// every round copies the same syllabus into the same database.
#include "bench_widget_main.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/syllabus_list.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "widget/message/scripted_answers.h"

#include <benchmark/benchmark.h>

#include <memory>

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

struct TCopyFixture
{
    TPackagedTestDatabase copies{QStringLiteral("bench-syllabus-copy")};
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    int levelCount = 0;

    QString error;

    bool start()
    {
        database = copies.open(syllabusStatements());
        if (!database.isOpen()) {
            error = QStringLiteral("the syllabus database could not be made");
            return false;
        }
        TProgramSettings *settings = TProgramSettings::instance();
        settings->initApplication(2, QStringLiteral("Zentoria"));
        settings->mDatabaseCloud = false;
        settings->publishSharedSettings();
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

void BM_CopySyllabusEmbedded(benchmark::State &state)
{
    TCopyFixture *fixture = startedBenchFixture<TCopyFixture>(state);
    if (!fixture)
        return;
    TSyllabusList &list = *fixture->session->syllabi();
    for (auto _ : state) {
        TTaskResult result;
        TSqlTransaction transaction(fixture->database);
        const int copyNum = list.copySyllabus(result, fixture->database, fixture->session->topicManager(), SourceNum);
        if (copyNum <= 0) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        state.PauseTiming();
        list.removeLast();
        state.ResumeTiming();
    }
    state.counters["levels"] = fixture->levelCount;
}
BENCHMARK(BM_CopySyllabusEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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
