/*
 * Moves the form into the session's cached records and those records into the database.
 * scrapeAndSave joins the steps: it scrapes and checks the shown syllabus, saves the embedded
 * levels, then writes the modified syllabi, stopping at the first failure. The scrape follows the
 * same rights as the enabled states of the fields.
 */
#include "forms/admin/syllabus/admin_syllabus_page.h"

#include "application/session/app_session.h"
#include "content/country.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"
#include "widget/editors/syllabus_options_widget.h"

#include "ui_admin_syllabus_page.h"

bool TAdminSyllabusPage::scrapeSyllabus()
{
    qCDebug(lcAdminSyllabusPage) << "scrapeSyllabus: shownSyllabusNum" << shownSyllabusNum << "showing"
                                 << showingSyllabus;
    // While the form is being filled, or with no syllabus shown, there is nothing to take; true
    // lets the caller go on.
    if (showingSyllabus || shownSyllabusNum < 1)
        return true;
    const TSyllabusPtr syllabus = findShown();
    if (!syllabus)
        return true;
    // Not null here: findShown needs a session to return a record.
    TAppSession *appSession = session();

    // A syllabus without EDITABLE, or locked by its import, or a user without the access of
    // a teacher keeps what the disabled fields show: only what the form lets change is taken.
    const bool access = hasAccess();
    const bool fieldsEditable = access && syllabus->editable && !syllabus->isLocked();
    if (fieldsEditable) {
        const QString name = ui->edtSyllabusName->text().trimmed();
        // Compared after trimming, so a name with only spaces added at its ends does not count as
        // a change. A real change moves the sort key with it.
        if (name != syllabus->name.text()) {
            syllabus->name.setText(name);
            syllabus->setModified();
            if (syllabus->editable)
                syllabus->sortKey = name;
        }
        const QString description = ui->memoSyllabusDescription->toPlainText();
        if (description != syllabus->description.text()) {
            syllabus->description.setText(description);
            syllabus->setModified();
        }
        const QString copyrightText = ui->copyright->toPlainText();
        if (copyrightText != syllabus->copyrightMessage.text()) {
            syllabus->copyrightMessage.setText(copyrightText);
            syllabus->setModified();
        }
        const int countryIndex = ui->comboCountry->currentIndex();
        const TCountryList &countries = TCountryList::instance();
        // With no selection (-1) the record keeps its country.
        if (countryIndex >= 0 && countryIndex < countries.size()) {
            const QString iso = countries.at(countryIndex)->iso;
            if (iso != syllabus->syllabusCountry) {
                syllabus->syllabusCountry = iso;
                syllabus->setModified();
                // The flag keeps the rebuilt filter combo from starting another save. If a filter
                // change is already running, the rebuild is skipped.
                if (!filterRecurse) {
                    filterRecurse = true;
                    reloadCountryFilterList();
                    filterRecurse = false;
                }
            }
        }
        if (ui->lockWhenImported->isChecked() != syllabus->lockWhenImported) {
            syllabus->lockWhenImported = ui->lockWhenImported->isChecked();
            syllabus->setModified();
        }
    }
    // EDITABLE is not needed here: a teacher may hide a syllabus that can't be renamed, as long as
    // it is not locked.
    if (access && !syllabus->isLocked() && ui->adminHidden->isChecked() != syllabus->adminHidden) {
        syllabus->adminHidden = ui->adminHidden->isChecked();
        syllabus->setModified();
    }
    // Access alone is enough, so a locked syllabus still takes drill options.
    if (access)
        ui->syllabusOptionsMain->scrapeOptions(syllabus->drillOptions);

    // The check reads the record, which by now holds the form's values. The syllabus's own number
    // goes with the name so that it does not count as its own duplicate.
    QString problem = syllabus->check(appSession->database());
    if (problem.isEmpty() && appSession->syllabi()->indexOfName(syllabus->syllabusNum, syllabus->name.text()) >= 0)
        problem = QStringLiteral("You cannot have two syllabus with the same Name");
    if (!problem.isEmpty()) {
        warning(problem);
        return false;
    }
    return true;
}

bool TAdminSyllabusPage::saveSyllabi()
{
    TAppSession *appSession = session();
    if (!appSession || !appSession->syllabi())
        return true;
    const QSharedPointer<TSyllabusList> syllabi = appSession->syllabi();
    // With nothing modified the method ends before the access test, so a user without teacher
    // access can still move through the list.
    const bool modified = std::any_of(syllabi->cbegin(), syllabi->cend(),
                                      [](const TSyllabusPtr &syllabus) { return syllabus->modified(); });
    if (!modified)
        return true;
    // Changes need the access of a teacher, checked again before every write.
    TTaskResult result;
    if (!hasAccess()) {
        result.setError(tr("Changing syllabi needs the access of a teacher."), TErrorTypeNS::etUnauthorized);
        errorResult(tr("We couldn't save syllabus details."), result);
        return false;
    }
    TSqlTransaction transaction(appSession->database());
    TSqlQuery query(appSession->database());
    // A failure returns before commit is reached.
    if (!TRecordListUndo::writeList(result, query, syllabi)) {
        errorResult(tr("We couldn't save syllabus details."), result);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit syllabus details."), result);
        return false;
    }
    return true;
}

bool TAdminSyllabusPage::scrapeAndSave()
{
    // The order matters: a rejected syllabus stops the levels from being saved too. A levels page
    // that is gone counts as success.
    return scrapeSyllabus() && (!entriesPage || entriesPage->scrapePage()) && saveSyllabi();
}

bool TAdminSyllabusPage::scrapePage()
{
    return scrapeAndSave();
}
