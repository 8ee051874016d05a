// The grading page over a school of 500 tests whose 20,000 attempts (1,000 students with
// 20 attempts each, spread over the tests) are a quarter each in every grading state:
// filling the table from the 5,000 cached tasks that need grading (target: under 250 ms),
// and the test tree over the 500 tests (target: under 100 ms), offscreen on the embedded
// engine. The tasks are read once when the page opens; the table and the tree are then
// refilled from what is cached.

#include "bench_widget_main.h"
#include "grading_fixture.h"

#include "../../content/packaged_bench_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/users/user.h"
#include "forms/admin/pages/admin_grading_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

constexpr int Students = 1000;
constexpr int AttemptsPerStudent = 20;
constexpr int Tests = 500;
constexpr int NeededTasks = Students * AttemptsPerStudent / 4;

// The tests beyond the fixture's first, and the students' enrolments spread over all of them.
QStringList testStatements()
{
    return {QStringLiteral("EXECUTE BLOCK AS DECLARE t INTEGER = 1; BEGIN WHILE (t < %1) DO BEGIN "
                           "INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME) "
                           "VALUES (1000200 + :t, 2, 1, 'Test ' || :t); t = t + 1; END END")
                .arg(Tests),
            QStringLiteral("UPDATE G_COURSE_USER SET TEST_NUM = 1000200 + MOD(COURSE_USER_NUM, %1)").arg(Tests)};
}

struct TPageFixture
{
    QTemporaryDir folder;
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    std::unique_ptr<TAdminGradingPage> page;
    QString error;

    bool start()
    {
        if (!folder.isValid())
            return false;
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench-grading-page"), error);
        if (!database.isOpen()
            || !runBenchStatements(database,
                                   TGradingFixture::bulkSchoolStatements(Students, AttemptsPerStudent, 1, 1), error)
            || !runBenchStatements(database, testStatements(), error))
            return false;
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        TUser teacher;
        teacher.userNum = 1000001;
        teacher.access = TUserAccessLevel::Teacher;
        session->setCurrentUser(teacher, false, false);
        page = std::make_unique<TAdminGradingPage>(ADMIN_GRADING, session.get(), nullptr);
        page->resize(1200, 800);
        page->show();
        QApplication::processEvents();
        if (page->findChild<TTableWidget *>(QStringLiteral("taskList"))->rowCount() != NeededTasks) {
            error = QStringLiteral("the page lists %1 tasks, not %2")
                        .arg(page->findChild<TTableWidget *>(QStringLiteral("taskList"))->rowCount())
                        .arg(NeededTasks);
            return false;
        }
        return true;
    }
};

} // namespace

static void BM_GradingPagePopulatesTasks(benchmark::State &state)
{
    TPageFixture *fixture = startedBenchFixture<TPageFixture>(state);
    if (!fixture)
        return;
    // Choosing every user refills the table from the cache.
    QAction *allUsers = fixture->page->findChild<QAction *>(QStringLiteral("actionSelectAllUsers"));
    auto *table = fixture->page->findChild<TTableWidget *>(QStringLiteral("taskList"));
    for (auto _ : state) {
        allUsers->trigger();
        state.PauseTiming();
        if (table->rowCount() != NeededTasks) {
            state.SkipWithError("the table lost tasks");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GradingPagePopulatesTasks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

static void BM_GradingPageRefreshesTests(benchmark::State &state)
{
    TPageFixture *fixture = startedBenchFixture<TPageFixture>(state);
    if (!fixture)
        return;
    auto *tree = fixture->page->findChild<TTreeWidget *>(QStringLiteral("selectTests"));
    for (auto _ : state) {
        QMetaObject::invokeMethod(fixture->page.get(), "refreshCourseLists");
        state.PauseTiming();
        int tests = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            ++tests;
        if (tests < Tests) {
            state.SkipWithError("the tree lacks tests");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GradingPageRefreshesTests)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
        TProgramSettings::instance()->mDatabaseCloud = false;
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}
