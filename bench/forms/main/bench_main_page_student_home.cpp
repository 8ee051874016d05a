// The student home page of a busy student: 50 courses and 50 tests of 20 drill entries
// each, 5 attempts at every one with a result for every entry (10,000 entry results), and
// 2,000 rows of practice statistics. A full reload (every flag set, then reloadInformation,
// which reads all seven lists and refills the task tree) on the embedded engine, target
// under 400 ms so that the progress form never shows, and through the cloud stand-in,
// target under 1.5 s. Then storeRowHeights over 200 HTML rows of the task tree, target
// under 50 ms. The page is not shown while it reloads, so the session's signals only set
// its flags.

#include "bench_fixture.h"
#include "cloud_peer_fixture.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/reports/report_type_list.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/system_time_zone.h"
#include "core/task_result.h"
#include "forms/main/main_page_student_home.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include "../../content/packaged_bench_database.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int CourseCount = 50;
constexpr int TestCount = 50;
constexpr int HtmlRows = 200;
const QString StudentLogin = QStringLiteral("bencher");
const QString StudentPassword = QStringLiteral("bench password");

// The student's tasks and results, in one statement. Every other task is the school's own
// (numbered from 3000000), the rest supplied; three in ten carry a group name. Every fifth
// has a slot open now (a priority task), the one after it a slot that opens in two days
// (an upcoming one). Attempts 1 to 4 are complete, the fifth is not; the grading status
// runs through all five values. Practice: 10 levels of syllabus 47 on each of 200 days.
const char *const FillStatement =
    "EXECUTE BLOCK AS DECLARE U INTEGER; DECLARE T INTEGER = 0; DECLARE C INTEGER; DECLARE CU INTEGER; "
    "DECLARE E INTEGER; DECLARE A INTEGER; DECLARE D INTEGER; DECLARE L INTEGER; DECLARE S TIMESTAMP; BEGIN "
    "SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'bencher' INTO :U; "
    "WHILE (T < 100) DO BEGIN "
    "C = IIF(MOD(:T, 2) = 0, 800001, 3000001) + :T; CU = 3100001 + :T; "
    "INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, COURSE_DESC, RETAKE, GROUP_NAME) "
    "VALUES (:C, IIF(:T < 50, 0, 1), 2, IIF(MOD(:T, 10) < 3, 'Group ' || (:T / 10) || ' - ', '') "
    "|| IIF(:T < 50, 'Course ', 'Test ') || :T, 'Twenty drills of intervals and key signatures.', 6, "
    "IIF(MOD(:T, 10) < 3, 'Group ' || (:T / 10), '')); "
    "INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (:C, 1); "
    "IF (MOD(:T, 5) = 0) THEN INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME) "
    "VALUES (:C, DATEADD(DAY, -1, LOCALTIMESTAMP), DATEADD(DAY, 30 + :T, LOCALTIMESTAMP)); "
    "IF (MOD(:T, 5) = 1) THEN INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME) "
    "VALUES (:C, DATEADD(DAY, 2, LOCALTIMESTAMP), DATEADD(DAY, 9, LOCALTIMESTAMP)); "
    "E = 1; WHILE (E <= 20) DO BEGIN "
    "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) VALUES (:C, :E, 'Drill ' || :E, 0); "
    "INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION, LEVEL_DEF_NUM) "
    "VALUES (:C, :E, 5, 1, IIF(MOD(:E, 2) = 0, 114001, 111001) + MOD(:E / 2, 5)); "
    "E = E + 1; END "
    "IF (:T < 50) THEN INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, LAST_ATTEMPT_NUM) "
    "VALUES (:CU, :U, :C, 5); "
    "ELSE INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM, LAST_ATTEMPT_NUM) VALUES (:CU, :U, :C, 5); "
    "A = 1; WHILE (A <= 5) DO BEGIN "
    "S = DATEADD(HOUR, -24 * (6 - :A) - :T, LOCALTIMESTAMP); "
    "INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, TEST_SUBMITTED) "
    "VALUES (:CU, :A, IIF(:A < 5, 1, 0), IIF(:A < 5 AND :T >= 50, DATEADD(HOUR, 1, :S), NULL)); "
    "INSERT INTO G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED, ATTEMPT_LATEST, "
    "TIME_SPENT_MSECS) VALUES (:CU, :A, :S, DATEADD(HOUR, 1, :S), 3600000); "
    "INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, GRADING_STATUS) "
    "VALUES (:CU, :A, 0, MOD(:A + :T, 5)); "
    "E = 1; WHILE (E <= 20) DO BEGIN "
    "INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, RESULT_DATE, "
    "ENTRY_ATTEMPT_STARTED, DRILL_ATTEMPTED, DRILL_CORRECT, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_MARKS, "
    "TIME_SPENT_MSECS) VALUES (:CU, :A, :E, 1, DATEADD(MINUTE, 3 * :E, :S), DATEADD(MINUTE, 3 * :E - 3, :S), 5, "
    "MOD(:E + :A, 6), 5, MOD(:E + :A, 6), MOD(:E + :A, 6), 180000); "
    "E = E + 1; END "
    "A = A + 1; END "
    "T = T + 1; END "
    "D = 0; WHILE (D < 200) DO BEGIN L = 0; WHILE (L < 10) DO BEGIN "
    "INSERT INTO G_STATS (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, PRAC_ATTEMPTED, PRAC_CORRECT, COMPLEX_EXPECTED, "
    "COMPLEX_CORRECT, COMPLEX_INCORRECT, TIME_SPENT_MSECS) VALUES (IIF(MOD(:L, 2) = 0, 114001, 111001) + :L / 2, :U, "
    "DATEADD(DAY, -:D, CURRENT_DATE), 10, MOD(:D + :L, 11), 10, MOD(:D + :L, 11), 10 - MOD(:D + :L, 11), 120000); "
    "L = L + 1; END D = D + 1; END "
    "END";

// The embedded school's student (the stand-in makes its own from the account).
const char *const EmbeddedStudentStatement =
    "INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
    "VALUES (3200001, 0, 'bencher', 'Busy', 'Student', 1)";

// The session of the student on the database, as the main window leaves it after sign-in:
// topics, syllabi, classes, report definitions and the current user.
bool openSession(TAppSession &session, const QSqlDatabase &database, QString &error)
{
    session.setDatabase(database);
    TTaskResult &result = session.taskResult();
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1'").arg(StudentLogin))
        || !query.next()) {
        error = QStringLiteral("the student is not on file");
        return false;
    }
    TUser user;
    user.userNum = query.value(0).toInt();
    user.classNum = 1;
    user.loginName = StudentLogin;
    if (!session.topicManager()->readDB(result, database, 2, false) || !session.reloadSyllabi(true, true)
        || !session.reloadClasses(true) || !TReportData::readDB(result, database)) {
        error = result.fullMessage();
        return false;
    }
    session.setCurrentUser(user, false, false);
    return true;
}

// The page of one school's student, built (which reads everything once) and kept.
struct TPageFixture
{
    std::unique_ptr<TAppSession> session;
    std::unique_ptr<TMainPageStudentHome> page;

    bool start(const QSqlDatabase &database, QString &error)
    {
        session = std::make_unique<TAppSession>(true);
        if (!openSession(*session, database, error))
            return false;
        page = std::make_unique<TMainPageStudentHome>(session.get(), nullptr);
        page->resize(1400, 900);
        return true;
    }

    // Every flag set through the session's signals, then one pass; false with the reason
    // unless it succeeded with every task listed.
    bool reload(QString &error)
    {
        emit session->coursesReloaded();
        emit session->someResultsCleared();
        emit session->messagesChanged();
        TTaskResult result;
        QString popupHtml;
        if (!page->reloadInformation(result, popupHtml)) {
            error = result.fullMessage();
            return false;
        }
        if (page->courseList().size() != CourseCount || page->testList().size() != TestCount) {
            error = QStringLiteral("%1 courses and %2 tests listed")
                        .arg(page->courseList().size())
                        .arg(page->testList().size());
            return false;
        }
        return true;
    }
};

void initSettings()
{
    static const bool done = [] {
        TProgramSettings::instance()->mDatabaseCloud = false;
        TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
        return true;
    }();
    Q_UNUSED(done)
}

struct TEmbeddedFixture
{
    QString connectionName = QStringLiteral("bench-student-home");
    QTemporaryDir folder;
    QSqlDatabase database;
    TPageFixture home;
    QString error;

    bool start()
    {
        initSettings();
        database = openPackagedBenchDatabase(folder, connectionName, error);
        const char *const fill[] = {EmbeddedStudentStatement, FillStatement};
        return database.isOpen() && runBenchStatements(database, fill, error) && home.start(database, error);
    }
};

struct TCloudFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    TPageFixture home;
    QString error;

    bool start()
    {
        initSettings();
        if (!folder.isValid())
            return false;
        const QString path = folder.filePath(QStringLiteral("school.fdb"));
        const TCloudPeerProcess::Account student{StudentLogin, StudentPassword, int(TUserAccessLevel::Student)};
        if (!TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("bench"), settings, &error)
            || !TCloudPeerFixture::prepareDatabase(path, {student}, {QLatin1String(FillStatement)}, &error))
            return false;
        peer = TCloudPeerFixture::serve(path, authority, &error);
        if (!peer)
            return false;
        database =
            TCloudPeerFixture::openConnection(QStringLiteral("bench-student-home-cloud"), *peer, student, &error);
        return database.isValid() && home.start(database, error);
    }
};

// The embedded student's page with its task tree rebuilt bare and 200 rows of two lines
// under Tasks > Courses, shown offscreen.
struct TRowsFixture
{
    TEmbeddedFixture embedded;
    QString error;

    bool start()
    {
        embedded.connectionName = QStringLiteral("bench-student-home-rows");
        if (!embedded.start()) {
            error = embedded.error;
            return false;
        }
        TMainPageStudentHome *page = embedded.home.page.get();
        page->buildTaskTree();
        const QString text = QStringLiteral("Grade %1 - Intervals and key signatures of the week\n"
                                            "Due: Tue 12/01/27 18:00");
        for (int row = 0; row < HtmlRows; ++row)
            page->addTaskItem(hiCourse, text.arg(row), 4000000 + row, hiCourses, QString());
        page->show();
        QApplication::processEvents();
        return true;
    }
};

} // namespace

// Full reloads of the page on the fixture's database.
template <typename Fixture>
static void benchReload(benchmark::State &state)
{
    Fixture *fixture = startedBenchFixture<Fixture>(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        if (!fixture->home.reload(fixture->error)) {
            state.SkipWithError(qPrintable(fixture->error));
            break;
        }
    }
}

// A full reload on the embedded engine (target: under 400 ms).
static void BM_HomeReloadEmbedded(benchmark::State &state)
{
    benchReload<TEmbeddedFixture>(state);
}
BENCHMARK(BM_HomeReloadEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same through the cloud stand-in, signed in as the student (target: under 1.5 s).
static void BM_HomeReloadCloud(benchmark::State &state)
{
    benchReload<TCloudFixture>(state);
}
BENCHMARK(BM_HomeReloadCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Each step of the reload on its own, on the embedded engine: where a reload's time goes.
static void BM_HomeReloadStepEmbedded(benchmark::State &state)
{
    TEmbeddedFixture *fixture = startedBenchFixture<TEmbeddedFixture>(state);
    if (!fixture)
        return;
    TMainPageStudentHome *page = fixture->home.page.get();
    const int step = int(state.range(0));
    static const char *const names[] = {"courses",          "course results", "tests",      "test results",
                                        "practice topics", "activities",     "task rows"};
    state.SetLabel(names[step]);
    for (auto _ : state) {
        TTaskResult result;
        bool ok = true;
        switch (step) {
        case 0: ok = page->reloadCourses(result, 0); break;
        case 1: ok = page->reloadCourseResults(result); break;
        case 2: ok = page->reloadTests(result, 0); break;
        case 3: ok = page->reloadTestResults(result); break;
        case 4: ok = page->reloadPractiseTopics(result); break;
        case 5: ok = page->reloadActivities(result); break;
        default:
            page->fillCourseTasks();
            page->fillTestTasks();
        }
        if (!ok) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
    }
}
BENCHMARK(BM_HomeReloadStepEmbedded)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime();

// storeRowHeights over the 200 rows and the skeleton (target: under 50 ms).
static void BM_HomeStoreRowHeights(benchmark::State &state)
{
    TRowsFixture *fixture = startedBenchFixture<TRowsFixture>(state);
    if (!fixture)
        return;
    auto *tree = fixture->embedded.home.page->findChild<TTreeWidget *>(QStringLiteral("homeTasks"));
    if (!tree) {
        state.SkipWithError("the page has no task tree");
        return;
    }
    for (auto _ : state)
        tree->storeRowHeights(roleRowHeight);
    state.counters["rows"] = HtmlRows;
}
BENCHMARK(BM_HomeStoreRowHeights)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QTemporaryDir programData;
    if (!isolateBenchProgramData(programData))
        return 1;
    // As the program does before it starts.
    pinSystemTimeZone();
    QApplication application(argc, argv);
    // A box the page would show stays closed; the benchmarks check their reads themselves.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
        return 0;
    });
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseBenchFixtures();
    return 0;
}
