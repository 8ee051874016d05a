// refreshScores of the practice scores list with a row for each of 300 levels, over a
// year of one user's statistics for every level, for the whole year.
//
// Two densities: a row for every level on every day of the year (109,500 rows of the
// user), and on one day a month (3,600 rows). Another user has as many rows beside them,
// which the query must pass over.
//
// Targets: once a month under 50 ms; every day under 150 ms. At the daily density over 90 %
// of the instructions are the embedded engine's reading and grouping of the rows (isql-fb
// takes as long for the same statement, and a bare count of those rows alone takes about
// 50 ms), so 50 ms cannot be had there without reading fewer rows than the statement does.

#include "application/session/app_session.h"
#include "content/users/user.h"
#include "core/clock.h"
#include "forms/results/scores_list_row.h"
#include "forms/results/scores_list_widget.h"

#include "../../content/packaged_bench_database.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Levels = 300;
constexpr int StudentNum = 7;

QDateTime fixedNow()
{
    return QDateTime(QDate(2025, 12, 31), QTime(18, 0));
}

// Rows for each level on days 0, step, 2 step ... of 2025, for the student and for one
// other user.
QString fillStatement(int step)
{
    return QStringLiteral(
               "EXECUTE BLOCK AS DECLARE l INTEGER = 1; DECLARE d INTEGER; BEGIN WHILE (l <= %1) DO BEGIN d = 0; "
               "WHILE (d < 365) DO BEGIN "
               "INSERT INTO G_STATS (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, PRAC_ATTEMPTED, PRAC_CORRECT, "
               "COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT, TIME_SPENT_MSECS) VALUES (:l, %2, "
               "DATEADD(:d DAY TO DATE '2025-01-01'), 10, MOD(:d + :l, 11), 8, MOD(:d, 9), 8 - MOD(:d, 9), 60000); "
               "INSERT INTO G_STATS (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, PRAC_ATTEMPTED, PRAC_CORRECT) "
               "VALUES (:l, %2 + 1, DATEADD(:d DAY TO DATE '2025-01-01'), 5, 2); "
               "d = d + %3; END l = l + 1; END END")
        .arg(Levels)
        .arg(StudentNum)
        .arg(step);
}

struct TFixture
{
    QTemporaryDir folder;
    QSqlDatabase database;
    QString error;
    TAppSession session{false};
    std::unique_ptr<TScoresListWidget> list;
    int daysPerLevel = 0;

    explicit TFixture(int step)
    {
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench-scores-%1").arg(step), error);
        const QByteArray statement = fillStatement(step).toUtf8();
        const char *const statements[] = {statement.constData()};
        if (!database.isOpen() || !runBenchStatements(database, statements, error))
            return;
        daysPerLevel = (365 + step - 1) / step;
        session.setDatabase(database);
        TUser user;
        user.userNum = StudentNum;
        session.setCurrentUser(user, false, false);
        list = std::make_unique<TScoresListWidget>();
        list->setSession(&session);
        for (int level = 1; level <= Levels; ++level)
            list->addLevelRow(level, QStringLiteral("Level %1").arg(level), level % 2 == 0);
        list->setTotalRow(QStringLiteral("Total"), true);
        TClock::setSource(&fixedNow);
        list->setPeriod(TScoresListWidget::ThisYear);
    }
};

TFixture *fixture(benchmark::State &state, int step)
{
    static QMap<int, std::shared_ptr<TFixture>> fixtures;
    std::shared_ptr<TFixture> &data = fixtures[step];
    if (!data)
        data = std::make_shared<TFixture>(step);
    if (!data->list) {
        state.SkipWithError(qPrintable(data->error));
        return nullptr;
    }
    return data.get();
}

} // namespace

// Argument: the days between a level's rows (1 every day, 31 once a month).
static void BM_RefreshScoresYear(benchmark::State &state)
{
    TFixture *data = fixture(state, int(state.range(0)));
    if (!data)
        return;
    for (auto _ : state)
        data->list->refreshScores();
    // Ten questions a row: the last level shows the year's count.
    const QString expected = QStringLiteral("/%1").arg(10 * data->daysPerLevel);
    if (!data->list->levelRow(Levels)->questionCount()->text().endsWith(expected))
        state.SkipWithError("the rows do not show the year's totals");
    state.counters["rows"] = double(Levels) * data->daysPerLevel;
}
BENCHMARK(BM_RefreshScoresYear)->Arg(1)->Arg(31)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
