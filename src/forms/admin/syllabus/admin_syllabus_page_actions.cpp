/*
 * Carries out the page's commands on syllabi. Except for deletion, a command first runs
 * scrapeAndSave and stops if that fails, so it works on saved data. New and Delete only change the
 * session's cached list and leave the write to reloadSyllabusLists; Copy works through the
 * database and then reloads to show its result. Import hands over to the main window by a signal.
 * The option windows share one form, built on first use, and the page is filled again when it
 * finishes.
 */
#include "forms/admin/syllabus/admin_syllabus_page.h"
#include "forms/admin/syllabus/syllabus_options_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "widget/progress/long_running_task.h"
#include "widget/value/list_widget.h"

#include "ui_admin_syllabus_page.h"

namespace {

// Goes to both importXml and exportXml, so the two must keep naming the same kind.
constexpr int SyllabusArchiveKind = 3;
// What the main window does after an import: it reloads the shared content.
constexpr int ContentImportedForm = 84;

} // namespace

void TAdminSyllabusPage::showClassesNotice()
{
    warning(tr("Please note that this syllabus is not currently available to any of your classes.")
            + QStringLiteral("  ") + tr("To enable it, go to 'People' and select the relevant classes.")
            + QStringLiteral("  ")
            + tr("Note that you can multi-select classes and edit the available syllabi in bulk by holding down "
                 "SHIFT and clicking for consecutive classes in a list, or CONTROL (Windows)/COMMAND (Mac) for "
                 "non-consecutive classes."));
}

void TAdminSyllabusPage::on_actionNewSyllabus_triggered()
{
    qCDebug(lcAdminSyllabusPage) << "actionNewSyllabus_triggered";
    TAppSession *appSession = session();
    // Saving comes first because the reload at the end fills the form with the new syllabus.
    if (!appSession || !hasAccess() || !scrapeAndSave())
        return;
    {
        TLongRunningTask task(this, tr("Creating new syllabus"), true,
                              TProgramSettings::instance()->isCloud() ? 0 : -1);
        TTaskResult result;
        const int newNum = TSyllabus::getNewKey(result, appSession->database());
        if (newNum <= 0) {
            errorResult(tr("Unable to get new syllabus number."), result);
            return;
        }
        const int rhythmNames = TProgramSettings::instance()->mLangRhythm;
        QString country;
        // The country comes from the shown syllabus, then from the system, then from the rhythm
        // names: with the first two empty, mLangRhythm at 1 gives US and another value GB.
        if (const TSyllabusPtr shown = findShown())
            country = shown->syllabusCountry;
        if (country.isEmpty())
            country = appSession->systemIso();
        if (country.isEmpty())
            country = rhythmNames == 1 ? QStringLiteral("US") : QStringLiteral("GB");

        auto syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = newNum;
        syllabus->name.setText(tr(" < NEW SYLLABUS > "));
        syllabus->syllabusCountry = country;
        syllabus->editable = true;
        syllabus->enableUsers = true;
        syllabus->enableAdmin = true;
        // Exactly one of the two rhythm flags is set.
        syllabus->drillOptions.rhythmUS = rhythmNames == 1;
        syllabus->drillOptions.rhythmUK = rhythmNames != 1;
        // If the default syllabus is not in the list, these options keep the values of a new
        // record and no changed flag is set here.
        if (const TSyllabusPtr source = appSession->syllabi()->findSyllabus(TClass::DefaultSyllabusNum)) {
            syllabus->drillOptions.jazzSymbols = source->drillOptions.jazzSymbols;
            syllabus->drillOptions.groupings = source->drillOptions.groupings;
            syllabus->drillOptions.solfege = source->drillOptions.solfege;
            syllabus->drillOptions.symbolsChanged = true;
            syllabus->drillOptions.groupingsChanged = true;
            syllabus->drillOptions.solfegeChanged = true;
        }
        // The record is only in the cached list until reloadSyllabusLists saves, reads the list
        // again and shows newNum.
        syllabus->setInserted();
        appSession->syllabi()->append(syllabus);
        reloadSyllabusLists(newNum);
    }
    // The task has ended with its block. With the whole name selected, the first key typed
    // replaces it.
    ui->edtSyllabusName->selectAll();
    ui->edtSyllabusName->setFocus();
    showClassesNotice();
}

void TAdminSyllabusPage::on_btnCopySyllabus_clicked()
{
    qCDebug(lcAdminSyllabusPage) << "btnCopySyllabus_clicked";
    TAppSession *appSession = session();
    const TSyllabusPtr syllabus = findShown();
    // The copy is made by number through the database, so edits on the form have to be written
    // before it.
    if (!appSession || !syllabus || !hasAccess() || !scrapeAndSave())
        return;
    if (!askYesNo(tr("Are you sure you wish to make a copy of syllabus '%1'?  Copying may take some time, depending "
                     "on your system performance and how complex the syllabus is.")
                      .arg(syllabus->name.text()),
                  QMessageBox::Yes))
        return;
    TLongRunningTask task(this, tr("Copying syllabus"), true, 0);
    TTaskResult result;
    const int newNum = appSession->syllabi()->copySyllabus(result, appSession->database(), appSession->topicManager(),
                                                           syllabus->syllabusNum);
    // 0 or below is a failure, explained in result; the list is then not reloaded.
    if (newNum > 0) {
        reloadSyllabusLists(newNum);
        showClassesNotice();
    } else {
        errorResult(tr("Unable to copy syllabus details."), result);
    }
}

// The form is not scraped first, so a name that fails its check does not stand in the way of the
// deletion.
void TAdminSyllabusPage::on_btnDeleteSyllabus_clicked()
{
    qCDebug(lcAdminSyllabusPage) << "on_btnDeleteSyllabus_clicked: syllabusNum" << shownSyllabusNum;
    const TSyllabusPtr syllabus = findShown();
    if (!syllabus)
        return;
    const QString name = ui->syllabusList->currentText();
    // The button is already disabled in this case; the rule is tested again where it matters.
    if (!canDeleteSyllabus(shownSyllabusNum)) {
        warning(tr("You are not allowed to delete the syllabus '%1'").arg(name));
        return;
    }
    // The second question is asked only after a yes to the first.
    if (!askYesNo(tr("Are you sure you wish to delete this syllabus?\n\n%1").arg(name), QMessageBox::No)
        || !askYesNo(tr("If you delete this syllabus, all tests, results, and settings using this syllabus will be "
                        "deleted!\n\nAre you REALLY SURE you wish to delete this syllabus?"),
                     QMessageBox::No))
        return;
    // Worked out while the row is still in the list, since its neighbours can't be found from it
    // after the reload.
    const int nextNum = ui->syllabusList->valueAfterRemoval(shownSyllabusNum);
    TLongRunningTask task(this, tr("Deleting syllabus"), true, 0);
    // Only a mark on the cached record: the write is left to saveSyllabi, called by
    // reloadSyllabusLists before it moves on to nextNum.
    syllabus->setDeleted();
    reloadSyllabusLists(nextNum);
}

void TAdminSyllabusPage::on_actionImportSyllabus_triggered()
{
    qCDebug(lcAdminSyllabusPage) << "actionImportSyllabus_triggered";
    TAppSession *appSession = session();
    if (!appSession || !hasAccess() || !scrapeAndSave())
        return;
    const int imported = appSession->importXml(this, SyllabusArchiveKind);
    // 0 ends the action with no reload. A positive result is the number to show next, stored
    // before the signal so that a refresh it causes finds it. A negative one still sends the
    // signal but leaves the shown number alone.
    if (imported == 0)
        return;
    if (imported > 0)
        shownSyllabusNum = imported;
    Q_EMIT showAdmin(ContentImportedForm, qulonglong(pageId()), 0);
}

void TAdminSyllabusPage::on_actionExportSyllabus_triggered()
{
    qCDebug(lcAdminSyllabusPage) << "actionExportSyllabus_triggered";
    TAppSession *appSession = session();
    // Export asks for no teacher access, in line with setEnabledStates. Number and name are read
    // from the record after the scrape, so a name just typed is the one passed on.
    const TSyllabusPtr syllabus = findShown();
    if (!appSession || !syllabus || !scrapeAndSave())
        return;
    appSession->exportXml(this, this, SyllabusArchiveKind, syllabus->syllabusNum, syllabus->name.text());
}

void TAdminSyllabusPage::on_actionDrillOptions_triggered()
{
    openOptions(TSyllabusOptionsPage::DrillOptions);
}

void TAdminSyllabusPage::on_actionChordSymbolOptions_triggered()
{
    openOptions(TSyllabusOptionsPage::ChordOptions);
}

void TAdminSyllabusPage::on_actionTimeSigGroupingOptions_triggered()
{
    openOptions(TSyllabusOptionsPage::BeamingOptions);
}

void TAdminSyllabusPage::openOptions(int kind)
{
    if (!scrapeAndSave())
        return;
    // The form is kept between openings. The QPointer turns null if the form is deleted, and the
    // next opening then builds a new one.
    const bool first = optionsForm.isNull();
    if (first) {
        TAppSession *appSession = session();
        optionsPage = new TSyllabusOptionsPage(pageId(), appSession, nullptr);
        optionsForm = new TAdminFormGeneric(optionsPage, appSession ? appSession->mainPageWidget() : nullptr,
                                            Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                                | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
        // Kept with the page: it goes when the page goes.
        connect(this, &QObject::destroyed, optionsForm.data(), &QObject::deleteLater);
    }
    optionsKind = kind;
    optionsForm->setWindowCaption(optionsPage->titleFor(shownSyllabusNum, kind), false);
    Q_EMIT showAdminForm(optionsForm, first);
    // Connected once per form: a connection made at each opening would run optionsFormFinished
    // several times for one close.
    if (first)
        connect(optionsForm.data(), &TAdminForm::finished, this, &TAdminSyllabusPage::optionsFormFinished);
}

void TAdminSyllabusPage::optionsFormFinished()
{
    if (!optionsForm)
        return;
    // The session hears only about the chord window; the page is refilled below whatever the kind.
    if (optionsPage && optionsPage->kind() == TSyllabusOptionsPage::ChordOptions) {
        if (TAppSession *appSession = session())
            appSession->chordsUpdated();
    }
    // With the row still current this goes straight to showSyllabus, which reads the options back
    // from the record without first scraping the old form values over them.
    reselectSyllabus();
}
