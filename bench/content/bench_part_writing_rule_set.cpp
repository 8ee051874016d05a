// The drill builds a rule-settings container for every question: the 40 rules with their
// options parsed from their option texts, then the question's full document loaded into
// it. Target: under 5 ms for both together.

#include "content/part_writing/rules/blob.h"
#include "content/part_writing/rules/rule_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

// A full document that differs from the defaults, as a teacher's stored rule set does.
const QByteArray &fullDocument()
{
    static const QByteArray text = [] {
        TPartWriting::Blob blob;
        QJsonObject document = blob.document();
        QJsonObject rules = document.value(QStringLiteral("rule_settings")).toObject();
        QJsonObject range = rules.value(QStringLiteral("4P02")).toObject();
        range.insert(QStringLiteral("1"), QStringLiteral("soprano: D4-A5, alto: G3-D5, tenor: C3-G4, bass: F2-D4"));
        rules.insert(QStringLiteral("4P02"), range);
        rules.insert(QStringLiteral("4P03.02"), QJsonObject{{QStringLiteral("1"), QStringLiteral("b")}});
        document.insert(QStringLiteral("rule_settings"), rules);
        return QJsonDocument(document).toJson(QJsonDocument::Compact);
    }();
    return text;
}

qsizetype optionCount(const TPartWriting::Blob &blob)
{
    qsizetype count = 0;
    for (const TPartWriting::RuleBase *rule : blob.ruleSet.rules)
        count += rule->options.size();
    return count;
}

void BM_BuildRuleSet(benchmark::State &state)
{
    qsizetype options = 0;
    for (auto _ : state) {
        TPartWriting::Blob blob;
        options = optionCount(blob);
        benchmark::DoNotOptimize(options);
    }
    state.counters["rule_options"] = double(options);
}
BENCHMARK(BM_BuildRuleSet)->Unit(benchmark::kMicrosecond);

void BM_LoadDocument(benchmark::State &state)
{
    TPartWriting::Blob blob;
    for (auto _ : state) {
        blob.load(QJsonDocument::fromJson(fullDocument()).object());
        benchmark::DoNotOptimize(blob.settingsMap);
    }
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMicrosecond);

// What the drill does for every question.
void BM_BuildAndLoad(benchmark::State &state)
{
    for (auto _ : state) {
        TPartWriting::Blob blob;
        blob.load(QJsonDocument::fromJson(fullDocument()).object());
        benchmark::DoNotOptimize(blob.settingsMap);
    }
}
BENCHMARK(BM_BuildAndLoad)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
