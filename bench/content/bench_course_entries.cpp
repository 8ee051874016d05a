#include "bench_fixture.h"
#include "cloud_peer_fixture.h"
#include "content/course/records/course_entry_drill.h"
#include "content/course/records/course_entry_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "notation/transpose/level_course_entry_options.h"
#include "engines_bench_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int CourseNum = 1000000;
constexpr int EntryCount = 200;
constexpr int LibraryQuestions = 10;
constexpr int LibraryDrills = EntryCount / 2;

// Transposition options as the play options dialog stores them: two transpositions and
// inversions not assessed.
QString storedOptions()
{
    TLevelCourseEntryOptions options;
    options.choproAssessInversions = false;
    options.transposeList = {Transpose::Options(), Transpose::Options()};
    return options.toJson().value_or(QString()).replace(QLatin1Char('\''), QStringLiteral("''"));
}

// A course of 200 entries: the odd ones library drills of 10 questions with their
// transposition options, every fourth a level drill of a supplied level with two figured
// chords, the others pages of text.
QStringList fillStatements()
{
    return {
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME) VALUES (%1, 2, 0, "
                       "'Two hundred entries')")
            .arg(CourseNum),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE e INTEGER = 1; DECLARE q INTEGER; DECLARE lv INTEGER; BEGIN "
            "SELECT MIN(LEVEL_DEF_NUM) FROM G_LEVEL INTO :lv; "
            "WHILE (e <= %2) DO BEGIN "
            "IF (MOD(e, 2) = 1) THEN BEGIN "
            "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, TIME_LIMIT_SECS) "
            "VALUES (%1, :e, 4, 'Library drill ' || :e, 60); "
            "INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION) "
            "VALUES (%1, :e, %3, 1); "
            "INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES (%1, :e, '%4'); "
            "q = 1; WHILE (q <= %3) DO BEGIN "
            "INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
            "VALUES (%1, :e, :q, 1000000 + :e * 100 + :q); q = q + 1; END "
            "END ELSE IF (MOD(e, 4) = 2) THEN BEGIN "
            "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) "
            "VALUES (%1, :e, 0, 'Level drill ' || :e); "
            "INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, LEVEL_DEF_NUM) "
            "VALUES (%1, :e, 10, :lv); "
            "INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM) "
            "VALUES (%1, :e, 1, 1); "
            "INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM) "
            "VALUES (%1, :e, 2, 1); "
            "END ELSE "
            "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, DISPLAY_DESC) "
            "VALUES (%1, :e, 3, 'Page ' || :e, 'The text of page ' || :e); "
            "e = e + 1; END END")
            .arg(CourseNum)
            .arg(EntryCount)
            .arg(LibraryQuestions)
            .arg(storedOptions()),
    };
}

// The selects of one read of the entries, as isql-fb runs them.
QByteArray isqlScript()
{
    return QStringLiteral(
               "select ge.*, ged.*, gl.syllabus_num, gl.topic_num, gl.use_content_percentage, geo.options as "
               "options_json, geo.options_blob from g_course_entry ge left join g_course_entry_drill ged on "
               "ged.course_num = ge.course_num and ged.entry_num = ge.entry_num left join g_course_entry_options geo "
               "on geo.course_num = ged.course_num and geo.entry_num = ged.entry_num left join g_level gl on "
               "gl.level_def_num = ged.level_def_num where ge.course_num = %1 order by ge.entry_num;\n"
               "select * from g_course_entry_question where course_num = %1 order by entry_num, question_seq_num;\n"
               "select * from g_course_entry_figured_chord where course_num = %1 order by entry_num, chord_num;\n")
        .arg(CourseNum)
        .toUtf8();
}

struct TBenchFixture : TEnginesBenchFixture
{
    bool start() { return startEngines(QStringLiteral("bench-course-entries"), fillStatements()); }
};

TBenchFixture *fixture(benchmark::State &state)
{
    return startedBenchFixture<TBenchFixture>(state);
}

// Whether the list holds the whole course: its entries, drills and library questions.
bool wholeCourse(const TCourseEntryList &list)
{
    if (list.size() != EntryCount)
        return false;
    int libraryDrills = 0;
    for (const TCourseEntryPtr &entry : list) {
        const TCourseEntryDrillPtr drill = entry->drill();
        if (drill && drill->contentQuestions.size() == LibraryQuestions)
            ++libraryDrills;
    }
    return libraryDrills == LibraryDrills;
}

// The course entries page's read of the course's entries; the requests a read posts are
// counted on a cloud connection.
void readEntries(benchmark::State &state, const QSqlDatabase &database)
{
    int requests = 0;
    for (auto _ : state) {
        const int before = TCloudPeerFixture::postedRequests(database);
        TCourseEntryList list;
        TTaskResult result;
        TSqlQuery query(database);
        if (!list.readDB(result, query, CourseNum, true) || !wholeCourse(list)) {
            state.SkipWithError(qPrintable(result.isOk() ? QStringLiteral("the course was not read whole")
                                                         : result.fullMessage()));
            break;
        }
        requests = TCloudPeerFixture::postedRequests(database) - before;
        benchmark::DoNotOptimize(list.size());
    }
    if (TCloudPeerFixture::postedRequests(database) >= 0)
        state.counters["requests"] = requests;
}

} // namespace

// The entries of a 200-entry course on the embedded engine (target: under 300 ms).
static void BM_CourseEntriesEmbedded(benchmark::State &state)
{
    if (TBenchFixture *made = fixture(state))
        readEntries(state, made->embedded);
}
BENCHMARK(BM_CourseEntriesEmbedded)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same through the local cloud service (target: under 1 s, a request per table).
static void BM_CourseEntriesCloud(benchmark::State &state)
{
    if (TBenchFixture *made = fixture(state))
        readEntries(state, made->cloud);
}
BENCHMARK(BM_CourseEntriesCloud)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// isql-fb fetching the same result sets, output thrown away: the floor.
static void BM_CourseEntriesIsql(benchmark::State &state)
{
    if (TBenchFixture *made = fixture(state))
        isqlSelects(state, made->isqlCopy, isqlScript());
}
BENCHMARK(BM_CourseEntriesIsql)->Unit(benchmark::kMillisecond)->UseRealTime();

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
