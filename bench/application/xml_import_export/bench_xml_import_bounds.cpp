// Export archives that another school could send, each under the import limit of 256 MB on
// the document's bytes: one of some 255 KB that unpacks to 250 MB of empty elements, refused
// by the bound on elements; one holding a text of 250 MiB, refused by the bound on one value;
// one of 900,000 elements with attributes of 250 characters, refused by the bound on the
// memory the parsed document would take; one of an element with 2,000,000 attributes,
// refused by the bound on one element's attributes; one of 240 MiB of blanks in runs of
// 15 MiB between elements, refused by the bound on memory; one with a document type
// declaration inside the root element before 250 MiB of text, refused at once; comments of
// 144 MiB and 32 MiB opened as "<!--->" and holding instructions, refused by the bound on one
// value. Each is refused as it is unpacked.
// Target: refused within a second, holding less than 100 MB more than before the import.
// Beside them, documents shaped as exports are, loaded: what loading holds against the
// document's bytes and against the estimate that the bound on memory compares.

#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_export_archive.h"
#include "application/xml_import_export/xml_import_base.h"
#include "application/xml_import_export/xml_import_bounds.h"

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

// The archive of the document written to the path, its bytes in archiveBytes; false, with
// the benchmark skipped, when it could not be written.
bool writeArchive(benchmark::State &state, const QByteArray &document, const QString &path, qint64 *archiveBytes)
{
    QByteArray archive;
    QFile file(path);
    if (!TXmlExportArchive::write(document, archive).isEmpty() || !file.open(QIODevice::WriteOnly)
        || file.write(archive) != archive.size()) {
        state.SkipWithError("the archive could not be written");
        return false;
    }
    *archiveBytes = archive.size();
    return true;
}

// Each run loads the file as the import does; what the load answered, and the most it held
// beyond what was held before, in MB.
QString loadEachRun(benchmark::State &state, const QString &path, double *heldMb)
{
    QString answer;
    *heldMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = statusMb("VmRSS:");
        resetPeak();
        state.ResumeTiming();
        {
            TXmlImportBase base(QSqlDatabase(), 754, 3);
            answer = base.loadFile(path);
            state.PauseTiming();
            *heldMb = std::max(*heldMb, statusMb("VmHWM:") - before);
            state.ResumeTiming();
        }
    }
    return answer;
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
        if (!writeArchive(state, document, path, &archiveBytes))
            return;
    }
    double heldMb = 0;
    const QString refusal = loadEachRun(state, path, &heldMb);
    if (!refusal.contains(QLatin1String("elements")))
        state.SkipWithError(qPrintable(QStringLiteral("not refused by the bound: ") + refusal));
    state.counters["archive_KB"] = double(archiveBytes) / 1024.0;
    state.counters["document_MB"] = double(DocumentBytes) / (1024.0 * 1024.0);
    state.counters["held_MB"] = heldMb;
}
BENCHMARK(BM_ImportArchiveOfEmptyElements)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The archives of the other bounds, by the argument: 0 a text of 250 MiB, 1 900,000 elements
// with attributes of 250 characters, 2 an element of 2,000,000 attributes, 3 blanks, 4 a
// document type declaration, 5 and 6 the comments of 144 MiB and 32 MiB.
void BM_ImportArchivePastABound(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bound.zentoria"));
    const char *settings[] = {"import_value_max_bytes", "import_memory_max_bytes", "import_element_attributes_max",
                              "import_memory_max_bytes", "Unable to parse XML", "import_value_max_bytes",
                              "import_value_max_bytes"};
    const int kind = int(state.range(0));
    qint64 archiveBytes = 0;
    qint64 documentBytes = 0;
    {
        QByteArray document = "<?xml version=\"1.0\"?>\n<KoldarCourse DBVersion=\"754\" ContentVersion=\"3\">";
        if (kind == 0) {
            document += "<G_COURSE>" + QByteArray(250 * 1024 * 1024, 'x') + "</G_COURSE>";
        } else if (kind == 1) {
            const QByteArray element = "<G_COURSE COURSE_DESC=\"" + QByteArray(250, 'x') + "\"/>\n";
            document += element.repeated(900000);
        } else if (kind == 2) {
            document += "<G_COURSE";
            for (int attribute = 0; attribute < 2000000; ++attribute)
                document += " A" + QByteArray::number(attribute) + "=\"\"";
            document += "/>";
        } else if (kind == 3) {
            for (int run = 0; run < 16; ++run)
                document += "<G_COURSE/>" + QByteArray(15 * 1024 * 1024, ' ');
        } else if (kind == 4) {
            document += "<!DOCTYPE x>" + QByteArray(250 * 1024 * 1024, 'x');
        } else {
            document += "<!--->";
            for (int mebibytes = 0; mebibytes < (kind == 5 ? 144 : 32); mebibytes += 8)
                document += QByteArray(8 * 1024 * 1024, 'x') + "<?p?>";
            document += "-->";
        }
        document += "</KoldarCourse>";
        documentBytes = document.size();
        if (!writeArchive(state, document, path, &archiveBytes))
            return;
    }
    double heldMb = 0;
    const QString refusal = loadEachRun(state, path, &heldMb);
    if (!refusal.contains(QLatin1String(settings[kind])))
        state.SkipWithError(qPrintable(QStringLiteral("not refused by the bound: ") + refusal));
    state.counters["archive_KB"] = double(archiveBytes) / 1024.0;
    state.counters["document_MB"] = double(documentBytes) / (1024.0 * 1024.0);
    state.counters["held_MB"] = heldMb;
}
BENCHMARK(BM_ImportArchivePastABound)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Documents shaped as exports, loaded whole, by the argument: 0 a course of 5,000 rows of
// twelve short columns, 1 that course with a library item's data of 10 MiB in Base64. What
// loading holds, against the document's bytes (held_per_byte) and against the estimate that
// the bound on memory compares (held_per_estimate).
void BM_LoadExportShapedDocument(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.zentoria"));
    QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KoldarCourse DBVersion=\"754\" "
                          "ContentVersion=\"3\">\n";
    if (state.range(0) == 1) {
        QByteArray media(10 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < media.size(); ++i)
            media[i] = char((i * 7919) >> 3);
        document += " <FILE_BLOBS>\n  <C_CONTENT_FILE_DATA UUID=\"{5b0c3f2e-8a51-4c1d-9e7a-2f6d1b3c4a50}\" FILE_BLOB=\""
            + media.toBase64() + "\"/>\n </FILE_BLOBS>\n";
    }
    document += " <G_COURSE COURSE_NUM=\"1000010\" COURSE_TYPE=\"0\" APP_NUM=\"2\" COURSE_NAME=\"Bench course\">\n";
    for (int entry = 1; entry <= 2500; ++entry) {
        const QByteArray n = QByteArray::number(entry);
        document += "  <G_COURSE_ENTRY COURSE_NUM=\"1000010\" ENTRY_NUM=\"" + n + "\" ENTRY_TITLE=\"Entry " + n
            + "\" ENTRY_TYPE=\"0\" ENTRY_TITLE_IS_AUTO=\"0\" LESSON_NUM=\"\" TEST_NUM=\"\" DISPLAY_DESC=\"\" "
              "DISPLAY_DESC_BLOB=\"\" PASS_MARK=\"50\" WEIGHT=\"1\" HIDDEN=\"0\"/>\n";
        document += "  <G_COURSE_ENTRY_DRILL COURSE_NUM=\"1000010\" ENTRY_NUM=\"" + n
            + "\" LEVEL_DEF_NUM=\"114001\" QUESTIONS=\"10\" TIME_LIMIT=\"0\" RETRIES=\"0\" SHOW_ANSWER=\"1\" "
              "RANDOM=\"0\" MARK_TYPE=\"0\" PLAY_TYPE=\"0\" SHOW_TYPE=\"0\" OPTIONS=\"\"/>\n";
    }
    document += " </G_COURSE>\n</KoldarCourse>\n";
    const qint64 documentBytes = document.size();
    TXmlImportBounds estimate({});
    estimate.add(document);
    qint64 archiveBytes = 0;
    if (!writeArchive(state, document, path, &archiveBytes))
        return;
    document.clear();
    double heldMb = 0;
    const QString error = loadEachRun(state, path, &heldMb);
    if (!error.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("refused: ") + error));
    state.counters["document_MB"] = double(documentBytes) / (1024.0 * 1024.0);
    state.counters["estimate_MB"] = double(estimate.parsedBytes()) / (1024.0 * 1024.0);
    state.counters["held_MB"] = heldMb;
    state.counters["held_per_byte"] = heldMb * 1024.0 * 1024.0 / double(documentBytes);
    state.counters["held_per_estimate"] = heldMb * 1024.0 * 1024.0 / double(estimate.parsedBytes());
}
BENCHMARK(BM_LoadExportShapedDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
