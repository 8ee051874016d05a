// The courses page in a session an LMS launched, over the fixture courses in a copy of the
// packaged database: the LTI panel's texts in task and practice mode, attaching the shown
// course or test to the launch's task, reattaching while the task has no results and the
// refusal once it has, the resubmit outside the cloud, the attempt rows without attempt
// limits, a global launch, a user below teacher, and what New does in such a session.

#include "../support/courses_lti_support.h"
#include "../support/courses_page_support.h"

#include "content/lti/lti_task_list.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace F = CoursesPageFixture;
namespace S = CoursesPageSupport;
namespace L = CoursesLtiSupport;
using Page = TAdminCoursesPage;
using S::child;
using Switches = QMap<QString, QString>;

namespace {

// Translates in the context of the page class, so texts compared below follow the page's own.
// Markers stay in the result and are filled by the caller afterwards.
QString pageText(const char *source)
{
    return QCoreApplication::translate("TAdminCoursesPage", source);
}

// Builds one expected message box with its answer. Text and title are set only when given, so a
// test can leave out a title that another one already compares.
TScriptedAnswers::TExpected ask(const char *kind, int answer, const QString &text = {}, const QString &title = {})
{
    TScriptedAnswers::TExpected expected{QString::fromLatin1(kind), answer, std::nullopt, std::nullopt};
    if (!text.isEmpty())
        expected.text = text;
    if (!title.isEmpty())
        expected.title = title;
    return expected;
}

// The stored task: link, title, context, course, test, attaching user and attempt type.
QString taskSql(const char *link = L::LinkId)
{
    // COALESCE turns a missing course, test or user into 0, so a stored row reads as one fixed
    // pattern, for example link|Week 2|Term 1|course|0|1000100|0. When no task is stored, stored()
    // gives an empty text, which is how tests prove that nothing was written.
    return QStringLiteral("SELECT LTI_RESOURCE_LINK_ID, LTI_RESOURCE_LINK_TITLE, LTI_CONTEXT_TITLE, "
                          "COALESCE(COURSE_NUM, 0), COALESCE(TEST_NUM, 0), COALESCE(ATTACHED_BY_USER_NUM, 0), "
                          "RESULT_ATTEMPT_TYPE FROM G_LTI_TASK WHERE LTI_RESOURCE_LINK_ID = '%1'")
        .arg(QString::fromLatin1(link));
}

// The expected form of a row read by taskSql(); the order of the values here must follow the
// columns there. The default user 1000100 is the one openPage() signs in, so a row with the
// defaults means "attached by the current user".
QString taskRow(int courseNum, int testNum, int userNum = 1000100, int attemptType = 0)
{
    return QStringLiteral("%1|Week 2|Term 1|%2|%3|%4|%5")
        .arg(QString::fromLatin1(L::LinkId))
        .arg(courseNum)
        .arg(testNum)
        .arg(userNum)
        .arg(attemptType);
}

// A task attached before the page opens. It is attached by the student's number and not by the
// signed-in user, so a test can tell from the stored user whether the attachment was renewed or
// only saved again.
QString storedTask(int courseNum, bool test = false)
{
    return QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, LTI_RESOURCE_LINK_TITLE, LTI_CONTEXT_TITLE, "
                          "COURSE_NUM, TEST_NUM, ATTACHED_BY_USER_NUM, ATTACHED_AT) VALUES ('%1', 'Week 2', 'Term 1', "
                          "%2, %3, %4, '2026-03-02 10:00:00')")
        .arg(QString::fromLatin1(L::LinkId))
        .arg(test ? QStringLiteral("NULL") : QString::number(courseNum))
        .arg(test ? QString::number(courseNum) : QStringLiteral("NULL"))
        .arg(F::StudentNum);
}

// A single attempt of one student is enough for the task to count as having results, which blocks
// reattaching and allows a resubmit.
QString resultRow()
{
    return QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) VALUES (%1, '%2', 1)")
        .arg(F::StudentNum)
        .arg(QString::fromLatin1(L::LinkId));
}

// The full question the attach asks, for the launch's task "Week 2". Both markers are filled by
// one arg() call, so a marker inside the name would not be filled a second time.
QString attachQuestion(const char *name, bool test)
{
    const QString format =
        test ? pageText("You are about to attach the '%1' test to your task '%2'.\n\nUntil there are results recorded "
                        "for this task you can choose a different test to attach.\n\nAre you sure you wish to attach "
                        "this test?")
             : pageText("You are about to attach the '%1' course to your task '%2'.\n\nUntil there are results "
                        "recorded for this task you can choose a different course to attach.\n\nAre you sure you "
                        "wish to attach this course?");
    return format.arg(QString::fromUtf8(name), QStringLiteral("Week 2"));
}

} // namespace

// init() prepares a default launch. A test that needs other switches calls L::useLaunch() again
// before openPage(), because the page is built from the launch in force at that moment. The task
// list is shared through TLtiTaskList::instance(), so openPage() reads it anew for each database.
class TstAdminCoursesLti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void panelTexts_data();
    void panelTexts();
    void attachCreatesTheTask_data();
    void attachCreatesTheTask();
    void attachAnsweredNoWritesNothing();
    void failedSaveKeepsTheAttachment();
    void reattachWhileNoResults();
    void reattachRefusedOnceResultsExist();
    void resultAttemptTypeIsStored();
    void resubmitOutsideTheCloudFails();
    void attemptRows_data();
    void attemptRows();
    void globalLaunchLeavesTheButtons();
    void attachNeedsATeacher();
    void newRecordInALaunch_data();
    void newRecordInALaunch();

private:
    // Opens the database with the fixture rows and the extra ones, then the session and the page.
    // It gives nullptr when the database or the tasks can't be read, so each caller checks the
    // page first.
    std::unique_ptr<Page> openPage(int pageId, const QStringList &more = {},
                                   TUserAccessLevel access = TUserAccessLevel::Teacher);
    // Joins the rows with line breaks, so one row reads as its plain text and no row as an empty
    // text.
    QString stored(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql).join(QLatin1Char('\n')); }

    // Comes first among the members so that it is destroyed last, after the session and the
    // connection handle that depend on the opened database.
    TPackagedTestDatabase mDatabases{QStringLiteral("courses-lti")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

// The database is not opened here, as the extra rows differ from test to test; openPage() does
// that.
void TstAdminCoursesLti::init()
{
    S::useApplication();
    L::useLaunch();
    TScriptedAnswers::startQueue();
}

void TstAdminCoursesLti::cleanup()
{
    // Read before clear(), so that a problem the queue reports fails the test even when its own
    // checks passed. Tests that expect no message box enqueue nothing.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    // The session goes before the launch is ended, in the reverse order of their making.
    mSession.reset();
    L::endLaunch();
}

std::unique_ptr<Page> TstAdminCoursesLti::openPage(int pageId, const QStringList &more, TUserAccessLevel access)
{
    // The extra rows come after the fixture's because they refer to its courses and its student.
    mDatabase = mDatabases.open(F::rows() + more);
    // A plain test instead of QVERIFY, because that macro returns without a value and can't be
    // used in a function that returns a page.
    if (!mDatabase.isOpen())
        return nullptr;
    QString error;
    // The tasks must be in the list before the page is made, as the page starts on the attached
    // course and marks it in the tree.
    if (!L::readTasks(mDatabase, &error)) {
        qWarning().noquote() << error;
        return nullptr;
    }
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // The number and the names are relied on elsewhere: taskRow() expects 1000100 as the attaching
    // user, and the panel is expected to show "Teacher, Tess".
    TUser user;
    user.userNum = 1000100;
    user.access = access;
    user.loginName = QStringLiteral("tess");
    user.firstName = QStringLiteral("Tess");
    user.lastName = QStringLiteral("Teacher");
    mSession->setCurrentUser(user, false, false);
    auto page = std::make_unique<Page>(pageId, mSession.get(), nullptr);
    page->resize(1148, 860);
    // isVisible() is true only when the parents are shown too, so the visibility checks of these
    // tests need the page on screen.
    page->show();
    return page;
}

// The switches replace values of the default launch. The pieces are parts of the instruction text
// that must appear in it, not the whole text. The column details says whether the panel's task
// block is shown, which is so in task mode only.
void TstAdminCoursesLti::panelTexts_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<Switches>("switches");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("listHeading");
    QTest::addColumn<bool>("details");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<bool>("partner");

    // The first piece starts with the opening html tag and the last ends with the closing one, so
    // both ends of the assembled text are covered. The heading has the platform's name in
    // capitals.
    QTest::newRow("task mode, courses")
        << ADMIN_COURSE_COURSE << Switches() << "CANVAS TASK"
        << QStringList{"<html>You have launched Zentoria in Task mode.<p>Select a Course and attach using the button.<p>",
                       "taken directly into the Zentoria Course. Due dates and time extensions are managed in Canvas.",
                       "you may create new Zentoria Courses for attachment.<p><hr></html>"}
        << "ATTACHED COURSES" << true << F::AppNum << false;
    // The same panel on the tests page: the kind changes in the instructions and in the heading of
    // the list, while the heading of the panel stays.
    QTest::newRow("task mode, tests")
        << ADMIN_COURSE_TEST << Switches() << "CANVAS TASK"
        << QStringList{"Select a Test and attach using the button.",
                       "Students use the Canvas link and are taken directly into the Zentoria test.",
                       "Existing Canvas items are shown below and you may create new Zentoria Tests for attachment."}
        << "ATTACHED TESTS" << true << F::AppNum << false;
    // The task to make in the platform is named after the application.
    QTest::newRow("practice mode, courses")
        << ADMIN_COURSE_COURSE << Switches{{"custom_resource_task", "0"}} << "CANVAS TASK SETUP"
        << QStringList{"You have launched Zentoria in Practice mode, so you cannot attach any Courses to Canvas.",
                       "<ol><li>Create a Zentoria Task in Canvas</li><li>Launch Zentoria using the link</li>"
                       "<li>Attach a Course</li></ol>",
                       "new Zentoria courses for future attachment.</html>"}
        << "ATTACHED COURSES" << false << 2 << false;
    // Application 1 in place of 2 changes the name of the task to create, along with its article.
    // The closing sentence about the test keeps its wording, which shows that only that step
    // depends on the application.
    QTest::newRow("practice mode, tests")
        << ADMIN_COURSE_TEST << Switches{{"custom_resource_task", "0"}} << "CANVAS TASK SETUP"
        << QStringList{"so you cannot attach any Tests to Canvas.", "To create a Test that is linked to Canvas,",
                       "<li>Create an Yarvela Task in Canvas</li>", "<li>Attach a Test</li>",
                       "taken directly into the Zentoria Test."}
        << "ATTACHED TESTS" << false << 1 << false;
    // The platform's name is filled in once: a "%2" in it stays as it is.
    QTest::newRow("a platform named with a marker")
        << ADMIN_COURSE_COURSE << Switches{{"custom_lms_type_name", "Mo%2dle"}} << "MO%2DLE TASK"
        << QStringList{"managed in Mo%2dle.", "Existing Mo%2dle items"} << "ATTACHED COURSES" << true << F::AppNum << false;
    // A launch from the partner platform gives the attach button the partner's look.
    QTest::newRow("a partner launch")
        << ADMIN_COURSE_TEST << Switches{{"custom_quillpath", "1"}} << "CANVAS TASK"
        << QStringList{"You have launched Zentoria in Task mode."} << "ATTACHED TESTS" << true << F::AppNum << true;
}

void TstAdminCoursesLti::panelTexts()
{
    QFETCH(int, pageId);
    QFETCH(Switches, switches);
    QFETCH(QString, heading);
    QFETCH(QStringList, pieces);
    QFETCH(QString, listHeading);
    QFETCH(bool, details);
    QFETCH(int, appNum);
    QFETCH(bool, partner);

    // The application and the launch are both set before the page is made. This replaces the
    // default launch from init(), and an empty set of switches means the default again.
    S::useApplication(appNum);
    L::useLaunch(switches);
    const auto page = openPage(pageId);
    QVERIFY(page);
    // The same after the refresh of a language change, which sets the form's own texts first.
    for (const bool refreshed : {false, true}) {
        // The second pass repeats all checks after a refresh, so a text that is filled in only
        // while the page is being made would fail here.
        if (refreshed)
            page->refreshPage();
        QCOMPARE(child<QLabel>(*page, "labelLtiTask")->text(), heading);
        const QString instructions = child<QLabel>(*page, "ltiTaskInstructionsLabel")->text();
        for (const QString &piece : std::as_const(pieces))
            QVERIFY2(instructions.contains(piece), qPrintable(instructions));
        // A marker left in the text means that a name was not filled in. Only "%1" is looked for,
        // as one row has "%2" within the platform's name.
        QVERIFY2(!instructions.contains(QLatin1String("%1")), qPrintable(instructions));
        QCOMPARE(child<QLabel>(*page, "labelLtiTaskList")->text(), listHeading);
        QCOMPARE(child<QWidget>(*page, "ltiTaskDetails")->isVisible(), details);
        if (details) {
            // The label takes its name from the launch in force, so the row with the changed
            // platform name is covered by the same line.
            QCOMPARE(child<QLabel>(*page, "ltiTaskTitleLabel")->text(),
                     QStringLiteral("%1 Task:").arg(TProgramSettings::instance()->mLtiLaunch.lmsTypeName()));
            QCOMPARE(child<QLabel>(*page, "ltiTaskTitle")->text(), QStringLiteral("Week 2"));
            QCOMPARE(child<QLabel>(*page, "ltiTaskContext")->text(), QStringLiteral("Term 1"));
            // No task is stored for these rows, so the panel has the launch's title and context to
            // show but no course.
            QCOMPARE(child<QLabel>(*page, "ltiTaskCourse")->text(), pageText("Not attached"));
        }
    }
    // The property holds a style name for a partner launch and is empty otherwise; a property
    // never set also reads as an empty text.
    QCOMPARE(child<QPushButton>(*page, "btnAttachLti")->property("style").toString(),
             partner ? QStringLiteral("btnAttachLtiQP") : QString());
    const TComboBox *attempts = child<TComboBox>(*page, "comboLtiResultAttemptType");
    QList<int> values;
    for (int i = 0; i < attempts->count(); ++i)
        values.append(attempts->valueAt(i));
    // Both the values and their order are fixed. These are the numbers stored as the attempt type,
    // so they are not positions: value 4 stands at index 1.
    QCOMPARE(values, (QList<int>{0, 4, 5, 2}));
}

void TstAdminCoursesLti::attachCreatesTheTask_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // The expected rows differ in the column that holds the number: a course fills COURSE_NUM and
    // leaves the test at 0, and a test does the reverse.
    QTest::newRow("a course") << ADMIN_COURSE_COURSE << F::PopularSongs << "Popular songs" << taskRow(F::PopularSongs, 0);
    QTest::newRow("a test") << ADMIN_COURSE_TEST << F::QuizTest << "Quiz" << taskRow(0, F::QuizTest);
}

// No task yet: the attach makes one for the launch's link, stores it with the course or the
// test, and the tree and the panel show the attachment.
void TstAdminCoursesLti::attachCreatesTheTask()
{
    QFETCH(int, pageId);
    QFETCH(int, courseNum);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    const auto page = openPage(pageId);
    QVERIFY(page);
    QVERIFY(S::selectCourse(*page, courseNum));
    auto *attach = child<QPushButton>(*page, "btnAttachLti");
    QVERIFY(attach->isEnabled());
    QCOMPARE(attach->text(), pageText("Attach"));
    // A resubmit makes sense only for an attached task, so the button is hidden until then.
    QVERIFY(!child<QPushButton>(*page, "btnResubmitLti")->isVisible());

    const bool test = pageId == ADMIN_COURSE_TEST;
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, attachQuestion(name.toUtf8().constData(), test),
                                  pageText("Attaching task")));
    attach->click();

    // Compares the whole task at once: the link, title and context come from the launch, the
    // course or test from the page and the user from the session.
    QCOMPARE(stored(taskSql()), expected);
    // The time differs from run to run, so it is checked apart from the row and only for being
    // set.
    QVERIFY(!TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT ATTACHED_AT FROM G_LTI_TASK "
                                                                   "WHERE ATTACHED_AT IS NOT NULL"))
                 .isEmpty());
    const TLtiTaskPtr task = TLtiTaskList::instance()->findByResourceLinkId(QString::fromLatin1(L::LinkId));
    QVERIFY(task);
    // Both flags clear mean that the task in memory counts as saved. With one of them left set,
    // the next save would write it again.
    QVERIFY(!task->modified() && !task->insertedFlag());
    QTreeWidgetItem *row = S::tree(*page)->findItem(courseNum, 0);
    QVERIFY(row);
    // The mark is added to the name in the tree, as in "Quiz (ATTACHED)", and the row turns red.
    QCOMPARE(row->text(0), name + QStringLiteral(" (") + pageText("ATTACHED") + QStringLiteral(")"));
    QCOMPARE(row->foreground(0).color(), QColor(Qt::red));
    QCOMPARE(page->shownCourse(), courseNum);
    // The shown course is the attached one, so there is nothing to reattach. The tooltip stays
    // empty, as it is used for the refusal because of results.
    QVERIFY(!attach->isEnabled());
    QCOMPARE(attach->text(), pageText("Reattach"));
    QCOMPARE(attach->toolTip(), QString());
    auto *resubmit = child<QPushButton>(*page, "btnResubmitLti");
    QVERIFY(resubmit->isVisible());
    // The button is now visible but disabled, and its tooltip gives the reason, since a new task
    // has no results yet.
    QVERIFY(!resubmit->isEnabled());
    QCOMPARE(resubmit->toolTip(), pageText("There are no results to resubmit."));
    QCOMPARE(child<QLabel>(*page, "ltiTaskCourse")->text(), name);
    QCOMPARE(child<QLabel>(*page, "ltiTaskCourseLabel")->text(), test ? pageText("Test:") : pageText("Course:"));
    QCOMPARE(child<QLabel>(*page, "ltiTaskAttachedBy")->text(), QStringLiteral("Teacher, Tess"));
    // The panel shows the date alone, in the long form of the system's locale.
    QCOMPARE(child<QLabel>(*page, "ltiTaskAttachedAt")->text(),
             QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
    QVERIFY(child<QWidget>(*page, "ltiTaskGroupName")->isVisible());
}

// A No must leave no trace in the table or in the shared list. A task left in the list would be
// written by a later save.
void TstAdminCoursesLti::attachAnsweredNoWritesNothing()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(page);
    QVERIFY(S::selectCourse(*page, F::PopularSongs));
    TScriptedAnswers::enqueue(ask("question", QMessageBox::No, attachQuestion("Popular songs", false)));
    child<QPushButton>(*page, "btnAttachLti")->click();
    QCOMPARE(stored(taskSql()), QString());
    QVERIFY(TLtiTaskList::instance()->isEmpty());
    QCOMPARE(child<QPushButton>(*page, "btnAttachLti")->text(), pageText("Attach"));
}

// The engine refuses the new task: the failure is shown, and the task stays to be written
// by the next save.
void TstAdminCoursesLti::failedSaveKeepsTheAttachment()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(page);
    QVERIFY(S::selectCourse(*page, F::PopularSongs));
    // Created after the page is open and the course selected, so the refusal first meets the
    // insert that the attach makes.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION E_NO_TASK 'no task'")));
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("CREATE TRIGGER T_NO_TASK FOR G_LTI_TASK BEFORE INSERT AS BEGIN EXCEPTION E_NO_TASK; END")));
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, attachQuestion("Popular songs", false)));
    TScriptedAnswers::enqueue(ask("error", QMessageBox::Ok, pageText("We couldn't alter your task.")));
    child<QPushButton>(*page, "btnAttachLti")->click();
    QCOMPARE(stored(taskSql()), QString());
    const TLtiTaskPtr task = TLtiTaskList::instance()->findByResourceLinkId(QString::fromLatin1(L::LinkId));
    QVERIFY(task);
    // The inserted flag is what makes a later save insert the task and not update a row that does
    // not exist.
    QVERIFY(task->insertedFlag());
    QCOMPARE(task->courseNum, F::PopularSongs);

    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER T_NO_TASK")));
    // Selecting another course makes the page save. The stored task must name PopularSongs, which
    // was attached, and not PopBallads, which is now selected.
    QVERIFY(S::selectCourse(*page, F::PopBallads));
    QCOMPARE(stored(taskSql()), taskRow(F::PopularSongs, 0));
}

// Attached to one course and without results: another course takes its place.
void TstAdminCoursesLti::reattachWhileNoResults()
{
    // The stored task belongs to the student's number, so the comparison with taskRow() further
    // down also proves that the attaching user was replaced.
    const auto page = openPage(ADMIN_COURSE_COURSE, {storedTask(F::GradeAural)});
    QVERIFY(page);
    // The page starts on the attached course, marked in the tree.
    QCOMPARE(page->shownCourse(), F::GradeAural);
    QVERIFY(S::tree(*page)->findItem(F::GradeAural, 0)->text(0).endsWith(pageText("ATTACHED") + QStringLiteral(")")));
    auto *attach = child<QPushButton>(*page, "btnAttachLti");
    // Disabled because the shown course is already the attached one. Selecting a different one
    // enables the button as long as no results exist.
    QVERIFY(!attach->isEnabled());

    QVERIFY(S::selectCourse(*page, F::PopularSongs));
    QVERIFY(attach->isEnabled());
    QCOMPARE(attach->text(), pageText("Reattach"));
    QCOMPARE(attach->toolTip(), QString());
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, attachQuestion("Popular songs", false)));
    attach->click();

    QCOMPARE(stored(taskSql()), taskRow(F::PopularSongs, 0));
    // The old course must lose its mark, or the tree would show two attached courses for one task.
    QVERIFY(!S::tree(*page)->findItem(F::GradeAural, 0)->text(0).contains(pageText("ATTACHED")));
    QVERIFY(S::tree(*page)->findItem(F::PopularSongs, 0)->text(0).endsWith(pageText("ATTACHED") + QStringLiteral(")")));
}

// With results the button refuses at once; a result recorded after the button was set is
// caught by the attach itself, which changes nothing and disables the button.
void TstAdminCoursesLti::reattachRefusedOnceResultsExist()
{
    const auto page = openPage(ADMIN_COURSE_COURSE, {storedTask(F::GradeAural), resultRow()});
    QVERIFY(page);
    const QString before = stored(taskSql());
    QVERIFY(S::selectCourse(*page, F::PopularSongs));
    auto *attach = child<QPushButton>(*page, "btnAttachLti");
    // A different course is selected, so here the results are what disables the button, and the
    // tooltip says so.
    QVERIFY(!attach->isEnabled());
    QCOMPARE(attach->text(), pageText("Reattach"));
    QCOMPARE(attach->toolTip(), pageText("You cannot reattach the task because there are already results."));
    auto *resubmit = child<QPushButton>(*page, "btnResubmitLti");
    // The same results that block reattaching make a resubmit possible.
    QVERIFY(resubmit->isEnabled());
    QCOMPARE(resubmit->toolTip(), QString());

    // The row is removed behind the page's back. The page notices when another course is selected,
    // because the button's state is worked out anew at that point.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM G_LTI_RESULT")));
    QVERIFY(S::selectCourse(*page, F::PopBallads));
    QVERIFY(attach->isEnabled());
    // The result returns without a new selection, so the button stays enabled and the click
    // reaches the attach itself.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, resultRow()));
    // The question comes first and the warning after the Yes, so the results are looked up again
    // once the user has confirmed.
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, attachQuestion("Pop Ballads", false)));
    TScriptedAnswers::enqueue(ask("warning", QMessageBox::Ok,
                                  pageText("You cannot change the course associated with your task '%1' because the "
                                           "task has already been attempted.")
                                      .arg(QStringLiteral("Week 2")),
                                  pageText("Task cannot be reassigned")));
    attach->click();
    QCOMPARE(stored(taskSql()), before);
    QVERIFY(!attach->isEnabled());
    // The refused course must not linger in the task in memory, as the next save would otherwise
    // write it.
    QVERIFY(!TLtiTaskList::instance()->constFirst()->modified());
}

void TstAdminCoursesLti::resultAttemptTypeIsStored()
{
    const auto page = openPage(ADMIN_COURSE_TEST, {storedTask(F::QuizTest, true)});
    QVERIFY(page);
    QCOMPARE(page->shownCourse(), F::QuizTest);
    auto *attempts = child<TComboBox>(*page, "comboLtiResultAttemptType");
    QVERIFY(attempts->isVisible());
    // Chosen by value and not by position, as the two differ in this list.
    attempts->setCurrentIndex(attempts->indexOfValue(4));
    // Leaving the test writes the task with it.
    QVERIFY(S::selectCourse(*page, F::TermTest));
    // The user is still the student's number: changing the attempt type saves the task but does
    // not count as attaching it again.
    QCOMPARE(stored(taskSql()), taskRow(0, F::QuizTest, F::StudentNum, 4));
}

// Without the cloud the request can't be made, which the user learns from an error box. The button
// stays enabled afterwards, so the request can be tried again.
void TstAdminCoursesLti::resubmitOutsideTheCloudFails()
{
    const auto page = openPage(ADMIN_COURSE_COURSE, {storedTask(F::GradeAural), resultRow()});
    QVERIFY(page);
    auto *resubmit = child<QPushButton>(*page, "btnResubmitLti");
    QVERIFY(resubmit->isEnabled());
    TScriptedAnswers::enqueue(ask("error", QMessageBox::Ok, pageText("The resubmit could not be requested.")));
    resubmit->click();
    QVERIFY(resubmit->isEnabled());
}

void TstAdminCoursesLti::attemptRows_data()
{
    QTest::addColumn<QString>("limits");
    QTest::addColumn<bool>("spinShown");
    QTest::addColumn<bool>("choiceShown");

    // The switch decides who limits attempts. With "1" the program shows its spin box and the
    // choice of attempt; with "0" both are hidden and a label names the platform.
    QTest::newRow("the program limits attempts") << "1" << true << true;
    QTest::newRow("the platform limits attempts") << "0" << false << false;
}

void TstAdminCoursesLti::attemptRows()
{
    QFETCH(QString, limits);
    QFETCH(bool, spinShown);
    QFETCH(bool, choiceShown);

    L::useLaunch({{QStringLiteral("custom_attempt_limits"), limits}});
    const auto page = openPage(ADMIN_COURSE_TEST, {storedTask(F::QuizTest, true)});
    QVERIFY(page);
    // The page starts on the attached test. Selecting another shows that the attempt rows follow
    // the launch and not the attachment of the shown test.
    QVERIFY(S::selectCourse(*page, F::TermTest));
    QCOMPARE(child<QSpinBox>(*page, "courseNumAttempts")->isVisible(), spinShown);
    QCOMPARE(child<QLabel>(*page, "labelAttemptsMax")->isVisible(), spinShown);
    auto *platformLabel = child<QLabel>(*page, "labelAttemptsLti");
    // The spin box and this label exclude each other, so one of them is visible in either case.
    QCOMPARE(platformLabel->isVisible(), !spinShown);
    // The label uses the name of the platform's installation, which differs from the type name
    // seen in the panel's headings.
    if (!spinShown)
        QCOMPARE(platformLabel->text(), pageText("Attempts are limited by %1.").arg(QStringLiteral("Canvas School")));
    QVERIFY(child<QLabel>(*page, "labelAttempts")->isVisible());
    // The choice of the result's attempt follows the same switch, also once attached.
    QCOMPARE(child<QWidget>(*page, "comboLtiResultAttemptType")->isVisible(), choiceShown);
    QCOMPARE(child<QWidget>(*page, "ltiTaskResultUsesLabel")->isVisible(), choiceShown);
}

// A launch of a global resource has no task of its own: the buttons stay as the form made them.
void TstAdminCoursesLti::globalLaunchLeavesTheButtons()
{
    L::useLaunch({{QStringLiteral("custom_resource_global"), QStringLiteral("1")}});
    // In an ordinary launch these two rows would turn the button into a disabled "Reattach", as
    // the attached course is shown and has results. Here they must have no effect.
    const auto page = openPage(ADMIN_COURSE_COURSE, {storedTask(F::GradeAural), resultRow()});
    QVERIFY(page);
    QVERIFY(S::selectCourse(*page, F::GradeAural));
    auto *attach = child<QPushButton>(*page, "btnAttachLti");
    QVERIFY(attach->isEnabled());
    QCOMPARE(attach->text(), QStringLiteral("Attach"));
    QCOMPARE(attach->toolTip(), QString());
    auto *resubmit = child<QPushButton>(*page, "btnResubmitLti");
    QVERIFY(resubmit->isEnabled());
    QCOMPARE(resubmit->toolTip(), QString());
}

// An assistant finds the button disabled, and the slot checks the level itself. Neither the table
// nor the shared list may hold a task afterwards.
void TstAdminCoursesLti::attachNeedsATeacher()
{
    const auto page = openPage(ADMIN_COURSE_COURSE, {}, TUserAccessLevel::Assistant);
    QVERIFY(page);
    QVERIFY(S::selectCourse(*page, F::PopularSongs));
    auto *attach = child<QPushButton>(*page, "btnAttachLti");
    QVERIFY(!attach->isEnabled());
    // Called directly, as a disabled button is never clicked: no question, nothing written.
    page->on_btnAttachLti_clicked();
    QCOMPARE(stored(taskSql()), QString());
    QVERIFY(TLtiTaskList::instance()->isEmpty());
}

// A question is expected only when classes may be edited in the launch. The column resultsShowEnd
// is the value stored with the new course, which is 1 only for a platform without tasks.
void TstAdminCoursesLti::newRecordInALaunch_data()
{
    QTest::addColumn<Switches>("switches");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("everyClass");
    QTest::addColumn<int>("resultsShowEnd");

    // The platform keeps the classes: every class gets the course, without a question.
    QTest::newRow("classes not editable") << Switches{{"custom_edit_task_classes", "0"}} << false << true << 0;
    QTest::newRow("classes editable, answered No") << Switches() << true << false << 0;
    // Two switches are changed together, so the class links follow the second one as in the first
    // row, and the stored value alone shows the effect of the first.
    QTest::newRow("a platform without tasks")
        << Switches{{"custom_lms_has_tasks", "0"}, {"custom_edit_task_classes", "0"}} << false << true << 1;
}

void TstAdminCoursesLti::newRecordInALaunch()
{
    QFETCH(Switches, switches);
    QFETCH(bool, asked);
    QFETCH(bool, everyClass);
    QFETCH(int, resultsShowEnd);

    L::useLaunch(switches);
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(page);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    // Where no question is expected, nothing is queued and the links are written without asking.
    if (asked)
        TScriptedAnswers::enqueue(
            ask("question", QMessageBox::No, pageText("Would you like this course to be assigned to all classes automatically?")));
    child<QAction>(*page, "actionNewCourse")->trigger();
    const int newNum = page->shownCourse();
    // The new number has to be in the range of new records and differ from the selected course, or
    // the checks below would read the old one.
    QVERIFY(newNum >= 1000000 && newNum != F::WarmUps);
    QCOMPARE(stored(QStringLiteral("SELECT RESULTS_SHOW_END FROM G_COURSE WHERE COURSE_NUM = %1").arg(newNum)),
             QString::number(resultsShowEnd));
    const QString classes = stored(QStringLiteral("SELECT COUNT(*) FROM G_CLASS"));
    // At least two classes are needed to tell "linked to all" from a single link. The counts are
    // compared as texts, because stored() returns text.
    QVERIFY(classes.toInt() >= 2);
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM G_COURSE_CLASS WHERE COURSE_NUM = %1").arg(newNum)),
             everyClass ? classes : QStringLiteral("0"));
}

// Makes the application object and runs the test slots; the moc file follows because the class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(TstAdminCoursesLti)
#include "tst_admin_courses_lti.moc"
