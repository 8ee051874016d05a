/*
 * Times the reading of five reference sets from a temporary copy of the packaged database, and
 * compares measuring symbol pictures in parallel with measuring them one by one. The picture
 * benchmarks need no database: they draw their own PNG images before the timing starts. Both build
 * the same 200 pictures, so their times can be compared directly.
 */
#include "content/reference/concept.h"
#include "content/reference/instrument_data.h"
#include "content/reference/ornament.h"
#include "content/reference/symbol.h"
#include "content/reference/term.h"
#include "packaged_bench_database.h"

#include <QtCore/QBuffer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

namespace {

// Symbols with pictures of a few kilobytes each, as the symbol topic shows them.
TSymbolList symbolsWithPictures(int count)
{
    TSymbolList list;
    for (int i = 0; i < count; ++i) {
        // The width runs from 240 to 256 and the ellipse's left edge from 20 to 59. The pair
        // repeats only after 17 * 40 = 680 pictures, so the 200 used here all differ. At 120 wide
        // the ellipse ends at 179 at most, well inside the narrowest picture.
        QImage image(240 + i % 17, 200, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so it has to be filled before anything is drawn
        // on it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(20 + i % 40, 60, 120, 80));
        // Painting has to be finished before the image is saved below.
        painter.end();
        auto symbol = QSharedPointer<TSymbol>::create();
        // The buffer writes straight into the symbol's own byte array, so the encoded PNG needs no
        // further copying.
        QBuffer buffer(&symbol->picture);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "png");
        list.append(symbol);
    }
    return list;
}

} // namespace

// The start-up reads of the instruments, concepts, terms, symbols and ornaments from a
// copy of the packaged database on the embedded engine; instruments.rcc is not touched.
static void BM_LoadInstrumentAndQuestionSets(benchmark::State &state)
{
    QTemporaryDir temp;
    {
        QString error;
        QSqlDatabase database = openPackagedBenchDatabase(temp, QStringLiteral("bench-reference-sets"), error);
        if (!database.isOpen()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        TTaskResult result;
        for (auto _ : state) {
            // The first failing read ends the chain, and its message is the one reported.
            const bool ok = TInstrumentData::instance().readDB(result, database)
                && TConceptData::instance()->readDB(result, database) && TTermData::instance()->readDB(result, database)
                && TSymbolData::instance().readDB(result, database) && TOrnamentData::instance().readDB(result, database);
            if (!ok) {
                state.SkipWithError(qPrintable(result.fullMessage()));
                break;
            }
            benchmark::DoNotOptimize(TInstrumentData::instance().rowsRead);
        }
        database.close();
    }
    // Called after the block above has destroyed the database handle, as Qt expects; the name is
    // then free for another call of this benchmark.
    QSqlDatabase::removeDatabase(QStringLiteral("bench-reference-sets"));
}
BENCHMARK(BM_LoadInstrumentAndQuestionSets)->Unit(benchmark::kMillisecond);

// Measuring 200 symbol pictures on the global thread pool (target: at least 1.5 times as
// fast as the serial pass below on 2 cores).
static void BM_SymbolPicturesParallel(benchmark::State &state)
{
    const TSymbolList symbols = symbolsWithPictures(200);
    for (auto _ : state) {
        // The list is const but holds shared pointers, so the measured size is still stored in the
        // symbols and can be read on the next line.
        TSymbolData::measurePictures(symbols);
        benchmark::DoNotOptimize(symbols.first()->pictureSize);
    }
}
// The work is spread over pool threads, and the CPU time of the calling thread would not show it;
// wall-clock time does.
BENCHMARK(BM_SymbolPicturesParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SymbolPicturesSerial(benchmark::State &state)
{
    const TSymbolList symbols = symbolsWithPictures(200);
    for (auto _ : state) {
        for (const auto &symbol : symbols)
            symbol->measurePicture();
        benchmark::DoNotOptimize(symbols.first()->pictureSize);
    }
}
BENCHMARK(BM_SymbolPicturesSerial)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
