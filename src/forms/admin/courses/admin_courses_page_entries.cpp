/*
 * Handles the buttons and actions for a course's entries, drill options, time limits, time slots,
 * preview, export and import. The handlers share one path: scrapePage first moves the page's edits
 * into the cached record, findCourse then fetches that record by shownCourseNum, and a dialog,
 * signal or session call follows. Time slots, preview, export and import also need
 * saveModifiedCourses to succeed before they go on. Time limits have their own write, saveTimers,
 * and entries it could not write wait in unsavedEntryTimers, which the handlers for time limits
 * and for entries consult before anything is read again.
 */
#include "forms/admin/courses/admin_courses_page.h"

#include "application/session/app_session.h"
#include "application/xml_import_export/xml_import_export.h"
#include "content/course/records/course.h"
#include "content/course/records/course_entry_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/course_dialogs/course_syllabus_options.h"
#include "forms/admin/course_dialogs/course_time_limit_editor.h"
#include "forms/admin/course_dialogs/course_timeslot_editor.h"
#include "forms/admin/pages/content_library_loader.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/progress/long_running_task.h"

#include "ui_admin_courses_page.h"

#include <QtWidgets/QDialog>

#include <optional>

// Entries, drill options, time limits, time slots, previews, export and import.

namespace {

// Runs a dialog of the page modally; a test's scripted answer stands in for the user.
int runPageDialog(QDialog *dialog)
{
    // The class name and the window title are read here, before the dialog opens, so a title set
    // later would not be passed on. The result is compared with QDialog::Accepted by callers that
    // allow a cancel.
    return TScriptedAnswers::runDialog(
        {QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(), QString(), QString()},
        [dialog]() { return dialog->exec(); });
}

} // namespace

void TAdminCoursesPage::on_btnEditEntries_clicked()
{
    TAppSession *appSession = session();
    if (!appSession)
        return;
    // The library content is loaded before the course is checked; when it cannot be read, the
    // entries editor is not opened at all.
    TTaskResult result;
    if (!loadContentLibrary(result, appSession->database(), appSession->dbVersion(), this)) {
        errorResult(tr("Unable to read library content"), result);
        return;
    }
    qCDebug(lcAdminCoursesPage) << "showOptionsForm: page" << 1;
    // Tested from left to right, so the page is scraped only when a course is shown and the user
    // may edit it.
    if (shownCourseNum <= 0 || !isEditable(findCourse(shownCourseNum)) || !scrapePage())
        return;
    // The entries editor reads the entries anew: time limits still unsaved go first.
    if (unsavedEntryTimers.contains(shownCourseNum)
        && !saveTimers(findCourse(shownCourseNum), unsavedEntryTimers.value(shownCourseNum)))
        return;
    emit showAdmin(pageId(), 1, shownCourseNum);
}

void TAdminCoursesPage::on_btnSettingsCourse_clicked()
{
    TAppSession *appSession = session();
    if (!appSession || !scrapePage())
        return;
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    // Asks for the access level only, not for isEditable, so the settings also open for a course
    // that its import has locked.
    if (!course || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    // Drill options are read on first need, not with the course. The dialog works on the record,
    // so a failed read must stop here, before it opens.
    if (!course->drillOptionsLoaded) {
        TTaskResult result;
        bool read = false;
        {
            // The inner block destroys the progress object before an error message can open.
            TLongRunningTask progress(appSession->isHttpDatabase(), this, tr("Reading settings"), true, 500);
            read = course->readDrillOptions(result, appSession->database());
        }
        if (!read) {
            errorResult(tr("Unable to read drill options for course %1.").arg(course->COURSE_NAME.text()), result);
            return;
        }
    }
    auto *dialog = new TCourseSyllabusOptions(this);
    dialog->showCourse(appSession, course);
    // Cancel leaves the record untouched. Accepting changes only the cached record; nothing is
    // written to the database here.
    if (runPageDialog(dialog) == QDialog::Accepted)
        dialog->scrapeCourse(course);
    // The page is the dialog's parent, so without this each click would leave another dialog alive
    // until the page is destroyed.
    dialog->deleteLater();
}

void TAdminCoursesPage::on_btnTimeLimit_clicked()
{
    TAppSession *appSession = session();
    if (!appSession || !scrapePage())
        return;
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    if (!course || !isEditable(course))
        return;
    TTaskResult result;
    // The limits of a save that failed are shown again, not the stored ones.
    TCourseEntryList entries = unsavedEntryTimers.value(course->COURSE_NUM);
    // Tests for the key and not for an empty list: saveTimers also keeps a list without entries
    // when only the course record failed to write. Without a key, value() gave an empty list,
    // which readDB fills.
    if (!unsavedEntryTimers.contains(course->COURSE_NUM)) {
        TSqlQuery query(appSession->database());
        if (!entries.readDB(result, query, course->COURSE_NUM, course->isTranslatable())) {
            errorResult(tr("We couldn't read entry details."), result);
            return;
        }
    }
    auto *editor = new TCourseTimeLimitEditor(appSession, this);
    editor->showCourse(course, entries);
    runPageDialog(editor);
    // The editor has no cancel: closing it keeps what it shows.
    editor->scrapeCourse(course);
    editor->deleteLater();

    // After a failed save the label keeps its old text, while the edited limits wait in
    // unsavedEntryTimers for the next opening.
    if (saveTimers(course, entries))
        ui->labelTimeLimitInfo->setText(course->timeLimitText());
}

// Expects a session and a course that are not null; neither is tested here. Returns true when the
// data is written or there was nothing to write, and false after showing the error.
bool TAdminCoursesPage::saveTimers(const QSharedPointer<TCourse> &course, const TCourseEntryList &entries)
{
    TAppSession *appSession = session();
    bool entriesModified = false;
    for (const TCourseEntryPtr &entry : std::as_const(entries))
        entriesModified = entriesModified || entry->modified();
    // This flag covers the whole course record, not just its timer, so other unsaved edits in the
    // record are written along with it.
    const bool courseModified = course->modified();
    // Nothing to write also ends any earlier wait: the kept list is dropped, and no change is
    // signalled.
    if (!entriesModified && !courseModified) {
        unsavedEntryTimers.remove(course->COURSE_NUM);
        return true;
    }
    // Kept until written: a failed write rolls the records' modified flags back, so the
    // records still hold what the editor gave them.
    unsavedEntryTimers.insert(course->COURSE_NUM, entries);
    TTaskResult result;
    // The text doubles as the failure flag. If the second of three entries fails, the third is not
    // written, the commit is skipped and leaving the block undoes the first.
    QString failure;
    {
        TSqlTransaction transaction(appSession->database());
        TSqlQuery query(appSession->database());
        if (courseModified && !course->writeDB(result, query))
            failure = tr("We couldn't save course timer details.");
        for (const TCourseEntryPtr &entry : std::as_const(entries)) {
            if (failure.isEmpty() && entry->modified() && !entry->writeDB(result, query))
                failure = tr("We couldn't save entry timer details.");
        }
        if (failure.isEmpty() && !transaction.commit(result))
            failure = tr("We couldn't commit timer details.");
    }
    // Told once the transaction has rolled back.
    if (!failure.isEmpty()) {
        errorResult(failure, result);
        return false;
    }
    unsavedEntryTimers.remove(course->COURSE_NUM);
    // Sent only after a commit, so listeners that read the database find the new limits.
    emit appSession->courseDetailsChanged();
    return true;
}

void TAdminCoursesPage::on_btnTimeslots_clicked()
{
    qCDebug(lcAdminCoursesPage) << "btnTimeslots_clicked: courseNum" << shownCourseNum;
    // Earlier edits must be written before the editor opens; a failed check or write ends the
    // click here.
    if (!scrapePage() || !saveModifiedCourses())
        return;
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    if (!course || !isEditable(course))
        return;
    auto *editor = new TCourseTimeslotEditor(this);
    editor->showCourse(course);
    runPageDialog(editor);
    // Closing keeps the slots shown; they are written with the course by the next save.
    editor->scrapeCourse(course);
    // Both take the slots just put into the record, so the page shows them before they are
    // written.
    showTimeslotStatus();
    setAdminHiddenMessage(course);
    editor->deleteLater();
}

void TAdminCoursesPage::on_btnRunCourse_clicked()
{
    qCDebug(lcAdminCoursesPage) << "btnRunCourse_clicked: courseNum" << shownCourseNum;
    if (shownCourseNum <= 0 || !scrapePage() || !saveModifiedCourses())
        return;
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    if (!course)
        return;
    // The type picks the preview command, and the course number goes along as the last argument.
    switch (course->COURSE_TYPE) {
    case TCourseTypeEnumNS::TCourseType::ctCourse:
        emit showAdmin(cmdPreviewCourse, 0, course->COURSE_NUM);
        break;
    case TCourseTypeEnumNS::TCourseType::ctTest:
        emit showAdmin(cmdPreviewTest, 0, course->COURSE_NUM);
        break;
    default:
        // A lesson set is not run from here.
        break;
    }
}

void TAdminCoursesPage::on_actionExportCourse_triggered()
{
    qCDebug(lcAdminCoursesPage) << "on_actionExportCourse_triggered courseNum" << shownCourseNum;
    TAppSession *appSession = session();
    if (!appSession || shownCourseNum <= 0 || !scrapePage() || !saveModifiedCourses())
        return;
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    if (!course || !isEditable(course))
        return;
    // Anything that is not a test is exported as a course, lesson sets included.
    const int kind = course->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest ? int(TXmlImportExport::Test)
                                                                                  : int(TXmlImportExport::Course);
    appSession->exportXml(this, this, kind, course->COURSE_NUM, course->COURSE_NAME.text());
}

void TAdminCoursesPage::on_actionImportCourse_triggered()
{
    qCDebug(lcAdminCoursesPage) << "on_actionImportCourse_triggered courseNum" << shownCourseNum;
    TAppSession *appSession = session();
    if (!appSession || !hasAccess(int(TUserAccessLevel::Teacher)) || !scrapePage() || !saveModifiedCourses())
        return;
    // The page id decides, not the shown course: only the tests page imports a test, and the full
    // page imports a course.
    const int kind = pageId() == ADMIN_COURSE_TEST ? int(TXmlImportExport::Test) : int(TXmlImportExport::Course);
    const int imported = appSession->importXml(this, kind);
    // Zero ends without a reload. A positive value is the number of the new course and becomes the
    // shown one, so 57 makes course 57 current. A negative value keeps the current number but
    // still reloads.
    if (imported == 0)
        return;
    if (imported > 0)
        shownCourseNum = imported;
    emit showAdmin(cmdReloadContent, qulonglong(pageId()), 0);
}
