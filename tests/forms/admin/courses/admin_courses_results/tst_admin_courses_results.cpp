// The courses page's clearing of results, question review and browser platform over the
// fixture courses: what each action removes and stores, read back after each step; the
// questions and their answers; that a refusal, a No or a failure the engine raises leaves
// the rows and the cached records as they were, also for a later save.

#include "../support/courses_page_support.h"

#include "application/cloud/browser_content.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/lti/lti_launch.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace AdminCoursesResultsCases {

namespace F = CoursesPageFixture;
namespace S = CoursesPageSupport;
using Page = TAdminCoursesPage;
using S::child;

// Levels of supplied topics: "Intervals" (114), whose level also holds a library question of
// a type the browser does not run, and "Scales" (112).
constexpr int LevelIntervals = 1900070;
constexpr int LevelScales = 1900071;
// Stored as type 0, which BrowserContent lists, so a library drill on it survives a switch to the
// browser.
constexpr int BrowserQuestion = 1900800; // multiple choice
// Stored as type 13, which BrowserContent leaves out. fixture() uses it twice: directly in a
// library drill of the warm-ups, and inside the Intervals level through L_CONTENT_QUESTION.
constexpr int DesktopQuestion = 1900801; // creative
// A custom test of group "Exams" without level drills.
constexpr int LibraryOnlyTest = 1000042;

// What init() declares runnable in the browser: question types 0 to 6 and topic 112. Drills of
// Scales (112) therefore pass, while drills of Intervals (114) and of a type 13 question do not.
// Changing either list changes which entries the platform tests expect to be removed.
const QByteArray BrowserContent = R"({"libraryQTypes": [0, 1, 2, 3, 4, 5, 6], "topics": [112]})";

// Returns a one-statement list so that the drill helpers can append their own rows. The second
// placeholder occurs twice, so the title records the number the entry was created with: entry 2 is
// titled 'E2' and keeps that title when it is renumbered to 1. The removal tests rely on this to
// tell which entries are left.
QStringList entry(int courseNum, int entryNum, int entryType)
{
    return {QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (%1, %2, "
                           "%3, 'E%2')")
                .arg(courseNum)
                .arg(entryNum)
                .arg(entryType)};
}

// Entry type 0 whose drill row names a level. This is the kind of entry that question review does
// not allow.
QStringList levelDrill(int courseNum, int entryNum, int levelNum)
{
    return entry(courseNum, entryNum, 0)
           << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM, QUESTIONS) "
                             "VALUES (%1, %2, %3, 5)")
                  .arg(courseNum)
                  .arg(entryNum)
                  .arg(levelNum);
}

// Entry type 4. Its drill row has no level; the question comes from a G_COURSE_ENTRY_QUESTION row
// instead, so three statements are returned, with the entry first.
QStringList libraryDrill(int courseNum, int entryNum, int questionNum)
{
    return entry(courseNum, entryNum, 4)
           << QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, %2, 5)")
                  .arg(courseNum)
                  .arg(entryNum)
           << QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                             "QUESTION_NUM) VALUES (%1, %2, 1, %3)")
                  .arg(courseNum)
                  .arg(entryNum)
                  .arg(questionNum);
}

// Fills COURSE_NUM, so it serves courses and not tests, whose attempts are recorded under
// TEST_NUM. The caller supplies a distinct row number: fixture() takes 1000002 to 1000004, and a
// row of clearInALaunch_data() takes 1000005 for its own test attempt.
QString attempt(int courseUserNum, int courseNum)
{
    return QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (%1, %2, %3)")
        .arg(courseUserNum)
        .arg(F::StudentNum)
        .arg(courseNum);
}

// Returns the task and then one result of the student for it. The flag chooses whether the number
// goes into TEST_NUM or COURSE_NUM, and the link ties both rows together. Link and title are
// placed between quotes unescaped, so neither may contain an apostrophe.
QStringList task(const char *link, int courseNum, bool test, const char *title)
{
    return {QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, %1, LTI_RESOURCE_LINK_TITLE) VALUES ('%2', "
                           "%3, '%4')")
                .arg(test ? QStringLiteral("TEST_NUM") : QStringLiteral("COURSE_NUM"), QString::fromLatin1(link))
                .arg(courseNum)
                .arg(QString::fromLatin1(title)),
            QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) VALUES (%1, '%2', 1)")
                .arg(F::StudentNum)
                .arg(QString::fromLatin1(link))};
}

// The page's fixture with entries, results and tasks:
// - the quiz: a level drill of Intervals, a library drill, a display and a level drill of
//   Scales; the warm-ups (a limit of ten minutes): a level drill of Intervals, one of Scales,
//   a library drill the browser runs and one it does not; "Popular songs": a level drill of
//   Intervals; the library quiz: a library drill and a display;
// - results of Grade 1 Aural, Popular songs and Pop Ballads besides the term test's;
// - the term test's task "term-link" and Grade 1 Aural's "aural-link", each with a result.
QStringList fixture()
{
    // The order of statements matters to a reader adding rows: the base rows come first, then
    // levels and questions, then the drills that refer to them, and attempts and tasks last.
    QStringList sql = F::rows();
    // The Intervals level is unsupported in the browser for two independent reasons, its topic 114
    // and the type 13 question linked to it. A check that collected entries per reason would list
    // its drill twice, which platformAnyRemovesEntries() would notice.
    sql << QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, TOPIC_NUM, LEVEL_NAME) VALUES (%1, 114, 'Own intervals')")
               .arg(LevelIntervals)
        << QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, TOPIC_NUM, LEVEL_NAME) VALUES (%1, 112, 'Own scales')")
               .arg(LevelScales)
        << QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_TYPE) VALUES (%1, 0)").arg(BrowserQuestion)
        << QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_TYPE) VALUES (%1, 13)").arg(DesktopQuestion)
        << QStringLiteral("INSERT INTO L_CONTENT_QUESTION (LEVEL_DEF_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) VALUES (%1, 1, "
                          "%2)")
               .arg(LevelIntervals)
               .arg(DesktopQuestion);
    // The quiz gets entry types 0, 4, 3 and 0 in that order. The level drills stand at both ends,
    // so removing them forces the two in the middle to be renumbered.
    sql << levelDrill(F::QuizTest, 1, LevelIntervals) << libraryDrill(F::QuizTest, 2, BrowserQuestion)
        << entry(F::QuizTest, 3, 3) << levelDrill(F::QuizTest, 4, LevelScales);
    // The limit of 600 seconds is there to be seen changing: platformAnyRemovesEntries() expects
    // it to become 0 after the removal and to stay 600 after a No. Entries 1 and 4 are the
    // unsupported ones here, again at both ends.
    sql << QStringLiteral("UPDATE G_COURSE SET TIME_LIMIT = 600 WHERE COURSE_NUM = %1").arg(F::WarmUps)
        << levelDrill(F::WarmUps, 1, LevelIntervals) << levelDrill(F::WarmUps, 2, LevelScales)
        << libraryDrill(F::WarmUps, 3, BrowserQuestion) << libraryDrill(F::WarmUps, 4, DesktopQuestion);
    // Together with the attempt added below, this makes a course with unsupported content and
    // recorded results, the case platformKeptWithResults() needs.
    sql << levelDrill(F::PopularSongs, 1, LevelIntervals);
    sql << F::course(LibraryOnlyTest, 1, "Library quiz", "Exams") << libraryDrill(LibraryOnlyTest, 1, BrowserQuestion)
        << entry(LibraryOnlyTest, 2, 3);
    // One attempt for each of these courses, so that clearResults() can expect a count of exactly
    // 1 before the clear.
    sql << attempt(1000002, F::GradeAural) << attempt(1000003, F::PopularSongs) << attempt(1000004, F::PopBallads);
    sql << task("term-link", F::TermTest, true, "Week 1 quiz") << task("aural-link", F::GradeAural, false, "Aural task");
    return sql;
}

// Builds one expected box for the scripted answers. Text and title that are not given stay unset
// instead of becoming an expectation of an empty string, so a test can state only the parts it is
// about.
TScriptedAnswers::TExpected ask(const char *kind, int answer, const QString &text = {}, const QString &title = {})
{
    TScriptedAnswers::TExpected expected{QString::fromLatin1(kind), answer, std::nullopt, std::nullopt};
    if (!text.isEmpty())
        expected.text = text;
    if (!title.isEmpty())
        expected.title = title;
    return expected;
}

// Matches the number in either column, so the same query serves courses and tests. Task results
// live in another table and are counted by taskResultsSql().
QString resultsSql(int courseNum)
{
    return QStringLiteral("SELECT COUNT(*) FROM G_COURSE_USER WHERE COURSE_NUM = %1 OR TEST_NUM = %1").arg(courseNum);
}

QString taskResultsSql(const char *link)
{
    return QStringLiteral("SELECT COUNT(*) FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID = '%1'").arg(QLatin1String(link));
}

// Read through rows(), an entry becomes number, title and type joined by bars. For example
// "1|E2|4" is a library drill created as entry 2 that now stands first.
QString entriesSql(int courseNum)
{
    return QStringLiteral("SELECT ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY "
                          "ENTRY_NUM")
        .arg(courseNum);
}

// Review, platform and whole-course limit as stored.
QString settingsSql(int courseNum)
{
    // Read through rows(), "0|1|300" means no review, the platform Any and a limit of 300 seconds;
    // a 0 in the middle is the desktop.
    return QStringLiteral("SELECT ALLOW_QUESTION_REVIEW, TARGET_PLATFORM, TIME_LIMIT FROM G_COURSE WHERE COURSE_NUM = %1")
        .arg(courseNum);
}

// The note is inserted directly before the last paragraph, so a note that is not empty has to
// bring its own blank line at its end, and an empty one leaves no gap. Name and note are filled in
// by one arg() call, so a percent sign in the name cannot be taken for the second placeholder.
QString clearOneQuestion(bool test, const QString &name, const QString &note)
{
    return (test ? QStringLiteral("Are you sure you wish to clear all the results for this test?\n\n%1\n\nBy clearing "
                                  "the results, students will be able to retake the test, but all historical results "
                                  "will be lost!\n\n%2If you simply wish your students to be able to retake a test, "
                                  "increase the 'Maximum attempts' setting.  You will then be able to compare different "
                                  "sets of results from the one test.")
                 : QStringLiteral("Are you sure you wish to clear all the results for this course?\n\n%1\n\nBy "
                                  "clearing the results, students will be able to retake the course, but all historical "
                                  "results will be lost!\n\n%2If you simply wish your students to be able to retake a "
                                  "course, increase the 'Maximum attempts' setting.  You will then be able to compare "
                                  "different sets of results from the one course."))
        .arg(name, note);
}

// The form for more than one selected course: it gives their number instead of a name. The note
// follows the same rule as in clearOneQuestion().
QString clearSeveralQuestion(bool test, int count, const QString &note)
{
    return (test ? QStringLiteral("Are you sure you wish to clear all the results for these %1 tests?\n\nBy clearing the "
                                  "results, students will be able to retake the tests, but all historical results will "
                                  "be lost!\n\n%2If you simply wish your students to be able to retake a test, increase "
                                  "the 'Maximum attempts' setting.  You will then be able to compare different sets of "
                                  "results from the one test.")
                 : QStringLiteral("Are you sure you wish to clear all the results for these %1 courses?\n\nBy clearing "
                                  "the results, students will be able to retake the courses, but all historical "
                                  "results will be lost!\n\n%2If you simply wish your students to be able to retake a "
                                  "course, increase the 'Maximum attempts' setting.  You will then be able to compare "
                                  "different sets of results from the one course."))
        .arg(QString::number(count), note);
}

// The second confirmation, expected after a Yes to the list of entries. Both the review and the
// platform removal ask it.
const QString ReallySure =
    QStringLiteral("Are you really sure?  You will not be able to get the entries back again!\n\nDo you wish to continue?");

// Qt Test runs init() before and cleanup() after every data row, so a row starts with a newly
// opened database holding fixture(), no launch and an empty script of answers. A test enqueues the
// boxes it expects, opens a page, acts on its widgets and then compares three places: the stored
// rows, the course records cached in the session, and the page. A test that expects no box simply
// enqueues none and leaves the check to cleanup().
class TstAdminCoursesResults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void clearResults_data();
    void clearResults();
    void clearInALaunch_data();
    void clearInALaunch();
    void clearStopsAtTheFailingCourse();
    void clearRefusedBelowAdministrator_data();
    void clearRefusedBelowAdministrator();

    void reviewRemovesLevelDrills_data();
    void reviewRemovesLevelDrills();
    void reviewWithoutLevelDrills();
    void reviewRefused_data();
    void reviewRefused();

    void platformAnyRemovesEntries_data();
    void platformAnyRemovesEntries();
    void platformAnyWithoutUnsupportedEntries();
    void platformKeptWithResults();
    void platformRefused_data();
    void platformRefused();

    void failedRemovalKeepsEverything_data();
    void failedRemovalKeepsEverything();

    void platformInformation_data();
    void platformInformation();

private:
    // Replaces mSession, which the returned page uses through a plain pointer. A test must
    // therefore not open a second page while the first is alive.
    std::unique_ptr<Page> openPage(int pageId, TUserAccessLevel access = TUserAccessLevel::Teacher);
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }
    int count(const QString &sql) const { return TPackagedTestDatabase::value(mDatabase, sql).toInt(); }
    // Selects the courses, the first one current.
    static bool selectCourses(Page &page, const QList<int> &courseNums);

    // The members are declared in order of dependence. They are destroyed in reverse, so the
    // session goes before the database handle, and the handle before the object that opened it.
    TPackagedTestDatabase mDatabases{QStringLiteral("courses-results")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

void TstAdminCoursesResults::init()
{
    S::useApplication();
    // The program settings are shared by the whole process, so a test begins with an empty launch;
    // clearInALaunch() fills it in for itself.
    TProgramSettings::instance()->mLtiLaunch = TLtiLaunch();
    TTaskResult result;
    // The browser content is a process-wide instance as well and has to be in place before a page
    // judges any entry. platformInformation() parses its own content over this one.
    QVERIFY(TBrowserContent::instance().parse(result, BrowserContent));
    mDatabase = mDatabases.open(fixture());
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

void TstAdminCoursesResults::cleanup()
{
    // An empty string means that the boxes shown agreed with the ones enqueued. This is what
    // proves "no question" in the tests that enqueue nothing, and it has to be read before clear()
    // drops the script.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    // The page is a local of the test and already gone here, so nothing uses the session any more.
    mSession.reset();
    // These instances outlive the test object's rows, so content, launch flag and launch are put
    // back for the next one.
    TBrowserContent::instance().clear();
    TProgramSettings::instance()->mLtiSession = false;
    TProgramSettings::instance()->mLtiLaunch = TLtiLaunch();
}

// The session is created first because the page takes it in its constructor. The test object keeps
// the session and the caller owns the page. The page gets a fixed size but is not shown, so tests
// check isEnabled() and isChecked() and not visibility.
std::unique_ptr<Page> TstAdminCoursesResults::openPage(int pageId, TUserAccessLevel access)
{
    mSession = S::signIn(mDatabase, access);
    auto page = std::make_unique<Page>(pageId, mSession.get(), nullptr);
    page->resize(1148, 860);
    return page;
}

// The first course goes through the support helper, which also makes it current; the rest are
// added to the selection row by row. Returns false for an empty list or a course without a row, so
// callers wrap it in QVERIFY.
bool TstAdminCoursesResults::selectCourses(Page &page, const QList<int> &courseNums)
{
    if (courseNums.isEmpty() || !S::selectCourse(page, courseNums.constFirst()))
        return false;
    for (qsizetype i = 1; i < courseNums.size(); ++i) {
        QTreeWidgetItem *row = S::tree(page)->findItem(courseNums.at(i), 0);
        if (!row)
            return false;
        row->setSelected(true);
    }
    // The count catches a selection that did not turn out as asked. A list naming one course twice
    // fails here, for instance: one course is selected, but two were requested.
    return page.selectedCourses().size() == courseNums.size();
}

void TstAdminCoursesResults::clearResults_data()
{
    // The columns are the page, the selection, the exact question expected and the answer given to
    // it. The expected effects are not in the table; clearResults() derives them from the
    // selection and the answer.
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("answerYes");

    // The term test has a task, yet the note is empty: tasks are mentioned only in a session
    // started by a launch, which clearInALaunch() covers.
    QTest::newRow("one test with its task's results, no note outside a launch")
        << ADMIN_COURSE_TEST << QList<int>{F::TermTest} << clearOneQuestion(true, "Term test", {}) << true;
    QTest::newRow("answered No") << ADMIN_COURSE_TEST << QList<int>{F::TermTest}
                                 << clearOneQuestion(true, "Term test", {}) << false;
    QTest::newRow("two courses") << ADMIN_COURSE_COURSE << QList<int>{F::GradeAural, F::PopularSongs}
                                 << clearSeveralQuestion(false, 2, {}) << true;
}

// The selected courses lose their attempts and their tasks' results, the others keep theirs;
// the page forgets their results and the session announces the clear.
void TstAdminCoursesResults::clearResults()
{
    QFETCH(int, pageId);
    QFETCH(QList<int>, selected);
    QFETCH(QString, question);
    QFETCH(bool, answerYes);

    const bool test = pageId == ADMIN_COURSE_TEST;
    // Administrator access is needed because the action is disabled for teachers and assistants.
    const auto page = openPage(pageId, TUserAccessLevel::Admin);
    QVERIFY(selectCourses(*page, selected));
    auto *action = child<QAction>(*page, "actionResClearCourseAll");
    QVERIFY(action->isEnabled());
    const QList<int> withResults{F::TermTest, F::GradeAural, F::PopularSongs, F::PopBallads};
    // Establishes the starting point for all four courses, in the database and in the page's own
    // set. Without it, a count of 0 afterwards could come from a row that was never there.
    for (const int num : withResults) {
        QCOMPARE(count(resultsSql(num)), 1);
        QVERIFY(page->courseNumsWithResults().contains(num));
    }
    // Created after the page is opened and the courses are selected, so it counts announcements of
    // the clear alone.
    QSignalSpy cleared(mSession.get(), &TAppSession::someResultsCleared);
    // Enqueued before the trigger, because trigger() runs the slot to its end, boxes included,
    // before it returns.
    TScriptedAnswers::enqueue(ask("question", answerYes ? QMessageBox::Yes : QMessageBox::No, question,
                                  test ? QStringLiteral("Clearing test results")
                                       : QStringLiteral("Clearing course results")));

    action->trigger();

    // With Grade 1 Aural and Popular songs selected and a Yes, those two drop to 0 while the term
    // test and Pop Ballads stay at 1. With a No, nothing is gone and all four stay at 1.
    for (const int num : withResults) {
        const bool gone = answerYes && selected.contains(num);
        QCOMPARE(count(resultsSql(num)), gone ? 0 : 1);
        QCOMPARE(page->courseNumsWithResults().contains(num), !gone);
    }
    // The condition covers the whole "and" expression. For the term test with Yes, "term-link"
    // must be 0 and "aural-link" 1; for the two courses it is the other way round; after a No both
    // are 1.
    QCOMPARE(count(taskResultsSql("term-link")), answerYes && selected.contains(F::TermTest) ? 0 : 1);
    QCOMPARE(count(taskResultsSql("aural-link")), answerYes && selected.contains(F::GradeAural) ? 0 : 1);
    QCOMPARE(cleared.count(), answerYes ? 1 : 0);
    // Shown again: a cleared test may now allow question review.
    if (test)
        QCOMPARE(child<QCheckBox>(*page, "allowQuestionReview")->isEnabled(), answerYes);
}

void TstAdminCoursesResults::clearInALaunch_data()
{
    // The setup column holds extra statements for a row, run on top of fixture(). An empty list
    // means that the fixture's own tasks are enough.
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("question");

    // Begins with a space to follow the sentence about the tasks and ends with the blank line that
    // a note has to bring along.
    const QString gradebook = QStringLiteral(" Results in the Moodle gradebook will not be cleared.\n\n");
    QTest::newRow("a test of one task")
        << ADMIN_COURSE_TEST << QList<int>{F::TermTest} << QStringList()
        << clearOneQuestion(true, "Term test", "The test is attached to the task 'Week 1 quiz' in Moodle." + gradebook);
    // A second task is added for the same test. With more than one task the question no longer
    // gives a title.
    QTest::newRow("a test of two tasks")
        << ADMIN_COURSE_TEST << QList<int>{F::TermTest} << task("term-link-2", F::TermTest, true, "Week 2 quiz")
        << clearOneQuestion(true, "Term test", "The test is attached to tasks in Moodle." + gradebook);
    // The quiz gets an attempt of its own, so the check after the clear has something to see
    // removed. It is written out here because attempt() fills COURSE_NUM. The quiz has no task,
    // hence the wording "one or more".
    QTest::newRow("two tests, one of them attached")
        << ADMIN_COURSE_TEST << QList<int>{F::QuizTest, F::TermTest}
        << QStringList{QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES "
                                      "(1000005, %1, %2)")
                           .arg(F::StudentNum)
                           .arg(F::QuizTest)}
        << clearSeveralQuestion(true, 2, "One or more of the selected tests is attached to tasks in Moodle." + gradebook);
    QTest::newRow("a course of one task")
        << ADMIN_COURSE_COURSE << QList<int>{F::GradeAural} << QStringList()
        << clearOneQuestion(false, "Grade 1 Aural",
                            "The course is attached to the task 'Aural task' in Moodle." + gradebook);
    // Even in a launch, a course without a task gets no note.
    QTest::newRow("a course of no task") << ADMIN_COURSE_COURSE << QList<int>{F::PopularSongs} << QStringList()
                                         << clearOneQuestion(false, "Popular songs", {});
}

// In a session the LMS launched the question names the tasks the selection is attached to,
// and every selected course is cleared on Yes.
void TstAdminCoursesResults::clearInALaunch()
{
    QFETCH(int, pageId);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, setup);
    QFETCH(QString, question);

    // Run before openPage(), so that session and page are created over the complete data.
    for (const QString &sql : std::as_const(setup))
        QVERIFY(TPackagedTestDatabase::run(mDatabase, sql));
    TProgramSettings *settings = TProgramSettings::instance();
    // The LMS name in the launch is what the expected questions repeat. The session flag is set
    // separately below, and both are in place before the page is opened.
    TLtiLaunch::parse(settings->mLtiLaunch,
                      QStringLiteral("<lti custom_lms_name='Moodle' custom_edit_task_classes='1' resource_link_id='x'/>"));
    settings->mLtiSession = true;
    // Checks the parsing by itself, so that a launch that was not understood shows up here and not
    // as a puzzling difference in the question's text.
    QCOMPARE(settings->mLtiLaunch.lmsName(), QStringLiteral("Moodle"));
    const auto page = openPage(pageId, TUserAccessLevel::Admin);
    QVERIFY(selectCourses(*page, selected));
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, question));

    child<QAction>(*page, "actionResClearCourseAll")->trigger();

    for (const int num : selected) {
        QCOMPARE(count(resultsSql(num)), 0);
        QVERIFY(!page->courseNumsWithResults().contains(num));
    }
    // Pop Ballads is in none of the selections, so its attempt shows that the clear keeps to the
    // selected courses.
    QCOMPARE(count(resultsSql(F::PopBallads)), 1);
}

// The engine refuses to remove the second course's task results: the first course stays
// cleared, the second keeps its attempts as well (its two removals go together), the third
// is not touched, and nothing is announced.
void TstAdminCoursesResults::clearStopsAtTheFailingCourse()
{
    const auto page = openPage(ADMIN_COURSE_COURSE, TUserAccessLevel::Admin);
    QVERIFY(selectCourses(*page, {F::GradeAural, F::PopularSongs, F::PopBallads}));
    // The courses are cleared in the order of the session's list.
    const TCourseList order = mSession->courses()->subset(page->selectedCourses());
    // With fewer than three courses there would not be one before and one after the failing
    // course, and the positions used below would not exist.
    QCOMPARE(order.size(), 3);
    // Chosen by its position in the list and not by name, so the test does not depend on how the
    // session sorts its courses.
    const TCoursePtr failing = order.at(1);
    // The course gets a task with a link of its own, which the trigger can recognise. Whichever
    // course is second, the removals of the other two are not held up.
    for (const QString &sql : task("failing-link", failing->COURSE_NUM, false, "Failing task"))
        QVERIFY(TPackagedTestDatabase::run(mDatabase, sql));
    // The exception has to exist before a trigger can name it. Its text 'result kept' is looked
    // for at the end in the details of the error box.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION E_KEEP_RESULT 'result kept'")));
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("CREATE TRIGGER T_KEEP_RESULT FOR G_LTI_RESULT BEFORE DELETE AS BEGIN IF "
                                  "(OLD.LTI_RESOURCE_LINK_ID = 'failing-link') THEN EXCEPTION E_KEEP_RESULT; END")));
    QSignalSpy cleared(mSession.get(), &TAppSession::someResultsCleared);
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, clearSeveralQuestion(false, 3, {})));
    // One error box is expected, for the failing course. The third course adds no box, as the
    // clearing stops there.
    TScriptedAnswers::enqueue(
        ask("error", QMessageBox::Ok,
            QStringLiteral("Unable to clear results for course '%1'.").arg(failing->COURSE_NAME.text()),
            QStringLiteral("Clearing course results")));

    child<QAction>(*page, "actionResClearCourseAll")->trigger();

    QCOMPARE(count(resultsSql(order.at(0)->COURSE_NUM)), 0);
    // The attempt is still stored although the trigger guards only the task result. Had the two
    // removals been committed separately, one of them could have gone through alone.
    QCOMPARE(count(resultsSql(failing->COURSE_NUM)), 1);
    QCOMPARE(count(taskResultsSql("failing-link")), 1);
    QCOMPARE(count(resultsSql(order.at(2)->COURSE_NUM)), 1);
    // The page's set must follow what was really removed: the first course has left it, while the
    // failing and the untouched one are still in it.
    QVERIFY(!page->courseNumsWithResults().contains(order.at(0)->COURSE_NUM));
    QVERIFY(page->courseNumsWithResults().contains(failing->COURSE_NUM));
    QVERIFY(page->courseNumsWithResults().contains(order.at(2)->COURSE_NUM));
    QCOMPARE(cleared.count(), 0);
    // The error is the last box asked, and its detail must carry the engine's own message, so that
    // the cause is not lost behind the general text.
    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
    QVERIFY(!asked.isEmpty());
    QVERIFY2(asked.constLast().detail.contains(QStringLiteral("result kept")), qPrintable(asked.constLast().detail));
}

void TstAdminCoursesResults::clearRefusedBelowAdministrator_data()
{
    // The access level travels through the table as an int and is cast back in the test.
    QTest::addColumn<int>("access");
    QTest::newRow("teacher") << int(TUserAccessLevel::Teacher);
    QTest::newRow("assistant") << int(TUserAccessLevel::Assistant);
}

// The action is disabled, and the slot called anyway asks nothing and removes nothing.
void TstAdminCoursesResults::clearRefusedBelowAdministrator()
{
    QFETCH(int, access);
    const auto page = openPage(ADMIN_COURSE_TEST, TUserAccessLevel(access));
    QVERIFY(S::selectCourse(*page, F::TermTest));
    QVERIFY(!child<QAction>(*page, "actionResClearCourseAll")->isEnabled());
    QSignalSpy cleared(mSession.get(), &TAppSession::someResultsCleared);

    // Called directly to go past the disabled action, so this tests the slot's own check of the
    // access level and not just the state of the action.
    page->on_actionResClearCourseAll_triggered();

    QCOMPARE(count(resultsSql(F::TermTest)), 1);
    QCOMPARE(count(taskResultsSql("term-link")), 1);
    QVERIFY(page->courseNumsWithResults().contains(F::TermTest));
    QCOMPARE(cleared.count(), 0);
}

void TstAdminCoursesResults::reviewRemovesLevelDrills_data()
{
    // The number of questions answered with Yes: 2 completes the removal, 1 stops at the second
    // question, and 0 stops at the first, in which case no second question may appear.
    QTest::addColumn<int>("yesAnswers");
    QTest::newRow("both confirmed") << 2;
    QTest::newRow("second refused") << 1;
    QTest::newRow("first refused") << 0;
}

// The quiz's level drills are listed; on both Yes they are removed and review is stored,
// the other entries closing up; any No leaves the entries and the box unchecked.
void TstAdminCoursesResults::reviewRemovesLevelDrills()
{
    QFETCH(int, yesAnswers);

    const auto page = openPage(ADMIN_COURSE_TEST);
    QVERIFY(S::selectCourse(*page, F::QuizTest));
    auto *box = child<QCheckBox>(*page, "allowQuestionReview");
    QVERIFY(box->isEnabled());
    QVERIFY(!box->isChecked());
    // The snapshot is compared after a refusal. Its size of 4 makes sure that the two level drills
    // and the two other entries were all there at the start.
    const QStringList before = rows(entriesSql(F::QuizTest));
    QCOMPARE(before.size(), 4);
    // The list names level drills by entry number and topic, not by the entry titles 'E1' and 'E4'
    // or the names of the levels.
    TScriptedAnswers::enqueue(ask("question", yesAnswers > 0 ? QMessageBox::Yes : QMessageBox::No,
                                  QStringLiteral("Review is currently only allowed with library questions.\n\nTo allow "
                                                 "review, we will remove the following level drills from your "
                                                 "test!\n\nEntry 1 - Intervals\nEntry 4 - Scales\n\nDo you wish to "
                                                 "continue?")));
    // The second question is enqueued only if the first gets a Yes; otherwise it would remain
    // unused in the script.
    if (yesAnswers > 0)
        TScriptedAnswers::enqueue(ask("question", yesAnswers > 1 ? QMessageBox::Yes : QMessageBox::No, ReallySure));

    // click() first checks the box and then emits clicked(), so the slot runs with the new state
    // already showing and has to undo it on a No.
    box->click();

    auto *entriesView = child<QCheckBox>(*page, "entriesUserView");
    auto *navigator = child<QCheckBox>(*page, "testShowNavigator");
    // The record cached in the session, fetched after the click. It is compared next to the stored
    // rows because the two could drift apart.
    const TCoursePtr course = mSession->courses()->findCourse(F::QuizTest);
    // Both kinds of No must end alike: same entries, same settings, box unchecked and the entry
    // options still free to change.
    if (yesAnswers < 2) {
        QCOMPARE(rows(entriesSql(F::QuizTest)), before);
        QCOMPARE(rows(settingsSql(F::QuizTest)), QStringList{"0|0|0"});
        QVERIFY(!box->isChecked());
        QVERIFY(entriesView->isEnabled());
        QVERIFY(!course->ALLOW_QUESTION_REVIEW);
        return;
    }
    // The former entries 2 and 3 now carry the numbers 1 and 2 without a gap; their titles show
    // that these are the same rows and not new ones.
    QCOMPARE(rows(entriesSql(F::QuizTest)), (QStringList{"1|E2|4", "2|E3|3"}));
    QCOMPARE(rows(settingsSql(F::QuizTest)), QStringList{"1|0|0"});
    QVERIFY(course->ALLOW_QUESTION_REVIEW);
    QCOMPARE(course->entryCount(), 2);
    QCOMPARE(page->shownCourse(), F::QuizTest);
    QVERIFY(box->isChecked());
    // Review brings these two options with it: both are switched on and locked, not merely
    // checked.
    QVERIFY(entriesView->isChecked() && !entriesView->isEnabled());
    QVERIFY(navigator->isChecked() && !navigator->isEnabled());
    QCOMPARE(child<QLabel>(*page, "labelEntriesStatus")->text(), QStringLiteral("Contains 2 entries"));
}

// Nothing to remove (a library drill and a display): no question, the entry options are
// forced on, and review is stored with the course when the selection moves.
void TstAdminCoursesResults::reviewWithoutLevelDrills()
{
    const int testNum = LibraryOnlyTest;
    const auto page = openPage(ADMIN_COURSE_TEST);
    QVERIFY(S::selectCourse(*page, testNum));
    const QStringList entries = rows(entriesSql(testNum));
    auto *box = child<QCheckBox>(*page, "allowQuestionReview");

    // Nothing is enqueued, so a question asked here would be reported by cleanup().
    box->click();

    QVERIFY(box->isChecked());
    auto *entriesView = child<QCheckBox>(*page, "entriesUserView");
    QVERIFY(entriesView->isChecked() && !entriesView->isEnabled());
    // Leaving the test is what makes the page save it, so the stored value is read after this
    // step. In reviewRemovesLevelDrills() the value is stored by the removal itself, without a
    // change of selection.
    QVERIFY(S::selectCourse(*page, F::QuizTest));
    QCOMPARE(TPackagedTestDatabase::value(
                 mDatabase, QStringLiteral("SELECT ALLOW_QUESTION_REVIEW FROM G_COURSE WHERE COURSE_NUM = %1").arg(testNum))
                 .toInt(),
             1);
    QCOMPARE(rows(entriesSql(testNum)), entries);
}

void TstAdminCoursesResults::reviewRefused_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("testNum");

    // Three different grounds for the disabled box: recorded results, a supplied test, and too low
    // an access level on a test that a teacher may change.
    QTest::newRow("a test with results") << int(TUserAccessLevel::Teacher) << int(F::TermTest);
    QTest::newRow("a supplied test") << int(TUserAccessLevel::Teacher) << int(F::SuppliedTest);
    QTest::newRow("an assistant") << int(TUserAccessLevel::Assistant) << int(F::QuizTest);
}

// Where the box is disabled, the slot run over a checked box asks nothing, puts the box back
// and stores nothing, also when the selection moves.
void TstAdminCoursesResults::reviewRefused()
{
    QFETCH(int, access);
    QFETCH(int, testNum);

    const auto page = openPage(ADMIN_COURSE_TEST, TUserAccessLevel(access));
    QVERIFY(S::selectCourse(*page, testNum));
    auto *box = child<QCheckBox>(*page, "allowQuestionReview");
    QVERIFY(!box->isEnabled());
    const QStringList entries = rows(entriesSql(testNum));
    const QStringList settings = rows(settingsSql(testNum));

    // setChecked() changes the box without emitting clicked(), so the slot has to be called by
    // hand. Together they imitate a click that the disabled box would not accept.
    box->setChecked(true);
    page->on_allowQuestionReview_clicked();

    QVERIFY(!box->isChecked());
    // The library quiz is none of the tests in the table, so this is a real change of selection.
    // It gives the page the occasion to save a value left behind by mistake.
    QVERIFY(S::selectCourse(*page, LibraryOnlyTest));
    QCOMPARE(rows(entriesSql(testNum)), entries);
    QCOMPARE(rows(settingsSql(testNum)), settings);
    QVERIFY(!mSession->courses()->findCourse(testNum)->ALLOW_QUESTION_REVIEW);
}

void TstAdminCoursesResults::platformAnyRemovesEntries_data()
{
    // Counts the Yes answers as in reviewRemovesLevelDrills_data().
    QTest::addColumn<int>("yesAnswers");
    QTest::newRow("both confirmed") << 2;
    QTest::newRow("second refused") << 1;
    QTest::newRow("first refused") << 0;
}

// The warm-ups' entries the browser cannot run are listed once each (the first is found for
// its topic and for its library question) and removed once each, with the course's limit;
// the two the browser runs stay. Any No keeps everything on the desktop.
void TstAdminCoursesResults::platformAnyRemovesEntries()
{
    QFETCH(int, yesAnswers);

    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    const QStringList before = rows(entriesSql(F::WarmUps));
    QCOMPARE(before.size(), 4);
    // A level drill is listed by its topic, a library drill simply as "Library". Entry 1 appears
    // once although both its topic and the question in its level are unsupported.
    TScriptedAnswers::enqueue(
        ask("question", yesAnswers > 0 ? QMessageBox::Yes : QMessageBox::No,
            QStringLiteral("The browser version of Zentoria currently has a limited selection of topics and library "
                           "questions.\n\nTo make this browser compatible, we will remove the following entries from "
                           "your course to ensure that it functions correctly!\n\nEntry 1 - Intervals\nEntry 4 - "
                           "Library\n\nDo you wish to continue?")));
    if (yesAnswers > 0)
        TScriptedAnswers::enqueue(ask("question", yesAnswers > 1 ? QMessageBox::Yes : QMessageBox::No, ReallySure));

    // No selection is moved after this click, so the settings read below were stored by the click
    // itself.
    child<QRadioButton>(*page, "platformAny")->click();

    const TCoursePtr course = mSession->courses()->findCourse(F::WarmUps);
    if (yesAnswers < 2) {
        QVERIFY(child<QRadioButton>(*page, "platformDesktop")->isChecked());
        QCOMPARE(rows(entriesSql(F::WarmUps)), before);
        QCOMPARE(rows(settingsSql(F::WarmUps)), QStringList{"0|0|600"});
        return;
    }
    // Entry 2, the Scales drill, and entry 3, the type 0 library drill, move up to 1 and 2 and
    // keep their titles.
    QCOMPARE(rows(entriesSql(F::WarmUps)), (QStringList{"1|E2|0", "2|E3|4"}));
    // Platform and limit change together: 0 to 1 and 600 to 0. The cached record must show the
    // same two values.
    QCOMPARE(rows(settingsSql(F::WarmUps)), QStringList{"0|1|0"});
    QCOMPARE(course->TARGET_PLATFORM, TCourseTypeEnumNS::TCoursePlatform::Any);
    QCOMPARE(course->TIME_LIMIT, 0);
    QCOMPARE(page->shownCourse(), F::WarmUps);
    QVERIFY(child<QRadioButton>(*page, "platformAny")->isChecked());
    QCOMPARE(child<QLabel>(*page, "labelEntriesStatus")->text(), QStringLiteral("Contains 2 entries"));
}

// Nothing the browser cannot run: no question, and the platform is stored at once.
void TstAdminCoursesResults::platformAnyWithoutUnsupportedEntries()
{
    // Gives the course a limit, to show that it stays at 300 when no entry has to be removed.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE SET TIME_LIMIT = 300 WHERE COURSE_NUM = %1").arg(F::PopBallads)));
    // Scales and a type 0 question are both in BrowserContent. The fixture also gives Pop Ballads
    // an attempt, so the test shows as well that results alone do not stop the change of platform.
    QStringList sql = levelDrill(F::PopBallads, 1, LevelScales) + libraryDrill(F::PopBallads, 2, BrowserQuestion);
    for (const QString &statement : std::as_const(sql))
        QVERIFY(TPackagedTestDatabase::run(mDatabase, statement));
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::PopBallads));

    child<QRadioButton>(*page, "platformAny")->click();

    QCOMPARE(rows(settingsSql(F::PopBallads)), QStringList{"0|1|300"});
    QCOMPARE(rows(entriesSql(F::PopBallads)).size(), 2);
    QVERIFY(child<QRadioButton>(*page, "platformAny")->isChecked());
}

// A course with results keeps its entries: the box says why, and the platform snaps back.
void TstAdminCoursesResults::platformKeptWithResults()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::PopularSongs));
    QVERIFY(page->courseNumsWithResults().contains(F::PopularSongs));
    // Information with an Ok and not a question: as the course has results, removal is not even
    // offered.
    TScriptedAnswers::enqueue(
        ask("information", QMessageBox::Ok,
            QStringLiteral("The browser version of Zentoria currently has a limited selection of topics and library "
                           "questions.\n\nYour course uses content which is not supported in the browser "
                           "version.\n\nEntry 1 - Intervals\n\nThis content cannot be removed automatically because "
                           "there are results recorded for the course."),
            QStringLiteral("Platform cannot be changed.")));

    child<QRadioButton>(*page, "platformAny")->click();

    QVERIFY(child<QRadioButton>(*page, "platformDesktop")->isChecked());
    // Moving the selection lets the page save. The rows checked afterwards show that the platform
    // reset on the page left nothing waiting to be stored.
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    QCOMPARE(rows(entriesSql(F::PopularSongs)).size(), 1);
    QCOMPARE(rows(settingsSql(F::PopularSongs)), QStringList{"0|0|0"});
}

void TstAdminCoursesResults::platformRefused_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("courseNum");

    // The supplied course is refused to a teacher, the warm-ups to an assistant, so both the kind
    // of course and the access level are covered.
    QTest::newRow("a supplied course") << int(TUserAccessLevel::Teacher) << int(F::SuppliedBasics);
    QTest::newRow("an assistant") << int(TUserAccessLevel::Assistant) << int(F::WarmUps);
}

// Where the platform buttons are disabled, the slot over a checked platformAny asks nothing,
// puts the buttons back and stores nothing, also when the selection moves.
void TstAdminCoursesResults::platformRefused()
{
    QFETCH(int, access);
    QFETCH(int, courseNum);

    const auto page = openPage(ADMIN_COURSE_COURSE, TUserAccessLevel(access));
    QVERIFY(S::selectCourse(*page, courseNum));
    // Either the whole group or the one button may be disabled, depending on the ground for the
    // refusal; the test accepts both.
    QVERIFY(!child<QWidget>(*page, "groupPlatform")->isEnabled() || !child<QWidget>(*page, "platformAny")->isEnabled());
    const QStringList entries = rows(entriesSql(courseNum));
    const QStringList settings = rows(settingsSql(courseNum));

    // Checks the button without emitting clicked(), so the slot is called next by hand. It must
    // then find for itself that the change is not allowed.
    child<QRadioButton>(*page, "platformAny")->setChecked(true);
    page->platformTopicsClicked();

    QVERIFY(child<QRadioButton>(*page, "platformDesktop")->isChecked());
    QVERIFY(S::selectCourse(*page, F::PopBallads));
    QCOMPARE(rows(entriesSql(courseNum)), entries);
    QCOMPARE(rows(settingsSql(courseNum)), settings);
}

// Three triggers, each stopping the removal at a different step, run for both review and platform:
// six rows. The message column tells which step the page must report as failed.
void TstAdminCoursesResults::failedRemovalKeepsEverything_data()
{
    QTest::addColumn<bool>("review");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message");

    // The ends of CREATE TRIGGER statements, with the course number still open; the test puts the
    // common beginning in front. This one stops the deletion of the entries.
    const QString removal = QStringLiteral("FOR G_COURSE_ENTRY BEFORE DELETE AS BEGIN IF (OLD.COURSE_NUM = %1) THEN "
                                           "EXCEPTION E_KEEP_ENTRIES; END");
    // Lets the entries go and raises when the course's own row is updated, so the deletion already
    // made has to be undone.
    const QString update = QStringLiteral("FOR G_COURSE BEFORE UPDATE AS BEGIN IF (NEW.COURSE_NUM = %1) THEN EXCEPTION "
                                          "E_KEEP_ENTRIES; END");
    // A trigger on the commit of the transaction. Both courses start with 4 entries and the
    // removal leaves 2, so the condition "fewer than 4" holds at that commit, while commits that
    // leave the entries alone pass.
    const QString commit = QStringLiteral("ON TRANSACTION COMMIT AS BEGIN IF ((SELECT COUNT(*) FROM G_COURSE_ENTRY "
                                          "WHERE COURSE_NUM = %1) < 4) THEN EXCEPTION E_KEEP_ENTRIES; END");
    for (const bool review : {true, false}) {
        const int num = review ? F::QuizTest : F::WarmUps;
        const char *action = review ? "review" : "platform";
        QTest::addRow("%s, removal refused", action) << review << removal.arg(num) << "Unable to delete entries.";
        QTest::addRow("%s, setting refused", action) << review << update.arg(num) << "Unable to update setting.";
        QTest::addRow("%s, commit refused", action) << review << commit.arg(num) << "Unable to commit delete entry.";
    }
}

// The engine refuses a step of the removal: the error names the step, the entries and the
// course's stored settings stay, the cached course keeps its values, and a later save does
// not store what the removal would have set.
void TstAdminCoursesResults::failedRemovalKeepsEverything()
{
    QFETCH(bool, review);
    QFETCH(QString, trigger);
    QFETCH(QString, message);

    const int num = review ? F::QuizTest : F::WarmUps;
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION E_KEEP_ENTRIES 'entries kept'")));
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE TRIGGER T_KEEP_ENTRIES ") + trigger));
    const auto page = openPage(review ? ADMIN_COURSE_TEST : ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, num));
    const QStringList entries = rows(entriesSql(num));
    const QStringList settings = rows(settingsSql(num));
    // The text of the first question is left open, since the removal tests above already check the
    // list of entries.
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes));
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, ReallySure));
    TScriptedAnswers::enqueue(ask("error", QMessageBox::Ok, message));

    // The same failure is reached through either widget; all the checks that follow apply to both.
    if (review)
        child<QCheckBox>(*page, "allowQuestionReview")->click();
    else
        child<QRadioButton>(*page, "platformAny")->click();

    QCOMPARE(rows(entriesSql(num)), entries);
    QCOMPARE(rows(settingsSql(num)), settings);
    const TCoursePtr course = mSession->courses()->findCourse(num);
    // The cached record matters as much as the rows: values changed there before the failure would
    // be written by the next save. The expected limit is the fixture's, 600 for the warm-ups and 0
    // for the quiz.
    QVERIFY(!course->ALLOW_QUESTION_REVIEW);
    QCOMPARE(course->TARGET_PLATFORM, TCourseTypeEnumNS::TCoursePlatform::Desktop);
    QCOMPARE(course->TIME_LIMIT, review ? 0 : 600);
    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
    QVERIFY(!asked.isEmpty());
    QVERIFY2(asked.constLast().detail.contains(QStringLiteral("entries kept")), qPrintable(asked.constLast().detail));

    // Dropped before the save, because a trigger that refuses updates of the course would stop it
    // as well, and unchanged rows would then prove nothing.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER T_KEEP_ENTRIES")));
    // The later save: it has to succeed and still leave settings and entries as they were before
    // the failed removal.
    QVERIFY(page->saveModifiedCourses());
    QCOMPARE(rows(settingsSql(num)), settings);
    QCOMPARE(rows(entriesSql(num)), entries);
}

void TstAdminCoursesResults::platformInformation_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");

    // The names appear in the same order whether the content gives 114 before 112 or 112 before
    // 114, so the box does not follow the order of the content. The same holds for types 13 and 15
    // below.
    const QString topics = QStringLiteral("The following Zentoria topics are not available in the Browser interface:\n"
                                          "    Intervals\n    Scales");
    // Four-part writing (14) is no question type of this application.
    const QString types = QStringLiteral("The following library question types are not available in the Browser "
                                         "interface:\n    Record\n    Creative");
    // Topic 999999 and type 14 are unknown to the application and must be passed over without a
    // gap or a number in the text. The two parts are separated by a blank line.
    QTest::newRow("topics and question types")
        << QByteArray(R"({"desktopOnlyTopics": [114, 999999, 112], "desktopOnlyLibraryQTypes": [13, 14, 15]})")
        << topics + "\n\n" + types;
    QTest::newRow("topics only") << QByteArray(R"({"desktopOnlyTopics": [112, 114]})") << topics;
    QTest::newRow("question types only") << QByteArray(R"({"desktopOnlyLibraryQTypes": [15, 13]})") << types;
    // Both lists are filled, but with nothing the application knows. The empty text stands for "no
    // box", not for a box without text.
    QTest::newRow("nothing the application has")
        << QByteArray(R"({"desktopOnlyTopics": [999999], "desktopOnlyLibraryQTypes": [14]})") << QString();
    QTest::newRow("nothing desktop-only") << QByteArray(R"({"topics": [112]})") << QString();
}

// The information box lists the desktop-only topics and question types the application has;
// with none of them there is no box.
void TstAdminCoursesResults::platformInformation()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);

    TTaskResult result;
    // Replaces the content that init() parsed, so this row alone decides what is desktop-only.
    QVERIFY(TBrowserContent::instance().parse(result, content));
    const auto page = openPage(ADMIN_COURSE_COURSE);
    // Loads the topics into the session's manager before the click, so that the topic numbers in
    // the content can be turned into names.
    QVERIFY2(mSession->topicManager()->readDB(result, mDatabase, F::AppNum, false), qPrintable(result.fullMessage()));
    if (!text.isEmpty())
        TScriptedAnswers::enqueue(ask("information", QMessageBox::Ok, text));

    child<QToolButton>(*page, "btnInfoPlatform")->click();

    // Checks that a box did appear when a text is expected and that none did otherwise.
    QCOMPARE(TScriptedAnswers::asked().size(), text.isEmpty() ? 0 : 1);
}

} // namespace AdminCoursesResultsCases

// Supplies main() with an application object and runs the slots of the class. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(AdminCoursesResultsCases::TstAdminCoursesResults)
#include "tst_admin_courses_results.moc"
