/*
 * Times the export of 10,000 students from a filled copy of the packaged database to a CSV file.
 * The fixture is built once, on the first call of the benchmark, and its error text tells whether
 * it can be used. An iteration counts only if the export reports exactly the expected number of
 * students.
 */
#include "content/users/user_list.h"
#include "core/task_result.h"
#include "packaged_bench_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// The fill inserts 10,050 users and gives those above 10,000 a different USER_ACCESS: user 10,000
// is the last student and 10,001 the first teacher. A change to either limit in the SQL text has
// to be matched here.
constexpr int StudentCount = 10000;

// 10,000 students in 20 classes over the four voices, with names, e-mail addresses and
// external ids, a tenth of them with a comma in the last name, and 50 teachers that the
// export leaves out.
const char *const fillStatements[] = {
    "EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= 20) DO BEGIN "
    "INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000000 + :C, 'Class ' || :C); C = C + 1; END END",
    "EXECUTE BLOCK AS DECLARE U INTEGER = 1; BEGIN WHILE (U <= 10050) DO BEGIN "
    "INSERT INTO G_USER (USER_NUM, LOGIN_NAME, USER_ACCESS, CLASS_NUM, FIRST_NAME, LAST_NAME, EMAIL, VOICETYPE, "
    "EXTERNAL_ID) VALUES (1000000 + :U, 'student' || :U, IIF(:U > 10000, 1, 0), 1000001 + MOD(:U, 20), "
    "'First' || :U, IIF(MOD(:U, 10) = 0, 'Last, ' || :U, 'Last' || :U), 'student' || :U || '@example.org', "
    "MOD(:U, 4), 'ext-' || :U); U = U + 1; END END"};

struct TFixture
{
    // Declared before the database so that it is destroyed after it; members are destroyed in
    // reverse order.
    QTemporaryDir folder;
    QSqlDatabase database;
    QString error;

    TFixture()
    {
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench-student-export"), error);
        if (!database.isOpen())
            return;
        if (!runBenchStatements(database, fillStatements, error))
            return;
    }
};

} // namespace

// TUserList::studentExport of 10,000 students from the embedded engine to a file
// (target: under 200 ms).
static void BM_StudentExport(benchmark::State &state)
{
    static TFixture fixture;
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    // The file lies in the fixture's own folder, which is removed with the fixture, and all
    // iterations use the same path.
    const QString path = fixture.folder.filePath(QStringLiteral("students.csv"));
    for (auto _ : state) {
        TTaskResult result;
        const qint64 written = TUserList::studentExport(result, fixture.database, path);
        // Any other count, such as 10,050 with the teachers included, would mean that a different
        // amount of work was timed. The message gives the count as well as the error text, since a
        // wrong count may come without an error.
        if (written != StudentCount) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 students written: %2").arg(written).arg(result.fullMessage())));
            break;
        }
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_StudentExport)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
