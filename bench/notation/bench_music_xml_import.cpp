#include "notation_bench_main.h"
#include "../content/packaged_bench_database.h"
#include "four_part_bench_score.h"

#include "content/music/key.h"
#include "content/music/tonality_data.h"
#include "content/theory_reference/chord_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_score.h"
#include "notation/music_xml/music_xml_kind_map.h"
#include "notation/part/notation_part.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>

#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <benchmark/benchmark.h>

// Import of a MusicXML document of four parts of 1,000 measures (about 5 MB) and the
// layout of the score it gives, as opening such a file does, with four times the bars and
// four times the parts beside it to show how the time grows; the score's destruction and
// a bare pass of the stream reader are timed apart. KD_MUSICXML_BENCH_FILE names a file for the four-part, 1,000-bar document:
// read when it exists, else generated and written there, so that other programs can be
// timed on the same file. The same document with a chord symbol of the supplied chord
// library in every bar is imported and laid out, and exported (target: import and layout
// within 10 % of the document without chord symbols).

namespace {

constexpr int BarCount = 1000;
constexpr int PartCount = 4;
constexpr int ViewportWidth = 1600;

// The benchmarks' score of the parts and bars, with a chord symbol of the supplied chord
// library in every bar when asked.
QByteArray generatedDocument(int partCount, int barCount, bool withChords = false)
{
    TNotationScore score;
    fillFourPartBenchScore(score, barCount, partCount);
    score.playTempo = 112;
    if (withChords) {
        // Four kinds in turn on the seven degrees in turn, one at the start of each bar.
        const TMusicXmlChordKeyMap kinds = musicXmlKindMap(TChordData::instance()->chords);
        const QList<int> numbers{kinds.value(QStringLiteral("major-seventh")), kinds.value(QStringLiteral("dominant")),
                                 kinds.value(QStringLiteral("minor-seventh")),
                                 kinds.value(QStringLiteral("suspended-fourth"))};
        score.RowInsert(true, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 24, 0, 1);
        for (int bar = 0; bar < barCount; ++bar) {
            auto *chord = new TNotationBarChord;
            chord->above = true;
            chord->chordNum = numbers.at(bar % numbers.size());
            chord->jazzRootDegree = bar % 7 + 1;
            chord->barIndex = bar;
            chord->EditorUpdate(&score);
            score.BarAt(bar)->WidgetInsert(chord);
        }
    }
    return score.MusicXmlData();
}

// The supplied chord library, read once from a copy of the packaged database; false with
// the benchmark skipped when it cannot be read.
bool chordLibraryLoaded(benchmark::State &state)
{
    static QTemporaryDir temp;
    static QString error = [] {
        QString message;
        QSqlDatabase database = openPackagedBenchDatabase(temp, QStringLiteral("bench-music-xml"), message);
        TTaskResult result;
        if (!database.isOpen())
            return message;
        if (!TTonalityData::instance().readDB(result, database) || !TChordData::instance()->readDB(result, database))
            return result.fullMessage();
        return QString();
    }();
    if (!error.isEmpty())
        state.SkipWithError(qPrintable(error));
    return error.isEmpty();
}

const QByteArray &chordsDocument()
{
    static const QByteArray data = generatedDocument(PartCount, BarCount, true);
    return data;
}

const QByteArray &benchDocument()
{
    static const QByteArray data = [] {
        const QString path = qEnvironmentVariable("KD_MUSICXML_BENCH_FILE");
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
            return file.readAll();
        const QByteArray generated = generatedDocument(PartCount, BarCount);
        if (!path.isEmpty() && file.open(QIODevice::WriteOnly))
            file.write(generated);
        return generated;
    }();
    return data;
}

// The document of the benchmark's parts and bars (range arguments 0 and 1), made once.
const QByteArray &sizedDocument(const benchmark::State &state)
{
    const int parts = int(state.range(0));
    const int bars = int(state.range(1));
    if (parts == PartCount && bars == BarCount)
        return benchDocument();
    static QHash<QPair<int, int>, QByteArray> documents;
    auto found = documents.find({parts, bars});
    if (found == documents.end())
        found = documents.insert({parts, bars}, generatedDocument(parts, bars));
    return found.value();
}

// A line of /proc/self/status in bytes (Linux), 0 elsewhere.
qint64 procStatusBytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// The process's resident-set peak in bytes since the last reset.
qint64 residentPeak()
{
    return procStatusBytes("VmHWM:");
}

// The bytes the heap hands out now (glibc), 0 elsewhere.
qint64 heapInUse()
{
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

// The heap's free pages go back to the system, so that the resident size is what is in use.
void heapTrim()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Sets the peak back to the current resident size, so that the next peak belongs to
// what runs after it.
void residentPeakReset()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Imports and lays out the document once an iteration; false after a failed import.
bool importAndLayout(benchmark::State &state, const QByteArray &data, TNotationScore &score)
{
    score.viewportWidth = ViewportWidth;
    score.viewportHeight = 800;
    const QString error = score.MusicXmlLoadData(data, TKey(TTonalityNS::tonNone, 0, true));
    if (!error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    score.Relayout();
    benchmark::DoNotOptimize(score.SystemCount());
    return true;
}

// The chord symbols of the score above the staves.
int chordSymbolCount(const TNotationScore &score)
{
    int count = 0;
    for (int b = 0; b < score.BarCount(); ++b) {
        for (int i = 0; i < score.BarAt(b)->WidgetCount(); ++i)
            count += dynamic_cast<const TNotationBarChord *>(score.BarAt(b)->Widget(i)) ? 1 : 0;
    }
    return count;
}

// What one import and layout holds and needs at most: the score's heap after the layout,
// and the resident-set peak during the import over the resident size before it (the freed
// heap given back first), with the process's own peak.
void memoryCountersSet(benchmark::State &state, const QByteArray &data)
{
    heapTrim();
    residentPeakReset();
    const qint64 residentBefore = procStatusBytes("VmRSS:");
    const qint64 heapBefore = heapInUse();
    qint64 heapAfter = heapBefore;
    {
        TNotationScore score;
        if (!importAndLayout(state, data, score))
            return;
        heapAfter = heapInUse();
    }
    const double mb = 1024 * 1024;
    state.counters["score_heap_mb"] = double(heapAfter - heapBefore) / mb;
    state.counters["peak_growth_mb"] = double(residentPeak() - residentBefore) / mb;
    state.counters["peak_rss_mb"] = double(residentPeak()) / mb;
}

// The parts and bars of the benchmarks that show how the time grows: 4 x 1,000, four times
// the bars and four times the parts.
void sizesAdd(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Args({PartCount, BarCount})->Args({PartCount, 4 * BarCount})->Args({4 * PartCount, BarCount});
}

// Import and layout; the score is destroyed with the timer stopped (BM_MusicXmlScoreDestroy
// times that).
void BM_MusicXmlImportAndLayout(benchmark::State &state)
{
    const QByteArray &data = sizedDocument(state);
    memoryCountersSet(state, data);
    for (auto _ : state) {
        auto score = std::make_unique<TNotationScore>();
        if (!importAndLayout(state, data, *score))
            break;
        state.counters["bars"] = score->BarCount();
        state.counters["staves"] = score->PartCount();
        state.PauseTiming();
        score.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(data.size());
}
BENCHMARK(BM_MusicXmlImportAndLayout)->Apply(sizesAdd)->Unit(benchmark::kMillisecond);

// The destruction of the imported and laid-out score.
void BM_MusicXmlScoreDestroy(benchmark::State &state)
{
    const QByteArray &data = sizedDocument(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto score = std::make_unique<TNotationScore>();
        const bool imported = importAndLayout(state, data, *score);
        state.ResumeTiming();
        if (!imported)
            break;
        score.reset();
    }
}
BENCHMARK(BM_MusicXmlScoreDestroy)->Apply(sizesAdd)->Unit(benchmark::kMillisecond);

// A bare pass of Qt's stream reader over the document, as the import reads it (from a
// device, entities never resolved): the tokeniser's share of the import.
void BM_MusicXmlStreamPass(benchmark::State &state)
{
    const QByteArray &data = sizedDocument(state);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(data);
        if (!buffer.open(QIODevice::ReadOnly)) {
            state.SkipWithError("Unable to open the document's buffer");
            break;
        }
        QXmlStreamReader stream(&buffer);
        stream.setEntityResolver(nullptr);
        qint64 tokens = 0;
        while (!stream.atEnd()) {
            stream.readNext();
            ++tokens;
        }
        if (stream.hasError()) {
            state.SkipWithError(qPrintable(stream.errorString()));
            break;
        }
        state.counters["tokens"] = double(tokens);
    }
}
BENCHMARK(BM_MusicXmlStreamPass)->Args({PartCount, BarCount})->Unit(benchmark::kMillisecond);

void BM_MusicXmlChordsImportAndLayout(benchmark::State &state)
{
    if (!chordLibraryLoaded(state))
        return;
    const QByteArray &data = chordsDocument();
    for (auto _ : state) {
        TNotationScore score;
        if (!importAndLayout(state, data, score))
            break;
        state.counters["chords"] = chordSymbolCount(score);
    }
    state.counters["bytes"] = double(data.size());
}
BENCHMARK(BM_MusicXmlChordsImportAndLayout)->Unit(benchmark::kMillisecond);

void BM_MusicXmlChordsExport(benchmark::State &state)
{
    if (!chordLibraryLoaded(state))
        return;
    TNotationScore score;
    if (!importAndLayout(state, chordsDocument(), score))
        return;
    state.counters["chords"] = chordSymbolCount(score);
    for (auto _ : state) {
        const QByteArray exported = score.MusicXmlData();
        benchmark::DoNotOptimize(exported.size());
        state.counters["bytes"] = double(exported.size());
    }
}
BENCHMARK(BM_MusicXmlChordsExport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // As in the program: debug lines only where QT_LOGGING_RULES asks for them.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    return notationBenchmarksRun(argc, argv);
}
