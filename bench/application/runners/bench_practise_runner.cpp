#include "bench_fixture.h"
#include "cloud_peer_fixture.h"
#include "runner_topic_fixture.h"

#include "application/runners/practise_runner.h"
#include "application/session/app_session.h"
#include "content/course/course_enums.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_level.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "core/user_access_level.h"
#include "database/sql/sql_query.h"
#include "topics/drill/drill.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int AskedQuestions = 200;
constexpr int FirstAskedQuestion = 600001;
// The student of the embedded runs; the stand-in's is the one it gave ann.
constexpr int EmbeddedStudent = 4711;

const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("tess"), QStringLiteral("tess's password"), int(TUserAccessLevel::Teacher)},
    {QStringLiteral("ann"), QStringLiteral("ann's password"), int(TUserAccessLevel::Student)},
    {QStringLiteral("ada"), QStringLiteral("ada's password"), int(TUserAccessLevel::Admin)},
};

bool run(const QSqlDatabase &database, const QString &sql, TTaskResult &result)
{
    TSqlQuery query(database);
    return query.exec(result, sql);
}

int intOf(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    return query.exec(result, sql) && query.next() ? query.valueIntAt(0) : -1;
}

// The runner test topic's level in the embedded database and in the stand-in's, the
// stand-in serving it to a teacher, who counts the rows, to an administrator, who clears
// them, and to the student ann; one session, whose database is the one the benchmark runs on.
struct TPractiseBenchFixture
{
    TRunnerTopicFixture topic;
    TAppSession session;
    QWidget window;
    QSharedPointer<TSyllabusTopic> topicLevels;
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase teacher;
    QSqlDatabase admin;
    QSqlDatabase student;
    int studentNum = 0;
    QString error;

    bool start()
    {
        if (!topic.open(error))
            return false;
        TTaskResult result;
        // The embedded level asks generated questions only, which the test topic's own
        // form answers.
        if (!run(topic.database(),
                 QStringLiteral("UPDATE G_LEVEL SET USE_CONTENT_PERCENTAGE = 0 WHERE LEVEL_DEF_NUM = %1")
                     .arg(TRunnerTopicFixture::LevelNum),
                 result)) {
            error = result.fullMessage();
            return false;
        }
        const QSharedPointer<TLevel> level = topic.levelRecord(result);
        if (!level) {
            error = result.fullMessage();
            return false;
        }
        auto syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = TRunnerTopicFixture::SyllabusNum;
        // The library questions' choices read the syllabus's chord symbols.
        syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
        topicLevels = QSharedPointer<TSyllabusTopic>::create();
        topicLevels->syllabusNum = syllabus->syllabusNum;
        topicLevels->topicNum = RunnerTestTopicNum;
        topicLevels->levels = {level};
        syllabus->topics.append(topicLevels);
        session.syllabi()->append(syllabus);
        session.currentUser()->showCorrectFeedback = false;

        const QString path = folder.filePath(QStringLiteral("school.fdb"));
        if (!TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("bench"), settings, &error)
            || !TCloudPeerFixture::prepareDatabase(path, Accounts, TRunnerTopicFixture::databaseStatements(), &error))
            return false;
        peer = TCloudPeerFixture::serve(path, authority, &error);
        if (!peer)
            return false;
        teacher = signIn(QStringLiteral("bench-practise-tess"), Accounts.at(0));
        student = signIn(QStringLiteral("bench-practise-ann"), Accounts.at(1));
        admin = signIn(QStringLiteral("bench-practise-ada"), Accounts.at(2));
        if (!teacher.isOpen() || !student.isOpen() || !admin.isOpen())
            return false;
        studentNum = intOf(teacher, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'"));
        if (studentNum < 1) {
            error = QStringLiteral("ann has no number on the stand-in");
            return false;
        }
        return true;
    }

    QSqlDatabase signIn(const QString &name, const TCloudPeerProcess::Account &account)
    {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true, peer->entryPoint().toString(),
                                                              true);
        if (!database.open())
            error = database.lastError().text();
        return database;
    }

    // The runner's database and student from now on: the embedded ones or the stand-in's.
    void use(bool standIn)
    {
        session.setDatabase(standIn ? student : topic.database());
        session.currentUser()->userNum = userNum(standIn);
    }

    // Where the rows are counted.
    QSqlDatabase readBack(bool standIn) const { return standIn ? teacher : topic.database(); }

    int userNum(bool standIn) const { return standIn ? studentNum : EmbeddedStudent; }

    // The runner's student's results go, so that each run starts as the first of the day. On
    // the stand-in an administrator removes them, as only administrators may remove another
    // user's results, and the rows of the questions asked stay, as nobody may remove them
    // there: the runs after the first merge the same 200 rows again.
    bool clearResults(bool standIn, TTaskResult &result) const
    {
        const QString user = QString::number(userNum(standIn));
        if (standIn)
            return run(admin, QStringLiteral("DELETE FROM G_STATS WHERE USER_NUM = ") + user, result);
        return run(topic.database(), QStringLiteral("DELETE FROM G_STATS WHERE USER_NUM = ") + user, result)
            && run(topic.database(), QStringLiteral("DELETE FROM G_STATS_QUESTION WHERE USER_NUM = ") + user, result);
    }

    std::unique_ptr<TPractiseRunner> startRunner()
    {
        auto runner = std::make_unique<TPractiseRunner>(&session, &window, &window, nullptr, nullptr, false, false);
        if (!runner->startPractice(TRunnerTopicFixture::SyllabusNum, RunnerTestTopicNum, TRunnerTopicFixture::LevelNum))
            return nullptr;
        return runner;
    }

    void stop()
    {
        session.setDatabase(QSqlDatabase());
        student.close();
        teacher.close();
        admin.close();
        student = QSqlDatabase();
        teacher = QSqlDatabase();
        admin = QSqlDatabase();
        peer.reset();
        topic.library().clear();
    }
};

std::unique_ptr<TPractiseBenchFixture> &fixtureHolder()
{
    static std::unique_ptr<TPractiseBenchFixture> made;
    return made;
}

TPractiseBenchFixture *fixture(benchmark::State &state)
{
    static bool started = false;
    if (!fixtureHolder()) {
        fixtureHolder() = std::make_unique<TPractiseBenchFixture>();
        started = fixtureHolder()->start();
    }
    if (started)
        return fixtureHolder().get();
    state.SkipWithError(qPrintable(fixtureHolder()->error.isEmpty() ? QStringLiteral("fixture failed")
                                                                    : fixtureHolder()->error));
    return nullptr;
}

// A level run of 200 answers that asked 200 library questions ends; what is timed is its
// end: G_STATS, 200 rows of G_STATS_QUESTION and G_PROGRESS written in one transaction (the
// first run of the day), and the score box, answered at once.
void writeResults(benchmark::State &state, bool standIn)
{
    TPractiseBenchFixture *f = fixture(state);
    if (!f)
        return;
    f->use(standIn);
    const QSqlDatabase rows = f->readBack(standIn);
    QList<int> asked;
    for (int i = 0; i < AskedQuestions; ++i)
        asked << FirstAskedQuestion + i;
    // Through the stand-in: the most requests and commits one end of a level run took.
    int roundTrips = 0;
    int commits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TTaskResult result;
        if (!f->clearResults(standIn, result)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        std::unique_ptr<TPractiseRunner> runner = f->startRunner();
        if (!runner) {
            state.SkipWithError("practice does not start");
            break;
        }
        TDrill *drill = runner->currentDrill();
        drill->counters.que = AskedQuestions;
        drill->counters.att = AskedQuestions;
        drill->counters.cor = AskedQuestions / 2;
        drill->counters.cxexp = 2 * AskedQuestions;
        drill->counters.cxcor = AskedQuestions;
        drill->counters.cxinc = AskedQuestions;
        drill->currentLevel()->askedQuestions = asked;
        const int postedBefore = TCloudPeerFixture::postedRequests(f->student);
        const int commitsBefore = TCloudPeerFixture::postedRequests(f->student, QStringLiteral("transaction"));
        state.ResumeTiming();

        runner->questionEnded(TCourseEnumsNS::cdaUserQuit);

        state.PauseTiming();
        roundTrips = std::max(roundTrips, TCloudPeerFixture::postedRequests(f->student) - postedBefore);
        commits = std::max(commits,
                           TCloudPeerFixture::postedRequests(f->student, QStringLiteral("transaction")) - commitsBefore);
        const int written = intOf(
            rows, QStringLiteral("SELECT COUNT(*) FROM G_STATS_QUESTION WHERE USER_NUM = %1").arg(f->userNum(standIn)));
        const bool ok = runner->statsTopicNum() == RunnerTestTopicNum && written == AskedQuestions;
        if (!ok)
            state.SkipWithError(
                qPrintable(QStringLiteral("results not written: %1").arg(runner->taskResult.fullMessage())));
        runner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        if (!ok)
            break;
    }
    if (!standIn || state.error_occurred())
        return;
    state.counters["round_trips"] = roundTrips;
    state.counters["commits"] = commits;
    if (commits > 1)
        state.SkipWithError(qPrintable(QStringLiteral("%1 commits for one level's results, one wanted").arg(commits)));
}

} // namespace

// Target: under 200 ms.
static void BM_PractiseWriteResults200Embedded(benchmark::State &state)
{
    writeResults(state, false);
}
BENCHMARK(BM_PractiseWriteResults200Embedded)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Through the stand-in as a student; the driver sends the transaction's writes in one
// document at its commit: one commit, shown as commits beside all round_trips.
static void BM_PractiseWriteResults200ThroughService(benchmark::State &state)
{
    writeResults(state, true);
}
BENCHMARK(BM_PractiseWriteResults200ThroughService)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Target: under 100 ms. A right answer submitted on the test topic's form, until the form
// shows the next question: the queued end of the question, the counting, the toolbar's
// status and the next question. The user sees no result after a right answer.
static void BM_PractiseSubmitToNextQuestion(benchmark::State &state)
{
    TPractiseBenchFixture *f = fixture(state);
    if (!f)
        return;
    f->use(false);
    // Nothing is written when practice ends: the user is not stored.
    f->session.currentUser()->userNum = 0;
    std::unique_ptr<TPractiseRunner> runner = f->startRunner();
    if (!runner) {
        state.SkipWithError("practice does not start");
        return;
    }
    TRunnerTestDrillForm *form = runnerTestTopic().lastForm;
    if (!form) {
        state.SkipWithError("the first question shows no form of the test topic");
        return;
    }
    for (auto _ : state) {
        form = runnerTestTopic().lastForm;
        if (!form) {
            state.SkipWithError("no form");
            break;
        }
        const int shown = form->showCount();
        form->submitAnswer(true);
        QElapsedTimer waited;
        waited.start();
        while (runnerTestTopic().lastForm == form && form->showCount() == shown && waited.elapsed() < 5000)
            QCoreApplication::processEvents();
        if (runnerTestTopic().lastForm == form && form->showCount() == shown) {
            state.SkipWithError("no next question");
            break;
        }
    }
    runner->questionEnded(TCourseEnumsNS::cdaUserQuit);
    runner.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runnerTestTopic().reset();
}
BENCHMARK(BM_PractiseSubmitToNextQuestion)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    if (!isolateBenchProgramData(folder))
        return 1;
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.info=false"));
    // The score box at the end of a level run answers at once.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &) -> std::optional<int> { return 0; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TScriptedAnswers::clear();
    if (fixtureHolder())
        fixtureHolder()->stop();
    fixtureHolder().reset();
    return 0;
}
