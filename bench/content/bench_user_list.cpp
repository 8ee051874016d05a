/*
 * Times a full read of 10,000 users with their classes and applications from a copy of the
 * packaged database on the embedded engine. The database is copied, opened and filled once, on the
 * first use of the fixture, which happens outside the timed loop. Each iteration reads into a new
 * list and checks its size before the result counts.
 */
#include "content/users/user_list.h"
#include "packaged_bench_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// Repeats the 10000 written in the second fill statement; the two must change together, or the
// size check fails.
constexpr int UserCount = 10000;

// 10,000 users in 20 classes, every one with a further class and both applications; every
// tenth a teacher.
const char *const fillStatements[] = {
    "EXECUTE BLOCK AS DECLARE C INTEGER = 2; BEGIN WHILE (C <= 21) DO BEGIN "
    "INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (:C, 'Class ' || :C, 47); C = C + 1; END END",
    "EXECUTE BLOCK AS DECLARE U INTEGER = 0; BEGIN WHILE (U < 10000) DO BEGIN "
    "INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, EMAIL, CLASS_NUM, EXTERNAL_ID) "
    "VALUES (1000000 + :U, IIF(MOD(:U, 10) = 0, 1, 0), 'user' || :U, 'First ' || :U, 'Last ' || :U, "
    "'user' || :U || '@school.test', 2 + MOD(:U, 20), 'ext-' || :U); "
    "INSERT INTO G_USER_CLASS VALUES (1000000 + :U, 2 + MOD(:U, 20)); "
    "INSERT INTO G_USER_CLASS VALUES (1000000 + :U, 2 + MOD(:U + 7, 20)); "
    "INSERT INTO G_USER_APP VALUES (1000000 + :U, 1); "
    "INSERT INTO G_USER_APP VALUES (1000000 + :U, 2); "
    "U = U + 1; END END"};

struct TFixture
{
    QTemporaryDir folder;
    QSqlDatabase database;
    QString error;

    TFixture()
    {
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench-user-list"), error);
        if (!database.isOpen())
            return;
        if (!runBenchStatements(database, fillStatements, error))
            return;
    }
};

TFixture &fixture()
{
    static TFixture instance;
    return instance;
}

} // namespace

// The session's read of the whole school: rows, classes and applications, version asked
// from the database (target: under 400 ms).
static void BM_UserListRead(benchmark::State &state)
{
    TFixture &data = fixture();
    if (!data.error.isEmpty()) {
        state.SkipWithError(qPrintable(data.error));
        return;
    }
    for (auto _ : state) {
        TUserList list;
        TTaskResult result;
        if (!list.readDB(result, data.database,
                         TUser::LoadOptions(TUser::loUser | TUser::loClasses | TUser::loApplications))) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        // The fill gives user U the classes 2 + U % 20 and 2 + (U + 7) % 20, which cannot
        // coincide: U = 9999 gets 21 and 2 + 10006 % 20 = 8. Two classes and two applications are
        // therefore expected, and the last entry is tested as a sample.
        if (list.size() != UserCount || list.constLast()->classes.size() != 2
            || list.constLast()->applications.size() != 2) {
            state.SkipWithError("users, classes or applications missing");
            break;
        }
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_UserListRead)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture is a static that outlives application, so its connection is closed here while
    // application still exists.
    fixture().database.close();
    return 0;
}
