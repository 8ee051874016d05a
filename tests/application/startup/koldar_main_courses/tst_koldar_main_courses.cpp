// The demo school's teacher in the main window: signed in through the real login dialog to
// the local service, the teacher presses Courses and the page's tree shows the school's
// course, then Tests and the tree shows its test "Theory Check", each selected and shown
// in the details; on the course the teacher sets timers and drill options, opens the entries
// and previews it, and on the test sets a time slot. Every write is read back through the
// service. An entry's time limit whose save the service refuses is kept by the page and
// written by the next save. The student's tool bar has neither button. Each sign-in runs in
// a process of its own.

#include "courses_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/course_runner/course_runner.h"
#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/course_dialogs/course_syllabus_options.h"
#include "forms/admin/course_dialogs/course_time_limit_editor.h"
#include "forms/admin/course_dialogs/course_timeslot_editor.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/course_entries_page.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/line_edit.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QTreeWidget>

#include <functional>

namespace {

const TWindowStep::TStepVariables Steps("KD_COURSES");
// While this file exists, the service refuses the next commit (and removes the file).
const QString RefuseCommitFile = QStringLiteral("refuse-commit");

using TCoursesRoad::clickWhileOpen;
using TCoursesRoad::openPage;

// The boxes the step looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

// The tree's top-level rows, by text.
QStringList topRows(const TTreeWidget &tree)
{
    QStringList rows;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        rows.append(tree.topLevelItem(i)->text(0));
    return rows;
}

// The first value of a query through the session's connection; "error: ..." on failure.
QString readBack(TAppSession &session, const QString &sql)
{
    TSqlQuery query(session.database());
    TTaskResult result;
    if (!query.exec(result, sql))
        return QStringLiteral("error: ") + result.fullMessage();
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace

class TstKoldarMainCourses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherSeesCoursesAndTests();
    void studentHasNeitherButton();
    void teacherSetsTimersOptionsEntriesAndPreviews();
    void teacherSetsATimeSlotOnTheTest();
    void teacherSetsTheTestsOptions();
    void refusedTimerSaveKeepsTheEntryLimit();

private:
    void lookAtCourses(TKoldarMain &window, TSignIn::TUser &teacher);
    void workOnCourse(TKoldarMain &window, TSignIn::TUser &teacher);
    void lookForButtons(TKoldarMain &window, TSignIn::TUser &student);
    void setTimeSlot(TKoldarMain &window, TSignIn::TUser &teacher);
    void setTestOptions(TKoldarMain &window, TSignIn::TUser &teacher);
    void saveTimerAgain(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainCourses::initTestCase()
{
    mDemo.peerOptions = {QStringLiteral("--refuse-commit-switch"), mFolder.filePath(RefuseCommitFile)};
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainCourses::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainCourses::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainCourses::teacherSeesCoursesAndTests()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourses::lookAtCourses, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherSeesCoursesAndTests"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainCourses::lookAtCourses(TKoldarMain &window, TSignIn::TUser &teacher)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);

    TAdminCoursesPage *courses = openPage(*pages, ADMIN_COURSE_COURSE, QStringLiteral("Courses"));
    QVERIFY(courses);
    QCOMPARE(courses->findChild<QLabel *>(QStringLiteral("labelCourseList"))->text(), QStringLiteral("Courses"));
    auto *courseTree = courses->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QTRY_COMPARE_WITH_TIMEOUT(topRows(*courseTree), QStringList{QStringLiteral("Getting Started")}, 30000);
    // The first course is selected and shown.
    QVERIFY(courses->shownCourse() > 0);
    QCOMPARE(courseTree->currentValue(), courses->shownCourse());
    QCOMPARE(courses->findChild<TLineEdit *>(QStringLiteral("courseName"))->text(), QStringLiteral("Getting Started"));

    TAdminCoursesPage *tests = openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    QCOMPARE(tests->findChild<QLabel *>(QStringLiteral("labelCourseList"))->text(), QStringLiteral("Tests"));
    auto *testTree = tests->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QTRY_COMPARE_WITH_TIMEOUT(topRows(*testTree), QStringList{QStringLiteral("Theory Check")}, 30000);
    QCOMPARE(tests->findChild<TLineEdit *>(QStringLiteral("courseName"))->text(), QStringLiteral("Theory Check"));
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainCourses::studentHasNeitherButton()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourses::lookForButtons, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentHasNeitherButton"), &output),
             "the student's window failed");
}

void TstKoldarMainCourses::lookForButtons(TKoldarMain &window, TSignIn::TUser &student)
{
    Q_UNUSED(student)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // The student's tool bar is made: the practice button is there.
    QAction *practice = pages->toolBarAction(STUDENT_PRACTISE_PAGE);
    QVERIFY(practice && practice->isVisible());
    for (const int pageId : {ADMIN_COURSE_COURSE, ADMIN_COURSE_TEST}) {
        QAction *button = pages->toolBarAction(pageId);
        QVERIFY2(!button || !button->isVisible(), qPrintable(QString::number(pageId)));
    }
}

void TstKoldarMainCourses::teacherSetsTimersOptionsEntriesAndPreviews()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourses::workOnCourse, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherSetsTimersOptionsEntriesAndPreviews"), &output,
                       teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainCourses::workOnCourse(TKoldarMain &window, TSignIn::TUser &teacher)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAppSession &session = window.session();
    TAdminCoursesPage *courses = openPage(*pages, ADMIN_COURSE_COURSE, QStringLiteral("Courses"));
    QVERIFY(courses);
    QTRY_VERIFY_WITH_TIMEOUT(courses->shownCourse() > 0, 30000);
    const int courseNum = courses->shownCourse();

    // Time limits: written through the service as soon as the dialog closes.
    QVERIFY(clickWhileOpen<TCourseTimeLimitEditor>(
        courses->findChild<QAbstractButton *>(QStringLiteral("btnTimeLimit")), [](TCourseTimeLimitEditor *editor) {
            // The total row: its label and the entries' total, nothing else.
            QTreeWidgetItem *total = editor->findChild<QTreeWidget *>(QStringLiteral("timerSummary"))->headerItem();
            QStringList totalTexts;
            for (int column = 0; column < total->columnCount(); ++column)
                totalTexts.append(total->text(column));
            QCOMPARE(totalTexts.size(), 5);
            QCOMPARE(totalTexts.at(1), QStringLiteral("Total entry limit"));
            for (const int column : {0, 3, 4})
                QVERIFY2(totalTexts.at(column).isEmpty(), qPrintable(totalTexts.join(QLatin1Char('|'))));
            QWidget *whole = editor->findChild<QWidget *>(QStringLiteral("whole"));
            whole->findChild<QRadioButton *>(QStringLiteral("limited"))->click();
            // Limit offers ten minutes first, not the edit's one second.
            QCOMPARE(whole->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->time(), QTime(0, 10));
            whole->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->setTime(QTime(0, 25));
        }));
    QCOMPARE(readBack(session, QStringLiteral("select TIME_LIMIT from G_COURSE where COURSE_NUM = %1").arg(courseNum)),
             QStringLiteral("1500"));

    // Drill options: stored with the course by the page's next save.
    QVERIFY(clickWhileOpen<TCourseSyllabusOptions>(
        courses->findChild<QAbstractButton *>(QStringLiteral("btnSettingsCourse")),
        [](TCourseSyllabusOptions *dialog) {
            dialog->findChild<QRadioButton *>(QStringLiteral("rbInstrumentRandom"))->click();
        }));
    QVERIFY(courses->scrapePage());
    TTaskResult result;
    const TCoursePtr stored = TCourseList::readOneCourse(result, session.database(), courseNum);
    QVERIFY2(stored, qPrintable(result.fullMessage()));
    QVERIFY2(stored->readDrillOptions(result, session.database()), qPrintable(result.fullMessage()));
    QVERIFY(stored->drillOptions.drillOptionsNum > 0);
    QVERIFY(stored->drillOptions.randomInstrument);
    QVERIFY(!stored->drillOptions.jazzSymbols.isEmpty());

    // Entries: the window opens the entries page of the course.
    courses->findChild<QAbstractButton *>(QStringLiteral("btnEditEntries"))->click();
    QPointer<TCourseEntriesPage> entries;
    QTRY_VERIFY_WITH_TIMEOUT((entries = window.findChild<TCourseEntriesPage *>()) && entries->isVisible(), 30000);
    QVERIFY(!entries->entries().isEmpty());
    for (const TCourseEntryPtr &entry : entries->entries())
        QCOMPARE(entry->COURSE_NUM, courseNum);
    // The window stacks the form that hosts the page, headed by the course's name.
    auto *entriesForm = qobject_cast<TAdminFormGeneric *>(entries->window());
    QVERIFY(entriesForm);
    QCOMPARE(window.formStack().constLast(), entriesForm);
    QCOMPARE(entriesForm->findChild<QLabel *>(QStringLiteral("windowCaption"))->text(),
             QStringLiteral("Entries - %1").arg(session.courses()->findCourse(courseNum)->COURSE_NAME.text()));
    // Closing the form that hosts the page leaves it.
    entries->window()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!entries || !entries->isVisible(), 30000);

    // Preview: the window runs the course, with no error.
    courses->findChild<QAbstractButton *>(QStringLiteral("btnRunCourse"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.courseRunner(), 30000);
    QVERIFY2(window.courseRunner()->taskResult.isOk(), qPrintable(window.courseRunner()->taskResult.fullMessage()));
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainCourses::teacherSetsATimeSlotOnTheTest()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourses::setTimeSlot, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherSetsATimeSlotOnTheTest"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainCourses::setTimeSlot(TKoldarMain &window, TSignIn::TUser &teacher)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAppSession &session = window.session();
    TAdminCoursesPage *tests = openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    QTRY_VERIFY_WITH_TIMEOUT(tests->shownCourse() > 0, 30000);
    const int testNum = tests->shownCourse();
    QCOMPARE(tests->findChild<TLineEdit *>(QStringLiteral("courseName"))->text(), QStringLiteral("Theory Check"));
    // The school's test has a slot already; the one added is counted apart.
    const QString allSlots = QStringLiteral("select COUNT(*) from G_COURSE_TIMESLOT where COURSE_NUM = %1").arg(testNum);
    const QString addedSlot = allSlots + QStringLiteral(" and CAST(START_DATE_TIME AS DATE) = '2027-03-01' and "
                                                        "CAST(END_DATE_TIME AS DATE) = '2027-03-08'");
    const int before = readBack(session, allSlots).toInt();
    QCOMPARE(readBack(session, addedSlot), QStringLiteral("0"));

    // Time slots: kept by the dialog, stored with the test by the page's next save.
    QVERIFY(clickWhileOpen<TCourseTimeslotEditor>(
        tests->findChild<QAbstractButton *>(QStringLiteral("btnTimeslots")), [](TCourseTimeslotEditor *editor) {
            editor->findChild<QAbstractButton *>(QStringLiteral("btnInsertTimeslot"))->click();
            editor->findChild<QDateEdit *>(QStringLiteral("startDate"))->setDate(QDate(2027, 3, 1));
            editor->findChild<QDateEdit *>(QStringLiteral("endDate"))->setDate(QDate(2027, 3, 8));
        }));
    QCOMPARE(tests->findChild<QLabel *>(QStringLiteral("labelTimeslotStatus"))->text(),
             QStringLiteral("Times are restricted"));
    QVERIFY(tests->scrapePage());
    QCOMPARE(readBack(session, addedSlot), QStringLiteral("1"));
    QCOMPARE(readBack(session, allSlots).toInt(), before + 1);
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

// The school's course and test without drill options, as the demo school stores them; the
// teacher sets the test's options in the dialog, whose editors fit its width. The page's save takes the options number before it
// writes the course's row, so that through the service the read that takes it is sent
// while nothing waits for the commit; the test's row names the options stored.
void TstKoldarMainCourses::teacherSetsTheTestsOptions()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourses::setTestOptions, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString error;
    TSignIn::throughService(mDemo, teacher, {QStringLiteral("UPDATE G_COURSE SET DRILL_OPTIONS_NUM = 0")}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherSetsTheTestsOptions"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainCourses::setTestOptions(TKoldarMain &window, TSignIn::TUser &teacher)
{
    // A read inside the writing transaction that cannot see the writes before it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("wait for the commit")));
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAppSession &session = window.session();
    TAdminCoursesPage *tests = openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    QTRY_VERIFY_WITH_TIMEOUT(tests->shownCourse() > 0, 30000);
    // More than the test to write: the course without options is written with it.
    QStringList withoutOptions;
    for (const TCoursePtr &course : std::as_const(*session.courses())) {
        if (course->drillOptions.drillOptionsNum == 0)
            withoutOptions.append(course->COURSE_NAME.text());
    }
    QVERIFY2(withoutOptions.size() >= 2, qPrintable(withoutOptions.join(QLatin1Char(','))));
    const int testNum = tests->shownCourse();
    int contentsWidth = 0;
    QVERIFY(clickWhileOpen<TCourseSyllabusOptions>(
        tests->findChild<QAbstractButton *>(QStringLiteral("btnSettingsCourse")),
        [&contentsWidth](TCourseSyllabusOptions *dialog) {
            contentsWidth = dialog->findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"))
                                ->minimumSizeHint()
                                .width();
            dialog->findChild<QRadioButton *>(QStringLiteral("rbInstrumentRandom"))->click();
            // The chord symbols of the jazz panel get the room they need.
            auto *symbols = dialog->findChild<QWidget *>(QStringLiteral("symbols"));
            QVERIFY(symbols && symbols->height() >= symbols->minimumSizeHint().height());
        }));
    // The three editors need no sideways scrolling on a screen 1600 wide: the dialog takes
    // up to 0.8 of its width.
    QVERIFY2(contentsWidth > 0 && contentsWidth <= 1280, qPrintable(QString::number(contentsWidth)));
    QVERIFY(tests->scrapePage());
    const QString optionsNum =
        readBack(session, QStringLiteral("select DRILL_OPTIONS_NUM from G_COURSE where COURSE_NUM = %1").arg(testNum));
    QVERIFY2(optionsNum.toInt() > 0, qPrintable(optionsNum));
    QCOMPARE(readBack(session,
                      QStringLiteral("select RANDOM_INSTRUMENT from G_DRILL_OPTIONS where DRILL_OPTIONS_NUM = %1")
                          .arg(optionsNum)),
             QStringLiteral("1"));
    QCOMPARE(session.courses()->findCourse(testNum)->drillOptions.drillOptionsNum, optionsNum.toInt());
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainCourses::refusedTimerSaveKeepsTheEntryLimit()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourses::saveTimerAgain, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("refusedTimerSaveKeepsTheEntryLimit"), &output,
                       teacher.loginName),
             "the teacher's window failed");
}

// The first entry of the course gets a limit of 3 minutes; the service refuses the save. The
// editor opened again shows the limit, and closing it writes it.
void TstKoldarMainCourses::saveTimerAgain(TKoldarMain &window, TSignIn::TUser &teacher)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAppSession &session = window.session();
    TAdminCoursesPage *courses = openPage(*pages, ADMIN_COURSE_COURSE, QStringLiteral("Courses"));
    QVERIFY(courses);
    QTRY_VERIFY_WITH_TIMEOUT(courses->shownCourse() > 0, 30000);
    const QString limit = QStringLiteral("select TIME_LIMIT_SECS from G_COURSE_ENTRY where COURSE_NUM = %1 "
                                         "and ENTRY_NUM = 1")
                              .arg(courses->shownCourse());
    const QString stored = readBack(session, limit);
    QVERIFY(stored != QLatin1String("180"));
    QAbstractButton *timers = courses->findChild<QAbstractButton *>(QStringLiteral("btnTimeLimit"));

    // The service refuses the commit of the save that closing the editor makes.
    QFile refuse(QDir(qEnvironmentVariable(Steps.folderVariable())).filePath(RefuseCommitFile));
    QVERIFY(clickWhileOpen<TCourseTimeLimitEditor>(timers, [&refuse](TCourseTimeLimitEditor *editor) {
        if (refuse.open(QIODevice::WriteOnly))
            refuse.close();
        auto *tree = editor->findChild<QTreeWidget *>(QStringLiteral("timerTree"));
        tree->setCurrentItem(tree->topLevelItem(0));
        QWidget *entry = editor->findChild<QWidget *>(QStringLiteral("entry"));
        entry->findChild<QRadioButton *>(QStringLiteral("limited"))->click();
        entry->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->setTime(QTime(0, 3));
    }));
    QVERIFY(!refuse.exists());
    QTRY_VERIFY_WITH_TIMEOUT(ownBoxes(teacher.boxes).join(QLatin1Char('\n')).contains(QLatin1String("timer details")),
                             30000);
    QCOMPARE(readBack(session, limit), stored);

    // Opened again, the editor shows the limit that was not saved; closed, it is written.
    QString shown;
    QVERIFY(clickWhileOpen<TCourseTimeLimitEditor>(timers, [&shown](TCourseTimeLimitEditor *editor) {
        auto *tree = editor->findChild<QTreeWidget *>(QStringLiteral("timerTree"));
        tree->setCurrentItem(tree->topLevelItem(0));
        QWidget *entry = editor->findChild<QWidget *>(QStringLiteral("entry"));
        if (entry->findChild<QRadioButton *>(QStringLiteral("limited"))->isChecked())
            shown = entry->findChild<QTimeEdit *>(QStringLiteral("timeLimit"))->time().toString();
    }));
    QCOMPARE(shown, QStringLiteral("00:03:00"));
    QCOMPARE(readBack(session, limit), QStringLiteral("180"));
}

QTEST_MAIN(TstKoldarMainCourses)
#include "tst_koldar_main_courses.moc"
