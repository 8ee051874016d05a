/*
 * Times the export of a prepared course, and the writing and reading of a 100 MB export archive,
 * each beside a command-line tool doing like work on the same input. TFixture::start() builds what
 * the benchmarks need: a database with the course, a copy of it for isql-fb, the topics, and a
 * large document held in memory and saved as a file for zip. The benchmarks get the fixture before
 * their timed loops, so building it is not counted. The large document is generated rather than
 * exported, so the archive figures do not depend on the rows in the database. A step that fails
 * inside a loop ends that benchmark through SkipWithError.
 */
#include "../../content/packaged_bench_database.h"
#include "bench_widget_main.h"

#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_export.h"
#include "application/xml_import_export/xml_export_archive.h"
#include "content/topics/topic_manager.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <benchmark/benchmark.h>

namespace {

// The sizes give 30 x 10 = 300 levels and 200 entries, the figures in the names of the export
// benchmarks. Those names are fixed text and do not follow a change made here.
constexpr int Topics = 30;
constexpr int LevelsPerTopic = 10;
constexpr int CourseEntries = 200;
// Topic numbers run from 1000100 to 1000129. isqlScript picks topics by TOPIC_NUM >= 1000000, so a
// start below that would drop them from the rows the floor selects.
constexpr int FirstTopic = 1000100;
constexpr int FirstLevel = 1000001;
constexpr int SyllabusNum = 1000001;
constexpr int CourseNum = 1000010;
// 104,857,600 bytes. The product is worked out as int before it is widened, so a size of 2048 MiB
// or more needs a qsizetype factor.
constexpr qsizetype DocumentBytes = 100 * 1024 * 1024;

// Rows are listed parents first: the syllabus and course, then each topic before its levels, and
// the levels before the drills that name them. Drill options 47 and scale 1 are only named here,
// not inserted. At the present sizes the list holds 2 + 30 x (2 + 10 x 2) + 200 x 2 = 1,062
// statements.
QStringList fixtureStatements()
{
    QStringList statements{QStringLiteral("insert into G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) "
                                          "values (%1, 'Bench syllabus', 47)")
                               .arg(SyllabusNum),
                           QStringLiteral("insert into G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, "
                                          "DRILL_OPTIONS_NUM) values (%1, 0, 2, 'Bench course', 47)")
                               .arg(CourseNum)};
    for (int t = 0; t < Topics; ++t) {
        const int topic = FirstTopic + t;
        statements << QStringLiteral("insert into G_TOPICS (TOPIC_NUM, TOPIC_NAME, CUSTOM_TOPIC) values (%1, "
                                     "'Bench topic %2', 1)")
                          .arg(topic)
                          .arg(t)
                   << QStringLiteral("insert into G_TOPIC_LINK (TOPIC_NUM, LINK_TABLE_NAME) values (%1, 'L_SCALE')")
                          .arg(topic);
        for (int l = 0; l < LevelsPerTopic; ++l) {
            // Numbers follow on without gaps or repeats across topics: t = 2 and l = 3 give
            // 1000001 + 20 + 3 = 1000024. The drills below rely on this when they count through
            // the levels.
            const int level = FirstLevel + t * LevelsPerTopic + l;
            statements << QStringLiteral("insert into G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, "
                                         "LEVEL_NAME, USE_CONTENT_PERCENTAGE) values (%1, %2, %3, %4, 'Level %4', 100)")
                              .arg(level)
                              .arg(SyllabusNum)
                              .arg(topic)
                              .arg(l + 1)
                       << QStringLiteral("insert into L_SCALE (LEVEL_DEF_NUM, SCALE_NUM) values (%1, 1)").arg(level);
        }
    }
    // Entry 1 drills level 1000001 and entry 200 level 1000200, so the last 100 levels have no
    // entry. The remainder matters only past 300 entries, where entry 301 would go back to level
    // 1000001 instead of naming a level that does not exist.
    for (int e = 1; e <= CourseEntries; ++e) {
        statements << QStringLiteral("insert into G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) "
                                     "values (%1, %2, 'Entry %2', 0)")
                          .arg(CourseNum)
                          .arg(e)
                   << QStringLiteral("insert into G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM) values "
                                     "(%1, %2, %3)")
                          .arg(CourseNum)
                          .arg(e)
                          .arg(FirstLevel + (e - 1) % (Topics * LevelsPerTopic));
    }
    return statements;
}

// The rows the export reads, as one isql-fb script.
QByteArray isqlScript()
{
    // The tail of a join, set behind "from TABLE t," below; it works only where the selected table
    // carries the alias t. The syllabus number is filled in here, so no marker is left when the
    // text becomes an argument itself.
    const QString levels = QStringLiteral("G_LEVEL lev where lev.SYLLABUS_NUM = %1 and t.LEVEL_DEF_NUM = lev.LEVEL_DEF_NUM "
                                          "order by lev.TOPIC_NUM, lev.LEVEL_SEQ_NUM")
                               .arg(SyllabusNum);
    QString script;
    script += QStringLiteral("select * from G_COURSE where COURSE_NUM = %1;\n").arg(CourseNum);
    for (const char *table : {"G_COURSE_ENTRY", "G_COURSE_ENTRY_DRILL", "G_COURSE_ENTRY_OPTIONS", "G_COURSE_ENTRY_QUESTION"})
        script += QStringLiteral("select * from %1 where COURSE_NUM = %2 order by 1, 2;\n").arg(QLatin1String(table)).arg(CourseNum);
    script += QStringLiteral("select * from G_SYLLABUS where SYLLABUS_NUM = %1;\n").arg(SyllabusNum);
    script += QStringLiteral("select * from G_DRILL_OPTIONS where DRILL_OPTIONS_NUM = 47;\n");
    // These tables are tied to the syllabus through their LEVEL_DEF_NUM. G_LEVEL is joined to
    // itself by the same text, which yields each of its rows once as long as the level numbers are
    // unique.
    for (const char *table : {"G_LEVEL", "L_SCALE", "L_CONTENT_QUESTION", "G_LEVEL_OPTIONS"})
        script += QStringLiteral("select t.* from %1 t, %2;\n").arg(QLatin1String(table), levels);
    script += QStringLiteral("select * from G_TOPICS where TOPIC_NUM >= 1000000 order by 1;\n");
    return script.toUtf8();
}

// Rows as the export writes them, about 100 MB.
QByteArray largeDocument()
{
    QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KoldarCourse DBVersion=\"754\" ContentVersion=\"3\">\n";
    // The spare 1,024 bytes take the last row, which may run past the limit, so appending the rows
    // does not move a buffer of 100 MB.
    document.reserve(DocumentBytes + 1024);
    // The size is tested before each row, so the rows end with the first one that reaches or
    // passes DocumentBytes, and no row is cut short.
    for (int row = 0; document.size() < DocumentBytes; ++row) {
        // Every 200 rows start a new course: row 199 is entry 200 of course 1000000, row 200 entry
        // 1 of course 1000001. The multiplier spreads the UUID digits so that neighbouring rows
        // differ in more than a counter; the cast to 64 bits keeps the product from wrapping, row
        // 1 giving 9e3779b1 and row 2 13c6ef362.
        document += " <G_COURSE_ENTRY COURSE_NUM=\"" + QByteArray::number(1000000 + row / 200) + "\" ENTRY_NUM=\""
            + QByteArray::number(row % 200 + 1) + "\" ENTRY_TITLE=\"Harmonic intervals, part " + QByteArray::number(row)
            + "\" ENTRY_TYPE=\"" + QByteArray::number(row % 5) + "\" TIME_LIMIT_SECS=\"" + QByteArray::number(row % 300)
            + "\" UUID=\"" + QByteArray::number(quint64(row) * 2654435761u, 16) + "\"/>\n";
    }
    return document + "</KoldarCourse>\n";
}

// Info-ZIP's zip or unzip with the password's bytes as they are, through python3.
bool runZipTool(const QString &tool, const QStringList &arguments, const QString &folder)
{
    // The password comes through standard input because QProcess takes its arguments as QString
    // and would encode them again. After -c, sys.argv[1] is the tool and the rest are its
    // arguments. The output of unzip is the whole document, so it is thrown away rather than
    // gathered in the memory of this process. The tool's return code becomes that of python3.
    const QString script = QStringLiteral("import subprocess, sys\n"
                                          "password = sys.stdin.buffer.read()\n"
                                          "out = subprocess.DEVNULL if sys.argv[1] == 'unzip' else None\n"
                                          "sys.exit(subprocess.run([sys.argv[1], '-P', password] + sys.argv[2:], "
                                          "stdout=out).returncode)\n");
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script, tool} + arguments);
    process.write(TProgramBuildSettings::builtIn().exportArchivePasswordBytes());
    // The script reads up to the end of its input. Without this close it would wait for more, and
    // the wait below, which has no time limit, would not return.
    process.closeWriteChannel();
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// What the benchmarks work on. Members are destroyed in reverse order, so the folder, declared
// first, is removed last, after the database handle and the topics are let go.
struct TFixture
{
    // The archive the reading benchmarks read, made on first use; empty when it cannot be.
    QString readArchive()
    {
        const QString path = folder.filePath(QStringLiteral("read.zentoria"));
        if (QFile::exists(path))
            return path;
        QByteArray archive;
        QFile file(path);
        // The archive writer answers with an error text, empty on success. The file is opened only
        // after that, so an archive that could not be made leaves no file for the existence test
        // above to find.
        if (!TXmlExportArchive::write(document, archive).isEmpty() || !file.open(QIODevice::WriteOnly)
            || file.write(archive) != archive.size())
            return QString();
        return path;
    }

    QTemporaryDir folder;
    QSqlDatabase embedded;
    QString isqlCopy;
    QSharedPointer<TTopicManager> topics;
    QByteArray document;
    QString error;

    // The steps build on each other: the settings come before the database, the rows before the
    // copy for isql-fb and before the topics are read. The first failure ends the start.
    bool start()
    {
        if (!folder.isValid())
            return false;
        // HOME is moved into the temporary folder before the program's settings are set up, so
        // files placed by way of the home directory land there and go with the folder. The change
        // holds for the whole process.
        qputenv("HOME", QFile::encodeName(folder.filePath(QStringLiteral("home"))));
        QDir().mkpath(folder.filePath(QStringLiteral("home")));
        TProgramSettings::instance()->initApplication(2, TProgramSettings::appNameFor(2));
        embedded = openPackagedBenchDatabase(folder, QStringLiteral("bench-xml-export"), error);
        if (!embedded.isOpen() || !runBenchStatements(embedded, fixtureStatements(), error))
            return false;
        // Taken after the inserts, since isqlScript selects by the numbers of the rows just added.
        isqlCopy = copyForIsql(embedded, folder, error);
        if (isqlCopy.isEmpty())
            return false;
        topics = QSharedPointer<TTopicManager>::create();
        TTaskResult result;
        if (!topics->readDB(result, embedded, 2, false)) {
            error = result.fullMessage();
            return false;
        }
        document = largeDocument();
        // The same bytes as a file, for zip to read. The name is also the one the unzip benchmark
        // asks for inside the archive written by TXmlExportArchive, so the two have to agree.
        QFile plain(folder.filePath(QStringLiteral("KoldarExport.xml")));
        if (!plain.open(QIODevice::WriteOnly) || plain.write(document) != document.size()) {
            error = QStringLiteral("the large document could not be written");
            return false;
        }
        return true;
    }
};

// The fixture with the archive that the reading benchmarks read; null, the benchmark skipped,
// when either cannot be made.
TFixture *readingFixture(benchmark::State &state, QString &path)
{
    TFixture *fixture = startedBenchFixture<TFixture>(state);
    if (!fixture)
        return nullptr;
    path = fixture->readArchive();
    if (path.isEmpty()) {
        state.SkipWithError("the archive could not be made");
        return nullptr;
    }
    return fixture;
}

} // namespace

// Target: under 2 s, the archive written.
static void BM_ExportSyllabus300LevelsCourse200Entries(benchmark::State &state)
{
    TFixture *fixture = startedBenchFixture<TFixture>(state);
    if (!fixture)
        return;
    // Accepts whatever dialog the export opens, so that no run waits for a person. It stays
    // installed for all the runs.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &) { return std::optional<int>(QDialog::Accepted); });
    for (auto _ : state) {
        TXmlExport exporter(fixture->embedded, fixture->topics);
        exporter.exportCourse(CourseNum, QStringLiteral("Bench course"));
        if (!exporter.result().isOk()) {
            state.SkipWithError(qPrintable(exporter.result().fullMessage()));
            // Leaves the loop rather than the function, so that the scripted answers are still
            // cleared below.
            break;
        }
        // Set anew in each run, so the figure reported is the size of the last document.
        state.counters["document_bytes"] = double(exporter.documentBytes().size());
    }
    TScriptedAnswers::clear();
}
BENCHMARK(BM_ExportSyllabus300LevelsCourse200Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the export above: isql-fb selecting the same rows, output thrown away.
static void BM_ExportSyllabus300LevelsCourse200EntriesIsqlFloor(benchmark::State &state)
{
    TFixture *fixture = startedBenchFixture<TFixture>(state);
    if (!fixture)
        return;
    // No loop over the state stands here: it is handed on with the copy and the script.
    isqlSelects(state, fixture->isqlCopy, isqlScript());
}
// Real time is measured because the work is done by another process, whose processor time would
// not count here.
BENCHMARK(BM_ExportSyllabus300LevelsCourse200EntriesIsqlFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// Target: within 1.5 times zip -P -6 below; the archive goes to disk as the export saves it.
static void BM_WriteArchive100MB(benchmark::State &state)
{
    TFixture *fixture = startedBenchFixture<TFixture>(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        QByteArray archive;
        if (const QString error = TXmlExportArchive::write(fixture->document, archive); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        // QSaveFile writes beside the target and puts the file in place on commit, so each run
        // replaces the archive of the run before, and a run without commit would save nothing
        // under this name.
        QSaveFile file(fixture->folder.filePath(QStringLiteral("ours.zentoria")));
        if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size() || !file.commit()) {
            state.SkipWithError("the archive could not be saved");
            return;
        }
    }
}
BENCHMARK(BM_WriteArchive100MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick for the benchmark above: zip at level 6 packs the same document from disk to disk.
// The time includes starting python3 and zip.
static void BM_WriteArchive100MBInfoZip(benchmark::State &state)
{
    TFixture *fixture = startedBenchFixture<TFixture>(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // zip updates an archive it finds instead of starting afresh, so the last run's file has
        // to go first; its removal is kept out of the time.
        QFile::remove(fixture->folder.filePath(QStringLiteral("infozip.zip")));
        state.ResumeTiming();
        if (!runZipTool(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-6"), QStringLiteral("infozip.zip"),
                                                QStringLiteral("KoldarExport.xml")},
                        fixture->folder.path())) {
            state.SkipWithError("zip failed");
            return;
        }
    }
}
BENCHMARK(BM_WriteArchive100MBInfoZip)->Unit(benchmark::kMillisecond)->UseRealTime();

// Target: within 1.5 times unzip -P -p below; the file read from disk and unpacked.
static void BM_ReadArchive100MB(benchmark::State &state)
{
    QString path;
    TFixture *fixture = readingFixture(state, path);
    if (!fixture)
        return;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the archive could not be opened");
            return;
        }
        QByteArray document;
        // Only the sizes are compared, which catches a document cut short without adding a
        // comparison of 100 MB to the measured time.
        if (const QString error = TXmlExportArchive::read(file.readAll(), 0, document); !error.isEmpty()
            || document.size() != fixture->document.size()) {
            state.SkipWithError("the archive did not read back");
            return;
        }
    }
}
BENCHMARK(BM_ReadArchive100MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick for the benchmark above: unzip unpacks the same archive, made by
// TXmlExportArchive, to an output that is thrown away, so neither side writes the document to
// disk.
static void BM_ReadArchive100MBInfoUnzip(benchmark::State &state)
{
    QString path;
    TFixture *fixture = readingFixture(state, path);
    if (!fixture)
        return;
    for (auto _ : state) {
        if (!runZipTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("KoldarExport.xml")},
                        fixture->folder.path())) {
            state.SkipWithError("unzip failed");
            return;
        }
    }
}
BENCHMARK(BM_ReadArchive100MBInfoUnzip)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The program's settings are not set here; TFixture::start() does it when a benchmark first
    // needs them.
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"));
}
