// The users page showing a selection of 500 users in the user details form: the first
// shown, each further one merged into the class table, over a school of 100 classes, as a
// teacher who selects every user of a large school waits for it. The class list is read
// once, when the form is given its connection, not per user. Target: under 200 ms.

#include "packaged_bench_database.h"
#include "content/users/user.h"
#include "widget/editors/edit_user.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int UserCount = 500;
constexpr int ClassCount = 100;

const char *const fillStatements[] = {
    "EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= 100) DO BEGIN "
    "INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (1000 + :C, 'Class ' || :C, 47); "
    "C = C + 1; END END"};

struct TFixture
{
    QTemporaryDir folder;
    QSqlDatabase database;
    QString error;
    QList<TUserPtr> users;

    TFixture()
    {
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench-edit-user"), error);
        if (!database.isOpen() || !runBenchStatements(database, fillStatements, error))
            return;
        // Each user in two or three classes, the default one among them, with a custom
        // range for every fourth.
        for (int u = 0; u < UserCount; ++u) {
            TUserPtr user = TUserPtr::create();
            user->userNum = 100000 + u;
            user->loginName = QStringLiteral("STUDENT%1").arg(u);
            user->firstName = QStringLiteral("First%1").arg(u);
            user->lastName = QStringLiteral("Last%1").arg(u);
            user->voiceType = u % 4;
            const int first = 1001 + u % ClassCount;
            user->classes = {first, 1001 + (u * 7) % ClassCount};
            if (u % 3 == 0)
                user->classes.insert(1001 + (u * 13) % ClassCount);
            user->classNum = first;
            user->rangeCustom = u % 4 == 0;
            user->rangeStart = QStringLiteral("G3");
            user->rangeFinish = QStringLiteral("E5");
            user->applications = {1, 2};
            users << user;
        }
    }
};

} // namespace

static void BM_ShowAndMergeUsers(benchmark::State &state)
{
    static TFixture fixture;
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    TEditUser form;
    form.setFormType(TEditUser::eufAdminEdit);
    form.setDatabase(fixture.database);
    for (auto _ : state) {
        form.showUser(fixture.users.first(), false);
        for (int u = 1; u < UserCount; ++u)
            form.showUser(fixture.users.at(u), true);
        form.applyFieldLocks(true, true, false, false);
    }
}
BENCHMARK(BM_ShowAndMergeUsers)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
