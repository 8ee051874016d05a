// The messages page over 10,000 students and two messages of 2,000 recipients each (a
// quarter of them viewed): switching from one message to the other, each time scraping and
// checking the one left (unchanged, so nothing is written) and showing the users of the
// other (target: under 100 ms).
#include "bench_widget_main.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/admin/messages/admin_message_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"
#include "widget/value/table_widget.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The users get the numbers 1001000 to 1010999, and start() fails when the session has read fewer
// than this many.
constexpr int UserCount = 10000;
// Recipients are taken at every fifth user, so five times this count must fit into UserCount. The
// last recipient of the second message is 1 + 1999 * 5 = 9996 places after user 1001000, still
// inside the 10,000.
constexpr int RecipientCount = 2000;
// The two numbers must stay consecutive: their difference, 0 or 1, is also the offset at which a
// message's recipients start. The first message goes to 1001000, 1001005 and so on, the second to
// 1001001, 1001006 and so on, so no user has both and a switch changes the check of every
// recipient.
constexpr int FirstMessage = 1000001;
constexpr int SecondMessage = 1000002;

// Builds the statements in the order they must run: the class before the users that name it, and
// the users and a message before the rows that join them.
QStringList schoolStatements()
{
    QStringList statements{
        QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (1000001, 'Class A', 47)"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 0; BEGIN WHILE (C < %1) DO BEGIN "
                       "INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                       "VALUES (1001000 + :C, 0, 'STUDENT' || :C, 'First' || :C, 'Last' || MOD(:C, 97), 1000001); "
                       "C = C + 1; END END")
            .arg(UserCount)};
    // Viewed are the recipients whose counter divides by four (0, 4, 8 and so on), which makes 500
    // of the 2,000. The messages are tied to program 2, the number start() gives to
    // initApplication.
    for (const int message : {FirstMessage, SecondMessage}) {
        statements << QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, "
                                     "MESSAGE_TEXT, MESSAGE_CREATED_UTC, DELIVER_START_UTC, DELIVER_FINISH_UTC) VALUES "
                                     "(%1, 'Message %1', 'Title', '<p>Text</p>', TIMESTAMP '2026-03-01 08:00', "
                                     "TIMESTAMP '2026-03-01 00:00', TIMESTAMP '2026-03-08 00:00')")
                          .arg(message)
                   << QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (%1, 2)").arg(message)
                   // Every fifth user from a different start for each message, a quarter viewed.
                   << QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 0; BEGIN WHILE (C < %1) DO BEGIN "
                                     "INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM, MESSAGE_VIEWED_UTC) VALUES "
                                     "(%2, 1001000 + %3 + :C * 5, IIF(MOD(:C, 4) = 0, TIMESTAMP '2026-03-02 09:00', "
                                     "NULL)); C = C + 1; END END")
                          .arg(RecipientCount)
                          .arg(message)
                          .arg(message - FirstMessage);
    }
    return statements;
}

// Members are destroyed in reverse order, so the page goes before the session it points to, and
// the session before the connection and the database copies. Keep this order when adding members.
struct TPageFixture
{
    TPackagedTestDatabase copies{QStringLiteral("bench-messages")};
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    std::unique_ptr<TAdminMessagePage> page;

    QString error;

    // Prepares the database, the settings, the session and the page in that order, since each is
    // built on the ones before it. On false, error holds the reason.
    bool start()
    {
        database = copies.open(schoolStatements());
        if (!database.isOpen()) {
            error = QStringLiteral("the school database could not be made");
            return false;
        }
        // The settings are one instance for the whole process, so they are set and published
        // before the session and the page are made.
        TProgramSettings *settings = TProgramSettings::instance();
        settings->initApplication(2, QStringLiteral("Zentoria"));
        settings->mSecurityLevel = 2;
        settings->mDatabaseCloud = false;
        settings->mLtiSession = false;
        settings->publishSharedSettings();
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        // This user exists in the session only: no statement above inserts number 999.
        TUser assistant;
        assistant.userNum = 999;
        assistant.access = TUserAccessLevel::Assistant;
        session->setCurrentUser(assistant, false, false);
        page = std::make_unique<TAdminMessagePage>(ADMIN_SCHOOL_MESSAGES, session.get(), nullptr);
        page->resize(1100, 700);
        // More users than were inserted are accepted, but the messages must be exactly the two, as
        // the benchmark switches between them.
        if (session->users().size() < UserCount || page->messageRecords().size() != 2) {
            error = QStringLiteral("the page read %1 users and %2 messages")
                        .arg(session->users().size())
                        .arg(page->messageRecords().size());
            return false;
        }
        return true;
    }
};

// Shows the two messages in turn, the second one first. Ten iterations end on the first message,
// so a repetition that runs on the same page begins with a real switch again.
void BM_SwitchMessages(benchmark::State &state)
{
    TPageFixture *fixture = startedBenchFixture<TPageFixture>(state);
    if (!fixture)
        return;
    TAdminMessagePage &page = *fixture->page;
    auto *messages = page.findChild<TListWidget *>(QStringLiteral("messages"));
    auto *users = page.findChild<TTableWidget *>(QStringLiteral("users"));
    int round = 0;
    for (auto _ : state) {
        const int target = (round++ % 2) ? FirstMessage : SecondMessage;
        // The row is looked up by message number, so the order in which the list sorts the
        // messages does not matter.
        messages->setCurrentRow(messages->rowOfValue(target));
        // A selection that did not reach the page would make the timing meaningless, so the run is
        // marked as failed. SkipWithError does not leave the loop by itself, hence the break.
        if (page.shownMessage() != target) {
            state.SkipWithError("the message was not shown");
            break;
        }
    }
    // Counted after the loop, so it adds nothing to the measured time. The check boxes are in
    // column 0.
    int checked = 0;
    for (int row = 0; row < users->rowCount(); ++row)
        checked += users->item(row, 0)->checkState() == Qt::Checked ? 1 : 0;
    state.counters["rows"] = users->rowCount();
    state.counters["checked"] = checked;
}
BENCHMARK(BM_SwitchMessages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        // Any message box is logged and answered with 0, so that an unexpected one appears in the
        // output and does not wait for a user.
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}
