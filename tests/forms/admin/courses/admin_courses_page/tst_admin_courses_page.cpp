// The courses page over the fixture courses in a copy of the packaged database: what each
// of the three page ids shows and starts with, its captions again after a language change,
// the details of the selected course, the save when the selection moves, the course kept
// after a failed check, and the mixed values of several selected courses.

#include "../support/courses_page_support.h"

#include "screenshot_suffix.h"

#include "application/i18n/i18n_system.h"
#include "core/task_result.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/controls/check_box_list.h"
#include "widget/controls/line_edit.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

namespace F = CoursesPageFixture;
namespace S = CoursesPageSupport;
using Page = TAdminCoursesPage;
using S::child;

namespace {

// Looks a text up under the page's class name, the context Qt pairs with the source text. Without
// a translation for it the source is returned as it stands.
QString pageText(const char *source)
{
    return QCoreApplication::translate("TAdminCoursesPage", source);
}

QStringList menuTexts(const QToolButton *button)
{
    // Lists the actions by object name, which stays the same in every language, and writes a
    // separator as "-". A missing button or menu gives an empty list, so the comparison in menus()
    // fails instead of crashing.
    QStringList texts;
    if (!button || !button->menu())
        return texts;
    for (const QAction *action : button->menu()->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return texts;
}

} // namespace

// In contrast to a suite with one shared database, init opens the fixture anew before every test
// and data row, so a test may alter rows or add triggers without undoing it. The page under test
// is a local variable of each test; session and database are members.
class TstAdminCoursesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void registrations_data();
    void registrations();
    void modes_data();
    void modes();
    void menus();
    void captionsAfterLanguageChange_data();
    void captionsAfterLanguageChange();
    void showsSelectedCourse();
    void groupRowShowsBlankCourse();
    void leavingWritesTheCourse();
    void failedCheckKeepsTheCourse();
    void failedSaveKeepsTheCourse_data();
    void failedSaveKeepsTheCourse();
    void unchangedCourseWritesNothing();
    void severalMixedOptions();
    void severalMixedAttempts();
    void severalTakeAClickedChoice();
    void resultsRaiseTheMinimum();
    void staffBelowTeacherCannotEdit();
    void screenshotOfTheModes_data();
    void screenshotOfTheModes();

private:
    // Replaces mSession, to which an earlier page would still point, so a test must have just one
    // such page alive at a time.
    std::unique_ptr<Page> openPage(int pageId, TUserAccessLevel access = TUserAccessLevel::Teacher);

    TPackagedTestDatabase mDatabases{QStringLiteral("courses-page")};
    QSqlDatabase mDatabase;
    // Owned here because the page keeps a raw pointer to it; it is reset in cleanup, after the
    // test's local page has been destroyed.
    std::unique_ptr<TAppSession> mSession;
};

void TstAdminCoursesPage::init()
{
    S::useApplication();
    // failedSaveKeepsTheCourse depends on a fresh copy each time: its four data rows all create
    // the same exception, and a second CREATE in one database would be refused.
    mDatabase = mDatabases.open(F::rows());
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

void TstAdminCoursesPage::cleanup()
{
    // The queue's state is read before clear() on the next line empties it; an empty string means
    // that the dialogs went as scripted.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
}

std::unique_ptr<Page> TstAdminCoursesPage::openPage(int pageId, TUserAccessLevel access)
{
    // The page is sized but not shown. That is why the tests ask isVisibleTo(page), which tells
    // whether a widget would appear if the page did; isVisible() would be false throughout.
    mSession = S::signIn(mDatabase, access);
    auto page = std::make_unique<Page>(pageId, mSession.get(), nullptr);
    page->resize(1148, 860);
    return page;
}

void TstAdminCoursesPage::registrations_data()
{
    // These are the values each page id is registered with. The internal page's caption holds a
    // line break, and it has no help address.
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("help");
    QTest::newRow("courses") << ADMIN_COURSE_COURSE << "courses" << "Courses" << "/main/courses.html";
    QTest::newRow("full") << ADMIN_COURSE_FULL << "courses - internal" << "Courses\nInternal" << "";
    QTest::newRow("tests") << ADMIN_COURSE_TEST << "tests" << "Tests" << "/main/tests.html";
}

void TstAdminCoursesPage::registrations()
{
    QFETCH(int, pageId);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(QString, help);
    TAdminPageFactory *factory = TAdminPageFactory::find(pageId);
    QVERIFY(factory);
    QCOMPARE(factory->key(), key);
    // The factory's caption is compared as plain source text, not as a translation.
    QCOMPARE(QString::fromLatin1(factory->caption()), caption);
    // The session is made directly here, not through openPage, because the page has to come from
    // the factory.
    mSession = S::signIn(mDatabase, TUserAccessLevel::Teacher);
    // Created without a parent, so this pointer is its sole owner and deletes it when the test
    // ends.
    std::unique_ptr<TAdminPage> page(factory->createPage(mSession.get(), nullptr));
    // Three ids lead to the same page class; what tells the pages apart is the id checked next.
    QVERIFY(qobject_cast<Page *>(page.get()));
    QCOMPARE(page->pageId(), pageId);
    QCOMPARE(page->helpUrl(), help);
}

void TstAdminCoursesPage::modes_data()
{
    // Each row describes one mode. The full editor is the one mode with a type filter and with the
    // application and type rows, and it starts with all three types ticked. The other two start
    // with their own type alone, and the time rows belong to the tests page.
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("listCaption");
    QTest::addColumn<QString>("detailsCaption");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("clearText");
    QTest::addColumn<QString>("hiddenText");
    QTest::addColumn<bool>("typeFilterShown");
    QTest::addColumn<QList<bool>>("typeBoxes"); // courses, tests, lessons
    QTest::addColumn<bool>("fullRowsShown");    // application and course type
    QTest::addColumn<bool>("timeRowsShown");    // time limit and timeslots
    QTest::newRow("full") << ADMIN_COURSE_FULL << "Course Editor" << "Courses" << "Course Details" << "New Course"
                          << "Clear Course Results" << "Hide course, exclude from instructor view" << true
                          << QList<bool>{true, true, true} << true << false;
    QTest::newRow("courses") << ADMIN_COURSE_COURSE << "Course Administration" << "Courses" << "Course Details"
                             << "New Course" << "Clear Course Results" << "Hide course, exclude from instructor view"
                             << false << QList<bool>{true, false, false} << false << false;
    QTest::newRow("tests") << ADMIN_COURSE_TEST << "Test Administration" << "Tests" << "Test Details" << "New Test"
                           << "Clear Test Results" << "Hide test, exclude from instructor view" << false
                           << QList<bool>{false, true, false} << false << true;
}

void TstAdminCoursesPage::modes()
{
    QFETCH(int, pageId);
    QFETCH(QString, title);
    QFETCH(QString, listCaption);
    QFETCH(QString, detailsCaption);
    QFETCH(QString, newText);
    QFETCH(QString, clearText);
    QFETCH(QString, hiddenText);
    QFETCH(bool, typeFilterShown);
    QFETCH(QList<bool>, typeBoxes);
    QFETCH(bool, fullRowsShown);
    QFETCH(bool, timeRowsShown);
    const auto page = openPage(pageId);
    QCOMPARE(page->windowTitle(), title);
    QCOMPARE(child<QLabel>(*page, "labelCourseList")->text(), listCaption);
    QCOMPARE(child<QLabel>(*page, "labelCourseDetails")->text(), detailsCaption);
    QCOMPARE(child<QAction>(*page, "actionNewCourse")->text(), newText);
    // The insert button's tooltip follows the wording of the new-course action, so both are held
    // against the same text.
    QCOMPARE(child<QToolButton>(*page, "btnInsertCourse")->toolTip(), newText);
    QCOMPARE(child<QAction>(*page, "actionResClearCourseAll")->text(), clearText);
    QCOMPARE(child<QCheckBox>(*page, "adminHidden")->text(), hiddenText);
    QCOMPARE(child<QGroupBox>(*page, "courseFilterType")->isVisibleTo(page.get()), typeFilterShown);
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the list would otherwise split it into several macro arguments.
    QCOMPARE((QList<bool>{child<QCheckBox>(*page, "cbFilterCourse")->isChecked(),
                          child<QCheckBox>(*page, "cbFilterTest")->isChecked(),
                          child<QCheckBox>(*page, "cbFilterLessons")->isChecked()}),
             typeBoxes);
    // The widget's name doubles as the failure message, since the line number alone would not tell
    // which one of the loop failed.
    for (const char *name : {"comboApplication", "labelApplication", "labelCourseType", "groupCourseType"})
        QVERIFY2(child<QWidget>(*page, name)->isVisibleTo(page.get()) == fullRowsShown, name);
    for (const char *name : {"labelTimeLimit", "groupTimeLimit", "labelTimeslots", "groupTimeslots"})
        QVERIFY2(child<QWidget>(*page, name)->isVisibleTo(page.get()) == timeRowsShown, name);
    // The filter menu starts the same in all three modes: supplied and custom courses on, the
    // three wider choices off.
    QVERIFY(child<QAction>(*page, "actionShowKoldarCourses")->isChecked());
    QVERIFY(child<QAction>(*page, "actionShowCustomCourses")->isChecked());
    QVERIFY(!child<QAction>(*page, "actionShowAllCountries")->isChecked());
    QVERIFY(!child<QAction>(*page, "actionShowHiddenCourses")->isChecked());
    QVERIFY(!child<QAction>(*page, "actionShowLegacyCourses")->isChecked());
    // Not a session an LMS launched: no LTI task panel.
    QVERIFY(!child<QWidget>(*page, "ltiTask")->isVisibleTo(page.get()));
    QVERIFY(!child<QWidget>(*page, "ltiTaskList")->isVisibleTo(page.get()));
    QVERIFY(child<QWidget>(*page, "classList")->isVisibleTo(page.get()));
}

void TstAdminCoursesPage::menus()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    // Order and separators are part of the comparison, so moving an action within its menu fails
    // here as well as removing it.
    QCOMPARE(menuTexts(child<QToolButton>(*page, "btnInsertCourse")),
             (QStringList{"actionNewCourse", "actionImportCourse"}));
    QCOMPARE(menuTexts(child<QToolButton>(*page, "btnMiscCourseMenu")),
             (QStringList{"actionExportCourse", "-", "actionResClearCourseAll"}));
    QCOMPARE(menuTexts(child<QToolButton>(*page, "btnFilterCourseMenu")),
             (QStringList{"actionShowKoldarCourses", "actionShowCustomCourses", "actionShowAllCountries",
                          "actionShowHiddenCourses", "actionShowLegacyCourses"}));
    QCOMPARE(menuTexts(child<QToolButton>(*page, "btnMiscCourseClassesMenu")),
             (QStringList{"actionSelectAllClasses", "actionSelectNoClasses", "-", "actionDisableClassCourses",
                          "actionDisableAllClassCourses"}));
    QCOMPARE(child<QToolButton>(*page, "btnFilterCourseMenu")->menu()->property("style").toString(),
             QStringLiteral("checkable"));
    // The application's name is built into this caption, so it depends on the settings made in
    // init.
    QCOMPARE(child<QAction>(*page, "actionDisableClassCourses")->text(),
             QStringLiteral("Disable Zentoria courses for selected class"));
}

void TstAdminCoursesPage::captionsAfterLanguageChange_data()
{
    // The texts are listed in their source wording; the test runs them through pageText after the
    // switch, so the comparison holds whether or not a translation is found.
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("listCaption");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("legacyText");
    QTest::newRow("tests") << ADMIN_COURSE_TEST << "Test Administration" << "Tests" << "New Test"
                           << "Show legacy tests";
    QTest::newRow("courses") << ADMIN_COURSE_COURSE << "Course Administration" << "Courses" << "New Course"
                             << "Show legacy courses";
}

void TstAdminCoursesPage::captionsAfterLanguageChange()
{
    QFETCH(int, pageId);
    QFETCH(QString, title);
    QFETCH(QString, listCaption);
    QFETCH(QString, newText);
    QFETCH(QString, legacyText);
    const auto page = openPage(pageId);
    // Each page needs a course of the type it lists, so the tests page gets a test and the courses
    // page a course.
    QVERIFY(S::selectCourse(*page, pageId == ADMIN_COURSE_TEST ? F::QuizTest : F::PopBallads));
    const int shown = page->shownCourse();

    // The language has to be registered for the application before the list is read again below,
    // and the list has to be read before the switch to de_DE.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE (APP_NUM, "
                                                                 "LANGUAGE_CODE) VALUES (%1, 'de_DE')")
                                                      .arg(F::AppNum)));
    TTaskResult result;
    QVERIFY2(Ti18nSystem::instance()->readAppLanguages(result, mDatabase, F::AppNum), qPrintable(result.fullMessage()));
    // Announced before the switch that causes it. Qt Test also fails a test when an announced
    // message never arrives, so this line requires the warning as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unable to load")));
    QVERIFY(Ti18nSystem::instance()->changeLanguage(QStringLiteral("de_DE"), true, QStringLiteral("Zentoria")));
    // The page is refreshed by hand after the switch. The guard set up next puts English back even
    // when a comparison leaves the test early; the language is global to the process, and other
    // tests compare English texts.
    page->refreshPage();
    // The language the texts are written in needs no catalogue: no warning.
    const auto restore = qScopeGuard(
        [] { Ti18nSystem::instance()->changeLanguage(QStringLiteral("en_US"), true, QStringLiteral("Zentoria")); });

    // The form's own texts are the course wording; the page puts its mode's back.
    QCOMPARE(page->windowTitle(), pageText(qPrintable(title)));
    QCOMPARE(child<QLabel>(*page, "labelCourseList")->text(), pageText(qPrintable(listCaption)));
    QCOMPARE(child<QAction>(*page, "actionNewCourse")->text(), pageText(qPrintable(newText)));
    QCOMPARE(child<QAction>(*page, "actionShowLegacyCourses")->text(), pageText(qPrintable(legacyText)));
    // The tree is rebuilt with the shown course still selected.
    QCOMPARE(page->shownCourse(), shown);
    // Page and tree are checked separately, because the tree could lose its selection in the
    // rebuild while the page still shows the course.
    QCOMPARE(S::tree(*page)->currentValue(), shown);
}

void TstAdminCoursesPage::showsSelectedCourse()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::GradeAural));
    QCOMPARE(page->shownCourse(), F::GradeAural);
    QCOMPARE(page->selectedCourses(), QList<int>{F::GradeAural});
    QCOMPARE(child<TLineEdit>(*page, "courseName")->text(), QStringLiteral("Grade 1 Aural"));
    QCOMPARE(child<TLineEdit>(*page, "groupName")->text(), QStringLiteral("Grade 1"));
    QCOMPARE(child<QLabel>(*page, "labelEntriesStatus")->text(), QStringLiteral("No entries yet"));
    auto *classes = child<TCheckBoxList>(*page, "classList");
    // The class list shows membership through its ticks: the fixture puts this course in ClassA
    // and not in ClassB.
    QVERIFY(classes->valueChecked(F::ClassA));
    QVERIFY(!classes->valueChecked(F::ClassB));
    QCOMPARE(child<QSpinBox>(*page, "courseNumAttempts")->value(), 1);
    // An empty special text means a plain value; with several differing courses the same box shows
    // "-" instead, as severalMixedAttempts checks.
    QCOMPARE(child<QSpinBox>(*page, "courseNumAttempts")->specialValueText(), QString());
}

void TstAdminCoursesPage::groupRowShowsBlankCourse()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectGroup(*page, QStringLiteral("Pop")));
    // Course number 0 stands for no course: on a group row the group's name can be read, while
    // name and entry status are blank.
    QCOMPARE(page->shownCourse(), 0);
    QVERIFY(page->isGroupNodeEditable());
    QCOMPARE(child<TLineEdit>(*page, "bulkEditGroup")->text(), QStringLiteral("Pop"));
    QCOMPARE(child<TLineEdit>(*page, "courseName")->text(), QString());
    QCOMPARE(child<QLabel>(*page, "labelEntriesStatus")->text(), QString());
    // A group with supplied courses is not renamed as a whole.
    QVERIFY(S::selectGroup(*page, QStringLiteral("Supplied")));
    QVERIFY(!page->isGroupNodeEditable());
    QCOMPARE(child<TLineEdit>(*page, "bulkEditGroup")->text(), QStringLiteral("Supplied"));
}

void TstAdminCoursesPage::leavingWritesTheCourse()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::PopBallads));
    // Created after the first selection, so it counts what the coming edit and move cause and
    // nothing from opening the page.
    QSignalSpy changed(mSession.get(), &TAppSession::courseDetailsChanged);
    // The blanks around the name are deliberate: the row read back further down holds "Pop Ballads
    // II" without them, in both the name and the sort key.
    child<TLineEdit>(*page, "courseName")->setText(QStringLiteral("  Pop Ballads II "));
    child<TCheckBoxList>(*page, "classList")->setValueChecked(F::ClassB, true);
    child<QCheckBox>(*page, "testAllowTempoChange")->setChecked(true);
    // Nothing is written while the course stays shown.
    QCOMPARE(S::storedNameGroup(mDatabase, F::PopBallads), QStringLiteral("Pop Ballads|Pop"));

    QVERIFY(S::selectCourse(*page, F::WarmUps));
    QCOMPARE(page->shownCourse(), F::WarmUps);
    // Three fields were changed, yet the move announces the course once.
    QCOMPARE(changed.count(), 1);
    // rows() joins the columns of a row with "|", so the expected string reads as name, sort key
    // and tempo option.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT COURSE_NAME, SORT_KEY, TEST_TEMPO_CHANGE "
                                                                   "FROM G_COURSE WHERE COURSE_NUM = %1")
                                                        .arg(F::PopBallads)),
             QStringList{QStringLiteral("Pop Ballads II|Pop Ballads II|1")});
    // Ticking ClassB must give exactly one membership row for the course.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT CLASS_NUM FROM G_COURSE_CLASS WHERE "
                                                                   "COURSE_NUM = %1")
                                                        .arg(F::PopBallads)),
             QStringList{QString::number(F::ClassB)});
    // The other courses' rows, application and topic kept.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_COURSE WHERE APP_NUM = %1 "
                                                                   "AND LESSON_TOPIC_NUM IS NULL AND COURSE_NUM IN "
                                                                   "(%2, %3)")
                                                        .arg(F::AppNum)
                                                        .arg(F::PopBallads)
                                                        .arg(F::WarmUps)),
             QStringList{QStringLiteral("2")});
}

void TstAdminCoursesPage::failedCheckKeepsTheCourse()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::PopBallads));
    // An empty name is what the page's check rejects, so this move must end in a warning and not
    // in a save.
    child<TLineEdit>(*page, "courseName")->setText(QString());
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, std::nullopt});
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    // The selection goes back to the course from a short timer.
    QTRY_COMPARE(S::tree(*page)->currentValue(), F::PopBallads);
    QCOMPARE(page->shownCourse(), F::PopBallads);
    // Exactly one warning: jumping back to the course must not run the check a second time.
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
    // The stored row keeps its old name, so the rejected text did not reach the database.
    QCOMPARE(S::storedNameGroup(mDatabase, F::PopBallads), QStringLiteral("Pop Ballads|Pop"));
}

void TstAdminCoursesPage::failedSaveKeepsTheCourse_data()
{
    // Each page id is tried with two kinds of failure, in the write and in the commit. The engine
    // itself does the refusing, through triggers, so the page's real error path runs.
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("otherNum");
    QTest::addColumn<QString>("refusal"); // statements that make the engine refuse the name "Refused"
    QTest::addColumn<QString>("message");
    // Fires on the update, so the write statement itself fails and the page reports that it could
    // not save.
    const QString onWrite = QStringLiteral("CREATE TRIGGER REFUSE_NAME FOR G_COURSE BEFORE UPDATE AS BEGIN "
                                           "IF (NEW.COURSE_NAME = 'Refused') THEN EXCEPTION E_REFUSED; END");
    // Fires when the transaction commits, so the update goes through first and the failure comes
    // one step later, with a message of its own. The test on the name lets all other commits in
    // the database pass.
    const QString onCommit = QStringLiteral("CREATE TRIGGER REFUSE_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                                            "IF (EXISTS(SELECT 1 FROM G_COURSE WHERE COURSE_NAME = 'Refused')) "
                                            "THEN EXCEPTION E_REFUSED; END");
    QTest::newRow("course write") << ADMIN_COURSE_COURSE << F::PopBallads << F::WarmUps << onWrite
                                  << "We couldn't save course details.";
    QTest::newRow("test write") << ADMIN_COURSE_TEST << F::QuizTest << F::TermTest << onWrite
                                << "We couldn't save test details.";
    QTest::newRow("course commit") << ADMIN_COURSE_COURSE << F::PopBallads << F::WarmUps << onCommit
                                   << "We couldn't commit course or task details.";
    QTest::newRow("test commit") << ADMIN_COURSE_TEST << F::QuizTest << F::TermTest << onCommit
                                 << "We couldn't commit test or task details.";
}

void TstAdminCoursesPage::failedSaveKeepsTheCourse()
{
    QFETCH(int, pageId);
    QFETCH(int, courseNum);
    QFETCH(int, otherNum);
    QFETCH(QString, refusal);
    QFETCH(QString, message);
    // The exception must exist before the trigger that raises it can be created.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION E_REFUSED 'name refused'")));
    QVERIFY(TPackagedTestDatabase::run(mDatabase, refusal));
    const QString stored = S::storedNameGroup(mDatabase, courseNum);
    const auto page = openPage(pageId);
    QVERIFY(S::selectCourse(*page, courseNum));
    // Watches for a false announcement: a save that failed must not tell the rest of the program
    // that the course changed.
    QSignalSpy changed(mSession.get(), &TAppSession::courseDetailsChanged);
    child<TLineEdit>(*page, "courseName")->setText(QStringLiteral("Refused"));
    // The expected text is given in full here, because it is what tells a failed write from a
    // failed commit and a course from a test.
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, message});
    QVERIFY(S::selectCourse(*page, otherNum));
    // The selection returns a little after the move, so this waits for it instead of comparing at
    // once.
    QTRY_COMPARE(S::tree(*page)->currentValue(), courseNum);
    QCOMPARE(page->shownCourse(), courseNum);
    QCOMPARE(TScriptedAnswers::asked().size(), 1);
    // The dialog has to carry details as well as its main text, so that the cause of the failure
    // is not lost.
    QVERIFY(!TScriptedAnswers::asked().constFirst().detail.isEmpty());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(S::storedNameGroup(mDatabase, courseNum), stored);
    // The course in memory stays marked as modified. Were the mark dropped after a failed save,
    // the next move would take the course as unchanged and the edit would be lost.
    QVERIFY(mSession->courses()->findCourse(courseNum)->modified());

    // Another name is written when the selection moves again.
    child<TLineEdit>(*page, "courseName")->setText(QStringLiteral("Accepted"));
    // "Accepted" matches neither trigger, so the same move now succeeds without any dialog.
    QVERIFY(S::selectCourse(*page, otherNum));
    QCOMPARE(page->shownCourse(), otherNum);
    // One announcement in total, counted since before the failure, so it belongs to this second
    // save alone.
    QCOMPARE(changed.count(), 1);
    QVERIFY(S::storedNameGroup(mDatabase, courseNum).startsWith(QStringLiteral("Accepted|")));
}

void TstAdminCoursesPage::unchangedCourseWritesNothing()
{
    const auto page = openPage(ADMIN_COURSE_COURSE);
    // Filling the form for a course sets its fields from code. Two moves without an edit check
    // that this is not taken for a change by the user.
    QVERIFY(S::selectCourse(*page, F::GradeAural));
    QSignalSpy changed(mSession.get(), &TAppSession::courseDetailsChanged);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    QVERIFY(S::selectCourse(*page, F::GradeTheory));
    QCOMPARE(changed.count(), 0);
    // as_const keeps the loop from detaching the shared container, which Qt may do when a
    // non-const one is iterated.
    for (const TCoursePtr &course : std::as_const(*mSession->courses()))
        QVERIFY2(!course->modified(), qPrintable(course->COURSE_NAME.text()));
}

void TstAdminCoursesPage::severalMixedOptions()
{
    // Changed in the database before the page is opened, so that the two tests differ in this one
    // option from the start.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE SET TEST_SHOW_SCORE = 1 WHERE COURSE_NUM = %1").arg(F::QuizTest)));
    const auto page = openPage(ADMIN_COURSE_TEST);
    QVERIFY(S::selectCourse(*page, F::QuizTest));
    QTreeWidgetItem *other = S::tree(*page)->findItem(F::TermTest, 0);
    QVERIFY(other);
    // Adds the row to the selection. Making it the current item, as selectCourse does for the
    // first one, would replace the selection instead.
    other->setSelected(true);
    QCOMPARE(page->selectedCourses().size(), 2);
    QCOMPARE(child<QCheckBox>(*page, "testShowScore")->checkState(), Qt::PartiallyChecked);
    // The selected tests agree on all of these options, so none of the boxes may show the partial
    // state; the name in the message tells which one did.
    for (const char *name : {"testAllowTempoChange", "courseFeedback", "courseResultsShowEnd", "entriesUserView",
                             "courseAttemptUserView", "testShowNavigator", "showEntryNumber", "courseMustResume",
                             "adminHidden", "courseAllowResume", "courseResultsUserView"})
        QVERIFY2(child<QCheckBox>(*page, name)->checkState() != Qt::PartiallyChecked, name);
    // The details of one course are not scraped while several are selected.
    QVERIFY(page->scrapePage());
}

void TstAdminCoursesPage::severalMixedAttempts()
{
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE SET RETAKE = 2 WHERE COURSE_NUM = %1").arg(F::QuizTest)));
    // Gives CustomSupplied a number of attempts that WarmUps does not have, so that selecting both
    // leaves the box without a common value.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE SET RETAKE = 4 WHERE COURSE_NUM = %1").arg(F::CustomSupplied)));
    const auto page = openPage(ADMIN_COURSE_COURSE);
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    S::tree(*page)->findItem(F::CustomSupplied, 0)->setSelected(true);
    auto *attempts = child<QSpinBox>(*page, "courseNumAttempts");
    // A spin box shows its special text in place of the number whenever its value equals the
    // minimum. The mixed state uses this: the value rests on the minimum and the text reads "-".
    QCOMPARE(attempts->specialValueText(), QStringLiteral("-"));
    QCOMPARE(attempts->value(), attempts->minimum());
    QCOMPARE(attempts->text(), QStringLiteral("-"));
    const QString stored = QStringLiteral("SELECT COURSE_NUM, RETAKE FROM G_COURSE WHERE COURSE_NUM IN (%1, %2) "
                                          "ORDER BY COURSE_NUM")
                               .arg(F::WarmUps)
                               .arg(F::CustomSupplied);
    // Taken before the box is touched, to show that a step to the minimum leaves both rows alone.
    const QStringList before = TPackagedTestDatabase::rows(mDatabase, stored);
    // A step that lands on the minimum keeps the mixed state and writes nothing.
    page->on_courseNumAttempts_valueChanged(attempts->minimum());
    // The slot was called directly above because the box already stands at its minimum, and
    // setting the same value again emits no signal.
    QCOMPARE(attempts->specialValueText(), QStringLiteral("-"));
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, stored), before);
    // A real number ends the mixed state and goes to both courses at once, without waiting for the
    // selection to move.
    attempts->setValue(5);
    QCOMPARE(attempts->specialValueText(), QString());
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, stored),
             (QStringList{QStringLiteral("%1|5").arg(F::WarmUps), QStringLiteral("%1|5").arg(F::CustomSupplied)}));
}

void TstAdminCoursesPage::severalTakeAClickedChoice()
{
    const auto page = openPage(ADMIN_COURSE_TEST);
    QVERIFY(S::selectCourse(*page, F::QuizTest));
    S::tree(*page)->findItem(F::TermTest, 0)->setSelected(true);
    // Makes sure that both tests are selected; with just one, the choice would not be stored until
    // the selection moved.
    QCOMPARE(page->selectedCourses().size(), 2);
    // The columns are read in the order display, results, attempt, sorted by course number, so
    // "2|1|1" after the number means display 2 with both views on.
    const QString stored = QStringLiteral("SELECT COURSE_NUM, SCORE_DISPLAY, RESULTS_USER_VIEW, ATTEMPT_USER_VIEW "
                                          "FROM G_COURSE WHERE COURSE_NUM IN (%1, %2) ORDER BY COURSE_NUM")
                               .arg(F::TermTest)
                               .arg(F::QuizTest);
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, stored),
             (QStringList{QStringLiteral("%1|2|1|1").arg(F::TermTest), QStringLiteral("%1|2|1|1").arg(F::QuizTest)}));
    // A simulated click, because setChecked() would not emit clicked(). The display goes from 2 to
    // 1 in both rows while the two views keep their values.
    QTest::mouseClick(child<QRadioButton>(*page, "rbScoreDisplayQuestionDetailedFull"), Qt::LeftButton);
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, stored),
             (QStringList{QStringLiteral("%1|1|1|1").arg(F::TermTest), QStringLiteral("%1|1|1|1").arg(F::QuizTest)}));
    // Students may no longer review scores, nor their questions and answers.
    QTest::mouseClick(child<QCheckBox>(*page, "courseResultsUserView"), Qt::LeftButton);
    // One box drives the other: with the results switched off, the attempt view is unticked and
    // also locked, so it cannot be on alone.
    QVERIFY(!child<QCheckBox>(*page, "courseAttemptUserView")->isChecked());
    QVERIFY(!child<QCheckBox>(*page, "courseAttemptUserView")->isEnabled());
    // A single click changed two columns in both rows, from "1|1|1" to "1|0|0"; the dependent
    // option is stored too, not just unticked on the form.
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, stored),
             (QStringList{QStringLiteral("%1|1|0|0").arg(F::TermTest), QStringLiteral("%1|1|0|0").arg(F::QuizTest)}));
}

void TstAdminCoursesPage::resultsRaiseTheMinimum()
{
    const auto page = openPage(ADMIN_COURSE_TEST);
    // TermTest has results in the fixture and QuizTest has none; the rest of the test rests on
    // this difference.
    QVERIFY(page->courseNumsWithResults().contains(F::TermTest));
    QVERIFY(!page->courseNumsWithResults().contains(F::QuizTest));
    QVERIFY(S::selectCourse(*page, F::TermTest));
    auto *attempts = child<QSpinBox>(*page, "courseNumAttempts");
    // The lower bound of the box comes from the results, not from a constant: it is 3 for TermTest
    // and 1 for QuizTest, so attempts already made cannot be ruled out by a smaller number.
    QCOMPARE(attempts->minimum(), 3);
    QCOMPARE(attempts->value(), 3);
    QVERIFY(child<QLabel>(*page, "labelAttemptsHelp")->isVisibleTo(page.get()));
    QVERIFY(S::selectCourse(*page, F::QuizTest));
    // Both courses share the same box, so the raised bound must be taken back when the selection
    // moves on; otherwise QuizTest would inherit the 3.
    QCOMPARE(attempts->minimum(), 1);
    QVERIFY(!child<QLabel>(*page, "labelAttemptsHelp")->isVisibleTo(page.get()));
}

void TstAdminCoursesPage::staffBelowTeacherCannotEdit()
{
    // An assistant's page shows the courses but its review switches stay off, and it
    // changes nothing.
    const auto page = openPage(ADMIN_COURSE_COURSE, TUserAccessLevel::Assistant);
    // Reading is allowed: the assistant can select a course and see its details.
    QVERIFY(S::selectCourse(*page, F::WarmUps));
    QCOMPARE(child<TLineEdit>(*page, "courseName")->text(), QStringLiteral("Warm-ups"));
    QVERIFY(!child<QCheckBox>(*page, "entriesUserView")->isEnabled());
    QVERIFY(!child<QCheckBox>(*page, "testShowNavigator")->isEnabled());
    QVERIFY(!child<QCheckBox>(*page, "courseMustResume")->isEnabled());
    // What the assistant puts into the details is neither taken nor written.
    QSignalSpy changed(mSession.get(), &TAppSession::courseDetailsChanged);
    // setText() works even on a field that is locked for the user, so this goes past the form's
    // own barrier and checks that the page does not pick the text up.
    child<TLineEdit>(*page, "courseName")->setText(QStringLiteral("Renamed"));
    QVERIFY(S::selectCourse(*page, F::PopBallads));
    // The move goes through without a dialog, since nothing is scripted in this test and cleanup
    // checks the queue.
    QCOMPARE(page->shownCourse(), F::PopBallads);
    QCOMPARE(changed.count(), 0);
    // Memory is checked as well as the database: a name taken into the session's course would show
    // up elsewhere even if it were never written.
    QCOMPARE(mSession->courses()->findCourse(F::WarmUps)->COURSE_NAME.text(), QStringLiteral("Warm-ups"));
    QCOMPARE(S::storedNameGroup(mDatabase, F::WarmUps), QStringLiteral("Warm-ups|"));
}

void TstAdminCoursesPage::screenshotOfTheModes_data()
{
    // One picture per mode, each with a course of the type that mode lists; the name becomes part
    // of the file name.
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("name");
    QTest::newRow("full") << ADMIN_COURSE_FULL << F::GradeAural << "full";
    QTest::newRow("courses") << ADMIN_COURSE_COURSE << F::GradeAural << "courses";
    QTest::newRow("tests") << ADMIN_COURSE_TEST << F::TermTest << "tests";
}

void TstAdminCoursesPage::screenshotOfTheModes()
{
    QFETCH(int, pageId);
    QFETCH(int, courseNum);
    QFETCH(QString, name);
    const auto page = openPage(pageId);
    page->show();
    // Sizes and pixels are meaningful only once the window is really on screen, so unlike the
    // other tests this one shows the page and waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(S::selectCourse(*page, courseNum));
    // Lets pending layout and paint events from the selection run before anything is measured.
    QCoreApplication::processEvents();
    // The details are never narrower than their contents need, so no row is cut off.
    auto *details = child<QScrollArea>(*page, "courseDetails");
    QWidget *contents = child<QWidget>(*page, "courseDetailsContents");
    // The minimum width may be adjusted in a later event, so this is retried until it holds.
    QTRY_VERIFY(details->minimumWidth() >= contents->minimumSizeHint().width());
    // The viewport is what remains after the frame and any scroll bar, so it is the width the
    // contents really get.
    QVERIFY(details->viewport()->width() >= contents->minimumSizeHint().width());

    const QImage shot = page->grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    // Pictures are kept only when a suffix is given, and go next to the test program. The pixel
    // check below runs either way.
    if (!suffix.isEmpty())
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("courses_page_%1%2.png").arg(name, suffix)));
    // The tree paints its rows: the selected row's pixels are not all alike.
    TTreeWidget *list = S::tree(*page);
    // Grabs just the rectangle of the current row, as an image because a pixmap gives no access to
    // single pixels.
    const QImage row = list->viewport()->grab(list->visualItemRect(list->currentItem())).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < row.height(); ++y) {
        for (int x = 0; x < row.width(); ++x)
            colours.insert(row.pixel(x, y));
    }
    // An unpainted row has one colour, and a flat highlight on a plain background has two, so it
    // takes more than two to show that something such as text was drawn.
    QVERIFY2(colours.size() > 2, "the row is not painted");
}

QTEST_MAIN(TstAdminCoursesPage)
#include "tst_admin_courses_page.moc"
