/*
 * Times questions about the home scale of a mode and about its degree, one benchmark for each
 * kind. A table of modes is first written into two program-wide lists, the scales and the home
 * keys that link each mode to its source scale. The level then takes its modes from the home keys,
 * so the lists must be filled before it is set up.
 */
#include "../drill_question_timing.h"
#include "notation/notation_bench_main.h"

#include "content/theory_reference/scale.h"
#include "content/theory_reference/scale_home_key.h"
#include "core/random/random.h"
#include "topics/z_scahomkey/z_scahomkey_assessor.h"
#include "topics/z_scahomkey/z_scahomkey_drill.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"

#include <QtCore/QLoggingCategory>

namespace {

constexpr int ZScaHomKeyQuestions = 10000;

// The scales and home keys of the packaged data, put into the program's data without a
// database: the sources 1 to 4 and every mode with its degree and transposition.
void fillHomeKeys()
{
    struct Mode
    {
        int scaleNum;
        const char *name;
        int source;
        int degree;
        int transpose;
    };
    // The transposition is 12 less the semitones from the source's root up to the degree, and 0
    // for the root itself. Dorian is degree 2 of scale 1, 2 semitones up, so 12 - 2 = 10; Lydian
    // is degree 4, 5 semitones up, so 7.
    static const Mode modes[] = {
        {1, "Major", 1, 1, 0},          {5, "Dorian", 1, 2, 10},          {6, "Phrygian", 1, 3, 8},
        {7, "Lydian", 1, 4, 7},         {8, "Mixolydian", 1, 5, 5},       {2, "Natural minor", 1, 6, 3},
        {9, "Locrian", 1, 7, 1},        {17, "Dorian flat two", 3, 2, 10}, {18, "Lydian augmented", 3, 3, 9},
        {19, "Lydian dominant", 3, 4, 7}, {20, "Mixolydian flat six", 3, 5, 5},
        {21, "Locrian natural two", 3, 6, 3}, {22, "Altered", 3, 7, 1}, {24, "Locrian natural six", 4, 2, 10},
        {25, "Ionian augmented", 4, 3, 9}, {26, "Dorian sharp four", 4, 4, 7}, {23, "Phrygian dominant", 4, 5, 5},
        {27, "Altered diminished", 4, 7, 1}};
    TScaleData &scales = *TScaleData::instance();
    // Both lists outlive a benchmark, so they are emptied first; otherwise the second benchmark
    // would add every entry again.
    scales.clear();
    const auto addScale = [&scales](int num, const QString &name) {
        auto scale = QSharedPointer<TScale>::create();
        scale->scaleNum = num;
        scale->customName = name;
        scales.append(scale);
    };
    // Scales 3 and 4 are sources without a row of their own in the table, so they are added by
    // hand. Source 1 comes in with the Major row.
    addScale(3, QStringLiteral("Melodic minor"));
    addScale(4, QStringLiteral("Harmonic minor"));
    for (const Mode &mode : modes)
        addScale(mode.scaleNum, QLatin1String(mode.name));
    TScaleHomeKeyData &homeKeys = *TScaleHomeKeyData::instance();
    homeKeys.clear();
    // A second pass, because findScale can only find scales already in the list: with the 2 above
    // and the 18 modes, all 20 are there by now.
    for (const Mode &mode : modes) {
        auto homeKey = QSharedPointer<TScaleHomeKey>::create();
        homeKey->scale = scales.findScale(mode.scaleNum);
        homeKey->sourceScale = scales.findScale(mode.source);
        homeKey->degree = mode.degree;
        homeKey->transpose = mode.transpose;
        homeKeys.append(homeKey);
    }
}

void makeZScaHomKeyQuestions(benchmark::State &state, bool homeScale)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    fillHomeKeys();
    TZScaHomKeyLevel level;
    // One flag is the opposite of the other, so each run asks a single kind.
    level.questionTypes = {homeScale, !homeScale};
    level.setModeScaleNums(TScaleHomeKeyData::instance()->scaleNums());
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZScaHomKeyQuestions, [&drill](int) { return makeAndFillQuestion<TZScaHomKeyAssessor>(drill); });
}

} // namespace

// Target for each type: a mean of at most 0.2 ms and no question over 50 ms.
static void BM_HomeScaleQuestions(benchmark::State &state)
{
    makeZScaHomKeyQuestions(state, true);
}
BENCHMARK(BM_HomeScaleQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_DegreeQuestions(benchmark::State &state)
{
    makeZScaHomKeyQuestions(state, false);
}
BENCHMARK(BM_DegreeQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
