/*
 * Times forced reloads of a school's session data against a database served by a local peer
 * process. Both benchmarks share one TBenchFixture, whose start() builds the database, serves it
 * and opens the cloud connection that each TAppSession then reads through. One benchmark times
 * four reloads together and checks the result with complete(); the other times a single reload
 * picked by its argument. The size constants and the SQL literals describe the same data, so they
 * have to change together.
 */
#include "bench_fixture.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "core/task_result.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// The SQL in fillStatements() repeats these sizes as literals. Changing a number in only one of
// the two places makes complete() reject every reload.
constexpr int UserCount = 2000;
constexpr int ClassCount = 40;
constexpr int CourseCount = 200;
// Course N is stored as 1000000 + N, so the generated courses run from 1000000 to 1000199.
constexpr int FirstCourseNum = 1000000;

// The connection signs in with this account. It comes on top of the generated users, which is why
// complete() expects UserCount + 1.
const TCloudPeerProcess::Account Admin{QStringLiteral("admin"), QStringLiteral("secret password"), 5};

// 2,000 users in 40 classes, each with a further class and both applications, every tenth a
// teacher; 200 courses and tests of application 2, each assigned to two classes and with
// five entries.
QStringList fillStatements()
{
    // Classes are numbered 2 to 41, and the user and course blocks compute their links into that
    // range. User 33 gets class 2 + 33 = 35 and, through the offset of 7, class 2 + MOD(40, 40) =
    // 2; the offset keeps the two classes different for each user. Course 39 likewise gets classes
    // 41 and 2.
    return {
        QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 2; BEGIN WHILE (C < 2 + 40) DO BEGIN "
                       "INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (:C, 'Class ' || :C, 47); "
                       "INSERT INTO G_CLASS_SYLLABUS VALUES (:C, 47); C = C + 1; END END"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE U INTEGER = 0; BEGIN WHILE (U < 2000) DO BEGIN "
                       "INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, EMAIL, "
                       "CLASS_NUM) VALUES (1100000 + :U, IIF(MOD(:U, 10) = 0, 3, 0), 'user' || :U, 'First ' || :U, "
                       "'Last ' || :U, 'user' || :U || '@school.test', 2 + MOD(:U, 40)); "
                       "INSERT INTO G_USER_CLASS VALUES (1100000 + :U, 2 + MOD(:U, 40)); "
                       "INSERT INTO G_USER_CLASS VALUES (1100000 + :U, 2 + MOD(:U + 7, 40)); "
                       "INSERT INTO G_USER_APP VALUES (1100000 + :U, 1); "
                       "INSERT INTO G_USER_APP VALUES (1100000 + :U, 2); "
                       "U = U + 1; END END"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 0; DECLARE E INTEGER; BEGIN WHILE (N < 200) DO BEGIN "
                       "INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME, GROUP_NAME) "
                       "VALUES (1000000 + :N, 2, MOD(:N, 2), 'Course ' || :N, 'Group ' || MOD(:N, 10)); "
                       "INSERT INTO G_COURSE_CLASS VALUES (1000000 + :N, 2 + MOD(:N, 40)); "
                       "INSERT INTO G_COURSE_CLASS VALUES (1000000 + :N, 2 + MOD(:N + 1, 40)); "
                       "E = 1; WHILE (E <= 5) DO BEGIN INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, "
                       "TIME_LIMIT_SECS) VALUES (1000000 + :N, :E, 60); E = E + 1; END "
                       "N = N + 1; END END"),
    };
}

struct TBenchFixture
{
    // Members are destroyed in reverse order, so the connection handle goes first, then the peer,
    // and the folder with the database file is removed last.
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase cloud;
    QString error;

    // The steps build on each other: the peer needs the authority and the finished database file,
    // and the connection needs the entry point of the running peer. The first step that fails ends
    // the start.
    bool start()
    {
        if (!folder.isValid())
            return false;
        if (!TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("bench"), settings, &error))
            return false;
        const QString path = folder.filePath(QStringLiteral("school.fdb"));
        if (!TCloudPeerFixture::prepareDatabase(path, {Admin}, fillStatements(), &error))
            return false;
        peer = TCloudPeerFixture::serve(path, authority, &error);
        if (!peer)
            return false;
        // A cloud session that reads the supplied content from the service too.
        TProgramSettings program;
        // The generated courses are inserted with APP_NUM 2, so the program has to run as that
        // application.
        program.mAppNum = 2;
        program.mDatabaseCloud = true;
        program.mLoadSuppliedDataFromCloud = true;
        TProgramSettings::setInstance(program);
        cloud = TDatabase::addCloudConnection(QStringLiteral("bench-session-cloud"), QStringLiteral("DEMO"),
                                              Admin.loginName, Admin.password, 2, true, peer->entryPoint().toString(),
                                              true);
        if (!cloud.open()) {
            error = cloud.lastError().text();
            return false;
        }
        return true;
    }
};

TBenchFixture *fixture(benchmark::State &state)
{
    return startedBenchFixture<TBenchFixture>(state);
}

// Guards against a reload that reports success but brings back only part of the school, which
// would look fast.
bool complete(TAppSession &session)
{
    // The courses the database comes with are read too; the school's own are counted.
    const QSharedPointer<TCourseList> courses = session.courses();
    // The range is half open: 1000199 is counted, 1000200 is not.
    const auto own = std::count_if(courses->cbegin(), courses->cend(), [](const TCoursePtr &course) {
        return course->COURSE_NUM >= FirstCourseNum && course->COURSE_NUM < FirstCourseNum + CourseCount;
    });
    const TCoursePtr first = courses->findCourse(FirstCourseNum);
    // The extra class is one the fill does not insert, as its own numbering starts at 2. Course
    // 1000000 was linked to classes 2 and 3, so two entries in classNums show that the links were
    // read along with the course. The null test on first has to stand before its use.
    return session.users().size() == UserCount + 1 && session.classes()->size() == ClassCount + 1
           && own == CourseCount && session.syllabi()->findSyllabus(47) && first && first->classNums.size() == 2;
}

} // namespace

// What the main window asks for after a sign-in and the administration pages after a change:
// forced reloads of the users, classes, syllabi and courses of the school (target: under 2 s).
static void BM_ReloadSchoolStandIn(benchmark::State &state)
{
    TBenchFixture *made = fixture(state);
    if (!made)
        return;
    TAppSession session;
    session.setDatabase(made->cloud);
    // The session outlives the iterations, so from the second one on the reloads replace data that
    // is already held.
    for (auto _ : state) {
        // The chain stops at the first reload that fails, so no later reload runs before the
        // message is fetched.
        if (!session.reloadUsers(true, 0) || !session.reloadClasses(true) || !session.reloadSyllabi(true, true)
            || !session.reloadCourses(true)) {
            state.SkipWithError(qPrintable(session.taskResult().fullMessage()));
            break;
        }
        // This check is inside the timed region, so its pass over the courses is part of the
        // reported figure.
        if (!complete(session)) {
            state.SkipWithError("users, classes, syllabi or courses missing");
            break;
        }
        benchmark::DoNotOptimize(session.users().size());
    }
}
// Part of the work is done in the peer process, which the CPU time of this process would leave
// out; wall time includes it.
BENCHMARK(BM_ReloadSchoolStandIn)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each reload on its own, to show where the time goes.
static void BM_ReloadOneStandIn(benchmark::State &state)
{
    TBenchFixture *made = fixture(state);
    if (!made)
        return;
    TAppSession session;
    session.setDatabase(made->cloud);
    const int which = int(state.range(0));
    // The class read also fills the class links of held courses.
    if (which == 1 && !session.reloadCourses(true)) {
        state.SkipWithError(qPrintable(session.taskResult().fullMessage()));
        return;
    }
    for (auto _ : state) {
        const bool ok = which == 0   ? session.reloadUsers(true, 0)
                        : which == 1 ? session.reloadClasses(true)
                        : which == 2 ? session.reloadSyllabi(true, true)
                                     : session.reloadCourses(true);
        if (!ok) {
            state.SkipWithError(qPrintable(session.taskResult().fullMessage()));
            break;
        }
    }
    // Indexed by the benchmark argument, so the order must follow the conditional chain above, and
    // DenseRange must stay within 0 to 3. Argument 2, for example, reloads the syllabi and is
    // labelled so.
    static const char *const names[] = {"users", "classes", "syllabi", "courses"};
    state.SetLabel(names[which]);
}
BENCHMARK(BM_ReloadOneStandIn)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases the fixtures while the application object still exists, since they hold a database
    // connection and a process that depend on Qt.
    releaseBenchFixtures();
    return 0;
}
