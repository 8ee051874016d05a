/*
 * Drives the student home page with course records made in memory and checks what it then shows or
 * requests. A test hands records to the page with setTaskLists, adds a tree row for one of them
 * and makes it current, and the page looks the record up by number and lays out its details.
 * Lookups by number mean the lists must be set before the row is shown. A fresh session and page
 * are built around each data row, while one opened database and the translation system are shared
 * by the whole run. Viewing an attempt goes on to read that database and opens a modal editor,
 * which a timer closes.
 */
#include "../../../../content/course/support/grading_fixture.h"
#include "message_box_catcher.h"
#include "packaged_test_database.h"

#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/course_enums.h"
#include "content/reports/report_type_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "forms/main/main_page_student_home.h"
#include "test_paths.h"
#include "ui_main_page_student_home.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/text_browser.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QResource>
#include <QtCore/QTimer>
#include <QtGui/QTextDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

// What the home page shows for the item chosen in its task tree: the details of a course
// or test with the attempt list and the rules for reviewing an attempt, Start and Resume,
// the review of a graded attempt on a copy of the packaged database, and the explanatory
// pages of the groups in every language's lessons.

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseType;

namespace {

constexpr int theTest = 1000200; // ann's test in the grading school
constexpr int theCourse = 1000300;

// A record's switches; every view switch and Resume are set unless a row clears them.
enum RecordFlag {
    // Each value is its own bit, so a row can combine them: NoEntriesView | NoResultsView is 6 and
    // clears both switches. SlotOver is different in kind, as it adds a timeslot to the record
    // instead of clearing a switch.
    NoResume = 1,
    NoResultsView = 2,
    NoEntriesView = 4,
    NoAttemptView = 8,
    SlotOver = 16,
};

// An attempt of ann's course user row 1 with one completed drill entry result.
TCourse::UserAttempt attempt(int attemptNum, int attemptResult, bool db133 = true, bool gradingPending = false)
{
    // The defaults give an attempt that no viewing rule about versions or grading holds back. The
    // viewing tests override db133 and gradingPending to bring those rules into play.
    TCourse::UserAttempt made;
    made.courseUserNum = 1;
    made.attemptNum = attemptNum;
    made.db133Attempt = db133;
    made.attemptResult = attemptResult;
    TCourse::UserEntryResult entry;
    // Entry 1 of type cetDrillLevel is also the single entry that record() describes, so the
    // result has a matching description. The two must be changed together.
    entry.entryNum = 1;
    entry.entryType = int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel);
    entry.attempted = 5;
    entry.entryCompleted = true;
    entry.gradingStatusMax = gradingPending ? cgsPending : cgsAuto;
    made.entryResults.append(entry);
    return made;
}

TCoursePtr record(int courseNum, TCourseType type, const QList<TCourse::UserAttempt> &attempts, int flags = 0)
{
    // With flags left at 0 the record allows resuming and all three views, so a data row names
    // just what it takes away.
    auto course = TCoursePtr::create();
    course->COURSE_NUM = courseNum;
    course->COURSE_TYPE = type;
    course->APP_NUM = 2;
    course->COURSE_NAME.setText(QStringLiteral("Task %1").arg(courseNum));
    // The text carries the record's number, for example "(c) 1000300", which lets the tests see
    // whose details were shown last.
    course->COPYRIGHT_MESSAGE.setText(QStringLiteral("(c) %1").arg(courseNum));
    course->RETAKE = 5;
    // The flags are negative, so each switch is the inverse of its bit: NoResume set makes RESUME
    // false, and a missing bit makes it true.
    course->RESUME = !(flags & NoResume);
    course->MUST_RESUME = false;
    course->RESULTS_USER_VIEW = !(flags & NoResultsView);
    course->ENTRIES_USER_VIEW = !(flags & NoEntriesView);
    course->ATTEMPT_USER_VIEW = !(flags & NoAttemptView);
    // Five questions at one mark each give the five total marks, and attempt() reports five
    // attempted, so the figures agree with each other.
    TCourse::UserEntryInfo info;
    info.entryNum = 1;
    info.entryType = int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel);
    info.entryTitle = QStringLiteral("Intervals");
    info.questions = 5;
    info.marksPerQuestion = 1;
    info.totalMarks = 5;
    course->userEntryInfos.append(info);
    // The slot lasts one day in January 2020. This program leaves the clock alone, so a slot that
    // far back has ended whenever the tests run.
    if (flags & SlotOver) {
        TCourseTimeslot slot;
        slot.START_DATE_TIME = QDateTime(QDate(2020, 1, 1), QTime(9, 0));
        slot.END_DATE_TIME = QDateTime(QDate(2020, 1, 2), QTime(9, 0));
        slot.COURSE_NUM = courseNum;
        course->timeslots.append(slot);
    }
    course->userAttempts = attempts;
    return course;
}

// The group a row of the type goes under.
int parentOf(int rowType)
{
    // Pairs a row type with the group that addTaskItem is to put it under. A new row type passed
    // to showRow needs a case here, or it gets parent 0 like the extra rows that otherPages adds.
    switch (rowType) {
    case hiPriorityCourse:
        return hiPriorityCourses;
    case hiPriorityTest:
        return hiPriorityTests;
    case hiUpcomingCourse:
        return hiUpcomingCourses;
    case hiUpcomingTest:
        return hiUpcomingTests;
    case hiCourse:
        return hiCourses;
    case hiTest:
        return hiTests;
    case hiResultsCourse:
        return hiResultsCourses;
    case hiResultsTest:
        return hiResultsTests;
    default:
        return 0;
    }
}

QStringList languages()
{
    // The list is a string fixed at build time, so "en-US,de-DE" gives two languages. Skipping
    // empty parts keeps a trailing comma from producing a language without a name, whose pack
    // could not be found.
    return QStringLiteral(KD_LESSONS_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

// Qt Test stores column values in QVariant, which needs the type declared. It has to stand at
// global scope, outside the unnamed namespace, and before the first addColumn or QFETCH that uses
// the type. The columns holding a QList of attempts depend on it too.
Q_DECLARE_METATYPE(TCourse::UserAttempt)

class TstMainPageStudentHomeShow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these four by name. initTestCase and cleanupTestCase run once around the whole
    // program, while init and cleanup run around each data row, so no row inherits the page or
    // session of another.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A slot whose name ends in _data fills the table for the slot named before the suffix.
    // Renaming one without the other leaves the test without its rows.
    void testDetails_data();
    void testDetails();
    void courseDetails_data();
    void courseDetails();
    void viewRules_data();
    void viewRules();
    void attemptChoiceAndResume();
    void startAndResume_data();
    void startAndResume();
    void otherPages_data();
    void otherPages();
    void taskMissingFromItsList_data();
    void taskMissingFromItsList();
    void everyGroupHasItsPageInEveryLanguage();
    void groupPageOfTheCurrentLanguage();
    void viewingAnAttempt_data();
    void viewingAnAttempt();
    void viewingNeedsATestRow();

private:
    // Shows the record under a new row of the type and returns the row.
    QTreeWidgetItem *showRow(int rowType, const TCoursePtr &course);
    // The widgets of the details page that are shown, by name.
    QStringList shownDetails() const;
    // Object name of the page on top in the stacked widget, such as "pageCourse" or "pageNull".
    QString shownPage() const;
    // Address of the document held by the browser on pageNull. It says nothing about the other
    // pages, so rows that expect one of those skip it.
    QString loadedUrl() const;

    // Declared ahead of the connection, session and page because members are destroyed in reverse
    // order: whatever uses the database goes before the object that provides it.
    TPackagedTestDatabase mDatabases{QStringLiteral("main_page_student_home_show")};
    // Opened once in initTestCase and handed to each new session, so rows written by one test
    // would still be there for the next.
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    // The page is built on a plain pointer to the session, so it must go first. Both the
    // declaration order and cleanup() see to that.
    std::unique_ptr<TMainPageStudentHome> mPage;
    // Paths of the lesson packs that a test registered itself, kept so that cleanupTestCase can
    // unregister the same ones.
    QStringList mPacks;
};

// Prepares what outlives the single tests: the database, the report types and the translation
// system in English. The report types have to be read before init() builds the first page.
void TstMainPageStudentHomeShow::initTestCase()
{
    // German is one of the application's languages here.
    const QStringList german{QStringLiteral("INSERT INTO G_LANGUAGE VALUES ('de_DE', 'German')"),
                             QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (2, 'de_DE')")};
    // The German rows belong to application 2, the one init() selects.
    // groupPageOfTheCurrentLanguage reads the application's languages from this database before it
    // switches to German.
    mDatabase = mDatabases.open(TGradingFixture::schoolStatements() + german);
    QVERIFY(mDatabase.isOpen());
    // The report types the program reads as it starts, which the page's reads build on.
    TTaskResult result;
    QVERIFY2(TReportData::readDB(result, mDatabase), qPrintable(result.fullMessage()));
    // The lesson packs beside the programs: the translation system registers the English one.
    QDir::setSearchPaths(QStringLiteral("lessons"), {kdTestPath(KD_LESSONS_PACK_DIR)});
    // Follows the search path, under which the pack is found. The addresses expected by otherPages
    // start with the en-US prefix checked next, so the run has to begin in English.
    QVERIFY(Ti18nSystem::instance()->changeLanguage(QStringLiteral("en_US"), true, QStringLiteral("Zentoria")));
    QCOMPARE(Ti18nSystem::instance()->lessonsUrl(), QStringLiteral("qrc:/lessons/en-US/"));
}

// Builds settings, session, user and page in that order, since each step is used by a later one. A
// failed check here makes Qt Test skip the test function for that row.
void TstMainPageStudentHomeShow::init()
{
    // Drops the settings of the previous row. viewingAnAttempt changes the application number, and
    // without a new instance the change would carry over.
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->mDatabaseCloud = false;
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    mSession = std::make_unique<TAppSession>(true);
    mSession->setDatabase(mDatabase);
    // The user has to be in the session before the page is built, because the constructor already
    // reads.
    TUser ann;
    ann.userNum = TGradingFixture::annNum;
    ann.classNum = TGradingFixture::stringsClass;
    mSession->setCurrentUser(ann, false, false);
    // The page reads everything once as it is built; that read reports nothing.
    TMessageBoxCatcher boxes;
    // The catcher above must exist by now: the constructor does the first read, and a message box
    // opened by it would otherwise go unrecorded.
    mPage = std::make_unique<TMainPageStudentHome>(mSession.get(), nullptr);
    QCOMPARE(boxes.seen, QStringList());
}

// Releases the page before the session it points to. The database stays open for the next row.
void TstMainPageStudentHomeShow::cleanup()
{
    mPage.reset();
    mSession.reset();
    TProgramSettings::deleteInstance();
}

void TstMainPageStudentHomeShow::cleanupTestCase()
{
    // Qt unregisters a resource file by the path it was registered with, so the stored strings are
    // used as they are.
    for (const QString &pack : std::as_const(mPacks))
        QResource::unregisterResource(pack);
    Ti18nSystem::deleteInstance();
    mDatabase.close();
}

// Making the row current is what causes the page to show it, so no explicit call follows. The
// record should already be in the page's lists; otherwise the details come up empty, which
// taskMissingFromItsList relies on.
QTreeWidgetItem *TstMainPageStudentHomeShow::showRow(int rowType, const TCoursePtr &course)
{
    QTreeWidgetItem *row = mPage->addTaskItem(rowType, course->COURSE_NAME.text(), course->COURSE_NUM,
                                              parentOf(rowType), QString());
    mPage->form()->homeTasks->setCurrentItem(row);
    return row;
}

QStringList TstMainPageStudentHomeShow::shownDetails() const
{
    const Ui::MainPageStudentHome *ui = mPage->form();
    QStringList shown;
    // The names are returned in the order of this list, not in layout order. Expected lists are
    // compared with their order, so a widget inserted here must take the same place in them.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->courseInfo, ui->testScoreGroup, ui->labelTestResultsHidden, ui->labelCourseResultsHidden,
             ui->courseGridFrame, ui->labelCourseAttempt, ui->comboCourseAttempt, ui->btnView}) {
        // The page is not put on screen in this program, so isVisible would be false throughout.
        // Asking relative to pageCourse tells whether the widget, or a parent below that page, has
        // been hidden.
        if (widget->isVisibleTo(ui->pageCourse))
            shown.append(widget->objectName());
    }
    return shown;
}

QString TstMainPageStudentHomeShow::shownPage() const
{
    return mPage->form()->stackedWidget->currentWidget()->objectName();
}

QString TstMainPageStudentHomeShow::loadedUrl() const
{
    return mPage->form()->lessonNull->browser()->document()->metaInformation(QTextDocument::DocumentUrl);
}

// Each row gives its values in the order of the columns below. An empty attemptTexts means that no
// attempt list is expected, and testDetails then leaves the combo box alone.
void TstMainPageStudentHomeShow::testDetails_data()
{
    QTest::addColumn<int>("rowType");
    QTest::addColumn<QList<TCourse::UserAttempt>>("attempts");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("attemptTexts");

    // Three different results, so that each text in the list can be traced to its attempt: attempt
    // 2 with carCourseExpired must read "2 - Timed out".
    const QList<TCourse::UserAttempt> three{attempt(1, carSubmittedComplete), attempt(2, carCourseExpired),
                                            attempt(3, carIncomplete)};
    const QStringList threeTexts{QStringLiteral("1 - Submitted"), QStringLiteral("2 - Timed out"),
                                 QStringLiteral("3 - Incomplete")};
    // Kept in the order of shownDetails, where these four come after the details and score panels.
    // That is why the rows can put one panel's name in front and append this list.
    const QStringList attemptList{QStringLiteral("courseGridFrame"), QStringLiteral("labelCourseAttempt"),
                                  QStringLiteral("comboCourseAttempt"), QStringLiteral("btnView")};

    QTest::newRow("attempts under Tasks") << int(hiTest) << three << 0
                                          << QStringList{QStringLiteral("courseInfo")} + attemptList << threeTexts;
    // The results row trades the details and attempts panels for the score panel.
    QTest::newRow("attempts under Results")
        << int(hiResultsTest) << three << 0 << QStringList{QStringLiteral("testScoreGroup")} + attemptList
        << threeTexts;
    QTest::newRow("attempts of a priority row") << int(hiPriorityTest) << three << 0
                                                << QStringList{QStringLiteral("courseInfo")} + attemptList
                                                << threeTexts;
    // With attempts present, hiding the results removes the score panel, the grid and the attempt
    // list together and leaves the notice alone.
    QTest::newRow("attempts with results hidden")
        << int(hiResultsTest) << three << int(NoResultsView)
        << QStringList{QStringLiteral("labelTestResultsHidden")} << QStringList();
    // Without attempts the grid lists what the test asks, with no attempt to choose.
    QTest::newRow("no attempt, entries shown") << int(hiUpcomingTest) << QList<TCourse::UserAttempt>() << 0
                                               << QStringList{QStringLiteral("courseInfo"),
                                                              QStringLiteral("courseGridFrame")}
                                               << QStringList();
    // Compare the next row: the notice about hidden results appears when entries and results are
    // both hidden, not when the entries alone are.
    QTest::newRow("no attempt, entries and results hidden")
        << int(hiTest) << QList<TCourse::UserAttempt>() << int(NoEntriesView | NoResultsView)
        << QStringList{QStringLiteral("courseInfo"), QStringLiteral("labelTestResultsHidden")} << QStringList();
    QTest::newRow("no attempt, entries hidden") << int(hiTest) << QList<TCourse::UserAttempt>() << int(NoEntriesView)
                                                << QStringList{QStringLiteral("courseInfo")} << QStringList();
}

// Shows a course first and then the test on the given row type, and compares the visible widgets,
// the task number and, where attempts are listed, the combo box.
void TstMainPageStudentHomeShow::testDetails()
{
    QFETCH(int, rowType);
    QFETCH(QList<TCourse::UserAttempt>, attempts);
    QFETCH(int, flags);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, attemptTexts);

    const TCoursePtr test = record(theTest, TCourseType::ctTest, attempts, flags);
    // A course shown first leaves nothing of its own layout behind.
    const TCoursePtr course = record(theCourse, TCourseType::ctCourse, {}, 0);
    // Both records go in at once, because setTaskLists replaces the lists and the two rows are
    // shown one after the other.
    mPage->setTaskLists({course}, {test}, {}, {});
    showRow(hiCourse, course);

    showRow(rowType, test);
    QCOMPARE(shownPage(), QStringLiteral("pageCourse"));
    QCOMPARE(mPage->currentTask(), rowType);
    QCOMPARE(mPage->currentTaskNumber(), theTest);
    QCOMPARE(shownDetails(), shown);
    QCOMPARE(mPage->copyright(), QStringLiteral("(c) %1").arg(theTest));

    const TComboBox *combo = mPage->form()->comboCourseAttempt;
    // A row without attempts hides the combo box, and what a hidden one contains is not part of
    // the rule.
    if (attemptTexts.isEmpty())
        return;
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    QCOMPARE(texts, attemptTexts);
    // Values are positions in the attempt list; the latest attempt is chosen.
    QCOMPARE(combo->currentIndex(), 2);
    // Index 2 holds attempt 3 and index 0 holds attempt 1. Expecting 2 and 0 shows that the stored
    // values are positions; attempt numbers would give 3 and 1.
    QCOMPARE(combo->currentValue(-1), 2);
    QCOMPARE(combo->valueAt(0, -1), 0);
}

// Unlike a test, a course keeps its details panel on a results row and has no attempt list in any
// row.
void TstMainPageStudentHomeShow::courseDetails_data()
{
    QTest::addColumn<int>("rowType");
    QTest::addColumn<QList<TCourse::UserAttempt>>("attempts");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("shown");

    const QList<TCourse::UserAttempt> two{attempt(1, carComplete), attempt(2, carIncomplete)};
    QTest::newRow("attempts, results shown")
        << int(hiResultsCourse) << two << 0
        << QStringList{QStringLiteral("courseInfo"), QStringLiteral("courseGridFrame")};
    // Once there are attempts the results switch decides: the notice takes the place of the grid
    // although entries may be shown.
    QTest::newRow("attempts, results hidden")
        << int(hiCourse) << two << int(NoResultsView)
        << QStringList{QStringLiteral("courseInfo"), QStringLiteral("labelCourseResultsHidden")};
    // Without attempts the entries switch decides, so the grid appears even though results are
    // hidden.
    QTest::newRow("no attempt, entries shown")
        << int(hiPriorityCourse) << QList<TCourse::UserAttempt>() << int(NoResultsView)
        << QStringList{QStringLiteral("courseInfo"), QStringLiteral("courseGridFrame")};
    QTest::newRow("no attempt, entries hidden") << int(hiUpcomingCourse) << QList<TCourse::UserAttempt>()
                                                << int(NoEntriesView) << QStringList{QStringLiteral("courseInfo")};
    QTest::newRow("no attempt, entries and results hidden")
        << int(hiCourse) << QList<TCourse::UserAttempt>() << int(NoEntriesView | NoResultsView)
        << QStringList{QStringLiteral("courseInfo"), QStringLiteral("labelCourseResultsHidden")};
}

// Checks that the layout of a course depends on its own record and not on the test shown before
// it.
void TstMainPageStudentHomeShow::courseDetails()
{
    QFETCH(int, rowType);
    QFETCH(QList<TCourse::UserAttempt>, attempts);
    QFETCH(int, flags);
    QFETCH(QStringList, shown);

    // A test with its attempt list and score panel is shown first: courses never show them.
    const TCoursePtr test = record(theTest, TCourseType::ctTest, {attempt(1, carComplete)}, 0);
    const TCoursePtr course = record(theCourse, TCourseType::ctCourse, attempts, flags);
    mPage->setTaskLists({course}, {test}, {}, {});
    showRow(hiResultsTest, test);
    // Makes sure the test's attempt widgets really were up. Without this the later comparison
    // could pass with nothing to clear away.
    QVERIFY(shownDetails().contains(QStringLiteral("btnView")));

    showRow(rowType, course);
    QCOMPARE(shownPage(), QStringLiteral("pageCourse"));
    QCOMPARE(mPage->currentTask(), rowType);
    QCOMPARE(mPage->currentTaskNumber(), theCourse);
    QCOMPARE(shownDetails(), shown);
    QCOMPARE(mPage->copyright(), QStringLiteral("(c) %1").arg(theCourse));
}

// Several rows meet more than one reason for refusal, and the tooltip tells which one takes
// precedence. Moving a check in the page can therefore fail a row while the button stays disabled
// as before.
void TstMainPageStudentHomeShow::viewRules_data()
{
    QTest::addColumn<TCourse::UserAttempt>("made");
    // Held as an int, which QVariant knows already, and cast back to TCourseType in the test.
    QTest::addColumn<int>("courseType");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("viewable");
    QTest::addColumn<QString>("toolTip");

    // First match wins: an attempt of an earlier version is refused before anything else.
    QTest::newRow("earlier version, open, resumable")
        << attempt(1, carIncomplete, false, true) << int(TCourseType::ctTest) << 0 << false
        << "This attempt cannot be viewed because it was started in an earlier version of Zentoria.";
    // Grading is pending here as well, yet the message speaks of resuming, so that reason comes
    // before the grading one.
    QTest::newRow("open and resumable") << attempt(1, carIncomplete, true, true) << int(TCourseType::ctTest) << 0
                                        << false << "This attempt cannot be viewed while it can be resumed.";
    QTest::newRow("waiting to be submitted and resumable")
        << attempt(1, carWaitingSubmit) << int(TCourseType::ctTest) << 0 << false
        << "This attempt cannot be viewed while it can be resumed.";
    // An open attempt that cannot be resumed may be reviewed.
    QTest::newRow("open, not resumable") << attempt(1, carIncomplete) << int(TCourseType::ctTest) << int(NoResume)
                                         << true << "";
    QTest::newRow("grading pending") << attempt(1, carSubmittedComplete, true, true) << int(TCourseType::ctTest) << 0
                                     << false << "This attempt cannot be viewed until it has been graded.";
    QTest::newRow("marked") << attempt(1, carSubmittedComplete) << int(TCourseType::ctTest) << 0 << true << "";
    // This attempt is also waiting for grading. The teacher's switch is expected to win, since the
    // message about grading would promise a view that is not coming.
    QTest::newRow("review not allowed, test")
        << attempt(1, carSubmittedComplete, true, true) << int(TCourseType::ctTest) << int(NoAttemptView) << false
        << "Your teacher has not allowed this test to be reviewed.";
    // Still shown on a test row, so the word "course" in the message has to come from the record's
    // type and not from the row.
    QTest::newRow("review not allowed, other type")
        << attempt(1, carComplete) << int(TCourseType::ctLessons) << int(NoAttemptView) << false
        << "Your teacher has not allowed this course to be reviewed.";
}

void TstMainPageStudentHomeShow::viewRules()
{
    QFETCH(TCourse::UserAttempt, made);
    QFETCH(int, courseType);
    QFETCH(int, flags);
    QFETCH(bool, viewable);
    QFETCH(QString, toolTip);

    // The attempt is the only one in the record, which makes it the chosen one without touching
    // the combo box.
    const TCoursePtr test = record(theTest, TCourseType(courseType), {made}, flags);
    mPage->setTaskLists({}, {test}, {}, {});
    showRow(hiTest, test);
    const QPushButton *view = mPage->form()->btnView;
    // A refused attempt leaves the button visible but disabled, so that its tooltip can give the
    // reason.
    QVERIFY(view->isVisibleTo(mPage->form()->pageCourse));
    QCOMPARE(view->isEnabled(), viewable);
    QCOMPARE(view->toolTip(), toolTip);
}

// Follows the View and Resume buttons while the chosen attempt changes. Attempts 1 and 2 are
// submitted and can be viewed; attempt 3 is open and resumable, so it cannot.
void TstMainPageStudentHomeShow::attemptChoiceAndResume()
{
    // The latest attempt is open and may be resumed, and no further attempt blocks it.
    const TCoursePtr test = record(theTest, TCourseType::ctTest,
                                   {attempt(1, carSubmittedComplete), attempt(2, carSubmittedComplete),
                                    attempt(3, carIncomplete)});
    mPage->setTaskLists({}, {test}, {}, {});
    showRow(hiTest, test);
    QVERIFY(mPage->resumeAllowed());

    const Ui::MainPageStudentHome *ui = mPage->form();
    QCOMPARE(ui->comboCourseAttempt->currentIndex(), 2);
    // Resume stays off while the latest attempt is chosen, and with it viewing.
    QVERIFY(!ui->btnResume->isEnabled());
    QVERIFY(!ui->btnView->isEnabled());

    struct Choice
    {
        int index;
        bool resume;
        bool view;
    };
    // The combo box starts at index 2, so the steps 0, 1, 2 are each a real change of index.
    // Setting the index it already has would send no change and leave the buttons untested.
    for (const Choice &choice : {Choice{0, true, true}, Choice{1, false, true}, Choice{2, false, false}}) {
        ui->comboCourseAttempt->setCurrentIndex(choice.index);
        QCOMPARE(ui->btnResume->isEnabled(), choice.resume);
        QCOMPARE(ui->btnView->isEnabled(), choice.view);
    }
}

// A request lists the arguments of the showAdmin signal: 73 for course rows or 74 for test rows,
// the attempt to resume with 0 for a new one, and the task number. An empty request means the page
// must refuse.
void TstMainPageStudentHomeShow::startAndResume_data()
{
    QTest::addColumn<int>("rowType");
    QTest::addColumn<QList<TCourse::UserAttempt>>("attempts");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("resume");
    QTest::addColumn<QVariantList>("request");

    // The open attempt is number 2 at position 1, so the 2 expected when resuming is its number
    // and not its position.
    const QList<TCourse::UserAttempt> two{attempt(1, carComplete), attempt(2, carIncomplete)};
    const QList<TCourse::UserAttempt> none;
    QTest::newRow("start a course") << int(hiCourse) << two << 0 << false
                                    << QVariantList{73, qulonglong(0), theCourse};
    QTest::newRow("resume a course") << int(hiPriorityCourse) << two << 0 << true
                                     << QVariantList{73, qulonglong(2), theCourse};
    QTest::newRow("start a test") << int(hiUpcomingTest) << two << 0 << false
                                  << QVariantList{74, qulonglong(0), theTest};
    QTest::newRow("resume a test") << int(hiResultsTest) << two << 0 << true
                                   << QVariantList{74, qulonglong(2), theTest};
    // Resuming without an attempt asks for a new one.
    QTest::newRow("resume without attempts") << int(hiTest) << none << 0 << true
                                             << QVariantList{74, qulonglong(0), theTest};
    QTest::newRow("start after the slot ended") << int(hiCourse) << none << int(SlotOver) << false << QVariantList();
    // The attempt is open and resumable, so what stops it here is the ended slot.
    QTest::newRow("resume after the slot ended") << int(hiTest) << two << int(SlotOver) << true << QVariantList();
}

void TstMainPageStudentHomeShow::startAndResume()
{
    QFETCH(int, rowType);
    QFETCH(QList<TCourse::UserAttempt>, attempts);
    QFETCH(int, flags);
    QFETCH(bool, resume);
    QFETCH(QVariantList, request);

    // The row type settles three things together: the number, the record's type and the list it
    // goes into. They must agree, or the page would not find the task under its row.
    const bool isTest = rowType == hiTest || rowType == hiResultsTest || rowType == hiUpcomingTest
        || rowType == hiPriorityTest;
    const TCoursePtr task = record(isTest ? theTest : theCourse, isTest ? TCourseType::ctTest : TCourseType::ctCourse,
                                   attempts, flags);
    TCourseList courses;
    TCourseList tests;
    (isTest ? tests : courses).append(task);
    mPage->setTaskLists(courses, tests, {}, {});
    showRow(rowType, task);
    // Something else shown meanwhile: a refused start shows the task's details again.
    mPage->showCurrentTask(mPage->typeItem(hiActivity));

    // Created after the rows are shown, so that it counts what the button handlers send and
    // nothing earlier.
    QSignalSpy requests(mPage.get(), &TAdminPage::showAdmin);
    // The handlers are called directly instead of clicking, so a disabled button cannot hide what
    // the handler itself decides.
    if (resume)
        mPage->on_btnResume_clicked();
    else
        mPage->on_btnStart_clicked();
    // The activity item was shown just before, so finding pageCourse and the row's type again
    // means the refusal brought the details back.
    if (request.isEmpty()) {
        QCOMPARE(requests.count(), 0);
        QCOMPARE(shownPage(), QStringLiteral("pageCourse"));
        QCOMPARE(mPage->currentTask(), rowType);
        return;
    }
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.constFirst(), request);
}

// A null key takes the item the tree already has for the type. A key that is not null, even an
// empty one, goes onto a newly added item. An empty url skips the check of the loaded document.
void TstMainPageStudentHomeShow::otherPages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("url");

    const QString display = QStringLiteral("qrc:/lessons/en-US/html-display/");
    QTest::newRow("activity") << int(hiActivity) << QString() << "pageMessages" << QString();
    QTest::newRow("practice results") << int(hiResultsPractice) << QString() << "pagePractise" << QString();
    // The tests group under Priority shows the page of the priority tasks as a whole, so a page
    // name cannot be worked out from the row type.
    QTest::newRow("priority group") << int(hiPriorityTests) << QString() << "pageNull"
                                    << display + QStringLiteral("home_page_priority_tasks.html");
    QTest::newRow("results tests group") << int(hiResultsTests) << QString() << "pageNull"
                                         << display + QStringLiteral("home_page_results_tests.html");
    // A group row shows its parent's page, whatever key it was given.
    QTest::newRow("group row") << int(hiCourseGroup) << QStringLiteral("home_page_results") << "pageNull"
                               << display + QStringLiteral("home_page_courses.html");
    QTest::newRow("key without a page") << int(hiTasks) << QStringLiteral("home_page_nowhere") << "pageNull"
                                        << display + QStringLiteral("home_page_null.html");
    QTest::newRow("empty key") << int(hiTasks) << QStringLiteral("") << "pageNull"
                               << display + QStringLiteral("home_page_null.html");
    // Type 0 with a null key leaves the item a null pointer, and the page must answer with its
    // fallback document and task type 0.
    QTest::newRow("no item") << 0 << QString() << "pageNull" << display + QStringLiteral("home_page_null.html");
}

void TstMainPageStudentHomeShow::otherPages()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(QString, page);
    QFETCH(QString, url);

    const TCoursePtr course = record(theCourse, TCourseType::ctCourse, {}, 0);
    mPage->setTaskLists({course}, {}, {}, {});
    showRow(hiCourse, course);
    QCOMPARE(mPage->copyright(), QStringLiteral("(c) %1").arg(theCourse));

    QTreeWidgetItem *item = nullptr;
    // Tested before the key, because the group row has a key too but must be placed under
    // hiCourses for its parent's page to be found.
    if (type == hiCourseGroup)
        item = mPage->addTaskItem(hiCourseGroup, QStringLiteral("Grade 1"), theCourse, hiCourses, key);
    else if (!key.isNull())
        item = mPage->addTaskItem(type, QStringLiteral("Extra"), 0, 0, key);
    else if (type != 0)
        item = mPage->typeItem(type);
    // Passes the item directly instead of making it current, which also allows the null item.
    mPage->showCurrentTask(item);

    QCOMPARE(shownPage(), page);
    QCOMPARE(mPage->currentTask(), type);
    if (!url.isEmpty()) {
        QCOMPARE(loadedUrl(), url);
        // An address alone could name a document that failed to load, so some readable text is
        // required as well.
        QVERIFY(!mPage->form()->lessonNull->browser()->document()->toPlainText().trimmed().isEmpty());
    }
    // Only a course or test changes the page's copyright text.
    QCOMPARE(mPage->copyright(), QStringLiteral("(c) %1").arg(theCourse));
}

void TstMainPageStudentHomeShow::taskMissingFromItsList_data()
{
    QTest::addColumn<int>("rowType");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("course") << int(hiCourse) << QStringList{QStringLiteral("courseInfo")};
    QTest::newRow("test") << int(hiTest) << QStringList{QStringLiteral("courseInfo")};
    // A results row has no details panel to fall back on, and without a record there is no score
    // panel either, so nothing is left to show.
    QTest::newRow("test result") << int(hiResultsTest) << QStringList();
}

void TstMainPageStudentHomeShow::taskMissingFromItsList()
{
    QFETCH(int, rowType);
    QFETCH(QStringList, shown);

    // A row whose course or test is not in the page's lists shows empty details.
    const TCoursePtr course = record(theCourse, TCourseType::ctCourse, {attempt(1, carComplete)}, 0);
    // A course with an attempt is shown before the lists are emptied, so that details left over
    // from it would be noticed.
    mPage->setTaskLists({course}, {}, {}, {});
    showRow(hiCourse, course);
    mPage->setTaskLists({}, {}, {}, {});
    // The number is in neither list, whichever type the row has, so the lookup fails for the
    // course row just as for the test rows.
    QTreeWidgetItem *row = mPage->addTaskItem(rowType, QStringLiteral("Gone"), theTest, parentOf(rowType), QString());
    mPage->form()->homeTasks->setCurrentItem(row);

    QCOMPARE(shownPage(), QStringLiteral("pageCourse"));
    QCOMPARE(mPage->currentTaskNumber(), theTest);
    QCOMPARE(shownDetails(), shown);
    QCOMPARE(mPage->copyright(), QString());
    QVERIFY(!mPage->startAllowed());
    QSignalSpy requests(mPage.get(), &TAdminPage::showAdmin);
    // Neither handler may send a request for a task the page cannot find, even when called past
    // the button.
    mPage->on_btnStart_clicked();
    mPage->on_btnResume_clicked();
    QCOMPARE(requests.count(), 0);
}

// Collects the keys from the live tree instead of a written list, so a group added with a new key
// is checked in each language without changing the loops.
void TstMainPageStudentHomeShow::everyGroupHasItsPageInEveryLanguage()
{
    // The keys the tree's groups carry, and the page shown when none fits.
    QSet<QString> keys{QStringLiteral("home_page_null")};
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < mPage->form()->homeTasks->topLevelItemCount(); ++i)
        items.append(mPage->form()->homeTasks->topLevelItem(i));
    // Walks the tree level by level: the front item is taken off, its key noted, and its children
    // are queued behind. Items with an empty key add nothing, and the set drops repeated keys.
    while (!items.isEmpty()) {
        QTreeWidgetItem *item = items.takeFirst();
        const QString key = item->data(0, roleHtmlKey).toString();
        if (!key.isEmpty())
            keys.insert(key);
        for (int i = 0; i < item->childCount(); ++i)
            items.append(item->child(i));
    }
    // Distinct keys including the fallback page's. The count catches a walk that found too little,
    // and has to be raised when a group brings a key of its own.
    QCOMPARE(keys.size(), 13);

    // Without a second language in the build the loop would check English alone and still pass.
    QVERIFY(languages().contains(QStringLiteral("de-DE")));
    for (const QString &language : languages()) {
        // The English pack was registered in initTestCase; the others are registered here so that
        // their files can be opened.
        if (language != QStringLiteral("en-US")) {
            const QString pack = kdTestPath(KD_LESSONS_PACK_DIR "/lessons-%1.rcc").arg(language);
            QVERIFY2(QResource::registerResource(pack), qPrintable(pack));
            // Noted after the registration has succeeded, so cleanupTestCase unregisters no pack
            // that was refused.
            mPacks.append(pack);
        }
        for (const QString &key : std::as_const(keys)) {
            const QString path = QStringLiteral(":/lessons/%1/html-display/%2.html").arg(language, key);
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            // The file must declare the two-letter code: for "de-DE" that is lang="de". An English
            // page copied into the German pack would open but fail here.
            QVERIFY2(file.readAll().contains(QStringLiteral("<html lang=\"%1\">").arg(language.left(2)).toUtf8()),
                     qPrintable(path));
        }
    }
}

// Switches to German, loads the fallback page and a group page, and goes back to English before
// comparing anything.
void TstMainPageStudentHomeShow::groupPageOfTheCurrentLanguage()
{
    Ti18nSystem *i18n = Ti18nSystem::instance();
    TTaskResult result;
    // Loads the languages of application 2, among them the German row inserted by initTestCase,
    // ahead of the switch to it.
    QVERIFY2(i18n->readAppLanguages(result, mDatabase, 2), qPrintable(result.fullMessage()));
    QVERIFY(i18n->changeLanguage(QStringLiteral("de_DE"), false, QStringLiteral("Zentoria")));
    QTreeWidgetItem *group = mPage->typeItem(hiResultsCourses);
    // The key belongs to no page, which forces the fallback document in the current language.
    mPage->showCurrentTask(
        mPage->addTaskItem(hiTasks, QStringLiteral("Extra"), 0, 0, QStringLiteral("home_page_none")));
    const QString nullPage = loadedUrl();
    const QString nullTitle = mPage->form()->lessonNull->browser()->documentTitle();
    mPage->showCurrentTask(group);
    const QString groupPage = loadedUrl();
    const QString groupTitle = mPage->form()->lessonNull->browser()->documentTitle();
    // Comes before the comparisons on purpose. A failed QCOMPARE returns from the function at
    // once, and the language is shared, so later tests that expect English texts would run in
    // German.
    QVERIFY(i18n->changeLanguage(QStringLiteral("en_US"), false, QStringLiteral("Zentoria")));

    QCOMPARE(groupPage, QStringLiteral("qrc:/lessons/de-DE/html-display/home_page_results_courses.html"));
    // The title is taken from the loaded document, so it confirms German content and not just a
    // German address.
    QCOMPARE(groupTitle, QStringLiteral("Kursergebnisse"));
    QCOMPARE(nullPage, QStringLiteral("qrc:/lessons/de-DE/html-display/home_page_null.html"));
    QCOMPARE(nullTitle, QStringLiteral("Deine Startseite"));
}

// Each entry of opened is a course user number and an attempt number, so "1:2" is attempt 2 of
// course user 1. The failure column holds the text expected in the message box.
void TstMainPageStudentHomeShow::viewingAnAttempt_data()
{
    QTest::addColumn<TCourse::UserAttempt>("made");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("failure");

    // The results are removed from the record in memory, so this attempt is turned down with
    // another message than attempt 9, which has results in memory but no grading rows in the
    // database.
    TCourse::UserAttempt withoutResults = attempt(2, carSubmittedComplete);
    withoutResults.entryResults.clear();
    QTest::newRow("graded attempt") << attempt(2, carSubmittedComplete) << 2 << QStringList{QStringLiteral("1:2")}
                                    << QString();
    QTest::newRow("attempt without results") << withoutResults << 2 << QStringList() << "No results for attempt 2";
    QTest::newRow("attempt not on file") << attempt(9, carSubmittedComplete) << 2 << QStringList()
                                         << "No grading results for attempt 9";
    // Only attempts of the program's own application are found.
    QTest::newRow("test of another application") << attempt(2, carSubmittedComplete) << 3 << QStringList()
                                                 << "No grading results for attempt 2";
    // Application 0 stands for a session whose database is gone.
    QTest::newRow("database gone") << attempt(2, carSubmittedComplete) << 0 << QStringList() << "";
}

// Lets the page open its modal editor and notes from a timer what the editor was given, then
// checks either that or the single message box.
void TstMainPageStudentHomeShow::viewingAnAttempt()
{
    QFETCH(TCourse::UserAttempt, made);
    QFETCH(int, appNum);
    QFETCH(QStringList, opened);
    QFETCH(QString, failure);

    const bool databaseGone = appNum == 0;
    if (!databaseGone)
        TProgramSettings::instance()->initApplication(appNum, TProgramSettings::appNameFor(appNum));
    // The attempt under test comes last in the list, so the page chooses it by itself. Index 1
    // below confirms that.
    const TCoursePtr test = record(theTest, TCourseType::ctTest, {attempt(1, carSubmittedComplete), made});
    mPage->setTaskLists({}, {test}, {}, {});
    showRow(hiResultsTest, test);
    QCOMPARE(mPage->form()->comboCourseAttempt->currentIndex(), 1);

    // The editor and any box are answered as they open.
    QList<int> modes;
    QStringList attempts;
    QTimer closer;
    // viewAttempt does not return while the editor is open. The timer runs inside the editor's
    // event loop, which makes it the place to read the tasks and then reject the dialog.
    connect(&closer, &QTimer::timeout, this, [&] {
        // The active modal widget may be absent or of another class. The cast then gives null and
        // the tick does nothing, leaving message boxes to the catcher.
        auto *editor = qobject_cast<TAdminGradingEditor *>(QApplication::activeModalWidget());
        if (!editor)
            return;
        modes.append(editor->mode());
        for (const TCourseGrading::GradingTask &task : editor->tasks())
            attempts.append(QStringLiteral("%1:%2").arg(task.courseUserNum).arg(task.courseAttemptNum));
        editor->reject();
    });
    // Has to be running before viewAttempt, because an editor without the timer would wait for a
    // user and hang the test.
    closer.start(0);
    TMessageBoxCatcher boxes;
    // The database is taken away after the details are on screen, so the loss is first met when
    // the attempt is opened.
    if (databaseGone)
        mSession->setDatabase(QSqlDatabase());
    mPage->viewAttempt();

    // The row without a database has no failure text either, so that text alone does not mark
    // success and the flag is tested too.
    if (!databaseGone && failure.isEmpty()) {
        // One entry in the list also shows that the editor opened just once.
        QCOMPARE(modes, QList<int>{3});
        QCOMPARE(attempts, opened);
        // The page reports nothing; the editor reads the attempt, whose test in this
        // school has no entries.
        QCOMPARE(boxes.seen, QStringList{QStringLiteral("Error reading entries: Test Aural test does not have any "
                                                        "entries or questions yet.")});
        return;
    }
    QVERIFY(modes.isEmpty());
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.constFirst().contains(QLatin1String("Unable to show task.")),
             qPrintable(boxes.texts.constFirst()));
    // The cause may stand in the main text or in the informative text of the box, and either place
    // is accepted.
    QVERIFY2(boxes.texts.constFirst().contains(failure) || boxes.informative.constFirst().contains(failure),
             qPrintable(boxes.seen.constFirst()));
}

void TstMainPageStudentHomeShow::viewingNeedsATestRow()
{
    // A course row, and a test row whose test has left the list, open nothing.
    const TCoursePtr test = record(theTest, TCourseType::ctTest, {attempt(2, carSubmittedComplete)});
    const TCoursePtr course = record(theCourse, TCourseType::ctCourse, {attempt(2, carSubmittedComplete)});
    // The test row is shown while its record is listed, and the lists are replaced afterwards. The
    // row stays current, but the record behind it can no longer be found.
    mPage->setTaskLists({course}, {test}, {}, {});
    showRow(hiResultsTest, test);
    mPage->setTaskLists({course}, {}, {}, {});

    int opened = 0;
    QTimer closer;
    // Closes an editor that opens against expectation, so a failure shows up in the count instead
    // of as a hanging test.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *editor = qobject_cast<TAdminGradingEditor *>(QApplication::activeModalWidget())) {
            ++opened;
            editor->reject();
        }
    });
    closer.start(0);
    TMessageBoxCatcher boxes;
    mPage->viewAttempt();
    // The second case: the course has a submitted attempt 2 like the test, so what differs is the
    // type of the row.
    showRow(hiResultsCourse, course);
    mPage->viewAttempt();
    QCOMPARE(opened, 0);
    QCOMPARE(boxes.texts, QStringList());
}

// Supplies main with a QApplication, which the widgets need. The class is declared in a source
// file, so the generated moc code has to be included after it.
QTEST_MAIN(TstMainPageStudentHomeShow)
#include "tst_main_page_student_home_show.moc"
