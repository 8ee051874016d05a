/*
 * Times the database queries behind the grading lists on generated school data. TBenchFixture
 * fills two separate copies of the packaged database, one with students' attempts for the task
 * lists and one with tests for the search by question number. The benchmarks check what each query
 * returns as well as timing it, so a query that finds the wrong amount ends in an error instead of
 * a fast result. main releases the fixtures after the last benchmark, while the application object
 * still exists.
 */
#include "bench_fixture.h"
#include "content/course/grading_task_list.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"
#include "grading_fixture.h"
#include "packaged_bench_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 1,000 students with 10 attempts each, 3 entries of 10 questions per attempt: a quarter of
// the attempts in each grading state.
constexpr int Students = 1000;
constexpr int AttemptsPerStudent = 10;

// 500 tests of 5 entries: 4 entry questions each and a drill entry on a level of 10 library
// questions; question numbers run from 2000000 (entries) and 3000000 (levels).
QStringList questionSchoolStatements()
{
    // One block that loops inside the database engine, which saves a round trip for each row. Test
    // t = 0 gets questions 2000005 to 2000008 in entry 1 and up to 2000020 in entry 4, and its
    // level holds 3000001 to 3000010. Each test takes 20 numbers in the first range and 10 in the
    // second, so the tests never share a question. BM_TestsNeedingGrading computes its numbers
    // from the same formulas.
    return {QStringLiteral(
        "EXECUTE BLOCK AS DECLARE t INTEGER = 0; DECLARE e INTEGER; DECLARE q INTEGER; BEGIN "
        "WHILE (t < 500) DO BEGIN "
        "INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME, UUID) "
        "VALUES (1000000 + :t, 2, IIF(MOD(:t, 10) = 0, 0, 1), 'Test ' || :t, '0b7c1f3e-5d2a-4e8b-9c6d-1a2b3c4d5e60'); "
        "e = 1; WHILE (e <= 5) DO BEGIN "
        "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM) VALUES (1000000 + :t, :e); "
        "IF (e = 5) THEN BEGIN "
        "INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM) VALUES (1000000 + :t, :e, "
        "1000000 + :t); "
        "q = 1; WHILE (q <= 10) DO BEGIN INSERT INTO L_CONTENT_QUESTION (LEVEL_DEF_NUM, QUESTION_SEQ_NUM, "
        "QUESTION_NUM) VALUES (1000000 + :t, :q, 3000000 + :t * 10 + :q); q = q + 1; END END "
        "ELSE BEGIN INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM) VALUES (1000000 + :t, :e); "
        "q = 1; WHILE (q <= 4) DO BEGIN INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, "
        "QUESTION_SEQ_NUM, QUESTION_NUM) VALUES (1000000 + :t, :e, :q, 2000000 + :t * 20 + :e * 4 + :q); "
        "q = q + 1; END END "
        "e = e + 1; END t = t + 1; END END")};
}

// The folder is declared first and so destroyed last, after the database handles whose files lie
// in it.
struct TBenchFixture
{
    QTemporaryDir folder;
    QSqlDatabase attempts;
    QSqlDatabase questions;
    QString error;

    bool start()
    {
        if (!folder.isValid())
            return false;
        attempts = openPackagedBenchDatabase(folder, QStringLiteral("bench-grading-attempts"), error);
        if (!attempts.isOpen()
            || !runBenchStatements(attempts,
                                   TGradingFixture::bulkSchoolStatements(Students, AttemptsPerStudent, 3, 10), error))
            return false;
        // A second connection name keeps this copy apart from the attempts; both are open at the
        // same time.
        questions = openPackagedBenchDatabase(folder, QStringLiteral("bench-grading-questions"), error);
        return questions.isOpen() && runBenchStatements(questions, questionSchoolStatements(), error);
    }
};

TBenchFixture *fixture(benchmark::State &state)
{
    return startedBenchFixture<TBenchFixture>(state);
}

// The loop shared by the task list benchmarks; they differ only in the grading state asked for.
void taskList(benchmark::State &state, TCourseGrading::GradingStatus status)
{
    TBenchFixture *made = fixture(state);
    if (!made)
        return;
    // 1,000 students times 10 attempts is 10,000, and a quarter of that is 2,500 tasks for either
    // state.
    const int expected = Students * AttemptsPerStudent / 4;
    for (auto _ : state) {
        QList<TCourseGrading::GradingTask> tasks;
        TTaskResult result;
        if (!TCourseGrading::getGradingTaskList(result, made->attempts, status, {2}, {}, tasks)
            || tasks.size() != expected) {
            // A query that succeeds with the wrong number of tasks reports that number, for
            // instance "2400 tasks"; a failed one reports its own message.
            state.SkipWithError(qPrintable(result.isOk() ? QStringLiteral("%1 tasks").arg(tasks.size())
                                                         : result.fullMessage()));
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(tasks.size());
    }
}

} // namespace

// The attempts to grade, a quarter of 10,000 (target: under 500 ms).
static void BM_TaskListNeeded(benchmark::State &state)
{
    taskList(state, TCourseGrading::GradingStatus::Needed);
}
// Real time counts the waiting for the disk and for other threads too, which the CPU time of this
// thread would leave out.
BENCHMARK(BM_TaskListNeeded)->Unit(benchmark::kMillisecond)->UseRealTime();

// The graded attempts with their marks (target: under 500 ms).
static void BM_TaskListGraded(benchmark::State &state)
{
    taskList(state, TCourseGrading::GradingStatus::Graded);
}
BENCHMARK(BM_TaskListGraded)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 questions, half of entries and half of levels, among 500 tests (target: under 50 ms).
static void BM_TestsNeedingGrading(benchmark::State &state)
{
    TBenchFixture *made = fixture(state);
    if (!made)
        return;
    QSet<int> questionNums;
    for (int i = 0; i < 50; ++i) {
        // Picks the first question of entry 1 in test i * 97 mod 500. For i = 6 that is test 82: 6
        // * 97 * 20 = 11640, the remainder by 10000 is 1640, and the number is 2001645.
        questionNums.insert(2000000 + i * 97 * 20 % 10000 + 5);
        // Picks the third question of the level in test i * 93 mod 500. For i = 6 that is test 58
        // and number 3000583. Neither 97 nor 93 shares a factor with 500, so the 50 values of i
        // give 50 different tests in each range.
        questionNums.insert(3000000 + i * 93 % 500 * 10 + 3);
    }
    for (auto _ : state) {
        QSet<int> testNums;
        TTaskResult result;
        // An empty set counts as a failure too, since each number asked for belongs to a generated
        // test.
        if (!TCourseList::testsNeedingGrading(result, made->questions, questionNums, testNums) || testNums.isEmpty()) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        benchmark::DoNotOptimize(testNums.size());
    }
}
BENCHMARK(BM_TestsNeedingGrading)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseBenchFixtures();
    return 0;
}
