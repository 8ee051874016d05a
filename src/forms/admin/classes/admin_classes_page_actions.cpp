// The classes page's actions: new, copy and delete classes, clearing the results of the
// users of the selected classes, and the two syllabus shortcuts for the selected classes.

#include "forms/admin/classes/admin_classes_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/class_list.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "sound/audio/audio_system.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include "ui_admin_classes_page.h"

#include <QtWidgets/QMenu>

namespace {

// Does nothing when there is no shared form. Called before an error message so that the progress
// form isn't left showing with it.
void hideSharedProgress()
{
    if (TProgressForm *form = TLongRunningTask::sharedForm())
        form->hide();
}

// Called by the actions before they ask questions or start long work.
void stopSounds()
{
    TAudioSystem::instance()->stopAll();
}

} // namespace

// Saves the current class, then adds a record for the new one to the cache and lets
// reloadClassList write it, re-read the list and select it.
void TAdminClassesPage::on_btnNewClass_clicked()
{
    qCDebug(lcAdminClassesPage) << "btnNewClass_clicked";
    TAppSession *appSession = session();
    // The button's right, asked again: a disabled button can still be reached by a signal.
    if (!appSession || selectedClassNums.size() > 1 || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    stopSounds();
    TLongRunningTask task(this, tr("Creating new class"), true, 0);
    // Adding a class moves the selection away from the shown one, so its edits are taken first; a
    // refusal cancels the new class.
    if (!scrapeClass())
        return;
    // The session has one shared result object, cleared so that a message shown below concerns
    // this step.
    TTaskResult &result = appSession->taskResult();
    result.clear();
    const int newNum = TClass::getNewKey(result, appSession->database());
    // Zero or less means that no number was obtained; nothing has been added to the cache yet, so
    // returning leaves the classes as they were.
    if (newNum <= 0) {
        hideSharedProgress();
        errorResult(tr("We couldn't get new class number."), result);
        return;
    }
    auto record = TClassPtr::create();
    record->classNum = newNum;
    // The caption is what showClass compares with to recognise a class not yet named.
    record->name.setText(newClassCaption);
    // Marks the record for the write in reloadClassList; until then the class exists only in
    // memory.
    record->setInserted();
    // The new class gets every syllabus that the details list has rows for, whichever of them the
    // shown class uses.
    QSet<int> offered;
    for (int row = 0; row < ui->classSyllabus->rowCount(); ++row)
        offered.insert(ui->classSyllabus->cellValue(row, 0));
    int defaultSyllabus = TClass::DefaultSyllabusNum;
    // If the usual default isn't among the rows, one that is offered takes its place: with only 12
    // offered, 12 becomes the default. A QSet has no fixed order, so with several offered the pick
    // is arbitrary. With none offered the usual number stays.
    if (!offered.contains(defaultSyllabus) && !offered.isEmpty())
        defaultSyllabus = *offered.cbegin();
    record->setSyllabi(offered, defaultSyllabus);
    // Has to come before reloadClassList, whose save writes the appended record and whose reload
    // then finds it.
    appSession->classes()->append(record);
    reloadClassList(newNum);
    ui->class_name->selectAll();
    ui->class_name->setFocus();
}

// The copy is made in the database from the class number, not from the record in the cache.
void TAdminClassesPage::on_btnCopyClass_clicked()
{
    qCDebug(lcAdminClassesPage) << "btnCopyClass_clicked";
    TAppSession *appSession = session();
    if (!appSession || shownClassNum <= 0 || selectedClassNums.size() > 1
        || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    stopSounds();
    // Writes the edits on the page first, so that the copy includes them.
    if (!scrapeClass())
        return;
    if (!askYesNo(tr("Are you sure you wish to make a copy of this class?  Copying may take some time, depending on "
                     "your system performance and how complex the class settings are."),
                  QMessageBox::Yes))
        return;
    TTaskResult &result = appSession->taskResult();
    result.clear();
    const int newNum = TClass::copyClass(result, shownClassNum, appSession->database());
    // The cache doesn't know the new class yet; the reload brings it in and selects it.
    if (newNum > 0) {
        reloadClassList(newNum);
        return;
    }
    errorResult(tr("We couldn't copy class details."), result);
}

// Marks the selected classes as deleted in the cache, takes them from the cached users and leaves
// the write to reloadClassList. It doesn't call scrapeClass, so details that would fail the check
// don't stand in the way of deleting their class.
void TAdminClassesPage::on_btnDeleteClass_clicked()
{
    qCDebug(lcAdminClassesPage) << "on_btnDeleteClass_clicked: shownClassNum" << shownClassNum;
    TAppSession *appSession = session();
    // Read from the list again, so the action works on what is selected at the click.
    selectedClassNums = ui->classList->selectedValues();
    if (!appSession || selectedClassNums.isEmpty() || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    stopSounds();
    // Must be asked while the rows to be deleted are still present and selected.
    const int showAfter = ui->classList->nextUnselectedValue();
    const bool several = selectedClassNums.size() > 1;
    if (!several) {
        const int classNum = selectedClassNums.constFirst();
        const QString name = ui->classList->textOfValue(classNum);
        const TClassPtr record = findClass(classNum);
        // A number without a record passes this test and is skipped in the loop that marks the
        // records.
        if (record && !record->canDelete) {
            warning(tr("You may not delete the class '%1'.").arg(name));
            return;
        }
        if (!askYesNo(tr("Are you sure you wish to delete the '%1' class?").arg(name) + QLatin1Char('\n')
                          + tr("All users for this class will be reassigned to another class if they have several, "
                               "or the Default Class."),
                      QMessageBox::No))
            return;
    } else {
        const QString title = tr("Delete multiple classes");
        // One class that may not be deleted stops the whole action: with 3, 5 and 8 selected and 5
        // protected, none is deleted. The test runs over all of them before the question, so
        // nothing has been marked by then.
        for (const int classNum : std::as_const(selectedClassNums)) {
            const TClassPtr record = findClass(classNum);
            if (record && !record->canDelete) {
                warningTitled(title,
                              tr("You have selected multiple classes to delete, but you may not delete class '%1'.")
                                      .arg(record->name.text())
                                  + QLatin1Char('\n') + tr("You can deselect that class, and try again."));
                return;
            }
        }
        if (!askYesNoTitled(title,
                            tr("Are you sure you wish to delete %1 classes?").arg(selectedClassNums.size())
                                + QLatin1Char('\n')
                                + tr("All users for these classes will be reassigned to another class if they have "
                                     "several, or the Default Class."),
                            QMessageBox::No))
            return;
    }

    TLongRunningTask task(this, several ? tr("Deleting classes") : tr("Deleting class"), true, 0);
    for (const int classNum : std::as_const(selectedClassNums)) {
        const TClassPtr record = findClass(classNum);
        if (!record)
            continue;
        // Only a mark; the record stays in the list until the save and the re-read.
        record->setDeleted();
        appSession->users().removeClass(classNum);
    }
    // If none of the cached users were changed by the removal, there is nothing to write for them.
    if (appSession->users().isModified() && !appSession->writeUsers()) {
        hideSharedProgress();
        errorResult(tr("We couldn't modify user details."), appSession->taskResult());
    }
    // When showAfter is 0 or less, reloadClassList keeps the old number; once that class is gone,
    // refreshClassList falls back to the first row.
    reloadClassList(showAfter);
}

// The three clear actions differ only in the kind they pass on; clearResults does the checks, the
// question and the work.
void TAdminClassesPage::on_actionResClearPractice_triggered()
{
    qCDebug(lcAdminClassesPage) << "btnClearPracResults_clicked";
    clearResults(ClearKind::Practice);
}

void TAdminClassesPage::on_actionResClearCourses_triggered()
{
    qCDebug(lcAdminClassesPage) << "btnClearCourseResults_clicked";
    clearResults(ClearKind::Courses);
}

void TAdminClassesPage::on_actionResClearTests_triggered()
{
    qCDebug(lcAdminClassesPage) << "btnClearTestResults_clicked";
    clearResults(ClearKind::Tests);
}

// Asks once for the whole selection, then clears class by class. It needs admin access, where
// creating, copying and deleting need teacher access.
void TAdminClassesPage::clearResults(ClearKind kind)
{
    TAppSession *appSession = session();
    selectedClassNums = ui->classList->selectedValues();
    if (!appSession || selectedClassNums.isEmpty() || !hasAccess(int(TUserAccessLevel::Admin)))
        return;
    stopSounds();
    // Pending edits are written first, and a refusal ends the action before the question is asked.
    if (!scrapeClass())
        return;

    const TProgramSettings *settings = TProgramSettings::instance();
    QString note;
    // Practice results get no gradebook note; for courses and tests it is added only in an LTI
    // session.
    if (kind != ClearKind::Practice && settings->mLtiSession) {
        note = QStringLiteral("\n\n")
            + tr("Results in the %1 gradebook will not be cleared.").arg(settings->mLtiLaunch.lmsName());
    }
    const bool several = selectedClassNums.size() > 1;
    // The single-class texts name the class and the others give a count, so with several selected
    // the name stays empty.
    const QString name = several ? QString() : ui->classList->textOfValue(selectedClassNums.constFirst());
    QString title;
    QString question;
    switch (kind) {
    case ClearKind::Practice:
        title = several ? tr("Clear PRACTICE results for selected classes") : tr("Clear PRACTICE results for single class");
        question = several ? tr("Are you sure you wish to clear all of the PRACTICE results for %1 classes?")
                                 .arg(selectedClassNums.size())
                           : tr("Are you sure you wish to clear all the PRACTICE results for class '%1'?").arg(name);
        break;
    case ClearKind::Courses:
        title = several ? tr("Clear COURSE results for selected classes") : tr("Clear COURSE results for single class");
        question = several ? tr("Are you sure you wish to clear all of the COURSE results for %1 classes?")
                                 .arg(selectedClassNums.size())
                           : tr("Are you sure you wish to clear all the COURSE results for class '%1'?").arg(name);
        break;
    case ClearKind::Tests:
        title = several ? tr("Clear TEST results for selected classes") : tr("Clear TEST results for single class");
        question = several ? tr("Are you sure you wish to clear all of the TEST results for %1 classes?")
                                 .arg(selectedClassNums.size())
                           : tr("Are you sure you wish to clear all the TEST results for class '%1'?").arg(name);
        break;
    }
    if (!askYesNoTitled(title, question + note, QMessageBox::No))
        return;

    TTaskResult &result = appSession->taskResult();
    // Stops at the first class that fails. With 3, 5 and 8 selected and a failure at 5, 3 has
    // already been cleared and 8 isn't tried.
    for (const int classNum : std::as_const(selectedClassNums)) {
        // Cleared for each class, so an error message carries only the failing class's result.
        result.clear();
        bool cleared = false;
        QString failure;
        switch (kind) {
        case ClearKind::Practice:
            cleared = TClass::clearClassPracResults(result, classNum, appSession->database());
            // The placeholder is filled with the class number only if the call fails.
            failure = tr("Unable to delete practice results for class id %1!");
            break;
        case ClearKind::Courses:
            cleared = TClass::clearClassCourseResults(result, classNum, appSession->database());
            failure = tr("Unable to delete course results for class id %1!");
            break;
        case ClearKind::Tests:
            cleared = TClass::clearClassTestResults(result, classNum, appSession->database());
            failure = tr("Unable to delete test results for class id %1!");
            break;
        }
        if (!cleared) {
            hideSharedProgress();
            errorResult(failure.arg(classNum), result);
            return;
        }
    }
    Q_EMIT appSession->someResultsCleared();
}

// Doesn't go through scrapeClass: the records are changed directly and the syllabus list is filled
// from them afterwards.
void TAdminClassesPage::setSelectedSyllabi(const QSet<int> &syllabusNums, bool keepDefault)
{
    selectedClassNums = ui->classList->selectedValues();
    // While the page is filling itself the action is dropped, though the selection has been read
    // again by then.
    if (showingClass)
        return;
    for (const int classNum : std::as_const(selectedClassNums)) {
        const TClassPtr record = findClass(classNum);
        if (!record)
            continue;
        // With the set 12 and 47, a kept default of 30 isn't in it and becomes 47. With only 12 in
        // the set, the default becomes 12. An empty set leaves the chosen default alone.
        int defaultSyllabus = keepDefault ? record->syllabusNum : TClass::DefaultSyllabusNum;
        // A default the new set lacks would leave the class unsaveable.
        if (!syllabusNums.contains(defaultSyllabus) && !syllabusNums.isEmpty())
            defaultSyllabus = syllabusNums.contains(TClass::DefaultSyllabusNum) ? TClass::DefaultSyllabusNum
                                                                               : *syllabusNums.cbegin();
        record->setSyllabi(syllabusNums, defaultSyllabus);
        record->setModified();
    }
    // After a failed save the list stays as it was; saveClasses has already told the user.
    if (!saveClasses())
        return;
    // Only the syllabus list is renewed, for the class of the current row, so a name being typed
    // stays in its field.
    shownClassNum = ui->classList->currentValue();
    const TClassPtr shown = findClass(shownClassNum);
    ui->classSyllabus->showClass(shown ? shown : TClassPtr::create());
}

// The set holds one syllabus, which therefore also becomes the default of each selected class.
void TAdminClassesPage::on_actionClassSyllabusDefault_triggered()
{
    qCDebug(lcAdminClassesPage) << "actionClassSyllabusDefault_triggered: showing" << showingClass << "selectedCount"
                                << ui->classList->selectedValues().size();
    setSelectedSyllabi({TClass::DefaultSyllabusNum}, false);
}

// Each class keeps its own default if the full set has it.
void TAdminClassesPage::on_actionClassSyllabusAll_triggered()
{
    qCDebug(lcAdminClassesPage) << "actionClassSyllabusAll_triggered: showing" << showingClass << "selectedCount"
                                << ui->classList->selectedValues().size();
    const TAppSession *appSession = session();
    if (!appSession || !appSession->syllabi())
        return;
    TSyllabusList::Filter filter;
    filter.country = appSession->systemIso();
    // The country still limits the set, but the translation check is off whatever the language.
    // The set can therefore differ from the rows that refreshSyllabusList loads when the program
    // isn't running in English.
    filter.checkTranslation = false;
    setSelectedSyllabi(appSession->syllabi()->getValuesAllowed(filter).valueSet(), true);
}
