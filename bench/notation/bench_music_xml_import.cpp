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

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

// Import of a MusicXML document of four parts of 1,000 measures (about 5 MB) and the
// layout of the score it gives, as opening such a file does. KD_MUSICXML_BENCH_FILE names
// a file for the document: read when it exists, else generated and written there, so that
// other programs can be timed on the same file. The same document with a chord symbol of
// the supplied chord library in every bar is imported and laid out, and exported (target:
// import and layout within 10 % of the document without chord symbols).

namespace {

constexpr int BarCount = 1000;
constexpr int ViewportWidth = 1600;

// The benchmarks' four-part score, with a chord symbol of the supplied chord library in
// every bar when asked.
QByteArray generatedDocument(bool withChords = false)
{
    TNotationScore score;
    fillFourPartBenchScore(score, BarCount);
    score.playTempo = 112;
    if (withChords) {
        // Four kinds in turn on the seven degrees in turn, one at the start of each bar.
        const TMusicXmlChordKeyMap kinds = musicXmlKindMap(TChordData::instance()->chords);
        const QList<int> numbers{kinds.value(QStringLiteral("major-seventh")), kinds.value(QStringLiteral("dominant")),
                                 kinds.value(QStringLiteral("minor-seventh")),
                                 kinds.value(QStringLiteral("suspended-fourth"))};
        score.RowInsert(true, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 24, 0, 1);
        for (int bar = 0; bar < BarCount; ++bar) {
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
    static const QByteArray data = generatedDocument(true);
    return data;
}

const QByteArray &benchDocument()
{
    static const QByteArray data = [] {
        const QString path = qEnvironmentVariable("KD_MUSICXML_BENCH_FILE");
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
            return file.readAll();
        const QByteArray generated = generatedDocument();
        if (!path.isEmpty() && file.open(QIODevice::WriteOnly))
            file.write(generated);
        return generated;
    }();
    return data;
}

// The process's resident-set peak in bytes since the last reset (Linux), 0 elsewhere.
qint64 residentPeak()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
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

void BM_MusicXmlImportAndLayout(benchmark::State &state)
{
    const QByteArray &data = benchDocument();
    residentPeakReset();
    const qint64 before = residentPeak();
    for (auto _ : state) {
        TNotationScore score;
        if (!importAndLayout(state, data, score))
            break;
        state.counters["bars"] = score.BarCount();
        state.counters["staves"] = score.PartCount();
    }
    state.counters["bytes"] = double(data.size());
    state.counters["peak_rss_mb"] = double(residentPeak()) / (1024 * 1024);
    state.counters["peak_growth_mb"] = double(residentPeak() - before) / (1024 * 1024);
}
BENCHMARK(BM_MusicXmlImportAndLayout)->Unit(benchmark::kMillisecond);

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
    return notationBenchmarksRun(argc, argv);
}
