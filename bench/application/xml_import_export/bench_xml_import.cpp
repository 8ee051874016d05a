// Targets: a course of 5,000 rows (the course, 2,500 entries and 2,499 level drills) imported
// under 10 s on the embedded engine and under 30 s through the local cloud service, analysis
// included. Each run imports the same export again, as a copy beside the course.

#include "../../content/packaged_bench_database.h"
#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"

#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_analyse.h"
#include "application/xml_import_export/xml_export.h"
#include "application/xml_import_export/xml_import.h"
#include "content/topics/topic_manager.h"
#include "database/database/database.h"
#include "test_database.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <benchmark/benchmark.h>

namespace {

// Used both to insert the course and to export it, so the two cannot drift apart.
constexpr int CourseNum = 1000010;
// The course's entries: 2,500 unless told (bench_xml_import [--entries=N] [benchmark flags]).
int Entries = 2500;

// The cloud fixture gives this list to the service and then connects with its first account, so
// the list must not be empty.
const QList<TCloudPeerProcess::Account> Accounts = {{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3}};

// One course and a block that runs in the database, so the rows cost two statements instead of
// thousands. The last entry gets no drill, because of n < %1: 2,500 entries make 1 + 2,500 + 2,499
// = 5,000 rows, and N entries 2 x N. Every drill names level 114001, which is not inserted here.
// Entries is read when this is called, so it must have its final value before a fixture starts.
QStringList fixtureStatements()
{
    return {QStringLiteral("insert into G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, DRILL_OPTIONS_NUM, "
                           "UUID) values (%1, 0, 2, 'Bench course', 47, 'bbbbbbbb-0000-0000-0000-000000000010')")
                .arg(CourseNum),
            QStringLiteral("execute block as declare n integer = 1; begin while (n <= %1) do begin "
                           "insert into G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) values "
                           "(%2, :n, 'Entry ' || :n, 0); "
                           "if (n < %1) then insert into G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM) "
                           "values (%2, :n, 114001); n = n + 1; end end")
                .arg(Entries)
                .arg(CourseNum)};
}

// The program's settings and a home folder of the fixture's own for the save dialog's file.
bool startProgram(const QTemporaryDir &folder)
{
    if (!folder.isValid())
        return false;
    // The environment belongs to the process, so when both fixtures are started, HOME points into
    // the folder of the later one.
    qputenv("HOME", QFile::encodeName(folder.filePath(QStringLiteral("home"))));
    QDir().mkpath(folder.filePath(QStringLiteral("home")));
    TProgramSettings::instance()->initApplication(2, TProgramSettings::appNameFor(2));
    return true;
}

// The export of the course on the connection, written to the folder; empty on failure.
QString exportCourse(const QSqlDatabase &database, const QTemporaryDir &folder, const QString &fileName, QString &error)
{
    auto topics = QSharedPointer<TTopicManager>::create();
    TTaskResult result;
    if (!topics->readDB(result, database, 2, false)) {
        error = result.fullMessage();
        return QString();
    }
    // The answer accepts any dialog the export opens. It is cleared straight after the call,
    // before the result is looked at, so no way out of this function leaves it installed.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &) { return std::optional<int>(QDialog::Accepted); });
    TXmlExport exporter(database, topics);
    exporter.exportCourse(CourseNum, QStringLiteral("Bench course"));
    TScriptedAnswers::clear();
    if (!exporter.result().isOk()) {
        error = exporter.result().fullMessage();
        return QString();
    }
    const QString path = folder.filePath(fileName);
    QFile file(path);
    // The document goes to disk as plain XML, not packed as an archive, so the import is measured
    // without unpacking.
    if (!file.open(QIODevice::WriteOnly) || file.write(exporter.documentBytes()) != exporter.documentBytes().size()) {
        error = QStringLiteral("the export could not be written");
        return QString();
    }
    return path;
}

// One import as the dialog runs it; the rows written, or -1 with the reason in error.
int importOnce(const QSqlDatabase &database, const QString &path, QString &error)
{
    int dbVersion = 0;
    int contentVersion = 0;
    TTaskResult versions;
    // The versions come first because the analyser takes them when it is built.
    TDatabase::dbVersions(versions, database, dbVersion, contentVersion);
    TXmlAnalyse analyser(database, dbVersion, contentVersion);
    error = analyser.loadFile(path);
    if (!error.isEmpty())
        return -1;
    // The analysis can run to its end and still give a reason against the import, so both are
    // tested. The reason is preferred as the error; the task's own message stands in when there is
    // none.
    if (!analyser.analyse(TXmlImportExport::Course) || !analyser.reason().isEmpty()) {
        error = analyser.reason().isEmpty() ? analyser.result().fullMessage() : analyser.reason();
        return -1;
    }
    TXmlImportOptions options;
    options.type = TXmlImportExport::Course;
    // The importer works from the analyser, which must have loaded and analysed the file by now
    // and must outlive it.
    TXmlImport importer(analyser);
    if (!importer.importDocument(options)) {
        error = importer.result().fullMessage();
        return -1;
    }
    // Adds up the inserted rows of all tables. Zero is a valid answer and counts as success; only
    // a negative number means failure.
    int rows = 0;
    for (const TXmlImport::TTableCount &count : importer.insertCounts())
        rows += count.inserted;
    return rows;
}

// The course in a database opened in this process. importBenchmark uses the members database and
// path by name, so both fixtures have to keep them.
struct TEmbeddedFixture
{
    QTemporaryDir folder;
    QSqlDatabase database;
    QString path;
    QString error;

    bool start()
    {
        if (!startProgram(folder))
            return false;
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench-xml-import"), error);
        if (!database.isOpen() || !runBenchStatements(database, fixtureStatements(), error))
            return false;
        // Exported once, from the same database the runs import into, so the imports meet the
        // course they came from.
        path = exportCourse(database, folder, QStringLiteral("embedded.xml"), error);
        return !path.isEmpty();
    }
};

// The same course behind the local cloud service. Members are destroyed in reverse order: the
// database handle goes first, then the service process, and the folder with the school's file
// last.
struct TCloudFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    QString path;
    QString error;

    bool start()
    {
        if (!startProgram(folder))
            return false;
        TTestDatabase::temporaryRoot();
        // The authority has to be set up before the service is started with it, and the service
        // has to run before the connection is opened.
        if (!TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("peer"), transport, &error))
            return false;
        const QString school = folder.filePath(QStringLiteral("school.fdb"));
        peer = TCloudPeerFixture::prepareAndServe(school, Accounts, fixtureStatements(), authority, &error);
        if (!peer)
            return false;
        database = TCloudPeerFixture::openConnection(QStringLiteral("bench-import-cloud"), *peer, Accounts.constFirst(),
                                                     &error);
        if (!database.isOpen())
            return false;
        path = exportCourse(database, folder, QStringLiteral("cloud.xml"), error);
        return !path.isEmpty();
    }
};

// Shared by both targets, which differ only in the fixture. Starting the fixture, with its export,
// lies outside the loop; loading, analysis and import are all timed.
template<class T>
void importBenchmark(benchmark::State &state)
{
    T *fixture = startedBenchFixture<T>(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        QString error;
        const int rows = importOnce(fixture->database, fixture->path, error);
        if (rows < 0) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.counters["rows"] = double(rows);
    }
}

} // namespace

// Target: under 10 s.
static void BM_ImportCourse5000RowsEmbedded(benchmark::State &state)
{
    importBenchmark<TEmbeddedFixture>(state);
}
// The count is fixed because runs are not independent: each leaves its copy behind, so the second
// imports into a database larger by one course. Left open, the library would choose the number of
// runs itself.
BENCHMARK(BM_ImportCourse5000RowsEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Target: under 30 s.
static void BM_ImportCourse5000RowsCloud(benchmark::State &state)
{
    importBenchmark<TCloudFixture>(state);
}
// Real time matters most here, as the service works in a process of its own.
BENCHMARK(BM_ImportCourse5000RowsCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

int main(int argc, char **argv)
{
    // Has to come before the benchmarks run, since the fixtures read Entries when they start. With
    // --entries=100 the course has 1 + 100 + 99 = 200 rows, and the names and targets that speak
    // of 5,000 no longer fit.
    takeBenchSizeArgument(argc, argv, QStringLiteral("--entries"), Entries);
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"));
}
