// The countdowns of a course at work, the restart of a timed-out entry, the ways a course
// ends with what the user is told then, and the texts of the activity toolbar and the
// navigator while entries run.

#include "application/course_runner/course_runner.h"

#include "application/course_runner/activity_status.h"
#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_results_views.h"
#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_drill.h"
#include "content/course/records/course_list.h"
#include "content/course/time_limit_texts.h"
#include "content/reports/report_enums.h"
#include "content/reports/report_params.h"
#include "content/topics/topic.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "widget/message/message_routines.h"

#include <QtWidgets/QWidget>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;

namespace {

// The ways of leaving a course after which a failure in the task result is not told, as
// long as that failure is only the notice of a countdown that ran out.
bool endsQuietly(TCourseDrillAction action)
{
    return action == cdaUserQuit || action == cdaCourseFinished || action == cdaUserClosedApp;
}

bool isExpiryNotice(const TTaskResult &result)
{
    // These are the two error types that countdownExpired() sets, which is how endCourse() tells a
    // countdown's notice from a real failure.
    return result.errorType() == TErrorTypeNS::etCourseExpired || result.errorType() == TErrorTypeNS::etEntryExpired;
}

} // namespace

// Level 1 is the countdown of the whole course, and any other level is taken as the entry's. The
// action and the notice are both in place before changeEntry() is called, and the notice stays in
// taskResult until something clears it.
void TCourseRunner::countdownExpired(int level)
{
    if (course->COURSE_NUM <= 0)
        return;
    if (level == 1) {
        qCDebug(lcCourseRunnerBase) << "CourseRunner.countdownExpired Whole, lastEntryAction was"
                                    << drillActionName(lastEntryAction);
        // A course that has already finished or stopped on a drill error keeps that outcome, even
        // if its countdown runs out afterwards.
        if (lastEntryAction == cdaCourseFinished || lastEntryAction == cdaDrillError)
            return;
        lastEntryAction = cdaCourseExpired;
        taskResult.setError(tr("You have run out of time!"), TErrorTypeNS::etCourseExpired);
        changeEntry();
        return;
    }
    qCDebug(lcCourseRunnerBase) << "CourseRunner.countdownExpired Entry, lastEntryAction was"
                                << drillActionName(lastEntryAction);
    // The entry's countdown counts only while the last action is one of these four. After
    // cdaCourseExpired, for example, it is ignored, so the notice of the whole course is not
    // replaced by that of the entry.
    if (lastEntryAction != cdaContinue && lastEntryAction != cdaRepeatDrill && lastEntryAction != cdaUserQuit
        && lastEntryAction != cdaCourseNavigation)
        return;
    lastEntryAction = cdaEntryExpired;
    taskResult.setError(tr("You have run out of time for this entry!"), TErrorTypeNS::etEntryExpired);
    changeEntry();
}

void TCourseRunner::countdownShowWarning(int level)
{
    if (course->COURSE_NUM <= 0)
        return;
    QString title;
    QString text;
    if (level == 1) {
        if (!TCourseTypeEnumNS::alertPopsUp(course->TIMER_ALERT_TYPE))
            return;
        title = tr("Course Timer");
        text = timeRemainingText(course->WARNING_TIME_SECS);
    } else if (level == 0) {
        // The entry's own alert type decides here, not the course's, and without a current entry
        // there is nothing to warn about.
        if (!currentEntry || !TCourseTypeEnumNS::alertPopsUp(currentEntry->courseEntry->TIMER_ALERT_TYPE))
            return;
        title = tr("Course Entry Timer");
        text = timeRemainingText(currentEntry->courseEntry->WARNING_TIME_SECS);
    } else {
        return;
    }
    // A lesson, a page or a test shows the warning in its current form when it can; a test's
    // form belongs to the test's own question runner.
    if (currentEntry && !currentEntry->courseEntry->isDrill()) {
        TQuestionRunnerBase *forms = questionRunner;
        // Until the test has a runner of its own, the course's question runner is asked instead.
        if (currentEntry->courseEntry->ENTRY_TYPE == TCourseEntryType::cetTest && currentEntry->testRunner)
            forms = currentEntry->testRunner->questionRunner;
        if (forms->showMessage(title, text))
            return;
    }
    // Reached for the whole course and for an entry alike: by drill entries directly, and by the
    // other kinds when their form did not take the message.
    IMessageRoutines::warningBox(parentWidget, title, text);
}

// Starts the same entry again, since curEntryNum is left as it is. The expiry notice is dropped
// first and the action put back to cdaContinue, which the check after the box relies on.
void TCourseRunner::showEntryTimedOut()
{
    taskResult.clear();
    lastEntryAction = cdaContinue;
    // The entry's countdown stays stopped while the user reads the box, so that it does not
    // run out again before the entry starts afresh; the start sets it going anew.
    if (courseTimer)
        courseTimer->endEntryTimer();
    if (!currentEntry)
        return;
    // A test starts again without this box.
    if (currentEntry->courseEntry->ENTRY_TYPE != TCourseEntryType::cetTest) {
        IMessageRoutines::warningBox(parentWidget, course->COURSE_NAME.text(),
                                     tr("The entry has timed-out, and needs to be repeated."));
        // Events still run while the box is open. An action other than cdaContinue means that
        // something else was decided meanwhile, such as cdaCourseExpired from the countdown of the
        // whole course, and the entry is then finished with that action and not started again.
        if (lastEntryAction != cdaContinue) {
            finishEntry(lastEntryAction);
            return;
        }
    }
    // startEntry() does not reset this count itself, so it has to be done before the call.
    currentEntry->resetQuestionCount();
    startEntry();
}

// Stores the completion, shows the results if the course wants that, and hands over to endCourse()
// on every path. A preview stores nothing and goes straight to the plain finishing text.
void TCourseRunner::showCourseFinished()
{
    attemptResult = carComplete;
    // The course counts as finished only once its completion is stored.
    if (!previewMode && !writeTaskCompleted()) {
        // The empty text leaves endCourse() with just the failure in taskResult to tell.
        endCourse(QString());
        return;
    }
    QString text;
    // False can mean that no results are wanted, that reading them failed, with taskResult set, or
    // that the view reported none shown. The plain text stands in for all three.
    if (!showFinalResults()) {
        text = tr("You have finished the course!");
        // What failed here was only reading the results back; the completion is stored.
        if (endsQuietly(lastEntryAction) && !taskResult.isOkOrCancelled()) {
            qCWarning(lcCourseRunnerBase) << "TCourseRunner.showCourseFinished: results not shown:"
                                          << taskResult.fullMessage();
            // A failure left here would make endCourse() show an error box in place of the
            // finishing text, although the course is complete.
            taskResult.clear();
        }
    }
    endCourse(text);
}

// Runs two reports one after the other, first the entries of the course and then the results of
// this attempt, and shows them together. A false result with taskResult untouched by the reports
// means that nothing failed.
bool TCourseRunner::showFinalResults()
{
    if (previewMode || !course->RESULTS_SHOW_END)
        return false;
    // Emptied so that records from an earlier reading do not mix with those read below.
    course->userEntryInfos.clear();
    course->userAttempts.clear();

    // The readers work on a list of courses, so the course gets a list of its own.
    TCourseList courses;
    courses.append(course);
    TReportParams params(appSession->syllabi(), appSession->systemIso(), appSession->dbVersion());
    const QSqlDatabase db = appSession->database();

    params.resetDefaults();
    params.type = int(Reports::ListCourseEntries);
    params.courseNum = course->COURSE_NUM;
    if (course->TRANSLATE)
        params.translatedCourseNums.append(course->COURSE_NUM);
    if (!params.buildQuery(taskResult)) {
        taskResult.wrapError(tr("Unable to setup course entries."));
        return false;
    }
    if (!courses.readUserCourseInfo(taskResult, db, &params)) {
        taskResult.wrapError(tr("Unable to fetch course entries."));
        return false;
    }

    // The same parameters serve the second report, so they are reset and the course number is
    // given again.
    params.resetDefaults();
    params.type = int(Reports::CourseDetailed);
    params.courseNum = course->COURSE_NUM;
    if (const QSharedPointer<TUser> user = appSession->currentUser()) {
        params.userNum = user->userNum;
        params.viewerAccess = int(user->access);
    }
    params.setAttemptsMode(3, attemptNum);
    if (!params.buildQuery(taskResult)) {
        taskResult.wrapError(tr("Unable to setup course results."));
        return false;
    }
    if (!courses.readUserCourseResults(taskResult, db, &params, nullptr)) {
        taskResult.wrapError(tr("Unable to fetch course results."));
        return false;
    }

    return TCourseResultsViews::showCourseResults(course, attemptNum, parentWidget);
}

// Tells the user how the course ended, closes its windows and reports the end. An empty text with
// no failure to tell closes the course without a box.
void TCourseRunner::endCourse(const QString &text)
{
    // Stopped before any box opens, so that no countdown runs out while the user reads it.
    clearCourseTimer();
    const QString name = course->COURSE_NAME.text();
    // A failed write is always told; a countdown's notice only when the course did not end
    // by the user's or the course's own finish.
    const bool failed = !taskResult.isOkOrCancelled()
        && (!endsQuietly(lastEntryAction) || !isExpiryNotice(taskResult));
    // An error box replaces the finishing text. With etCourseExpired in taskResult,
    // cdaCourseExpired shows the box, while cdaUserQuit does not; any other failure shows it for
    // both.
    if (failed) {
        QWidget *over = questionRunner->currentForm();
        IMessageRoutines::showErrorBox(over ? over : parentWidget, name, QString(), taskResult, false);
    } else if (!text.isEmpty()) {
        QString shown = text;
        if (!previewMode && !ltiTask && course->RESULTS_USER_VIEW)
            shown += QStringLiteral("\n\n") + tr("Use the Home page on the main screen to review your scores.");
        IMessageRoutines::warningBox(parentWidget, name, shown);
    }

    // The window disappears at once but is deleted from the event loop, as the call may come from
    // one of its own signals. With the pointer null, refreshNavigator() does nothing from here on.
    if (courseTree) {
        courseTree->hide();
        courseTree->deleteLater();
        courseTree = nullptr;
    }
    questionRunner->hideForms();
    questionRunner->clearForms();
    if (lessonViewer) {
        lessonViewer->hide();
        lessonViewer->deleteLater();
        lessonViewer = nullptr;
    }
    // Set before the signal, so that a slot called directly by it already finds the course ended.
    mEnded = true;
    Q_EMIT taskFinished();
}

// Builds the toolbar's status from scratch each time. Unless the current entry has both a drill
// and drill settings, just the title and the timers are filled in.
void TCourseRunner::updateStatus()
{
    if (!toolBar || course->COURSE_NUM <= 0)
        return;
    TActivityStatus status;
    status.title = course->COURSE_NAME.text();
    status.showTimers = courseTimer != nullptr;
    // currentDrill alone does not show that the current entry is a drill, so the settings are
    // taken from the entry and both are required below.
    auto *drill = qobject_cast<TDrill *>(currentDrill);
    const TCourseEntryDrillPtr settings = currentEntry ? currentEntry->courseEntry->drill() : TCourseEntryDrillPtr();
    if (drill && settings) {
        const QString kindText = currentEntry->entryKindTextDefault();
        status.subtitle =
            course->SHOW_ENTRY_NUMBER ? tr("Entry %1 - %2").arg(currentOfTotalText(), kindText) : kindText;
        if (currentEntry->courseEntry->ENTRY_TYPE == TCourseEntryType::cetDrillLevel)
            status.subtitleToolTip = currentEntry->entryTitle();
        status.countText = tr("Question: %1 / %2").arg(questionNumber).arg(drill->counters.drillQ);
        const bool scoresShown =
            course->COURSE_TYPE != TCourseTypeEnumNS::TCourseType::ctTest || course->TEST_SHOW_SCORE;
        // A test shows its score only with TEST_SHOW_SCORE, and an entry that still needs grading
        // shows none in any course.
        if (scoresShown && !currentEntry->needsGrading)
            status.scoreText = tr("Score: %1").arg(drill->counters.complexScoreText(false));
        // Only %1 is replaced and the last percent sign stays, so 80 gives "Required: 80%".
        if (settings->USE_ASSESSMENT_PERCENTAGES)
            status.requiredText = tr("Required: %1%").arg(settings->PERC_FORWARD);
        status.setDrillControllers(*drill);
    }
    toolBar->setStatus(status);
    refreshNavigator();
}

// The toolbar text for an entry whose kind is not named: the subtitle stays empty unless the
// course shows entry numbers.
void TCourseRunner::updateCaption()
{
    if (!toolBar)
        return;
    TActivityStatus status;
    status.title = course->COURSE_NAME.text();
    if (course->SHOW_ENTRY_NUMBER)
        status.subtitle = tr("Entry %1").arg(currentOfTotalText());
    status.hideControllers = true;
    toolBar->setStatus(status);
}

// As updateCaption(), but with the kind of entry in the subtitle. Neither of them refreshes the
// navigator, which startEntry() does itself once the entry runs.
void TCourseRunner::updateTitle(const QString &kindText)
{
    if (!toolBar)
        return;
    TActivityStatus status;
    status.title = course->COURSE_NAME.text();
    status.subtitle = course->SHOW_ENTRY_NUMBER ? tr("Entry %1 - %2").arg(currentOfTotalText(), kindText) : kindText;
    status.hideControllers = true;
    toolBar->setStatus(status);
}

// Both updates the navigator and decides whether it is seen, so a call can bring a hidden
// navigator back.
void TCourseRunner::refreshNavigator()
{
    if (!courseTree)
        return;
    const bool isTest = currentEntry && currentEntry->courseEntry->ENTRY_TYPE == TCourseEntryType::cetTest;
    courseTree->runnerChanged(isTest);
    // Can be null for a test entry whose runner is not made yet; the course's navigator then stays
    // in view.
    const TCourseTestRunner *test = isTest ? currentEntry->testRunner : nullptr;
    // Such a test shows its own navigator.
    if (test && (test->isReviewableTest() || test->course->TEST_SHOW_NAVIGATOR))
        courseTree->hide();
    else
        courseTree->show();
}
