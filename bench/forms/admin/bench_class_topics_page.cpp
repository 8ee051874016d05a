// The class topics page of a class with a minimum level and its own retries for every topic
// that has levels in syllabus 47, embedded: the page opened and filled for the class
// (target: under 100 ms), and the level column filled again for a school syllabus with a
// level of each of those topics and back.
#include "bench_widget_main.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/country.h"
#include "content/files/content_file_settings.h"
#include "content/topics/syllabus.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/pages/class_topics_page.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The statements below write these numbers into the database copy, and the benchmarks look them up
// again: ClassNum names the class that the page opens, and SchoolSyllabus is the value searched
// for in the syllabus box. A number changed in one place alone would leave the page with nothing
// to show.
constexpr int AppNum = 2;
constexpr int ClassNum = 1000001;
constexpr int SchoolSyllabus = 1000002;

// Returns the SQL in the order it has to run. The class and its levels in syllabus 47 come first,
// then the school syllabus, then the levels copied into it, and after that the class's levels
// there, which are selected from the copied rows. The country goes in as text wherever %1 stands
// in the first statement, whose NOT EXISTS keeps a pair that is already there from being inserted
// twice.
QStringList classStatements(const QString &country)
{
    return {
        // The supplied syllabi offered are those of the installation's country: syllabus 47
        // is meant for this machine's too.
        QStringLiteral("INSERT INTO G_SYLLABUS_COUNTRY (SYLLABUS_NUM, COUNTRY) SELECT 47, '%1' FROM RDB$DATABASE "
                       "WHERE NOT EXISTS (SELECT 1 FROM G_SYLLABUS_COUNTRY WHERE SYLLABUS_NUM = 47 AND COUNTRY = '%1')")
            .arg(country),
        QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, 'Every level', 47)")
            .arg(ClassNum),
        QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (%1, 47)").arg(ClassNum),
        QStringLiteral("INSERT INTO G_CLASSLEVELS (CLASS_NUM, TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM) SELECT %1, "
                       "TOPIC_NUM, 47, MAX(LEVEL_DEF_NUM) FROM G_LEVEL WHERE SYLLABUS_NUM = 47 AND USER_NUM IS NULL "
                       "GROUP BY TOPIC_NUM")
            .arg(ClassNum),
        // A school syllabus with the first level of each of those topics, and the class's
        // minimum levels in it.
        QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, SORT_KEY) VALUES (%1, "
                       "'School levels', 47, 'School levels')")
            .arg(SchoolSyllabus),
        QStringLiteral("EXECUTE BLOCK AS DECLARE T INTEGER; DECLARE L INTEGER; BEGIN FOR SELECT TOPIC_NUM, "
                       "MIN(LEVEL_DEF_NUM) FROM G_LEVEL WHERE SYLLABUS_NUM = 47 AND USER_NUM IS NULL GROUP BY "
                       "TOPIC_NUM INTO :T, :L DO EXECUTE PROCEDURE PROC_LEVEL_COPY_TO_SYLLABUS(:L, 1, "
                       "GEN_ID(GEN_G_LEVEL, 1), %1, 'School level'); END")
            .arg(SchoolSyllabus),
        QStringLiteral("INSERT INTO G_CLASSLEVELS (CLASS_NUM, TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM) SELECT %1, "
                       "TOPIC_NUM, %2, MIN(LEVEL_DEF_NUM) FROM G_LEVEL WHERE SYLLABUS_NUM = %2 GROUP BY TOPIC_NUM")
            .arg(ClassNum)
            .arg(SchoolSyllabus),
        QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, TOPIC_ACTIVE, NUMRETRIES) SELECT DISTINCT %1, "
                       "TOPIC_NUM, 1, 2 FROM G_LEVEL WHERE SYLLABUS_NUM = 47 AND USER_NUM IS NULL")
            .arg(ClassNum),
    };
}

// Holds what both benchmarks need: a database copy with the class, and a session signed in to it.
// start() has to succeed before the session is used; when it returns false, the reason is in
// error.
struct TClassTopicsFixture
{
    // Declared first and so destroyed last, after the session and the database handle that work on
    // the copy.
    TPackagedTestDatabase copies{QStringLiteral("bench-class-topics")};
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    int levelCount = 0;
    QString error;

    // Settings come first, then the database, then the session with its user, and then the lists
    // the page draws on. Each stage uses the one before it, and the first failure ends the start.
    bool start()
    {
        TProgramSettings *settings = TProgramSettings::instance();
        settings->initApplication(AppNum, QStringLiteral("Zentoria"));
        settings->mSecurityLevel = 2;
        settings->mDatabaseCloud = false;
        settings->publishSharedSettings();
        // The whole object is replaced by a default one before the one flag is changed, so no
        // earlier content file setting carries over into the measurement.
        TContentFileSettings::current() = TContentFileSettings();
        TContentFileSettings::current().readBuiltInContentLocally = false;
        database = copies.open(classStatements(TCountryList::systemIso()));
        if (!database.isOpen()) {
            error = QStringLiteral("the class database could not be made");
            return false;
        }
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        // This user exists just as an object handed to the session; the statements above insert no
        // row for it. Its class number is that of the prepared class.
        TUser user;
        user.userNum = 1000100;
        user.classNum = ClassNum;
        user.access = TUserAccessLevel::Teacher;
        session->setCurrentUser(user, false, false);
        // The || chain stops at the first read that fails, so the message fetched below belongs to
        // that read and not to a later one.
        if (!session->topicManager()->readDB(session->taskResult(), database, AppNum, false)
            || !session->reloadSyllabi(true, true) || !session->reloadClasses(true)) {
            error = session->taskResult().fullMessage();
            return false;
        }
        // Counts the class's rows in both syllabi. With 30 topics that is 30 rows for syllabus 47
        // and 30 for the school syllabus, so 60, and this is the figure reported as "levels".
        levelCount = TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM G_CLASSLEVELS WHERE "
                                                                           "CLASS_NUM = %1")
                                                                .arg(ClassNum))
                         .toInt();
        // A class with few levels would make the page look fast for the wrong reason. As both
        // syllabi count, the limit of 20 is reached with ten topics.
        if (levelCount < 20) {
            error = QStringLiteral("the class has %1 levels").arg(levelCount);
            return false;
        }
        return true;
    }
};

// Builds a new page in each iteration, so the constructor's fill is what gets measured. The checks
// run with the timer paused, but the page is destroyed at the end of the loop body, after
// ResumeTiming, and so its destruction is part of the time.
void BM_ClassTopicsPageFill(benchmark::State &state)
{
    TClassTopicsFixture *fixture = startedBenchFixture<TClassTopicsFixture>(state);
    if (!fixture)
        return;
    for (auto _ : state) {
        TClassTopicsPage page(13, fixture->session.get(), nullptr, ClassNum);
        benchmark::DoNotOptimize(page.shownClass());
        state.PauseTiming();
        // Guards against timing an empty page. The pointers are tested before the syllabus number
        // is read through them.
        if (!page.shownClass() || !page.chosenSyllabus() || page.chosenSyllabus()->syllabusNum != 47) {
            state.SkipWithError("the class or syllabus 47 is not shown");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["levels"] = fixture->levelCount;
}
// The iteration count is fixed, and the time reported is wall time, so waiting for the database
// counts as well as the processor's work.
BENCHMARK(BM_ClassTopicsPageFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The school syllabus and back: the level column twice.
void BM_ClassTopicsSyllabusSwitch(benchmark::State &state)
{
    TClassTopicsFixture *fixture = startedBenchFixture<TClassTopicsFixture>(state);
    if (!fixture)
        return;
    // One page serves the whole run, so its construction stays out of the measurement and the loop
    // times the refills alone.
    TClassTopicsPage page(13, fixture->session.get(), nullptr, ClassNum);
    auto *combo = page.findChild<TComboBox *>(QStringLiteral("comboSyllabus"));
    const int start = combo->currentIndex();
    const int other = combo->indexOfValue(SchoolSyllabus);
    if (other < 0) {
        state.SkipWithError("the school syllabus is not offered");
        return;
    }
    // A trial switch before the loop shows that the page follows the box, which lets the timed
    // loop go without checks of its own.
    combo->setCurrentIndex(other);
    if (!page.chosenSyllabus() || page.chosenSyllabus()->syllabusNum != SchoolSyllabus) {
        state.SkipWithError("the page did not take the school syllabus");
        return;
    }
    // Back to the first entry, so that the first timed call is a real change; setting a combo box
    // to the index it already has signals nothing.
    combo->setCurrentIndex(start);
    for (auto _ : state) {
        // Both directions fall in one iteration: a reported 30 ms means about 15 ms for each fill
        // of the column.
        combo->setCurrentIndex(other);
        combo->setCurrentIndex(start);
    }
    if (page.chosenSyllabus()->syllabusNum != 47)
        state.SkipWithError("the page did not come back to syllabus 47");
    state.counters["levels"] = fixture->levelCount;
}
BENCHMARK(BM_ClassTopicsSyllabusSwitch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    // The rules silence debug output and the warnings of the kd categories. The qWarning below
    // uses the default category, so a question asked during the run still reaches the log.
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}
