/*
 * Times a whole read of a 20,000-question library, isql-fb fetching the same four result sets, and
 * lookups of 500 questions by number. One filled copy of the packaged database is built when the
 * first benchmark asks for it, and the three benchmarks share it for the rest of the run. The
 * fixture's error text decides what follows: while it is empty the fixture is used, otherwise a
 * benchmark reports the text and returns without timing anything. isql-fb works on its own copy,
 * taken after the rows are in.
 */
#include "content/library/content_question_data.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "packaged_bench_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// Repeats the loop limit written into the SQL text of the fill, so the two must change together.
// BM_Values500 draws its numbers from 1 up to this value; a larger one would ask for questions
// that the fill does not insert.
constexpr int QuestionCount = 20000;

// Made on the first call, which comes from inside the TLibrary constructor. The folder is
// therefore complete before the static library is, and C++ destroys it after the library's
// database handle at exit.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The four selects of a whole read.
const char *const librarySelects[] = {
    "select cq.* from C_CONTENT_QUESTION cq order by QUESTION_NUM;",
    "select qc.* from C_QUESTION_CHOICE qc order by QUESTION_NUM, EXTENDED_ROW, EXTENDED_COLUMN, CHOICE_SEQ_NUM;",
    "select qe.* from C_QUESTION_EXTRACT qe order by QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE;",
    "select qr.* from C_QUESTION_RATING qr order by QUESTION_NUM, RATING_NUM;"};

// 20,000 questions of two applications, each with 4 choices, 2 links and 1 rating;
// 1,000,000 course-result rows and 500,000 practice rows over them.
const char *const fillStatements[] = {
    "EXECUTE BLOCK AS DECLARE n INTEGER = 1; BEGIN WHILE (n <= 20000) DO BEGIN "
    "INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, QUESTION_TEXT, INSTRUCTIONS, TAGS, "
    "QUESTION_TYPE, CHOICE_EXTRACT_TYPE, EDITABLE, USER_TAGS) VALUES (:n, 1 + MOD(:n, 2), 'Question ' || :n, "
    "'{\"ins2\":\"Listen again.\",\"text\":\"Which cadence do you hear?\"}', 'Choose one answer.', "
    "'cadence perfect plagal', 0, 1, IIF(:n < 10000, 0, 1), 'ours'); "
    "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, FEEDBACK_TEXT, "
    "IS_CORRECT_ANSWER, OPTIONS) VALUES (:n, 1, 1, 'Perfect', 'V-I', 1, NULL); "
    "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, FEEDBACK_TEXT) "
    "VALUES (:n, 2, 2, 'Plagal', '{\"extendedDelimiter\":\"|\",\"feedbackText\":\"IV-I\"}'); "
    "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT) "
    "VALUES (:n, 3, 3, 'Imperfect'); "
    "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT) "
    "VALUES (:n, 4, 4, 'Interrupted'); "
    "INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM, OPTIONS) "
    "VALUES (:n, 0, 21, :n, '{\"alignment\":1,\"shrinkToFit\":true,\"useDefaults\":true,\"zoom\":80}'); "
    "INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM) "
    "VALUES (:n, 1, 1, :n + 20000); "
    "INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (:n, 1 + MOD(:n, 5)); "
    "n = n + 1; END END",
    // The questions' uses in tests: one entry result of one attempt asking a million questions.
    "INSERT INTO G_USER (USER_NUM, LOGIN_NAME) VALUES (1100011, 'bench')",
    "INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (1100399, 1, 2, 'Usage')",
    "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) VALUES (1100399, 1, 'Usage', 0)",
    "INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (1100499, 1100011, 1100399)",
    "INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) VALUES (1100499, 1)",
    "INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM) "
    "VALUES (1100499, 1, 1, 1)",
    "EXECUTE BLOCK AS DECLARE n INTEGER = 0; BEGIN WHILE (n < 1000000) DO BEGIN "
    "INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
    "DRILL_QUESTION_NUM, QUESTION_NUM) VALUES (1100499, 1, 1, 1, :n, 1 + MOD(:n * 7, 15000)); n = n + 1; END END",
    "EXECUTE BLOCK AS DECLARE n INTEGER = 0; BEGIN WHILE (n < 500000) DO BEGIN "
    "INSERT INTO G_STATS_QUESTION (USER_NUM, QUESTION_NUM) VALUES (:n / 15000, 5000 + MOD(:n * 13, 15000)); "
    "n = n + 1; END END"};

struct TLibrary
{
    QSqlDatabase database;
    QString isqlCopy;
    QString error;

    // Works in steps that depend on each other and stops at the first failure, leaving its text in
    // error. library() looks at nothing but that text, so a step added here must fill it when it
    // fails.
    TLibrary()
    {
        const QString name = QStringLiteral("bench-questions");
        database = openPackagedBenchDatabase(folder(), name, error);
        if (!database.isOpen())
            return;
        if (!runBenchStatements(database, fillStatements, error))
            return;
        // The time signatures are read once here, so their cost stays out of the timed loops.
        TTaskResult result;
        if (!TTimeSigData::readDB(result, database)) {
            error = result.fullMessage();
            return;
        }
        // Comes last because the copy has to contain the rows that the fill statements inserted.
        isqlCopy = copyForIsql(database, folder(), error);
    }
};

// The library, or null when it could not be made (the benchmark is then skipped).
TLibrary *library(benchmark::State &state)
{
    // A function-local static, so the expensive fill runs once however often the benchmarks are
    // called. A failure is kept as well: later callers get the same error without a second
    // attempt.
    static TLibrary made;
    if (made.error.isEmpty())
        return &made;
    state.SkipWithError(qPrintable(made.error));
    return nullptr;
}

} // namespace

// A whole read of the library and the usage flags of every question (target: under 1.5 s,
// and within 2.5x of isql-fb below).
static void BM_WholeLibraryRead(benchmark::State &state)
{
    TLibrary *fixture = library(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        // A new store in each iteration makes every read start from nothing; its construction and
        // destruction are part of the measured time.
        TContentQuestionData store;
        TTaskResult result;
        if (!store.readFromDatabases(result, fixture->database, 2)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            // SkipWithError only marks the run as failed, so the loop has to be left explicitly.
            break;
        }
        benchmark::DoNotOptimize(store.questions().size());
    }
}
// Wall-clock time, so that the figure can be set against the isql-fb one, which is measured the
// same way.
BENCHMARK(BM_WholeLibraryRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// isql-fb fetching the four result sets of a whole read, output thrown away.
static void BM_IsqlFourSelects(benchmark::State &state)
{
    TLibrary *fixture = library(state);
    if (!fixture)
        return;
    QByteArray script;
    // The selects carry their own semicolons; the newline just puts each on its own line. It is
    // wrapped in a QByteArray because two plain C strings cannot be joined with +.
    for (const char *sql : librarySelects)
        script += sql + QByteArray("\n");
    isqlSelects(state, fixture->isqlCopy, script);
}
// isql-fb is a separate program, so the CPU time of this process would leave its work out.
BENCHMARK(BM_IsqlFourSelects)->Unit(benchmark::kMillisecond)->UseRealTime();

// values() of 500 numbers over the 20,000 loaded questions (target: under 5 ms).
static void BM_Values500(benchmark::State &state)
{
    TLibrary *fixture = library(state);
    if (!fixture)
        return;
    // The benchmark library may call this function several times while it looks for a suitable
    // iteration count. The static store keeps the questions between those calls, and the isEmpty()
    // test reads them again only if the store is still empty.
    static TContentQuestionData store;
    TTaskResult result;
    if (store.questions().isEmpty() && !store.readFromDatabases(result, fixture->database, 2)) {
        state.SkipWithError(qPrintable(result.fullMessage()));
        return;
    }
    QList<int> numbers;
    // The fixed seed gives the same 500 numbers in every run, which keeps results comparable.
    // bounded(20000) yields 0 to 19999, so adding 1 gives question numbers 1 to 20000; a number
    // can occur more than once.
    QRandomGenerator random(42);
    for (int i = 0; i < 500; ++i)
        numbers.append(1 + int(random.bounded(QuestionCount)));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.values(numbers, 2, false));
}
BENCHMARK(BM_Values500)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The application object has to exist before the first benchmark runs, because Qt's SQL
    // classes need it when the fixture opens its database.
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
