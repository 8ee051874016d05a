// Deleting 100 selected students on the users page of a teacher signed in through the local
// cloud service (target: under 2 s): the checks, the question (answered Yes), the deletes
// written in one transaction, each taking the student's practice rows with it, and the list
// read again. Each round deletes another 100 of the class's students; the report's median is
// that of the rounds.

#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "forms/admin/users/admin_users_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include <QtCore/QItemSelection>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QMessageBox>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each round a repetition of its own, so that the report gives the median of single deletes.
constexpr int Rounds = 15;
// Together with Rounds this sets the size of the class: 15 * 100 = 1,500 students, enough for
// every repetition to find a full hundred.
constexpr int DeletedPerRound = 100;
constexpr int ClassNum = 1000001;
// Used three times: to create the account in the database, to sign the connection in, and to find
// the teacher among the users read.
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// The class and its students, each in the class, with the program and two practice rows.
QStringList studentStatements()
{
    // The students are numbered 1001000 to 1002499 and have 3,000 practice rows between them. The
    // benchmark's count queries rely on this number range, on access level 0 and on two practice
    // rows for each student.
    return {
        QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, 'Class A', 47)").arg(ClassNum),
        QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 0; BEGIN WHILE (C < %1) DO BEGIN "
                       "INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, PASS_WORD, "
                       "CLASS_NUM) VALUES (1001000 + :C, 0, 'STUDENT' || :C, 'First' || :C, 'Last' || MOD(:C, 97), "
                       "'secret', %2); "
                       "INSERT INTO G_USER_APP (USER_NUM, APP_NUM) VALUES (1001000 + :C, 2); "
                       "INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) VALUES (1001000 + :C, %2); "
                       "INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (1001000 + :C, 114001, "
                       "CURRENT_DATE); "
                       "INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (1001000 + :C, 111001, "
                       "CURRENT_DATE); "
                       "C = C + 1; END END")
            .arg(Rounds * DeletedPerRound)
            .arg(ClassNum),
    };
}

// Gives -1 when the query fails. A failure cannot pass for a good delete: if the counts before and
// after both fail, the check compares -1 with -1 - 100 = -101.
int storedCount(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
}

// The folder is declared before the service, so it is removed only after the service that uses the
// database file in it has been destroyed.
struct TDeleteFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    std::unique_ptr<TAdminUsersPage> page;
    QString error;

    // Sets up the service side first (certificate authority, database file, server), then the
    // signed-in connection, the settings, the session and the page. Each step needs the one before
    // it, and the first failure ends the start with false.
    bool start()
    {
        const QString path = folder.filePath(QStringLiteral("school.fdb"));
        if (!folder.isValid()
            || !TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("bench"), transport, &error)
            || !TCloudPeerFixture::prepareDatabase(path, {Teacher}, studentStatements(), &error))
            return false;
        peer = TCloudPeerFixture::serve(path, authority, &error);
        if (!peer)
            return false;
        database = TCloudPeerFixture::openConnection(QStringLiteral("bench-users-delete"), *peer, Teacher, &error);
        if (!database.isOpen())
            return false;
        TProgramSettings *settings = TProgramSettings::instance();
        settings->initApplication(2, QStringLiteral("Zentoria"));
        settings->mDatabaseCloud = true;
        settings->mLtiSession = false;
        // The settings are read through the new connection, and published only once they have been
        // read.
        TTaskResult result;
        if (!settings->readDB(result, database)) {
            error = result.fullMessage();
            return false;
        }
        settings->publishSharedSettings();
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        if (!session->reloadUsers(false, -1)) {
            error = session->taskResult().fullMessage();
            return false;
        }
        // The name is compared without regard to case, so a login name stored as TEACHER is found
        // as well. The pointer stays null when there is no match, which is why it is tested before
        // it is dereferenced below.
        TUserPtr teacher;
        for (const TUserPtr &user : session->users()) {
            if (user->loginName.compare(Teacher.loginName, Qt::CaseInsensitive) == 0)
                teacher = user;
        }
        if (!teacher) {
            error = QStringLiteral("the teacher's account was not read");
            return false;
        }
        session->setCurrentUser(*teacher, false, false);
        page = std::make_unique<TAdminUsersPage>(ADMIN_USER, session.get(), nullptr);
        page->resize(900, 640);
        page->classSelected(ClassNum, false);
        // The row count must match exactly, because every round later expects the list to shrink
        // by the number deleted.
        if (page->currentClassFilter() != ClassNum || list()->rowCount() != Rounds * DeletedPerRound) {
            error = QStringLiteral("the page lists %1 students of the class").arg(list()->rowCount());
            return false;
        }
        return true;
    }

    // Looks the table up by its object name on each call, so it may be used only while the page
    // exists.
    TTableWidget *list() const { return page->findChild<TTableWidget *>(QStringLiteral("userList")); }

    // The first rows of the list selected, as a click and a Shift click do.
    void selectFirstRows(int count) const
    {
        TTableWidget *table = list();
        // Only column 0 is spanned, as the Rows flag below widens the selection to whole rows. A
        // count of 100 covers rows 0 to 99.
        const QItemSelection rows(table->model()->index(0, 0), table->model()->index(count - 1, 0));
        // Moving the current row with NoUpdate leaves the selection alone, so the selection
        // changes just once, in the select call that follows.
        table->selectionModel()->setCurrentIndex(table->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        table->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // The page points to the session and the session uses the connection, so they are taken down
    // in that order. The service is a member and is destroyed after this body, so it is still
    // there while the connection closes.
    ~TDeleteFixture()
    {
        page.reset();
        session.reset();
        database.close();
        // Qt wants no QSqlDatabase object to refer to a connection when it is removed, so this
        // handle is emptied first.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench-users-delete"));
    }
};

// Times only the click on the delete button. Selecting the rows and checking the result are done
// while the clock is stopped. The first round takes the class from 1,500 students to 1,400, the
// fifteenth from 100 to none.
void BM_DeleteHundredUsersCloud(benchmark::State &state)
{
    TDeleteFixture *fixture = startedBenchFixture<TDeleteFixture>(state);
    if (!fixture)
        return;
    const QString students =
        QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE CLASS_NUM = %1 AND USER_ACCESS = 0").arg(ClassNum);
    // Counts by user number without joining G_USER, so practice rows left behind by a deleted
    // student would still be counted and fail the check.
    const QString practice = QStringLiteral("SELECT COUNT(*) FROM G_STATS WHERE USER_NUM >= 1001000");
    int requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = storedCount(fixture->database, students);
        const int practiceBefore = storedCount(fixture->database, practice);
        fixture->selectFirstRows(DeletedPerRound);
        if (fixture->page->selectedUsers().size() != DeletedPerRound) {
            state.SkipWithError("the rows were not selected");
            break;
        }
        // Taken after the two counts above, and compared before the counts below, because those
        // queries go through the same connection and would otherwise be included in the delete's
        // requests.
        const int posted = TCloudPeerFixture::postedRequests(fixture->database);
        state.ResumeTiming();
        // The slot is called directly. The question it asks is answered by the handler installed
        // in main, and the checks below expect both the deletes and the refilled list to be
        // complete on return.
        fixture->page->on_btnDeleteUser_clicked();
        state.PauseTiming();
        requests = TCloudPeerFixture::postedRequests(fixture->database) - posted;
        // In the first round the students must go from 1,500 to 1,400, the practice rows from
        // 3,000 to 2,800, and the list must show the same 1,400.
        if (storedCount(fixture->database, students) != before - DeletedPerRound
            || storedCount(fixture->database, practice) != practiceBefore - 2 * DeletedPerRound
            || fixture->list()->rowCount() != before - DeletedPerRound) {
            state.SkipWithError("the students were not deleted with their practice");
            break;
        }
        // The clock has to be running again when the loop asks for its next iteration.
        state.ResumeTiming();
    }
    state.counters["requests"] = requests;
}
// One iteration per repetition, and as many repetitions as the class has hundreds of students.
// Raising the iterations alone would run out of students.
BENCHMARK(BM_DeleteHundredUsersCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(Rounds);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        // The delete's question is answered Yes; any other box is a failure the checks show.
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            // Both kind and title must match exactly. If the page's title for this question
            // changes, the answer becomes 0 and the text is logged.
            if (asked.kind == QLatin1String("question") && asked.title == QLatin1String("Delete multiple users"))
                return QMessageBox::Yes;
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}
