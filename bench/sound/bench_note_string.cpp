/*
 * Times how fast TMidiPlayList parses note strings, writes them back out, and takes rhythm strings
 * through both steps, with 10,000 strings a pass. The parsing and writing runs use the same
 * generated strings; the writing run parses them into lists before its timed loop, so that it
 * measures output alone. The rhythm run parses and writes inside the loop. Sizes are summed and
 * handed to DoNotOptimize, so that the compiler cannot drop the work.
 */
#include "sound/midi/midi_play_list.h"

#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int StringCount = 10'000;

// Note strings of the kinds drills store: melodies with octave and length changes, chords,
// tuplets, rests, ties, markers and percussion on channel 10, varied by transposing codes.
QStringList noteStrings()
{
    const QStringList patterns = {
        QStringLiteral("O4 L8 G A B > C. L16 D_ L4 D R E"),
        QStringLiteral("L0 <<G >G B >F >L2 D L0 <<C >C >C E >L2 C"),
        QStringLiteral("L4 C L12 D E F L6 G A B T16:5:4 C D E F G L2 C"),
        QStringLiteral("X2 C Z X10 N38 N42 N38 N46 X2 D# E- F#~ G* Z"),
        QStringLiteral("l8 o5 c d e f g a b > c < b a g f e d c r"),
    };
    QStringList strings;
    strings.reserve(StringCount);
    // The remainders run over 4, 9 and 5 values, which share no factor, so a string first recurs
    // after 180. For i = 7 it is "O6 X8 " followed by the third pattern.
    for (int i = 0; i < StringCount; ++i)
        strings.append(QStringLiteral("O%1 X%2 ").arg(3 + i % 4).arg(1 + i % 9) + patterns.at(i % patterns.size()));
    return strings;
}

} // namespace

static void BM_ParseNoteStrings(benchmark::State &state)
{
    const QStringList strings = noteStrings();
    for (auto _ : state) {
        qsizetype entries = 0;
        for (const QString &text : strings) {
            TMidiPlayList list;
            list.setNoteString(text, true);
            entries += list.size();
        }
        benchmark::DoNotOptimize(entries);
    }
    state.SetItemsProcessed(state.iterations() * StringCount);
}
BENCHMARK(BM_ParseNoteStrings)->Unit(benchmark::kMillisecond);

static void BM_WriteNoteStrings(benchmark::State &state)
{
    const QStringList strings = noteStrings();
    QList<TMidiPlayList> lists;
    lists.reserve(strings.size());
    for (const QString &text : strings) {
        TMidiPlayList list;
        list.setNoteString(text, true);
        lists.append(list);
    }
    for (auto _ : state) {
        qsizetype characters = 0;
        for (const TMidiPlayList &list : std::as_const(lists))
            characters += list.toNoteString(false).size() + list.toPitchString(true).size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * StringCount);
}
BENCHMARK(BM_WriteNoteStrings)->Unit(benchmark::kMillisecond);

static void BM_RhythmStrings(benchmark::State &state)
{
    const QStringList rhythms = { QStringLiteral("C C QQ ttt"), QStringLiteral("QQ HH M."), QStringLiteral("W kkk KKK"),
                                  QStringLiteral("S S S S Q. S T16:5:4 SSSSS") };
    for (auto _ : state) {
        qsizetype characters = 0;
        // Four strings over 10,000 rounds: each is parsed and written 2,500 times a pass, into a
        // fresh list.
        for (int i = 0; i < StringCount; ++i) {
            TMidiPlayList list;
            list.parseRhythmString(rhythms.at(i % rhythms.size()));
            characters += list.toRhythmString().size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * StringCount);
}
BENCHMARK(BM_RhythmStrings)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
