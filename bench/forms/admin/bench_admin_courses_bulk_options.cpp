// The courses page of a teacher signed in through the local cloud service, with 200 of the
// school's courses selected: one bulk option turned over and saved for all of them in one
// transaction (target: under 1 s). Each round turns the box the other way, so every round
// writes all 200 courses; an odd count of rounds leaves the stored option changed.
#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtWidgets/QCheckBox>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The seeding loop, the selection loop, the key range of storedSpread() and the expected count are
// all derived from this number, so changing it here keeps them in step. With 200, the courses are
// numbered 1000000 to 1000199.
constexpr int SelectedCount = 200;
constexpr int FirstCourseNum = 1000000;
// The same account goes to prepareAndServe() and to openConnection(), so the connection signs in
// with what the service was prepared with.
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

QStringList courseStatements()
{
    // The options row comes first because every course names it as 1000001. The block inserts all
    // courses as one statement: C runs from 0 to 199, giving 1000000 'Bulk 0' up to 1000199 'Bulk
    // 199'. All start with SHOW_ENTRY_NUMBER 0, so the stored spread begins as the single pair "0
    // 200".
    return {
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, SOLFEGE_DO_STYLE, "
                       "CADENCE_TERMINOLOGY, PARWRI_RULESET_NUM) VALUES (1000001, 1, 0, 1, 0, 1)"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 0; BEGIN WHILE (C < %1) DO BEGIN INSERT INTO G_COURSE "
                       "(COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, GROUP_NAME, SORT_KEY, COURSE_DESC, CAN_DELETE, "
                       "DRILL_OPTIONS_NUM, SHOW_ENTRY_NUMBER) VALUES (%2 + :C, 0, 2, 'Bulk ' || :C, 'Bulk', 'Bulk ' || "
                       ":C, 'About it', 1, 1000001, 0); C = C + 1; END END")
            .arg(SelectedCount)
            .arg(FirstCourseNum),
    };
}

// The stored values of the option for the selected courses, as "value count" pairs.
QString storedSpread(const QSqlDatabase &database)
{
    TSqlQuery query(database);
    TTaskResult result;
    // BETWEEN includes both ends, hence the minus one: 1000000 + 200 - 1 = 1000199. A failed query
    // returns its message in place of the pairs; that never equals the expected text, so the
    // caller reports it.
    if (!query.exec(result, QStringLiteral("SELECT SHOW_ENTRY_NUMBER, COUNT(*) FROM G_COURSE WHERE COURSE_NUM BETWEEN "
                                           "%1 AND %2 GROUP BY 1 ORDER BY 1")
                                .arg(FirstCourseNum)
                                .arg(FirstCourseNum + SelectedCount - 1)))
        return result.fullMessage();
    QStringList spread;
    // A save that reached only 150 courses would read "0 50, 1 150", while a complete one reads "1
    // 200".
    while (query.next())
        spread << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString();
    return spread.join(QStringLiteral(", "));
}

struct TBulkFixture
{
    // Members are destroyed in reverse order once the destructor body is done, so the peer goes
    // before the folder that holds the database file it serves.
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    std::unique_ptr<TAdminCoursesPage> page;
    QString error;

    bool start()
    {
        // The folder is tested first, so the authority is never set up under an invalid path.
        if (!folder.isValid()
            || !TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("bench"), transport, &error))
            return false;
        peer = TCloudPeerFixture::prepareAndServe(folder.filePath(QStringLiteral("school.fdb")), {Teacher},
                                                  courseStatements(), authority, &error);
        if (!peer)
            return false;
        database = TCloudPeerFixture::openConnection(QStringLiteral("bench-bulk-options"), *peer, Teacher, &error);
        if (!database.isOpen())
            return false;
        // The settings are one instance for the whole process. They are filled in and published
        // before the session and the page are constructed, so both start from these values.
        TProgramSettings *settings = TProgramSettings::instance();
        // The 2 equals the APP_NUM of the seeded courses.
        settings->initApplication(2, QStringLiteral("Zentoria"));
        settings->mSecurityLevel = 2;
        settings->mDatabaseCloud = true;
        settings->mLtiSession = false;
        settings->publishSharedSettings();
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        TUser user;
        user.userNum = 1000100;
        user.access = TUserAccessLevel::Teacher;
        session->setCurrentUser(user, false, false);
        // The page keeps working with the raw session pointer, so the session must outlive it.
        page = std::make_unique<TAdminCoursesPage>(ADMIN_COURSE_COURSE, session.get(), nullptr);
        page->resize(1148, 860);
        page->show();
        // The group's courses selected as a shift-click would: the first current, the rest added.
        auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("courseList"));
        for (int i = 0; i < SelectedCount; ++i) {
            // A missing course fails the start: with fewer rows selected, the time would be that
            // of a smaller save.
            QTreeWidgetItem *row = tree->findItem(FirstCourseNum + i, 0);
            if (!row) {
                error = QStringLiteral("course %1 is not listed").arg(FirstCourseNum + i);
                return false;
            }
            // In Qt's extended selection, making a row current clears the other selected rows. It
            // is therefore done once, for the first row, and the others are added without moving
            // the current one.
            if (i == 0)
                tree->setCurrentItem(row);
            else
                row->setSelected(true);
        }
        if (page->shownCourse() < FirstCourseNum) {
            error = QStringLiteral("no course shown");
            return false;
        }
        return true;
    }

    // The order matters: the page uses the session, and the session was given the connection, so
    // they go in that order. Qt expects no QSqlDatabase handle to be left when a connection is
    // removed by name, so the member is overwritten with an empty one first. The peer is still
    // running while the connection closes.
    ~TBulkFixture()
    {
        page.reset();
        session.reset();
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench-bulk-options"));
    }
};

void BM_BulkOptionSavedForSelectedCourses(benchmark::State &state)
{
    TBulkFixture *fixture = startedBenchFixture<TBulkFixture>(state);
    if (!fixture)
        return;
    auto *box = fixture->page->findChild<QCheckBox *>(QStringLiteral("showEntryNumber"));
    // A disabled box ignores click(), so without this test the loop would time nothing.
    if (!box || !box->isEnabled()) {
        state.SkipWithError("the bulk option cannot be changed");
        return;
    }
    // The requests spent on opening the page and selecting the rows are subtracted through this
    // starting count.
    const int requestsBefore = TCloudPeerFixture::postedRequests(fixture->database);
    int rounds = 0;
    for (auto _ : state) {
        box->click();
        ++rounds;
    }
    // Counted before storedSpread() runs, because that query goes over the same connection.
    const int requests = TCloudPeerFixture::postedRequests(fixture->database) - requestsBefore;
    // Every course holds what the box shows, and every round posted to the service.
    const QString expected = QStringLiteral("%1 %2").arg(box->isChecked() ? 1 : 0).arg(SelectedCount);
    const QString spread = storedSpread(fixture->database);
    // Both conditions are needed: the spread shows only the final state, while the request count
    // shows that the earlier rounds reached the service too. Eleven rounds need at least 11
    // requests.
    if (spread != expected || requests < rounds) {
        state.SkipWithError(qPrintable(QStringLiteral("stored %1, expected %2, %3 requests in %4 rounds")
                                           .arg(spread, expected)
                                           .arg(requests)
                                           .arg(rounds)));
        return;
    }
    state.counters["courses"] = SelectedCount;
    // The cast keeps the fraction: 25 requests in 11 rounds give about 2.27, not 2.
    state.counters["requests per save"] = double(requests) / rounds;
}
// The count must stay odd for the check to mean anything: after an even count the expected value
// would be the seeded one again, and rounds that stored nothing could match it. Real time is used
// because the service's share of the work is not in this process's CPU time.
BENCHMARK(BM_BulkOptionSavedForSelectedCourses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(11);

} // namespace

int main(int argc, char **argv)
{
    // The rules silence debug output and the warnings of the kd categories. The plain qWarning()
    // below uses the default category, so it still gets through.
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}
