/*
 * Turns the current tree item into one page of the stacked widget and carries out the view, start
 * and resume actions for it. showCurrentTask records the item first, and the detail methods then
 * work from the recorded type and number, while viewAttempt and startTask ask the tree itself for
 * its current item. Courses and tests share one details page, so each branch has to set the
 * visibility of widgets the other may have left behind. The attempt box holds positions in the
 * test's userAttempts, not attempt numbers.
 */
#include "forms/main/main_page_student_home.h"

#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/course_enums.h"
#include "content/course/grading_task_list.h"
#include "content/course/status_texts.h"
#include "core/guards/bool_guard.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QFile>
#include <QtWidgets/QTreeWidgetItem>

#include <initializer_list>

// What the page shows for the current item of the task tree, and starting, resuming and
// reviewing a task from there.

namespace {

// The grading editor's mode for a student looking at their own graded attempt.
constexpr int studentReviewMode = 3;

// Stands in for an item that has no key or whose page does not exist in the current language's
// lessons.
const QString nullPageKey = QStringLiteral("home_page_null");

// True only for rows that stand for one course; the group items above them have no record to look
// up and get an HTML page instead.
bool isCourseRow(int type)
{
    return type == hiPriorityCourse || type == hiUpcomingCourse || type == hiCourse || type == hiResultsCourse;
}

bool isTestRow(int type)
{
    return type == hiPriorityTest || type == hiUpcomingTest || type == hiTest || type == hiResultsTest;
}

} // namespace

// Does nothing while constructing is set, as it is while the practice topics are being filled.
// Otherwise setCurrentTask has to run first, because the branches below test currentTaskType and
// currentTaskNum. A null item is allowed and ends at the null page, and a number missing from the
// lists reaches the detail methods as a null record.
void TMainPageStudentHome::showCurrentTask(QTreeWidgetItem *item)
{
    if (constructing)
        return;
    setCurrentTask(item);
    if (currentTaskType == hiActivity)
        ui->stackedWidget->setCurrentWidget(ui->pageMessages);
    else if (currentTaskType == hiResultsPractice)
        ui->stackedWidget->setCurrentWidget(ui->pagePractise);
    else if (isCourseRow(currentTaskType))
        showCourseDetails(courses.findCourse(currentTaskNum));
    else if (isTestRow(currentTaskType))
        showTestDetails(tests.findCourse(currentTaskNum));
    else
        showHtmlPage(item ? item->data(0, roleHtmlKey).toString() : QString());
}

void TMainPageStudentHome::showCourseDetails(const TCoursePtr &course)
{
    showTaskProgress(course, course && !onDemandCourses.contains(course->COURSE_NUM));
    ui->courseInfo->show();
    // These belong to the test view of the shared page and would otherwise remain from a test
    // shown before.
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->testScoreGroup, ui->labelTestResultsHidden,
                                                             ui->labelCourseAttempt, ui->comboCourseAttempt,
                                                             ui->btnView})
        widget->hide();

    // Once there are attempts, RESULTS_USER_VIEW alone decides between the grid and the notice.
    // Without attempts ENTRIES_USER_VIEW decides on the grid, and the notice needs both switches
    // off: with entries off and results on, neither is shown.
    bool gridShown = false;
    bool resultsHidden = false;
    if (course && !course->userAttempts.isEmpty()) {
        gridShown = course->RESULTS_USER_VIEW;
        resultsHidden = !gridShown;
        if (gridShown)
            ui->courseGrid->fillTestEntries(course, int(course->userAttempts.size()));
    } else if (course) {
        gridShown = course->ENTRIES_USER_VIEW;
        resultsHidden = !gridShown && !course->RESULTS_USER_VIEW;
        if (gridShown)
            ui->courseGrid->fillCourseEntries(course, mSession->syllabi());
    }
    ui->courseGridFrame->setVisible(gridShown);
    ui->labelCourseResultsHidden->setVisible(resultsHidden);

    ui->stackedWidget->setCurrentWidget(ui->pageCourse);
    // A null course passes an empty text, so the message of the task shown before does not stay.
    setCopyright(course ? course->COPYRIGHT_MESSAGE.text() : QString());
}

void TMainPageStudentHome::showTestDetails(const TCoursePtr &test)
{
    showTaskProgress(test, test && !onDemandTests.contains(test->COURSE_NUM));
    ui->courseInfo->setVisible(currentTaskType != hiResultsTest);
    ui->labelCourseResultsHidden->hide();

    // Before the first attempt the grid lists the test's questions, provided the entries may be
    // seen; there is no attempt to choose, view or score yet.
    if (test && test->userAttempts.isEmpty() && test->ENTRIES_USER_VIEW) {
        ui->labelTestResultsHidden->hide();
        ui->courseGrid->fillEntryQuestions(test);
        for (QWidget *widget : std::initializer_list<QWidget *>{ui->labelCourseAttempt, ui->comboCourseAttempt,
                                                                 ui->btnView, ui->testScoreGroup})
            widget->hide();
        ui->courseGridFrame->show();
    } else if (test && !test->userAttempts.isEmpty() && test->RESULTS_USER_VIEW) {
        ui->labelTestResultsHidden->hide();
        // Also shows the selected attempt, which fills the grid and sets the view button and the
        // score group; that is why this branch leaves them alone.
        fillAttemptCombo(test);
        ui->labelCourseAttempt->show();
        ui->comboCourseAttempt->show();
        ui->courseGridFrame->show();
    } else {
        // The student may see neither the entries nor the results.
        ui->labelTestResultsHidden->setVisible(test && !test->RESULTS_USER_VIEW);
        ui->courseGridFrame->hide();
        ui->testScoreGroup->hide();
    }

    ui->stackedWidget->setCurrentWidget(ui->pageCourse);
    setCopyright(test ? test->COPYRIGHT_MESSAGE.text() : QString());
}

void TMainPageStudentHome::fillAttemptCombo(const TCoursePtr &test)
{
    TIntTextList attempts;
    for (qsizetype position = 0; position < test->userAttempts.size(); ++position) {
        const TCourse::UserAttempt &attempt = test->userAttempts.at(position);
        // The value is the position in userAttempts and the text starts with the attempt's own
        // number, so the two may differ.
        attempts.add(int(position),
                     QStringLiteral("%1 - %2")
                         .arg(attempt.attemptNum)
                         .arg(courseAttemptResultText(TCourseEnumsNS::TCourseAttemptResult(attempt.attemptResult))));
    }
    {
        // The latest attempt is selected; position 0 is a value of its own here.
        TBoolGuard guard(&suppressAttemptChange);
        // With three attempts the values are 0, 1 and 2, and 2 is selected. While the guard is set
        // showAttempt returns at once, so the call that fills the panel has to stay after this
        // block.
        ui->comboCourseAttempt->setValueList(attempts, int(attempts.size()) - 1, -1);
    }
    showAttempt();
}

void TMainPageStudentHome::showAttempt()
{
    if (suppressAttemptChange)
        return;
    const TCoursePtr test = tests.findCourse(currentTaskNum);
    if (!test)
        return;
    ui->btnResume->setEnabled(ui->comboCourseAttempt->currentIndex() == 0 && canResume);

    const int position = ui->comboCourseAttempt->currentValue(0);
    // The box keeps the positions it was filled with, while a reload of the results may since have
    // left the test with fewer attempts.
    if (position < 0 || position >= test->userAttempts.size())
        return;
    const TCourse::UserAttempt &attempt = test->userAttempts.at(position);
    ui->courseGrid->fillAttemptStatus(test, attempt.attemptNum);
    ui->btnView->setVisible(true);

    // The first matching reason wins, so the order matters. Pending grading is given only where
    // ATTEMPT_USER_VIEW is on; with it off, the student learns that the teacher does not allow the
    // review instead of being told to wait for the grading.
    bool viewable = false;
    QString reason;
    if (!attempt.db133Attempt)
        reason = tr("This attempt cannot be viewed because it was started in an earlier version of %1.")
                     .arg(TProgramSettings::appNameFor(test->APP_NUM));
    else if (attempt.isOpen() && test->RESUME)
        reason = tr("This attempt cannot be viewed while it can be resumed.");
    else if (test->ATTEMPT_USER_VIEW && attempt.gradingStatus() == TCourseEnumsNS::cgsPending)
        reason = tr("This attempt cannot be viewed until it has been graded.");
    else if (test->ATTEMPT_USER_VIEW)
        viewable = true;
    else if (test->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest)
        reason = tr("Your teacher has not allowed this test to be reviewed.");
    else
        reason = tr("Your teacher has not allowed this course to be reviewed.");
    ui->btnView->setEnabled(viewable);
    // The reason is empty for an attempt that can be viewed, which clears the tooltip left by
    // another one.
    ui->btnView->setToolTip(reason);

    ui->testScoreGroup->setVisible(currentTaskType == hiResultsTest);
    if (currentTaskType == hiResultsTest)
        showGradingStatus(test);
}

// Opens the selected attempt in the grading editor. Each step runs only while the result is still
// good, so the first error skips the rest and is reported once at the end.
void TMainPageStudentHome::viewAttempt()
{
    const QTreeWidgetItem *item = ui->homeTasks->currentItem();
    if (!item || !isTestRow(item->type()))
        return;
    const TCoursePtr test = tests.findCourse(item->data(0, roleTaskNum).toInt());
    if (!test)
        return;
    const int position = ui->comboCourseAttempt->currentValue(0);
    if (position < 0 || position >= test->userAttempts.size())
        return;
    const TCourse::UserAttempt &attempt = test->userAttempts.at(position);

    TTaskResult result;
    if (attempt.entryResults.isEmpty())
        result.setError(tr("No results for attempt %1").arg(attempt.attemptNum), TErrorTypeNS::etGeneralError);
    QList<TCourseGrading::GradingTask> gradingTasks;
    if (result.isOk()) {
        // Lives only in this block, so the progress display is over before the editor opens.
        TLongRunningTask task(true, this, tr("Loading task"), true, 500);
        TCourseGrading::GradingTaskFilter filter;
        filter.attempts.insert({attempt.courseUserNum, attempt.attemptNum});
        TCourseGrading::getGradingTaskList(result, mSession->database(), TCourseGrading::GradingStatus::Any,
                                           {TProgramSettings::instance()->appNum()}, filter, gradingTasks);
    }
    // A read that succeeds but finds no grading task counts as an error too, as the editor would
    // have nothing to show.
    if (result.isOk() && gradingTasks.isEmpty())
        result.setError(tr("No grading results for attempt %1").arg(attempt.attemptNum),
                        TErrorTypeNS::etGeneralError);
    if (result.isOk())
        TAdminGradingEditor::execEditor(result, mSession, this, gradingTasks, studentReviewMode);
    if (!result.isOk())
        errorResult(tr("Unable to show task."), result);
}

// Starts nothing itself: it checks the current row and emits showAdmin with the command, the
// attempt number and the record's number. Group items and rows whose record is no longer in the
// lists are ignored.
void TMainPageStudentHome::startTask(bool resume)
{
    QTreeWidgetItem *item = ui->homeTasks->currentItem();
    if (!item)
        return;
    const bool course = isCourseRow(item->type());
    if (!course && !isTestRow(item->type()))
        return;
    const TCoursePtr record = (course ? courses : tests).findCourse(item->data(0, roleTaskNum).toInt());
    if (!record)
        return;
    // Checked again at the click, because the buttons reflect the moment when the details were
    // last filled.
    if (!record->timeslots.isOpenNow()) {
        // The slot closed while the page was shown: the details say so now.
        showCurrentTask(item);
        return;
    }
    // 0 asks for a new attempt. With attempts 1 and 2, resuming passes 2: the last in the list
    // counts, not the one chosen in the attempt box. Resuming without any attempt also passes 0.
    const int attemptNum = resume && !record->userAttempts.isEmpty() ? record->userAttempts.constLast().attemptNum : 0;
    Q_EMIT showAdmin(course ? cmdStartCourse : cmdStartTest, qulonglong(attemptNum), record->COURSE_NUM);
}

void TMainPageStudentHome::showHtmlPage(const QString &key)
{
    const Ti18nSystem *i18n = Ti18nSystem::instance();
    const QString page = QStringLiteral("html-display/%1.html");
    QString shown = key;
    // The file is checked under the lessons path but loaded through the lessons URL, with the same
    // relative name for both: key abc gives html-display/abc.html.
    if (shown.isEmpty() || !QFile::exists(i18n->lessonsPath() + page.arg(shown)))
        shown = nullPageKey;
    ui->lessonNull->loadUrl(i18n->lessonsUrl() + page.arg(shown));
    ui->stackedWidget->setCurrentWidget(ui->pageNull);
}
