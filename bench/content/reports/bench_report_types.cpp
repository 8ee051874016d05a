/*
 * Times TReportData::readDB over the same 30 report definitions on two databases, one on the
 * embedded engine and one reached through a cloud peer process. Each fixture runs
 * definitionStatements() when it is first asked for, ahead of the timed loop. readTypes() then
 * repeats the read and counts what arrived in the shared reportTypes list. The main function
 * closes the cloud connection and ends its peer while the application object still exists.
 */
#include "cloud_peer_fixture.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "packaged_bench_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int DefinitionCount = 30;

// A definition of about 24 KB, like a report with a few groups and a detail table.
QByteArray definitionXml(int type, int index)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NCReport name=\"report " + QByteArray::number(type)
                     + "\" index=\"" + QByteArray::number(index) + "\">\n<detail>\n";
    for (int field = 0; field < 160; ++field)
        xml += "  <field id=\"COLUMN_" + QByteArray::number(field) + "\" type=\"sql\" left=\"" + QByteArray::number(field * 7)
               + "\" top=\"4\" width=\"30\" height=\"5\" fontName=\"Arial\" fontSize=\"9\"/>\n";
    return xml + "</detail>\n</NCReport>\n";
}

// Every supplied type's normal definition and an extra-data one for seven of them, every
// other definition compressed; the supplied definitions make way.
QStringList definitionStatements()
{
    // Has to come first, so that the count in readTypes() sees the rows inserted below and nothing
    // else.
    QStringList statements{QStringLiteral("DELETE FROM G_REPORT_XML")};
    const QList<int> types{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24};
    int made = 0;
    // The list holds 23 types, so pass 0 makes 23 definitions with index 0 and pass 1 adds seven
    // with index 3, for types 1 to 7, before the count of 30 ends both loops.
    for (int pass = 0; made < DefinitionCount; ++pass) {
        for (int type : types) {
            if (made == DefinitionCount)
                break;
            const int index = pass == 0 ? 0 : 3;
            QByteArray bytes = definitionXml(type, index);
            // Odd positions are compressed, 15 of the 30. Type 1 is plain at position 0 and
            // compressed at position 23, its second turn.
            if (made % 2)
                bytes = qCompress(bytes);
            // A repeated marker is filled together with its first use, so type 3 with index 0 also
            // gets the file name r3_0.xml.
            statements << QStringLiteral("INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, "
                                         "REPORT_XML, REPORT_FILENAME) VALUES (%1, %2, 'en_US', x'%3', 'r%1_%2.xml')")
                              .arg(type)
                              .arg(index)
                              .arg(QString::fromLatin1(bytes.toHex()));
            ++made;
        }
    }
    return statements;
}

void readTypes(benchmark::State &state, const QSqlDatabase &database)
{
    for (auto _ : state) {
        TTaskResult result;
        if (!TReportData::readDB(result, database)) {
            // A ranged loop over the state runs on after SkipWithError, so the break is what ends
            // it.
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        qsizetype definitions = 0;
        for (const TReportType *type : std::as_const(reportTypes))
            definitions += type->reportXmls.size();
        // The sum must be 30 after each read: definitions left over from the iteration before
        // would raise it and fail the run.
        if (definitions != DefinitionCount) {
            state.SkipWithError("definitions missing");
            break;
        }
        benchmark::DoNotOptimize(definitions);
    }
    reportTypes.clear();
}

struct TEmbeddedFixture
{
    // Declared before the connection, so that the directory is removed after the connection handle
    // is gone.
    QTemporaryDir folder;
    QSqlDatabase database;
    QString error;

    TEmbeddedFixture()
    {
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench-report-types"), error);
        if (database.isOpen())
            runBenchStatements(database, definitionStatements(), error);
    }
};

struct TCloudFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    QString error;

    TCloudFixture()
    {
        peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("bench"),
                                                folder.filePath(QStringLiteral("school.fdb")), definitionStatements(),
                                                &error);
        if (peer)
            database = TCloudPeerFixture::openConnection(QStringLiteral("bench-report-types-cloud"), *peer, &error);
    }
};

TEmbeddedFixture &embedded()
{
    static TEmbeddedFixture fixture;
    return fixture;
}

TCloudFixture &cloud()
{
    static TCloudFixture fixture;
    return fixture;
}

} // namespace

// The read of 30 definitions, half of them compressed, on the embedded engine.
static void BM_ReadDBEmbedded(benchmark::State &state)
{
    // An open connection is not proof enough here, because the statements run after opening report
    // their failure through error as well.
    if (!embedded().error.isEmpty()) {
        state.SkipWithError(qPrintable(embedded().error));
        return;
    }
    readTypes(state, embedded().database);
}
BENCHMARK(BM_ReadDBEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same through the cloud stand-in (target: under 300 ms).
static void BM_ReadDBStandIn(benchmark::State &state)
{
    if (!cloud().database.isOpen()) {
        state.SkipWithError(qPrintable(cloud().error));
        return;
    }
    readTypes(state, cloud().database);
}
// Waiting for the peer process costs this thread little CPU time, so the wall clock is what
// counts.
BENCHMARK(BM_ReadDBStandIn)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture is static and would otherwise outlive the application object; the connection
    // closes before the peer it talks to.
    cloud().database.close();
    cloud().peer.reset();
    return 0;
}
