// Which of the courses page's controls each access level may use and how they read, the
// option check boxes that write several selected courses at once with the checks before
// hiding, the resume option, the course type and the origin filter, over the fixture
// courses. A slot called below its control's level writes nothing.

#include "../support/courses_page_support.h"

#include "content/course/records/course_list.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace F = CoursesPageFixture;
namespace S = CoursesPageSupport;
using Page = TAdminCoursesPage;
using S::child;

namespace {

// Drives a real courses page over a database filled with the fixture rows and checks both what its
// widgets show and what reaches G_COURSE. A test first adds any extra rows by SQL, then openPage()
// signs in a session at the wanted access level and builds the page on it, and only then are
// courses selected and controls operated. Results are read back through stored(), which queries
// the database directly, past the page and the session's course list. Message boxes are answered
// from a queue that init() starts and cleanup() checks, so an expected box must be queued before
// the click that raises it.
QString statesText(const char *source)
{
    // The context has to be the page's class name, because translations are looked up by context
    // and source text together. Expected texts pass through the same lookup as the page's own, so
    // comparisons don't depend on the language in use.
    return QCoreApplication::translate("TAdminCoursesPage", source);
}

TScriptedAnswers::TExpected expectAsk(const char *kind, int answer, const QString &text, const QString &title)
{
    // The result takes the title before the text, while this function takes the text first. Both
    // are strings, so swapping them would still compile and only show up as a wrong expectation.
    return {QString::fromLatin1(kind), answer, title, text};
}

// A control's enabled state, whether it is a widget or an action.
bool controlEnabled(const QWidget &page, const QString &name, bool &found)
{
    // Actions are tried first because a QAction is no QWidget, so the widget search further down
    // would not find one.
    if (const auto *action = page.findChild<QAction *>(name)) {
        found = true;
        return action->isEnabled();
    }
    const auto *widget = page.findChild<QWidget *>(name);
    // A missing control and a disabled one both return false; only found tells them apart.
    found = widget != nullptr;
    return widget && widget->isEnabled();
}

QString slotRow(int courseNum, const char *start, const char *end)
{
    // The first arg() fills %1 with the number, then the two-string form fills %2 and %3 in a
    // single pass. The times are quoted as given, in the form "2099-01-05 08:00:00".
    return QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME) VALUES (%1, "
                          "'%2', '%3')")
        .arg(courseNum)
        .arg(QString::fromLatin1(start), QString::fromLatin1(end));
}

} // namespace

// The test functions run one at a time, with init() and cleanup() around every data row, so no
// page, session or queued answer is carried from one row to the next.
class TstAdminCoursesStates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void enabledByAccess_data();
    void enabledByAccess();
    void resultsAndEntriesLock_data();
    void resultsAndEntriesLock();
    void captions_data();
    void captions();
    void rowsOfTheShownCourse_data();
    void rowsOfTheShownCourse();
    void bulkEntriesView();
    void bulkOptionRefusedBelowTeacher();
    void bulkHideBlockedBySlot();
    void bulkHideAssigned_data();
    void bulkHideAssigned();
    void singleHideWithOpenSlot();
    void bulkResumeOff();
    void typeFixedByEntries();
    void originFilter();

private:
    // Call it once per test: a second call replaces mSession and so destroys the session that the
    // earlier page still points to.
    std::unique_ptr<Page> openPage(int pageId, TUserAccessLevel access = TUserAccessLevel::Teacher);
    QString stored(const QString &columns, const QList<int> &courseNums) const;

    // The member order matters at destruction, which runs backwards: the session goes first, then
    // the database handle, then the object that opened the database.
    TPackagedTestDatabase mDatabases{QStringLiteral("courses-states")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

// Qt Test skips the test function when this fails, so no test runs against a database that did not
// open.
void TstAdminCoursesStates::init()
{
    S::useApplication();
    mDatabase = mDatabases.open(F::rows());
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

// The page is a local of the test function and is gone by now, so the session it points to can be
// released here.
void TstAdminCoursesStates::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
}

std::unique_ptr<Page> TstAdminCoursesStates::openPage(int pageId, TUserAccessLevel access)
{
    // Signing in comes after a test's own SQL, so that the session starts from the rows the test
    // has added.
    mSession = S::signIn(mDatabase, access);
    // The page gets a plain pointer; mSession keeps ownership and has to outlive the page.
    auto page = std::make_unique<Page>(pageId, mSession.get(), nullptr);
    page->resize(1148, 860);
    return page;
}

// The stored columns of the courses, one line per course in number order, joined by ";".
QString TstAdminCoursesStates::stored(const QString &columns, const QList<int> &courseNums) const
{
    // The numbers become a comma-separated list for the IN clause.
    QStringList numbers;
    for (const int num : courseNums)
        numbers.append(QString::number(num));
    // ORDER BY fixes the order of the result, whatever order the caller lists the courses in. Two
    // columns of two courses read like "1|0;1|0": columns are split by "|", courses by ";".
    return TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT %1 FROM G_COURSE WHERE COURSE_NUM IN (%2) "
                                                                 "ORDER BY COURSE_NUM")
                                                      .arg(columns, numbers.join(QLatin1Char(','))))
        .join(QLatin1Char(';'));
}

void TstAdminCoursesStates::enabledByAccess_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("enabled");

    // The level is the lowest access at which the control is expected to be enabled.
    const struct
    {
        const char *control;
        TUserAccessLevel level;
    } controls[] = {
        {"actionNewCourse", TUserAccessLevel::Teacher},   {"actionImportCourse", TUserAccessLevel::Teacher},
        {"btnDeleteCourse", TUserAccessLevel::Teacher},   {"btnCopyCourse", TUserAccessLevel::Teacher},
        {"btnSettingsCourse", TUserAccessLevel::Teacher}, {"courseName", TUserAccessLevel::Teacher},
        {"entriesUserView", TUserAccessLevel::Teacher},   {"actionResClearCourseAll", TUserAccessLevel::Admin},
        {"btnRunCourse", TUserAccessLevel::Student},
    };
    for (const auto &control : controls) {
        // Nine controls at three access levels give 27 rows. Student is not among the levels
        // tried, so btnRunCourse, which opens at Student, is expected to be enabled in all three
        // of its rows.
        for (const TUserAccessLevel access :
             {TUserAccessLevel::Assistant, TUserAccessLevel::Teacher, TUserAccessLevel::Admin}) {
            // The expectation relies on the enum's values rising with the rights. For
            // actionResClearCourseAll, which needs Admin, it gives false, false, true.
            QTest::addRow("%s, access %d", control.control, int(access))
                << int(access) << QString::fromLatin1(control.control) << (int(access) >= int(control.level));
        }
    }
}

// A custom course shown alone: each control opens at its own access level.
void TstAdminCoursesStates::enabledByAccess()
{
    QFETCH(int, access);
    QFETCH(QString, control);
    QFETCH(bool, enabled);

    const auto page = openPage(ADMIN_COURSE_COURSE, TUserAccessLevel(access));
    QVERIFY(S::selectCourse(*page, F::PopularSongs));
    bool found = false;
    const bool actual = controlEnabled(*page, control, found);
    // Checked before the state: in a row that expects a disabled control, a misspelled name would
    // otherwise pass, since a control that isn't found also reads as not enabled.
    QVERIFY2(found, qPrintable(control));
    QCOMPARE(actual, enabled);
}

void TstAdminCoursesStates::resultsAndEntriesLock_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("withEntry");
    QTest::addColumn<bool>("reviewEnabled");
    QTest::addColumn<bool>("typeEnabled");

    // The three rows separate two locks: existing results disable the review option but leave the
    // type open, while an entry disables the type but leaves the review option open.
    QTest::newRow("test with results") << F::TermTest << false << false << true;
    QTest::newRow("test without results") << F::QuizTest << false << true << true;
    QTest::newRow("test with an entry") << F::QuizTest << true << true << false;
}

void TstAdminCoursesStates::resultsAndEntriesLock()
{
    QFETCH(int, courseNum);
    QFETCH(bool, withEntry);
    QFETCH(bool, reviewEnabled);
    QFETCH(bool, typeEnabled);

    if (withEntry) {
        // The entry goes in before openPage(), so the page's session already finds the course with
        // it.
        QVERIFY(TPackagedTestDatabase::run(
            mDatabase, QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                                      "VALUES (%1, 1, 3, 'Welcome')")
                           .arg(courseNum)));
    }
    const auto page = openPage(ADMIN_COURSE_FULL);
    QVERIFY(S::selectCourse(*page, courseNum));
    QCOMPARE(child<QWidget>(*page, "allowQuestionReview")->isEnabled(), reviewEnabled);
    QCOMPARE(child<QWidget>(*page, "groupCourseType")->isEnabled(), typeEnabled);
}

void TstAdminCoursesStates::captions_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("resume");
    QTest::addColumn<QString>("deleteTip");

    // With several courses selected only the delete tip turns plural; the resume caption stays
    // singular. On the full page, which lists both kinds, the selected course decides between
    // "course" and "test".
    QTest::newRow("course") << ADMIN_COURSE_COURSE << QList<int>{F::WarmUps} << "Allow course to be resumed later"
                            << "Delete Course";
    QTest::newRow("courses") << ADMIN_COURSE_COURSE << QList<int>{F::WarmUps, F::PopBallads}
                             << "Allow course to be resumed later" << "Delete Courses";
    QTest::newRow("test") << ADMIN_COURSE_TEST << QList<int>{F::QuizTest} << "Allow test to be resumed later"
                          << "Delete Test";
    QTest::newRow("tests") << ADMIN_COURSE_TEST << QList<int>{F::QuizTest, F::TermTest}
                           << "Allow test to be resumed later" << "Delete Tests";
    QTest::newRow("test on the full page") << ADMIN_COURSE_FULL << QList<int>{F::QuizTest}
                                           << "Allow test to be resumed later" << "Delete Test";
    QTest::newRow("course on the full page") << ADMIN_COURSE_FULL << QList<int>{F::WarmUps}
                                             << "Allow course to be resumed later" << "Delete Course";
}

void TstAdminCoursesStates::captions()
{
    QFETCH(int, pageId);
    QFETCH(QList<int>, selected);
    QFETCH(QString, resume);
    QFETCH(QString, deleteTip);

    const auto page = openPage(pageId);
    // The first course is selected through the helper and the others are added to the selection
    // one by one.
    QVERIFY(S::selectCourse(*page, selected.constFirst()));
    for (const int num : selected.mid(1))
        S::tree(*page)->findItem(num, 0)->setSelected(true);
    // Makes sure the extra rows really joined the selection; otherwise a plural tip would be
    // tested with a single course.
    QCOMPARE(page->selectedCourses().size(), selected.size());
    // The temporary byte array from toUtf8() lives until the end of the full expression, so the
    // pointer passed to statesText() stays valid during the call.
    QCOMPARE(child<QCheckBox>(*page, "courseAllowResume")->text(), statesText(resume.toUtf8()));
    QCOMPARE(child<QToolButton>(*page, "btnDeleteCourse")->toolTip(), statesText(deleteTip.toUtf8()));
}

void TstAdminCoursesStates::rowsOfTheShownCourse_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("testRows");
    QTest::addColumn<bool>("timeRows");
    QTest::addColumn<bool>("lessonRows");

    // The same quiz is used on both pages, so the first two rows differ only in the page id: the
    // time rows appear on the tests page and not on the full page.
    QTest::newRow("test on the tests page") << ADMIN_COURSE_TEST << F::QuizTest << true << true << false;
    QTest::newRow("test on the full page") << ADMIN_COURSE_FULL << F::QuizTest << true << false << false;
    QTest::newRow("course on the courses page") << ADMIN_COURSE_COURSE << F::WarmUps << false << false << false;
    QTest::newRow("lesson set on the full page") << ADMIN_COURSE_FULL << F::CustomLessons << false << false << true;
}

// The shown course's type decides its rows, the time rows only on the tests page.
void TstAdminCoursesStates::rowsOfTheShownCourse()
{
    QFETCH(int, pageId);
    QFETCH(int, courseNum);
    QFETCH(bool, testRows);
    QFETCH(bool, timeRows);
    QFETCH(bool, lessonRows);

    const auto page = openPage(pageId);
    QVERIFY(S::selectCourse(*page, courseNum));
    // The page is never shown, so isVisible() would be false for all its children. isVisibleTo()
    // tells whether the widget would appear if the page were shown.
    const auto shown = [&page](const char *name) { return child<QWidget>(*page, name)->isVisibleTo(page.get()); };
    for (const char *name : {"courseFeedback", "testShowNavigator", "allowQuestionReview", "lockWhenImported"})
        QVERIFY2(shown(name) == testRows, name);
    for (const char *name : {"labelTimeLimit", "groupTimeLimit", "labelTimeslots", "groupTimeslots"})
        QVERIFY2(shown(name) == timeRows, name);
    QCOMPARE(shown("comboLessonTopic"), lessonRows);
    // These rows are the reverse of the lesson topic: a lesson set hides them, a course or test
    // shows them.
    for (const char *name : {"groupName", "adminHidden", "groupResults", "courseAllowResume"})
        QVERIFY2(shown(name) == !lessonRows, name);
}

// Checking the box sets both columns on every selected course; unchecking clears only its own.
void TstAdminCoursesStates::bulkEntriesView()
{
    // Both columns start at 0, so that a 1 read later can only come from the click.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE SET ENTRIES_USER_VIEW = 0, TEST_SHOW_NAVIGATOR = 0 WHERE COURSE_NUM "
                                  "IN (%1, %2)")
                       .arg(F::WarmUps)
                       .arg(F::PopBallads)));
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    S::tree(*page)->findItem(F::PopBallads, 0)->setSelected(true);
    auto *box = child<QCheckBox>(*page, "entriesUserView");
    QVERIFY(box->isEnabled());
    QVERIFY(!box->isChecked());

    box->click();
    QCOMPARE(stored(QStringLiteral("ENTRIES_USER_VIEW, TEST_SHOW_NAVIGATOR"), {F::WarmUps, F::PopBallads}),
             QStringLiteral("1|1;1|1"));
    // The second click takes only ENTRIES_USER_VIEW back to 0; the navigator column keeps the 1
    // from the first click, hence "0|1" for both courses.
    box->click();
    QCOMPARE(stored(QStringLiteral("ENTRIES_USER_VIEW, TEST_SHOW_NAVIGATOR"), {F::WarmUps, F::PopBallads}),
             QStringLiteral("0|1;0|1"));
    // A course outside the selection keeps its value, so the write was limited to the selected
    // ones.
    QCOMPARE(stored(QStringLiteral("ENTRIES_USER_VIEW"), {F::PopularSongs}), QStringLiteral("1"));
}

void TstAdminCoursesStates::bulkOptionRefusedBelowTeacher()
{
    const auto page = openPage(ADMIN_COURSE_COURSE, TUserAccessLevel::Assistant);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    S::tree(*page)->findItem(F::PopBallads, 0)->setSelected(true);
    // Taken before the slots are called, so the comparison doesn't depend on the fixture's values.
    const QString before = stored(QStringLiteral("SHOW_ENTRY_NUMBER, RESUME, MUST_RESUME"), {F::WarmUps, F::PopBallads});
    auto *entryNumber = child<QCheckBox>(*page, "showEntryNumber");
    QVERIFY(!entryNumber->isEnabled());
    // Called as a click would, with the box turned over, though it is disabled.
    entryNumber->setChecked(!entryNumber->isChecked());
    // setChecked() emits no clicked signal, so the slot has to be called by hand. This reaches the
    // slot's own access check, which a disabled box would otherwise keep from running.
    page->checkboxes_clicked(Page::OptionShowEntryNumber);
    auto *resume = child<QCheckBox>(*page, "courseAllowResume");
    resume->setChecked(!resume->isChecked());
    page->on_courseAllowResume_clicked();
    // Besides the stored columns, the session's course objects must be unmodified as well, so that
    // no change is left waiting for a later save.
    QCOMPARE(stored(QStringLiteral("SHOW_ENTRY_NUMBER, RESUME, MUST_RESUME"), {F::WarmUps, F::PopBallads}), before);
    for (const int num : {F::WarmUps, F::PopBallads})
        QVERIFY(!mSession->courses()->findCourse(num)->modified());
}

void TstAdminCoursesStates::bulkHideBlockedBySlot()
{
    // Only the second of the two selected courses gets a slot. One such course is enough to refuse
    // the whole selection, so WarmUps, which gets none here, stays unhidden too. The far-off year
    // keeps the slot in the future.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, slotRow(F::PopBallads, "2099-01-05 08:00:00", "2099-01-05 09:00:00")));
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    S::tree(*page)->findItem(F::PopBallads, 0)->setSelected(true);
    // Queued before the click, because the box is raised while click() is still running.
    TScriptedAnswers::enqueue(expectAsk("warning", QMessageBox::Ok,
                                        statesText("At least one selected test or course has active or future time "
                                                   "slots, and cannot be hidden."),
                                        statesText("Hide multiple tests or courses")));
    child<QCheckBox>(*page, "adminHidden")->click();
    QCOMPARE(stored(QStringLiteral("ADMIN_HIDDEN"), {F::WarmUps, F::PopBallads}), QStringLiteral("0;0"));
}

void TstAdminCoursesStates::bulkHideAssigned_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("expected");

    // The answer applies to the selection as a whole: No leaves both courses at 0, Yes hides both,
    // including the assigned one.
    QTest::newRow("no") << false << "0;0";
    QTest::newRow("yes") << true << "1;1";
}

// GradeAural is linked to class A: hiding it and another asks first.
void TstAdminCoursesStates::bulkHideAssigned()
{
    QFETCH(bool, answerYes);
    QFETCH(QString, expected);

    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    S::tree(*page)->findItem(F::GradeAural, 0)->setSelected(true);
    QCOMPARE(page->selectedCourses().size(), 2);
    // The same title as in the refusal, but a question instead of a warning, so the user can go
    // on.
    TScriptedAnswers::enqueue(expectAsk("question", answerYes ? QMessageBox::Yes : QMessageBox::No,
                                        statesText("At least one selected test or course is assigned to Classes and "
                                                   "will still be accessible to students.  Continue?"),
                                        statesText("Hide multiple tests or courses")));
    child<QCheckBox>(*page, "adminHidden")->click();
    QCOMPARE(stored(QStringLiteral("ADMIN_HIDDEN"), {F::GradeAural, F::WarmUps}), expected);
}

void TstAdminCoursesStates::singleHideWithOpenSlot()
{
    // A slot that began in 2020 and ends in 2099 counts as active now, where the test of several
    // courses uses one that is still to come.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, slotRow(F::QuizTest, "2020-01-05 08:00:00", "2099-01-05 09:00:00")));
    const auto page = openPage(ADMIN_COURSE_TEST);
    QVERIFY(S::selectCourse(*page, F::QuizTest));
    auto *hidden = child<QCheckBox>(*page, "adminHidden");
    QVERIFY(!hidden->isChecked());
    hidden->click();
    // The click checks the box and the page turns it back. With a single course the refusal
    // appears in a label on the page, so no answer is queued here.
    QVERIFY(!hidden->isChecked());
    auto *message = child<QLabel>(*page, "adminHiddenMessage");
    // isHidden() is used because isVisible() would be false on a page that is never shown.
    QVERIFY(!message->isHidden());
    QCOMPARE(message->text(), statesText("The test has active or future time slots, and cannot be hidden."));
}

void TstAdminCoursesStates::bulkResumeOff()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    S::tree(*page)->findItem(F::PopBallads, 0)->setSelected(true);
    // Confirms the starting values: both options on for both courses, so the zeros read later are
    // real changes.
    QCOMPARE(stored(QStringLiteral("RESUME, MUST_RESUME"), {F::WarmUps, F::PopBallads}), QStringLiteral("1|1;1|1"));
    auto *resume = child<QCheckBox>(*page, "courseAllowResume");
    QVERIFY(resume->isChecked());
    resume->click();
    // Turning resume off also clears MUST_RESUME, and the box for it is disabled.
    QCOMPARE(stored(QStringLiteral("RESUME, MUST_RESUME"), {F::WarmUps, F::PopBallads}), QStringLiteral("0|0;0|0"));
    QVERIFY(!child<QCheckBox>(*page, "courseMustResume")->isEnabled());
    resume->click();
    // Turning resume on again does not bring back MUST_RESUME: the pair goes from "1|1" to "0|0"
    // to "1|0".
    QCOMPARE(stored(QStringLiteral("RESUME, MUST_RESUME"), {F::WarmUps, F::PopBallads}), QStringLiteral("1|0;1|0"));
}

void TstAdminCoursesStates::typeFixedByEntries()
{
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, DISPLAY_DESC) "
                                  "VALUES (%1, 1, 3, 'Welcome')")
                       .arg(F::WarmUps)));
    const auto page = openPage(ADMIN_COURSE_FULL);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    // Clicked as a click would, though the group is disabled.
    child<QRadioButton>(*page, "rbTypeTest")->setChecked(true);
    // The 1 stands for a test, the same value that COURSE_TYPE holds further down once a change is
    // accepted. The refusal has to undo the radio button as well as leave the stored type at 0.
    page->courseTypeClicked(1);
    QVERIFY(child<QRadioButton>(*page, "rbTypeCourse")->isChecked());
    QCOMPARE(stored(QStringLiteral("COURSE_TYPE"), {F::WarmUps}), QStringLiteral("0"));

    QVERIFY(S::selectCourse(*page, F::PopBallads));
    // A real click is used this time. click() does nothing on a disabled button, so the stored 1
    // also proves that the type group is enabled for this course.
    child<QRadioButton>(*page, "rbTypeTest")->click();
    QCOMPARE(stored(QStringLiteral("COURSE_TYPE"), {F::PopBallads}), QStringLiteral("1"));
    // The caption follows the new type at once, without selecting the course again.
    QCOMPARE(child<QCheckBox>(*page, "courseAllowResume")->text(), statesText("Allow test to be resumed later"));
}

// The two origin actions are never both off.
void TstAdminCoursesStates::originFilter()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    auto *included = child<QAction>(*page, "actionShowKoldarCourses");
    auto *custom = child<QAction>(*page, "actionShowCustomCourses");
    auto *countries = child<QAction>(*page, "actionShowAllCountries");
    QVERIFY(included->isChecked());
    QVERIFY(custom->isChecked());
    QCOMPARE(page->originFilter(), int(Page::OriginAll));

    // trigger() turns the checked action off. Only the custom courses remain, so the supplied
    // course leaves the tree and the country action is disabled.
    included->trigger();
    QCOMPARE(page->originFilter(), int(Page::OriginCustom));
    QVERIFY(!countries->isEnabled());
    QVERIFY(!S::tree(*page)->findItem(F::SuppliedBasics, 0));
    QVERIFY(S::tree(*page)->findItem(F::WarmUps, 0));

    // This turns off the last origin still on, so the page switches the other one back on. The
    // filter goes straight from custom to included, and the two courses swap places in the tree.
    custom->trigger();
    QVERIFY(included->isChecked());
    QVERIFY(!custom->isChecked());
    QCOMPARE(page->originFilter(), int(Page::OriginIncluded));
    QVERIFY(countries->isEnabled());
    QVERIFY(S::tree(*page)->findItem(F::SuppliedBasics, 0));
    QVERIFY(!S::tree(*page)->findItem(F::WarmUps, 0));
}

// Generates main() with an application object for the widgets. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstAdminCoursesStates)
#include "tst_admin_courses_states.moc"
