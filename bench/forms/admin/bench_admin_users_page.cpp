// The users page over 10,000 students of one class: the list refilled from the session's
// users (target: under 150 ms) and 1,000 rows selected at once, shown merged in the details
// form (target: under 300 ms).
#include "bench_widget_main.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/admin/users/admin_users_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include <QtCore/QItemSelection>
#include <QtGui/QAction>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The users get the numbers 1001000 to 1010999, all in class 1000001.
constexpr int UserCount = 10000;
// The selection benchmark uses two blocks of this size, so the list needs at least twice as many
// rows.
constexpr int SelectedCount = 1000;

QStringList userStatements()
{
    // The data varies on purpose within a block of students: last names repeat after 97 (counters
    // 0 and 97 both give Last0), and the password-change flag alternates between 0 and 1, so the
    // details form has differing values to merge as well as equal ones.
    return {
        QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (1000001, 'Class A', 47)"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 0; BEGIN WHILE (C < %1) DO BEGIN "
                       "INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, PASS_WORD, "
                       "CLASS_NUM, MUST_CHANGE_PASSWORD) VALUES (1001000 + :C, 0, 'STUDENT' || :C, 'First' || :C, "
                       "'Last' || MOD(:C, 97), 'secret', 1000001, MOD(:C, 2)); "
                       "INSERT INTO G_USER_APP (USER_NUM, APP_NUM) VALUES (1001000 + :C, 2); "
                       "INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) VALUES (1001000 + :C, 1000001); "
                       "C = C + 1; END END")
            .arg(UserCount),
    };
}

// The page holds a pointer to the session, and the session uses the connection. Destruction in
// reverse order of declaration takes them down safely only while they are declared in this order.
struct TPageFixture
{
    TPackagedTestDatabase copies{QStringLiteral("bench-users")};
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    std::unique_ptr<TAdminUsersPage> page;

    QString error;

    // Opens the database, publishes the settings, then makes the session and the page, which
    // depend on both. On false, error holds the reason.
    bool start()
    {
        database = copies.open(userStatements());
        if (!database.isOpen()) {
            error = QStringLiteral("the user database could not be made");
            return false;
        }
        TProgramSettings *settings = TProgramSettings::instance();
        settings->initApplication(2, QStringLiteral("Zentoria"));
        settings->mSecurityLevel = 2;
        settings->mDatabaseCloud = false;
        settings->mLtiSession = false;
        settings->publishSharedSettings();
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        // The teacher is set in the session only; the statements above insert no user 999.
        TUser teacher;
        teacher.userNum = 999;
        teacher.access = TUserAccessLevel::Teacher;
        session->setCurrentUser(teacher, false, false);
        page = std::make_unique<TAdminUsersPage>(ADMIN_USER, session.get(), nullptr);
        page->resize(900, 640);
        // Triggers the page's own action, so that the list is not limited to one class before the
        // benchmarks use it.
        page->findChild<QAction *>(QStringLiteral("actionShowUsersAllClasses"))->trigger();
        // This tests the users in the session, not the rows in the table; the benchmarks report
        // the latter as counters. More users than were inserted are accepted.
        if (session->users().size() < UserCount) {
            error = QStringLiteral("the page read %1 users").arg(session->users().size());
            return false;
        }
        return true;
    }
};

// Nothing but the refill is inside the loop, so no pausing is needed. The row count is reported
// afterwards, where a list that came out short would show.
void BM_RefreshUserList(benchmark::State &state)
{
    TPageFixture *fixture = startedBenchFixture<TPageFixture>(state);
    if (!fixture)
        return;
    TAdminUsersPage &page = *fixture->page;
    for (auto _ : state)
        page.refreshUserList(-1);
    state.counters["rows"] = page.findChild<TTableWidget *>(QStringLiteral("userList"))->rowCount();
}
BENCHMARK(BM_RefreshUserList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Measures the selection change together with whatever the page does in response to it before
// select returns.
void BM_SelectThousandUsers(benchmark::State &state)
{
    TPageFixture *fixture = startedBenchFixture<TPageFixture>(state);
    if (!fixture)
        return;
    TAdminUsersPage &page = *fixture->page;
    auto *table = page.findChild<TTableWidget *>(QStringLiteral("userList"));
    int round = 0;
    for (auto _ : state) {
        // Two blocks of rows in turn, so that every round changes the whole selection.
        const int first = (round++ % 2) * SelectedCount;
        // Round 0 selects rows 0 to 999, round 1 rows 1000 to 1999, round 2 rows 0 to 999 again.
        // The last index is inclusive, hence the - 1.
        const QItemSelection rows(table->model()->index(first, 0),
                                  table->model()->index(first + SelectedCount - 1, 0));
        // The current row is moved without touching the selection, so that the old block is
        // replaced by the new one in a single change. Letting this call select as well would make
        // the page react twice per round.
        table->selectionModel()->setCurrentIndex(table->model()->index(first, 0), QItemSelectionModel::NoUpdate);
        table->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Read after the loop as a check on the result: it should equal SelectedCount, since
    // ClearAndSelect drops the previous block.
    state.counters["selected"] = double(page.selectedUsers().size());
}
BENCHMARK(BM_SelectThousandUsers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        // No box is expected here. One that does appear is logged and answered with 0, so the run
        // goes on without a user.
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}
