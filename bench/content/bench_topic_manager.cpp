#include "content/topics/registered_topic.h"
#include "content/topics/topic_manager.h"
#include "packaged_bench_database.h"
#include "stub_topic.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

namespace {

// Stands for the topic classes, which come with the topics themselves: the read joins the
// rows with registered objects as it will then.
using TBenchTopic = TStubTopic;

TBenchTopic registrations[] = {
    {155, "Z_BEA"},    {137, "Z_CAD"},       {127, "Z_JAZCHO"},    {124, "Z_CHO"},       {116, "Z_CHOSCAREL"},
    {130, "Z_CLETRA"}, {133, "Z_CON"},       {128, "Z_DIACHO"},    {146, "Z_DRUSTI"},    {148, "Z_DRUSTY"},
    {154, "Z_ENHNOT"}, {147, "Z_GUISYM"},    {144, "Z_INSKEY"},    {151, "Z_INSKNO"},    {142, "Z_INSRAN"},
    {145, "Z_INSREC"}, {143, "Z_INSTRA"},    {114, "Z_INT"},       {134, "Z_JAZCHOSYM"}, {111, "Z_KEYSIG"},
    {122, "Z_METREC"}, {118, "Z_MOD"},       {125, "Z_ADVNOTREA"}, {123, "Z_NOTREA"},    {152, "Z_ORN"},
    {156, "Z_POLRHY"}, {121, "Z_RHYNOT"},    {129, "Z_RHYSUB"},    {126, "Z_RHYTAP"},    {115, "Z_JAZSCA"},
    {112, "Z_SCA"},    {113, "Z_SCADEG"},    {117, "Z_SCAHOMKEY"}, {135, "Z_SOL"},       {131, "Z_SYM"},
    {132, "Z_TER"},    {158, "Z_ADVCHOPRO"}, {157, "Z_CHOPRO"},
};

} // namespace

// The content load's read of the supplied topics, their groups, lessons courses and link
// tables by a new topic manager, from a copy of the packaged database on the embedded
// engine (target: under 50 ms).
static void BM_TopicManagerReadSupplied(benchmark::State &state)
{
    QTemporaryDir temp;
    {
        QString error;
        QSqlDatabase database = openPackagedBenchDatabase(temp, QStringLiteral("bench-topic-manager"), error);
        if (!database.isOpen()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        TTaskResult result;
        for (auto _ : state) {
            TTopicManager manager;
            if (!manager.readDB(result, database, 2, false)) {
                state.SkipWithError(qPrintable(result.fullMessage()));
                break;
            }
            benchmark::DoNotOptimize(manager.groups().size());
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-topic-manager"));
}
BENCHMARK(BM_TopicManagerReadSupplied)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
