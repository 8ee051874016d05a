/*
 * Handles the actions of the course administration page that delete results or entries, and tells
 * the user what the browser cannot run. Clearing results works through the whole selection, while
 * question review and the platform are changed on the one course shown. Those two share a path:
 * find the entries the new setting does not allow, list them, ask twice, then delete them and
 * store the setting in one transaction through removeEntries. The set coursesWithResults ties the
 * handlers together: clearing takes courses out of it, and the other two delete no entries from a
 * course that is in it. The flag platformRecurse keeps button changes made by the page itself from
 * being handled as a choice of the user.
 */
#include "forms/admin/courses/admin_courses_page.h"

#include "application/cloud/browser_content.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/lti/lti_task.h"
#include "content/lti/lti_task_list.h"
#include "content/topics/topic_manager.h"
#include "core/int_text_list.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "topics/drill/drill.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/button_group.h"
#include "widget/progress/long_running_task.h"

#include "ui_admin_courses_page.h"

#include <algorithm>

// Clearing results, question review and the browser platform.

namespace {

using TCourseTypeEnumNS::TCoursePlatform;
using TCourseTypeEnumNS::TCourseType;

// One line for each entry: "Entry <number> - <text>" and a line break.
QString entryLines(const TIntTextList &entries)
{
    // The number shown is the same value that removeEntries later deletes by, with no offset.
    // Every line ends in a break, so the callers add one more to get an empty line before the text
    // that follows.
    QString lines;
    for (const TIntText &entry : entries)
        lines += TAdminCoursesPage::tr("Entry %1 - %2").arg(QString::number(entry.value), entry.text)
                 + QLatin1Char('\n');
    return lines;
}

QString reallySureQuestion()
{
    return TAdminCoursesPage::tr("Are you really sure?  You will not be able to get the entries back again!")
           + QStringLiteral("\n\n") + TAdminCoursesPage::tr("Do you wish to continue?");
}

// The entries once each, in the order of their numbers (an entry found for two reasons
// shows the first of its texts in text order): it is listed once and removed once, as a
// second removal would take the entry that moved into its place.
TIntTextList distinctEntries(TIntTextList found)
{
    // Equal numbers end up side by side, which is what lets the loop below compare with the last
    // kept entry alone. For example (7, "B"), (3, "X"), (7, "A") sorts to 3 X, 7 A, 7 B and comes
    // out as 3 X, 7 A.
    std::sort(found.begin(), found.end(), [](const TIntText &a, const TIntText &b) {
        return a.value != b.value ? a.value < b.value : a.text < b.text;
    });
    TIntTextList entries;
    for (const TIntText &entry : std::as_const(found)) {
        if (entries.isEmpty() || entries.constLast().value != entry.value)
            entries.append(entry);
    }
    return entries;
}

// Removes the entries and stores what change sets on the course, in one transaction on the
// database; change returns what puts the course's values back on a rollback, so that no
// later save stores them over the entries that stay. The failure's text, empty when all of
// it was committed.
template<class Change>
QString removeEntries(TTaskResult &result, const QSqlDatabase &database, TCourse &course, const TIntTextList &entries,
                      Change change)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    // All numbers go in a single call, because they count positions as they were before anything
    // was removed. A failure here returns before change has run, so the course object still holds
    // its old values.
    if (!TCourse::deleteCourseEntries(result, course.COURSE_NUM, entries.values(), query))
        return TAdminCoursesPage::tr("Unable to delete entries.");
    // change does two things: calling it sets the new values on the course at once, and what it
    // returns is kept as the undo action. It has to run before writeDB, which would otherwise
    // write the old values, and the undo has to be registered before the two steps that can still
    // fail.
    transaction.addUndoAction(change(course));
    course.setModified();
    if (!course.writeDB(result, query))
        return TAdminCoursesPage::tr("Unable to update setting.");
    if (!transaction.commit(result))
        return TAdminCoursesPage::tr("Unable to commit delete entry.");
    return QString();
}

} // namespace

void TAdminCoursesPage::on_actionResClearCourseAll_triggered()
{
    qCDebug(lcAdminCoursesPage) << "on_actionResClearCourseAll_triggered: courseNum" << shownCourseNum;
    TAppSession *appSession = session();
    // Others' results go: only an administrator clears them.
    if (!appSession || !appSession->courses() || !hasAccess(int(TUserAccessLevel::Admin)))
        return;
    // The order matters: scrapePage runs just when the shown course exists, and a false from it
    // ends the action before any question is asked. The selection is looked at last, so an empty
    // one ends it too.
    if (!findCourse(shownCourseNum) || !scrapePage() || selectedCourseNums.isEmpty())
        return;

    const bool test = testWording();
    const QString title = test ? tr("Clearing test results") : tr("Clearing course results");
    const TProgramSettings *settings = TProgramSettings::instance();
    const QString lmsName = settings->mLtiLaunch.lmsName();
    const bool one = selectedCourseNums.size() == 1;
    // The courses are picked once, before the questions, and the same list serves the attachment
    // check and the clearing.
    const TCourseList chosen = appSession->courses()->subset(selectedCourseNums);
    const QSqlDatabase database = appSession->database();

    QString note;
    // The note stays empty without an LTI session or without attachments, and then adds nothing to
    // the question below.
    if (settings->mLtiSession) {
        TTaskResult result;
        QStringList titles;
        QString failedName;
        {
            // The inner block ends the progress task before an error or question is shown; the
            // same is done around the clearing loop.
            TLongRunningTask task(this, title, true, 0);
            for (const TCoursePtr &course : chosen) {
                TLtiTask attachment;
                attachment.setAttachment(test ? TLtiTask::ttTest : TLtiTask::ttCourse, course->COURSE_NUM);
                titles = TLtiTaskList::findAttachment(result, database, attachment, 2);
                if (!result.isOk()) {
                    failedName = course->COURSE_NAME.text();
                    break;
                }
                // One attached course is enough, since the text for several courses does not say
                // which one it is. For a single course the titles found here choose between naming
                // the task and speaking of tasks in general.
                if (!titles.isEmpty())
                    break;
            }
        }
        if (!result.isOk()) {
            errorResultTitled(title, tr("Unable to check task attachments for '%1'.").arg(failedName), result);
            return;
        }
        if (!titles.isEmpty()) {
            QString sentence;
            if (!one) {
                sentence = test ? tr("One or more of the selected tests is attached to tasks in %1.").arg(lmsName)
                                : tr("One or more of the selected courses is attached to tasks in %1.").arg(lmsName);
            } else if (titles.size() == 1) {
                // Both values go into one arg call, which fills the places in a single pass. A
                // task title that itself contains "%2" is therefore shown as it is and not
                // replaced by the LMS name.
                sentence = (test ? tr("The test is attached to the task '%1' in %2.")
                                 : tr("The course is attached to the task '%1' in %2."))
                               .arg(titles.constFirst(), lmsName);
            } else {
                sentence = test ? tr("The test is attached to tasks in %1.").arg(lmsName)
                                : tr("The course is attached to tasks in %1.").arg(lmsName);
            }
            note = sentence + QLatin1Char(' ') + tr("Results in the %1 gradebook will not be cleared.").arg(lmsName)
                   + QStringLiteral("\n\n");
        }
    }

    QString question;
    if (one) {
        const QSharedPointer<TCourse> last = findCourse(selectedCourseNums.constLast());
        const QString name = last ? last->COURSE_NAME.text() : QString();
        // The name and the note are again filled in together, so a percent sign in a course name
        // does no harm to the second place. The note brings its own empty line, so the text runs
        // on properly whether it is there or not.
        question = (test ? tr("Are you sure you wish to clear all the results for this test?\n\n%1\n\nBy clearing the "
                              "results, students will be able to retake the test, but all historical results will be "
                              "lost!\n\n%2If you simply wish your students to be able to retake a test, increase the "
                              "'Maximum attempts' setting.  You will then be able to compare different sets of results "
                              "from the one test.")
                         : tr("Are you sure you wish to clear all the results for this course?\n\n%1\n\nBy clearing "
                              "the results, students will be able to retake the course, but all historical results "
                              "will be lost!\n\n%2If you simply wish your students to be able to retake a course, "
                              "increase the 'Maximum attempts' setting.  You will then be able to compare different "
                              "sets of results from the one course."))
                       .arg(name, note);
    } else {
        // The count is turned into text first because the form of arg that fills several places at
        // once takes strings.
        question = (test ? tr("Are you sure you wish to clear all the results for these %1 tests?\n\nBy clearing the "
                              "results, students will be able to retake the tests, but all historical results will be "
                              "lost!\n\n%2If you simply wish your students to be able to retake a test, increase the "
                              "'Maximum attempts' setting.  You will then be able to compare different sets of results "
                              "from the one test.")
                         : tr("Are you sure you wish to clear all the results for these %1 courses?\n\nBy clearing "
                              "the results, students will be able to retake the courses, but all historical results "
                              "will be lost!\n\n%2If you simply wish your students to be able to retake a course, "
                              "increase the 'Maximum attempts' setting.  You will then be able to compare different "
                              "sets of results from the one course."))
                       .arg(QString::number(selectedCourseNums.size()), note);
    }
    if (!askYesNoTitled(title, question, QMessageBox::No))
        return;

    TTaskResult result;
    QString failedName;
    {
        TLongRunningTask task(this, title, true, 0);
        // Each course has a transaction of its own. If the second of three fails, the first stays
        // cleared, the second is not committed and the third is never tried; failedName then holds
        // the second for the message.
        for (const TCoursePtr &course : chosen) {
            const QString name = course->COURSE_NAME.text();
            task.setProgressMessage(test ? tr("Clearing results for test '%1'.").arg(name)
                                         : tr("Clearing results for course '%1'.").arg(name));
            // Both deletions of one course stand or fall together.
            TSqlTransaction transaction(database);
            // The commit is tried just when the clearing succeeded, and a failure of either ends
            // the loop with the reason in result.
            if (!TCourse::clearCourseSingleResults(result, course->COURSE_NUM, database)
                || !transaction.commit(result)) {
                failedName = name;
                break;
            }
            // Taken out after the commit, so that a failed course still counts as having results
            // and stays closed to the removal of entries.
            coursesWithResults.remove(course->COURSE_NUM);
        }
    }
    if (!result.isOk()) {
        errorResultTitled(title,
                          test ? tr("Unable to clear results for test '%1'.").arg(failedName)
                               : tr("Unable to clear results for course '%1'.").arg(failedName),
                          result);
        return;
    }
    emit appSession->someResultsCleared();
    // The page is shown again because what may be edited on a course depends on whether it has
    // results.
    showCourse();
}

void TAdminCoursesPage::on_allowQuestionReview_clicked()
{
    qCDebug(lcAdminCoursesPage) << "aloowReviewClicked: courseNum" << shownCourseNum << "showCourse" << showingCourse;
    if (showingCourse)
        return;
    TAppSession *appSession = session();
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    if (!appSession || !course)
        return;
    QCheckBox *box = ui->allowQuestionReview;
    // Review is set on one editable, deletable test of the school's own without results, as
    // the box is enabled; anywhere else the box goes back to what the record holds.
    if (course->COURSE_TYPE != TCourseType::ctTest || isBuiltInNum(course->COURSE_NUM)
        || selectedCourseNums.size() != 1 || !isEditable(course) || !(allTopicsApp || course->CAN_DELETE)
        || coursesWithResults.contains(course->COURSE_NUM)) {
        box->setChecked(course->ALLOW_QUESTION_REVIEW);
        return;
    }
    // The common way back for a failed check and a declined question: the box is cleared and the
    // entry options follow it. It captures by reference, which is fine as it is called within this
    // method alone.
    const auto refuse = [&] {
        box->setChecked(false);
        updateEntriesViewOptions(course, false);
    };
    // The box has already changed when this runs, so an unticked box means review was just
    // switched off. That needs no look at the entries, as nothing has to be removed.
    if (!box->isChecked()) {
        updateEntriesViewOptions(course, false);
        return;
    }

    TTaskResult result;
    TIntTextList found;
    // An entry can be reported more than once, for different reasons, so the raw list must pass
    // through distinctEntries before it is shown or used for deleting.
    if (!course->findNonReviewableEntries(result, appSession->database(), found)) {
        // The box goes back: review is never stored without the check.
        refuse();
        errorResult(tr("Cannot check for reviewable test conditions."), result);
        return;
    }
    const TIntTextList entries = distinctEntries(found);
    if (entries.isEmpty()) {
        updateEntriesViewOptions(course, true);
        return;
    }
    const QString question = tr("Review is currently only allowed with library questions.") + QStringLiteral("\n\n")
                             + tr("To allow review, we will remove the following level drills from your test!")
                             + QStringLiteral("\n\n") + entryLines(entries) + QLatin1Char('\n')
                             + tr("Do you wish to continue?");
    // The second question comes up just after a yes to the first. A no to either leaves entries
    // and review as they were before the click.
    if (!askYesNo(question, QMessageBox::No) || !askYesNo(reallySureQuestion(), QMessageBox::No)) {
        refuse();
        return;
    }
    // The box is cleared before the page is read, so that review is not taken over while the
    // forbidden entries are still in the test. removeEntries sets it on the record together with
    // the deletion.
    box->setChecked(false);
    if (!scrapePage())
        return;

    const QString failure =
        removeEntries(result, appSession->database(), *course, entries, [](TCourse &changed) {
            // If review was off, the record goes from false to true, and a rollback makes it false
            // again. The undo refers to the course itself, not to a copy; the shared pointer held
            // by this method keeps that course alive for as long as removeEntries runs.
            const bool before = changed.ALLOW_QUESTION_REVIEW;
            changed.ALLOW_QUESTION_REVIEW = true;
            return [&changed, before] { changed.ALLOW_QUESTION_REVIEW = before; };
        });
    if (!failure.isEmpty()) {
        errorResult(failure, result);
        return;
    }
    // The deletion is committed by now, so an error here concerns the counts in memory and does
    // not bring the entries back.
    if (!appSession->reloadCourseExtraFields(course)) {
        errorResult(tr("Unable to reload entry counts."), appSession->taskResult());
        return;
    }
    // The course is looked up afresh and the options are touched just when the page still shows
    // this same object.
    if (const QSharedPointer<TCourse> shown = findCourse(shownCourseNum); shown == course)
        updateEntriesViewOptions(shown, true);
}

void TAdminCoursesPage::on_btnInfoPlatform_clicked()
{
    const TBrowserContent &content = TBrowserContent::instance();
    const TProgramSettings *settings = TProgramSettings::instance();
    QString text;
    const TAppSession *appSession = session();
    // Topics need a session with a topic manager; without one this part is left out and the
    // question types below are still listed.
    if (!content.desktopOnlyTopics().isEmpty() && appSession && appSession->topicManager()) {
        const TIntTextList topics =
            appSession->topicManager()->allTopics().valuesOf(content.desktopOnlyTopics().values(), false);
        if (!topics.isEmpty()) {
            text = tr("The following %1 topics are not available in the Browser interface:").arg(settings->appName());
            for (const TIntText &topic : topics)
                text += QStringLiteral("\n    ") + topic.text;
        }
    }
    if (!content.desktopOnlyLibraryQTypes().isEmpty()) {
        QStringList names;
        for (const TIntText &type : TDrill::questionTypeNames(settings->appNum(), false)) {
            if (content.desktopOnlyLibraryQTypes().contains(type.value))
                names.append(type.text);
        }
        if (!names.isEmpty()) {
            // The empty line is a divider between the two lists, so it is added just when topics
            // were written before it.
            if (!text.isEmpty())
                text += QStringLiteral("\n\n");
            text += tr("The following library question types are not available in the Browser interface:");
            for (const QString &name : std::as_const(names))
                text += QStringLiteral("\n    ") + name;
        }
    }
    // With neither list filled the click shows nothing, rather than an empty box.
    if (!text.isEmpty())
        information(text);
}

void TAdminCoursesPage::platformTopicsClicked()
{
    qCDebug(lcAdminCoursesPage) << "platformTopicsClicked: courseNum" << shownCourseNum << "showCourse"
                                << showingCourse << "platformRecurse" << platformRecurse;
    // Leaves alone the changes made while a course is being filled in and those made by
    // backToDesktop or the reset below.
    if (showingCourse || platformRecurse)
        return;
    // The page itself puts the buttons back; that change is not a user's choice.
    const auto backToDesktop = [this] {
        // The flag must be up before setCheckedId, since the change can call this handler again
        // before that call returns, and down after it, or later clicks of the user would be
        // ignored.
        platformRecurse = true;
        platformButtons->setCheckedId(int(TCoursePlatform::Desktop));
        platformRecurse = false;
    };
    // Going to the desktop takes no entry away, so the choice is read from the page without a
    // check.
    if (ui->platformDesktop->isChecked()) {
        if (scrapePage())
            showCourse();
        return;
    }
    if (!ui->platformAny->isChecked())
        return;

    TAppSession *appSession = session();
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    // The platform is changed on one editable, deletable course of the school's own.
    if (!appSession || !course || isBuiltInNum(course->COURSE_NUM) || selectedCourseNums.size() != 1
        || !isEditable(course) || !(allTopicsApp || course->CAN_DELETE)) {
        // The buttons return to the platform in the record; with no course they fall back to the
        // desktop.
        platformRecurse = true;
        platformButtons->setCheckedId(course ? int(course->TARGET_PLATFORM) : int(TCoursePlatform::Desktop));
        platformRecurse = false;
        return;
    }

    const TBrowserContent &content = TBrowserContent::instance();
    TTaskResult result;
    TIntTextList found;
    if (!course->findNonBrowserEntries(result, appSession->database(), found, content.libraryQTypes(),
                                       content.topics())) {
        // Back on the desktop: the unchecked choice is not stored.
        backToDesktop();
        errorResult(tr("Cannot check for platform specific topics."), result);
        return;
    }
    const TIntTextList entries = distinctEntries(found);
    // Every entry can run in the browser, so the choice stays on the buttons and is read from
    // there by scrapePage.
    if (entries.isEmpty()) {
        if (scrapePage())
            showCourse();
        return;
    }

    const bool test = testWording();
    const QString appName = TProgramSettings::instance()->appName();
    const QString limited =
        tr("The browser version of %1 currently has a limited selection of topics and library questions.").arg(appName);
    // Asked after the entries were checked: a course with results may still change platform when
    // nothing has to go. It is refused here because the change would remove entries that results
    // were recorded for.
    if (coursesWithResults.contains(course->COURSE_NUM)) {
        backToDesktop();
        informationTitled(tr("Platform cannot be changed."),
                          limited + QStringLiteral("\n\n")
                              + (test ? tr("Your test uses content which is not supported in the browser version.")
                                      : tr("Your course uses content which is not supported in the browser version."))
                              + QStringLiteral("\n\n") + entryLines(entries) + QLatin1Char('\n')
                              + (test ? tr("This content cannot be removed automatically because there are results "
                                           "recorded for the test.")
                                      : tr("This content cannot be removed automatically because there are results "
                                           "recorded for the course.")));
        return;
    }
    const QString question =
        limited + QStringLiteral("\n\n")
        + (test ? tr("To make this browser compatible, we will remove the following entries from your test to ensure "
                     "that it functions correctly!")
                : tr("To make this browser compatible, we will remove the following entries from your course to "
                     "ensure that it functions correctly!"))
        + QStringLiteral("\n\n") + entryLines(entries) + QLatin1Char('\n') + tr("Do you wish to continue?");
    if (!askYesNo(question, QMessageBox::No) || !askYesNo(reallySureQuestion(), QMessageBox::No)) {
        backToDesktop();
        return;
    }
    // The buttons go back before scrapePage reads them, or the new platform would be taken over
    // ahead of the deletion. If scrapePage fails, the entries stay and the desktop stays chosen.
    backToDesktop();
    if (!scrapePage())
        return;

    const QString failure =
        removeEntries(result, appSession->database(), *course, entries, [](TCourse &changed) {
            // Both old values are kept, because the change also drops the time limit. A desktop
            // course with a limit of 30 becomes Any with 0, and a rollback restores Desktop and 30
            // together.
            const TCoursePlatform platform = changed.TARGET_PLATFORM;
            const int limit = changed.TIME_LIMIT;
            changed.TARGET_PLATFORM = TCoursePlatform::Any;
            changed.TIME_LIMIT = 0;
            return [&changed, platform, limit] {
                changed.TARGET_PLATFORM = platform;
                changed.TIME_LIMIT = limit;
            };
        });
    if (!failure.isEmpty()) {
        errorResult(failure, result);
        return;
    }
    // Runs after the commit, so a failure is reported but undoes neither the deletion nor the new
    // platform.
    if (!appSession->reloadCourseExtraFields(course))
        errorResult(tr("Unable to reload entry counts."), appSession->taskResult());
}
