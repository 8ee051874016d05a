// An export archive of some 255 KB that unpacks to 250 MB of empty elements, under the import
// limit of 256 MB: the import refuses it by the bound on elements, as it is unpacked. Target:
// refused within a second, holding less than 100 MB more than before the import.

#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_export_archive.h"
#include "application/xml_import_export/xml_import_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype DocumentBytes = 250 * 1024 * 1024;

// A field of /proc/self/status in MB; -1 when it cannot be read.
double statusMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    }
    return -1;
}

// The most memory held starts again from what is held now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_ImportArchiveOfEmptyElements(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.zentoria"));
    qint64 archiveBytes = 0;
    {
        QByteArray document = "<?xml version=\"1.0\"?>\n<KoldarCourse DBVersion=\"754\" ContentVersion=\"3\">";
        document += QByteArray("<a/>").repeated((DocumentBytes - document.size() - 16) / 4);
        document += "</KoldarCourse>";
        QByteArray archive;
        const QString error = TXmlExportArchive::write(document, archive);
        QFile file(path);
        if (!error.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size()) {
            state.SkipWithError("the archive could not be written");
            return;
        }
        archiveBytes = archive.size();
    }
    QString refusal;
    double heldMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = statusMb("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        TXmlImportBase base(QSqlDatabase(), 754, 3);
        refusal = base.loadFile(path);
        state.PauseTiming();
        heldMb = std::max(heldMb, statusMb("VmHWM:") - before);
        state.ResumeTiming();
    }
    if (!refusal.contains(QLatin1String("elements")))
        state.SkipWithError(qPrintable(QStringLiteral("not refused by the bound: ") + refusal));
    state.counters["archive_KB"] = double(archiveBytes) / 1024.0;
    state.counters["document_MB"] = double(DocumentBytes) / (1024.0 * 1024.0);
    state.counters["held_MB"] = heldMb;
}
BENCHMARK(BM_ImportArchiveOfEmptyElements)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
