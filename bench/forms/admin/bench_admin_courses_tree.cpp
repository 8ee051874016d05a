// The courses page over 5,000 custom courses in 500 groups of 10 (group and course names of
// mixed case and letters beyond ASCII, so that the collator's order matters): the tree
// rebuilt after a typing pause in the shown course's name (target: under 100 ms).
#include "bench_widget_main.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/line_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtWidgets/QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Sets both the number of courses inserted and the least number the session must have read.
constexpr int CourseCount = 5000;

QStringList courseStatements()
{
    // The group depends on C modulo 4 and on C * 7 modulo 250, a pair that repeats every 500
    // courses: 5 and 505 both give 'grade 35'. That makes 500 groups of 10. Members of a group are
    // inserted far apart, so insertion order is not the tree's order.
    return {
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, SOLFEGE_DO_STYLE, "
                       "CADENCE_TERMINOLOGY, PARWRI_RULESET_NUM) VALUES (1000001, 1, 0, 1, 0, 1)"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 0; DECLARE G VARCHAR(100); BEGIN WHILE (C < %1) DO "
                       "BEGIN G = DECODE(MOD(C, 4), 0, 'Étude ', 1, 'grade ', 2, 'Øvelse ', 'Level ') || MOD(C * 7, "
                       "250); INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, GROUP_NAME, "
                       "SORT_KEY, CAN_DELETE, DRILL_OPTIONS_NUM) VALUES (1000000 + :C, 0, 1, :G || ' Übung ' || "
                       ":C, :G, :G || ' Übung ' || :C, 1, 1000001); C = C + 1; END END")
            .arg(CourseCount),
    };
}

struct TPageFixture
{
    // No destructor is needed here, as reverse member order already does the work: the page goes
    // before the session it points to, then the connection, and the database copies last.
    TPackagedTestDatabase copies{QStringLiteral("bench-courses")};
    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    std::unique_ptr<TAdminCoursesPage> page;

    QString error;

    bool start()
    {
        database = copies.open(courseStatements());
        if (!database.isOpen()) {
            error = QStringLiteral("the course database could not be made");
            return false;
        }
        TProgramSettings *settings = TProgramSettings::instance();
        // The 1 equals the APP_NUM of the seeded courses.
        settings->initApplication(1, QStringLiteral("Yarvela"));
        settings->mDatabaseCloud = false;
        settings->publishSharedSettings();
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        page = std::make_unique<TAdminCoursesPage>(ADMIN_COURSE_COURSE, session.get(), nullptr);
        page->resize(1148, 860);
        // Only a shortfall fails the start; more courses than the seeded 5,000 are accepted. The
        // test comes after the page is constructed, so it covers what was read up to then.
        if (session->courses()->size() < CourseCount) {
            error = QStringLiteral("the page read %1 courses").arg(session->courses()->size());
            return false;
        }
        return true;
    }
};

// The iterator visits every item at every depth, whether its parent is expanded or not. A group
// row with ten courses below it counts as 11.
int rowCount(QTreeWidget &tree)
{
    int rows = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        ++rows;
    return rows;
}

void BM_CourseTreeAfterTypingPause(benchmark::State &state)
{
    TPageFixture *fixture = startedBenchFixture<TPageFixture>(state);
    if (!fixture)
        return;
    TAdminCoursesPage &page = *fixture->page;
    auto *name = page.findChild<TLineEdit *>(QStringLiteral("courseName"));
    const QString original = name->text();
    int round = 0;
    for (auto _ : state) {
        // The suffix is added to the original text, not to the current one, so the name never
        // grows. Odd rounds add " x" and even rounds restore the original, so the text differs
        // from the previous round every time.
        name->setText(original + (++round % 2 ? QStringLiteral(" x") : QString()));
        // The signal is emitted by hand because in Qt setText() does not count as typing, and so
        // that the pause itself is not part of the measured time.
        Q_EMIT name->textEditedDelayed();
    }
    // After an odd number of rounds the field would still end in " x". The original name is put
    // back and announced once more, outside the timed loop.
    name->setText(original);
    Q_EMIT name->textEditedDelayed();
    state.counters["rows"] = rowCount(*page.findChild<TTreeWidget *>(QStringLiteral("courseList")));
}
// Ten rounds are five with the suffix and five without, so both directions weigh the same in the
// mean.
BENCHMARK(BM_CourseTreeAfterTypingPause)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        // Every box is answered with 0 and logged, so an unexpected one shows up in the output.
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}
