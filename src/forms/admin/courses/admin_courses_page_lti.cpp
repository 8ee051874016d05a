/*
 * Runs the LTI side of the page: it fills the panel's texts, shows which course the launch's task
 * is attached to, attaches another one and requests that results be sent again. The launch record
 * in the program settings decides what applies, while currentLtiTask and ltiTaskCourseNum hold the
 * task and the course attached to it. setupLtiPanel prepares the panel, and showLtiAttachment and
 * updateLti then follow the attachment and the selection. Attaching changes the task first, then
 * the page's state, and last saves and refreshes the list, because the button states are derived
 * from that state.
 */
#include "forms/admin/courses/admin_courses_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/grading_events.h"
#include "content/course/records/course.h"
#include "content/lti/lti_task.h"
#include "content/lti/lti_task_list.h"
#include "content/users/user.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/translated/translated_name_format.h"
#include "widget/admin/admin_ids.h"

#include "ui_admin_courses_page.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QSignalBlocker>
#include <QtCore/QStringList>

// The LTI task of a launched session: the panel's texts, attaching the shown course or test
// to the launch's task and asking the service to send the task's results again.

namespace {

// The result attempt types offered, in the order shown.
TIntTextList resultAttemptTypes()
{
    // The numbers are the stored values, not row positions: row 1 holds value 4 and row 3 holds
    // value 2. A task's type must therefore be selected by value, as setCurrentValueOrFirst does,
    // and never used as an index.
    TIntTextList list;
    list.add(0, TAdminCoursesPage::tr("Last completed attempt"));
    list.add(4, TAdminCoursesPage::tr("Best completed attempt"));
    list.add(5, TAdminCoursesPage::tr("Worst completed attempt"));
    list.add(2, TAdminCoursesPage::tr("Combined completed attempts"));
    return list;
}

} // namespace

// Does nothing outside an LTI session. In one, the suffix and the choice list are set even when
// the LMS has no tasks; the instruction texts need a launch with tasks.
void TAdminCoursesPage::setupLtiPanel()
{
    const TProgramSettings *settings = TProgramSettings::instance();
    if (!settings->mLtiSession)
        return;
    const TLtiLaunch &launch = settings->mLtiLaunch;
    const bool tests = testWording();
    attachedSuffix = QStringLiteral(" (") + tr("ATTACHED") + QLatin1Char(')');
    {
        // Filling the list changes the current index. With signals blocked, that does not reach
        // the page's slot as if the user had made a choice.
        const QSignalBlocker blocker(ui->comboLtiResultAttemptType);
        ui->comboLtiResultAttemptType->setValueList(resultAttemptTypes());
    }
    if (!launch.lmsHasTasks())
        return;

    const QString typeName = launch.lmsTypeName();
    QStringList pieces;
    // A launch from a task gets the attaching instructions and the task's details; any other
    // launch gets the steps for creating a task first. In both texts %1 is the platform's type
    // name and %2 the application's name, filled in together after the pieces are joined.
    if (launch.resourceTask()) {
        pieces << QStringLiteral("<html>") << tr("You have launched %2 in Task mode.") << QStringLiteral("<p>")
               << (tests ? tr("Select a Test and attach using the button.")
                         : tr("Select a Course and attach using the button."))
               << QStringLiteral("<p>")
               << (tests ? tr("Students use the %1 link and are taken directly into the %2 test. Due dates and time "
                              "extensions are managed in %1.")
                         : tr("Students use the %1 link and are taken directly into the %2 Course. Due dates and time "
                              "extensions are managed in %1."))
               << QStringLiteral("<p>")
               << (tests ? tr("Existing %1 items are shown below and you may create new %2 Tests for attachment.")
                         : tr("Existing %1 items are shown below and you may create new %2 Courses for attachment."))
               << QStringLiteral("<p>") << QStringLiteral("<hr>") << QStringLiteral("</html>");
        ui->labelLtiTask->setText(tr("%1 Task").arg(typeName).toUpper());
        ui->ltiTaskTitleLabel->setText(tr("%1 Task:").arg(typeName));
        ui->ltiTaskLms->setText(launch.lmsName());
        ui->ltiTaskContext->setText(launch.contextTitle());
        ui->ltiTaskTitle->setText(launch.resourceLinkTitle());
        const QSignalBlocker blocker(ui->comboLtiResultAttemptType);
        // The stored type is shown only when the launch has attempt limits and a task is known.
        // Otherwise the first row, the last completed attempt, is selected.
        if (launch.attemptLimits() && currentLtiTask)
            ui->comboLtiResultAttemptType->setCurrentValueOrFirst(currentLtiTask->resultAttemptType);
        else
            ui->comboLtiResultAttemptType->setCurrentIndex(0);
    } else {
        const QString createTask = settings->appNum() == 1 ? tr("Create an Yarvela Task in %1")
                                                           : tr("Create a Zentoria Task in %1");
        pieces << QStringLiteral("<html>")
               << (tests ? tr("You have launched %2 in Practice mode, so you cannot attach any Tests to %1.")
                         : tr("You have launched %2 in Practice mode, so you cannot attach any Courses to %1."))
               << QStringLiteral("<p>")
               << (tests ? tr("To create a Test that is linked to %1,") : tr("To create a Course that is linked to %1,"))
               << QStringLiteral("<ol>") << QStringLiteral("<li>") + createTask + QStringLiteral("</li>")
               << QStringLiteral("<li>") + tr("Launch %2 using the link") + QStringLiteral("</li>")
               << QStringLiteral("<li>") + (tests ? tr("Attach a Test") : tr("Attach a Course")) + QStringLiteral("</li>")
               << QStringLiteral("</ol>")
               << (tests ? tr("Student use the %1 link and are taken directly into the %2 Test. Due dates and time "
                              "extensions are managed in %1.")
                         : tr("Student use the %1 link and are taken directly into the %2 Course. Due dates and time "
                              "extensions are managed in %1."))
               << QStringLiteral("<p>")
               << (tests ? tr("Existing %1 items are shown below and you may create new %2 tests for future attachment.")
                         : tr("Existing %1 items are shown below and you may create new %2 courses for future "
                              "attachment."))
               << QStringLiteral("</html>");
        ui->labelLtiTask->setText(tr("%1 Task Setup").arg(typeName).toUpper());
    }
    // One substitution, so that a "%2" in the platform's name is not filled again.
    ui->ltiTaskInstructionsLabel->setText(pieces.join(QString()).arg(typeName, settings->appName()));
    ui->labelLtiTaskList->setText((tests ? tr("Attached Tests") : tr("Attached Courses")).toUpper());
}

// Shows the course the task is attached to; a null course means that nothing is attached and hides
// the detail widgets. The course passed is the attached one, which need not be the one selected in
// the tree.
void TAdminCoursesPage::showLtiAttachment(const QSharedPointer<TCourse> &course)
{
    const TLtiLaunch &launch = TProgramSettings::instance()->mLtiLaunch;
    if (course) {
        ui->ltiTaskCourse->setText(course->nameText());
        // Everything other than a plain course is labelled as a test here, so a lesson set is too.
        ui->ltiTaskCourseLabel->setText(course->COURSE_TYPE != TCourseTypeEnumNS::TCourseType::ctCourse ? tr("Test:")
                                                                                                       : tr("Course:"));
        ui->ltiTaskGroupName->setText(course->GROUP_NAME.text());
        if (currentLtiTask) {
            // Selecting the stored type is not a user's change, so the signal is held back. A type
            // that is not among the four offered shows the first row, and the task itself is not
            // altered here.
            const QSignalBlocker blocker(ui->comboLtiResultAttemptType);
            ui->comboLtiResultAttemptType->setCurrentValueOrFirst(currentLtiTask->resultAttemptType);
            ui->ltiTaskAttachedBy->setText(currentLtiTask->attachedByName);
            ui->ltiTaskAttachedAt->setText(
                QLocale::system().toString(currentLtiTask->attachedAt.date(), QLocale::LongFormat));
        }
        // All details are shown first and the exceptions hidden afterwards. In the other order
        // this loop could bring back an empty group name or the result choice.
        for (QWidget *widget : std::as_const(ltiDetailWidgets))
            widget->show();
        if (course->GROUP_NAME.text().isEmpty())
            ui->ltiTaskGroupName->hide();
        // Without attempt limits the platform chooses the result: the choice stays hidden,
        // as the page's set-up left it.
        if (!launch.attemptLimits()) {
            ui->ltiTaskResultUsesLabel->hide();
            ui->comboLtiResultAttemptType->hide();
        }
    } else {
        ui->ltiTaskCourse->setText(tr("Not attached"));
        // With no course to ask, the page id gives the wording: the courses page says course, and
        // the full page and the tests page say test.
        ui->ltiTaskCourseLabel->setText(pageId() == ADMIN_COURSE_COURSE ? tr("Course:") : tr("Test:"));
        for (QWidget *widget : std::as_const(ltiDetailWidgets))
            widget->hide();
    }
}

// Adapts the details to the launch for the course given, which may be null. The buttons are worked
// out from shownCourseNum and the selection, not from this argument, so both must already be up to
// date when it is called.
void TAdminCoursesPage::updateLti(QSharedPointer<TCourse> course)
{
    const TProgramSettings *settings = TProgramSettings::instance();
    if (!settings->mLtiSession)
        return;
    const TLtiLaunch &launch = settings->mLtiLaunch;
    // This only hides. When the launch allows editing, the time slot widgets stay as other code
    // left them.
    if (!launch.editTaskTimeslots()) {
        ui->labelTimeslots->hide();
        ui->groupTimeslots->hide();
    }
    // The results group is for tests only, so a course, a lesson set or a null course hides it.
    const bool isTest = course && course->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest;
    ui->labelResults->setVisible(isTest);
    ui->groupResults->setVisible(isTest);

    // A launch with a global resource skips this whole block, leaving both buttons and
    // resubmitAvailable as they were.
    if (!launch.resourceGlobal()) {
        bool results = false;
        TAppSession *appSession = session();
        // The database is asked only when exactly one course is selected and a task exists. In
        // every other case results stays false, which also disables resubmitting.
        if (shownCourseNum > 0 && selectedCourseNums.size() == 1 && currentLtiTask && appSession) {
            TTaskResult result;
            if (!currentLtiTask->hasResults(result, appSession->database(), results)) {
                // A failed check counts as no results, so the attach button may still be enabled.
                // The click handler asks again and stops if that check fails too.
                results = false;
                errorResult(tr("An error occurred while checking for results."), result);
            }
        }
        // Attaching the course that is already attached is pointless. With the task on course 12,
        // showing 12 disables the button, while showing 15 enables it if there are no results and
        // the user has access.
        const bool attachedShown = ltiTaskCourseNum > 0 && ltiTaskCourseNum == shownCourseNum;
        // Attaching writes the task: only who may create courses does it.
        ui->btnAttachLti->setEnabled(!results && !attachedShown && shownCourseNum >= 1
                                     && hasAccess(int(TUserAccessLevel::Teacher)));
        // A number below 1 means that the task is not attached yet, so the button offers a first
        // attachment and needs no explanation.
        if (ltiTaskCourseNum < 1) {
            ui->btnAttachLti->setText(tr("Attach"));
            ui->btnAttachLti->setToolTip(QString());
        } else {
            ui->btnAttachLti->setText(tr("Reattach"));
            ui->btnAttachLti->setToolTip(results ? tr("You cannot reattach the task because there are already results.")
                                                 : QString());
        }
        ui->btnResubmitLti->setVisible(ltiTaskCourseNum > 0);
        ui->btnResubmitLti->setEnabled(results && !resubmitPending);
        // A pending request takes precedence over the results check, since results may well exist
        // and the button is disabled all the same.
        if (resubmitPending)
            ui->btnResubmitLti->setToolTip(tr("You cannot resubmit the results again."));
        else
            ui->btnResubmitLti->setToolTip(results ? QString() : tr("There are no results to resubmit."));
        resubmitAvailable = results;
    }

    // When the platform limits the attempts, the page's own number field and its hints give way to
    // a line naming the platform. The other branch hides only that line and leaves the field's
    // visibility alone.
    if (!launch.attemptLimits()) {
        ui->labelAttemptsLti->setText(tr("Attempts are limited by %1.").arg(launch.lmsName()));
        ui->labelAttemptsLti->show();
        ui->labelAttempts->show();
        ui->courseNumAttempts->hide();
        ui->labelAttemptsHelp->hide();
        ui->labelAttemptsMax->hide();
    } else {
        ui->labelAttemptsLti->hide();
    }
}

// Attaches the selected course to the launch's task, or moves an existing attachment to it. Moving
// is possible only while the task has no results, so that recorded results stay with the course
// they were earned in.
void TAdminCoursesPage::on_btnAttachLti_clicked()
{
    qCDebug(lcAdminCoursesPage) << "on_btnAttachLti_clicked: courseNum" << shownCourseNum;
    TAppSession *appSession = session();
    const TProgramSettings *settings = TProgramSettings::instance();
    if (!appSession || !settings->mLtiSession || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    // The page is scraped first so that pending edits are in the record. After that exactly one
    // course must be selected; none or several end the click silently.
    if (!scrapePage() || selectedCourseNums.size() > 1 || selectedCourseNums.isEmpty())
        return;
    const QSharedPointer<TCourse> course = findCourse(selectedCourseNums.constLast());
    if (!course)
        return;
    const TLtiLaunch &launch = settings->mLtiLaunch;
    const bool tests = testWording();
    const QString question =
        tests ? tr("You are about to attach the '%1' test to your task '%2'.\n\nUntil there are results recorded for "
                   "this task you can choose a different test to attach.\n\nAre you sure you wish to attach this test?")
              : tr("You are about to attach the '%1' course to your task '%2'.\n\nUntil there are results recorded for "
                   "this task you can choose a different course to attach.\n\nAre you sure you wish to attach this "
                   "course?");
    if (!askYesNoTitled(tr("Attaching task"),
                        formatWithTranslatedName(question, course->COURSE_NAME, launch.resourceLinkTitle()),
                        QMessageBox::No))
        return;

    if (currentLtiTask) {
        TTaskResult result;
        bool results = false;
        // Asked again although updateLti already did: students may have produced results since the
        // button was enabled. A failed check stops here, because it cannot rule results out.
        if (!currentLtiTask->hasResults(result, appSession->database(), results)) {
            errorResult(tr("An error occurred while checking for results."), result);
            return;
        }
        if (results) {
            warningTitled(tr("Task cannot be reassigned"),
                          (tests ? tr("You cannot change the test associated with your task '%1' because the task "
                                      "has already been attempted.")
                                 : tr("You cannot change the course associated with your task '%1' because the task "
                                      "has already been attempted."))
                              .arg(launch.resourceLinkTitle()));
            ui->btnAttachLti->setEnabled(false);
            return;
        }
        // An existing task is updated and a new one inserted. The flag marks it for writing, since
        // saveModifiedCourses writes only modified tasks.
        currentLtiTask->setModified();
    } else {
        currentLtiTask = TLtiTaskPtr::create();
        currentLtiTask->setInserted();
        // The link id ties the new task to this launch, and the resubmit request later names the
        // task by it. It is set only on creation, whereas the titles below are copied again at
        // each attachment.
        currentLtiTask->ltiResourceLinkId = launch.resourceLinkId();
        // The task joins the shared list, so it is held there as well as by the page.
        TLtiTaskList::instance()->append(currentLtiTask);
    }

    currentLtiTask->setAttachment(pageId() == ADMIN_COURSE_TEST ? TLtiTask::ttTest : TLtiTask::ttCourse,
                                  course->COURSE_NUM);
    currentLtiTask->ltiResourceLinkTitle = launch.resourceLinkTitle();
    currentLtiTask->ltiContextTitle = launch.contextTitle();
    currentLtiTask->attachedAt = QDateTime::currentDateTime();
    const QSharedPointer<TUser> user = appSession->currentUser();
    // Without a current user the task is still attached, with user number 0 and an empty name.
    currentLtiTask->attachedByUserNum = user ? user->userNum : 0;
    currentLtiTask->attachedByName = user ? user->formattedName(false, true) : QString();

    // Set before the refresh, because updateLti derives the button's caption and state from this
    // number: once it is 12, the caption changes from Attach to Reattach.
    ltiTaskCourseNum = course->COURSE_NUM;
    showLtiAttachment(course);
    saveModifiedCourses();
    refreshCourseList(true);
}

// Asks the service to send the task's results to the platform's gradebook again. The call only
// places the request; the results follow later, as the message tells the user.
void TAdminCoursesPage::on_btnResubmitLti_clicked()
{
    TAppSession *appSession = session();
    if (!appSession || !currentLtiTask || !scrapePage())
        return;
    TResubmitResultRequestEvent event;
    // The link id is all that this code puts into the request, so neither the course nor the
    // selection plays a part in it.
    event.resource_link_id = currentLtiTask->ltiResourceLinkId;
    TTaskResult result;
    if (!appSession->jsonRequest(result, event)) {
        errorResult(tr("The resubmit could not be requested."), result);
        return;
    }
    // Set only once the request has gone through, so that a failed one can be tried again. From
    // then on updateLti keeps the button disabled whichever course is shown.
    resubmitPending = true;
    // The button is updated directly, since updateLti is not called here and would otherwise
    // change it only at its next run.
    ui->btnResubmitLti->setEnabled(false);
    ui->btnResubmitLti->setToolTip(tr("You cannot resubmit the results again."));
    information(tr("The task results will be resubmitted to the %1 gradebook. This may take a few minutes.")
                    .arg(TProgramSettings::instance()->mLtiLaunch.lmsName()));
}
