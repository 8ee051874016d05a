/*
 * Fills the syllabus list and the details form and keeps the two in step as the selection, the
 * filter actions or the session's syllabi change. shownSyllabusNum names the syllabus whose data
 * the form holds; it can lag behind the list's current row, and the selection slot uses that to
 * tell whether there is something to save. A reload goes through the session, whose
 * syllabiReloaded signal leads to refreshSyllabusList, selectOrShow and showSyllabus. Two flags
 * stop the page from answering its own changes: showingSyllabus while the list or form is filled,
 * filterRecurse while a filter change is handled.
 */
#include "forms/admin/syllabus/admin_syllabus_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/country.h"
#include "content/topics/class_list.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "database/translated/translated_string_base.h"
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_registration.h"
#include "widget/editors/syllabus_options_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"
#include "widget/progress/long_running_task.h"
#include "widget/value/list_widget.h"

#include "ui_admin_syllabus_page.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

// Defined once here; the page's other sources log to it through the declaration in the header.
Q_LOGGING_CATEGORY(lcAdminSyllabusPage, "kd.admin.syllabus_page")

namespace {

// A failed save keeps its row: the row is selected again once the selection change is over.
constexpr int ReselectDelay = 10;

class TAdminSyllabusPageADMIN_SYLLABUS : public TAdminPageRegistration<TAdminSyllabusPage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

// Built during static initialisation, before main runs. QT_TRANSLATE_NOOP only marks the title for
// translation in the TAdminPage context, so the text passed on is still the English one.
const TAdminSyllabusPageADMIN_SYLLABUS syllabusPageRegistration(ADMIN_SYLLABUS, QStringLiteral("syallabus"),
                                                                QT_TRANSLATE_NOOP("TAdminPage", "Syllabus"));

} // namespace

TAdminSyllabusPage::TAdminSyllabusPage(int formId, TAdminSession *session, QWidget *parent)
    : TAdminPage(formId, session, parent)
    , ui(std::make_unique<Ui::adminSyllabusPage>())
{
    TProgramSettings *settings = TProgramSettings::instance();
    TAppSession *appSession = this->session();
    // Only the starting choice: an LTI launch that names a syllabus replaces it further down.
    if (appSession && appSession->currentClass())
        shownSyllabusNum = appSession->currentClass()->syllabusNum;
    // Both flags stay up until the controls are filled. setupUi connects the on_ slots by name, so
    // filling a combo box could otherwise start a save or a reload on a half-built page.
    showingSyllabus = true;
    filterRecurse = true;
    syllabusListMode = ListAll;
    showCountryFields = settings->appNum() == 3;

    ui->setupUi(this);
    ui->syllabusList->setAttribute(Qt::WA_MacShowFocusRect, false);

    if (showCountryFields) {
        ui->actionShowAllCountries->setChecked(true);
    } else {
        // The hidden fields still exist: showSyllabus fills them and scrapeSyllabus reads them
        // back, so neither has to know whether they are visible.
        for (QWidget *widget : {static_cast<QWidget *>(ui->labelCountry), static_cast<QWidget *>(ui->comboCountry),
                                static_cast<QWidget *>(ui->lockWhenImported), static_cast<QWidget *>(ui->labelCopyright),
                                static_cast<QWidget *>(ui->copyright)})
            widget->hide();
    }

    auto *insertMenu = new QMenu(this);
    insertMenu->addAction(ui->actionNewSyllabus);
    insertMenu->addAction(ui->actionImportSyllabus);
    ui->btnInsertSyllabus->setMenu(insertMenu);
    // New and Import are its only choices: a click opens them.
    ui->btnInsertSyllabus->setPopupMode(QToolButton::InstantPopup);
    auto *miscMenu = new QMenu(this);
    miscMenu->setProperty("style", QStringLiteral("checkable"));
    miscMenu->addAction(ui->actionExportSyllabus);
    miscMenu->addSeparator();
    miscMenu->addAction(ui->actionShowKoldarSyllabi);
    miscMenu->addAction(ui->actionShowCustomSyllabi);
    miscMenu->addAction(ui->actionShowAllCountries);
    miscMenu->addAction(ui->actionShowHiddenSyllabi);
    miscMenu->addAction(ui->actionShowLegacySyllabi);
    ui->btnMiscSyllabus->setMenu(miscMenu);
    auto *settingsMenu = new QMenu(this);
    settingsMenu->addAction(ui->actionDrillOptions);
    settingsMenu->addAction(ui->actionChordSymbolOptions);
    settingsMenu->addAction(ui->actionTimeSigGroupingOptions);
    ui->btnSettingsSyllabus->setMenu(settingsMenu);
    // Both kinds are checked to match ListAll, the mode set above.
    ui->actionShowKoldarSyllabi->setChecked(true);
    ui->actionShowCustomSyllabi->setChecked(true);
    ui->actionShowHiddenSyllabi->setChecked(false);
    ui->actionShowLegacySyllabi->setChecked(false);
    ui->syllabusOptionsMain->setAdvancedHidden(true);
    ui->syllabusOptionsMain->fillChoices();

    entriesPage = new TSyllabusEntriesPage(formId, session, this);
    entriesPage->setSyllabusPage(this, [this] { return scrapeAndSave(); });
    ui->horizontalLayout_2->addWidget(entriesPage);
    connect(entriesPage, &TAdminPage::showAdmin, this, &TAdminPage::showAdmin);
    connect(entriesPage, &TAdminPage::showAdminForm, this, &TAdminPage::showAdminForm);
    ui->horizontalLayout_2->setStretchFactor(ui->syllabusListDetailsGroup, 1);
    ui->horizontalLayout_2->setStretchFactor(entriesPage, 2);

    addButtonImages(this);
    ui->adminHiddenMessage->setIndent(int(16 * dpiScaleForDevice(this)));
    TCountryList::instance().fillComboBox(ui->comboCountry);
    ui->filterGroup->hide();
    ui->verticalLayout_2->removeWidget(ui->filterGroup);

    // triggered is sent for a user's click and not for setChecked, so the checks set here and in
    // applyModeToActions do not call filterChanged.
    for (QAction *action : {ui->actionShowKoldarSyllabi, ui->actionShowCustomSyllabi, ui->actionShowAllCountries,
                            ui->actionShowHiddenSyllabi, ui->actionShowLegacySyllabi})
        connect(action, &QAction::triggered, this, &TAdminSyllabusPage::filterChanged);
    if (appSession) {
        const int nameLength = TSyllabus::nameMaxLength(appSession->database());
        if (nameLength > 0)
            ui->edtSyllabusName->setMaxLength(nameLength);
    }

    // Lowered before the early return below, so the page answers the user even when there is no
    // session.
    showingSyllabus = false;
    filterRecurse = false;
    if (!appSession)
        return;
    connect(appSession, &TAppSession::syllabiReloaded, this, &TAdminSyllabusPage::refreshSyllabusList);
    connect(appSession, &TAppSession::syllabusRenamed, this, &TAdminSyllabusPage::syllabusRenamed);
    if (settings->mLtiSession) {
        // A missing value and 0 both leave the class's syllabus in place: with class syllabus 12,
        // a launch value of 0 keeps 12 and a launch value of 40 shows 40.
        if (const std::optional<int32_t> viewSyllabus = appSession->ltiLaunch().viewSyllabus(); viewSyllabus && *viewSyllabus != 0)
            shownSyllabusNum = *viewSyllabus;
    }

    if (appSession->reloadSyllabi(false, true))
        refreshSyllabusList();
    else
        errorResult(tr("We couldn't read syllabus details."), appSession->taskResult());
}

TAdminSyllabusPage::~TAdminSyllabusPage() = default;

TAppSession *TAdminSyllabusPage::session() const
{
    // Null when the page's session is not a TAppSession, hence the tests before it is used.
    return qobject_cast<TAppSession *>(appSession());
}

bool TAdminSyllabusPage::hasAccess() const
{
    const TAppSession *appSession = session();
    return appSession && appSession->userHasAccess(TUserAccessLevel::Teacher);
}

// Looks the number up afresh instead of keeping a pointer, since a reload may replace the records.
// A number of 0 or below gives null without a search.
QSharedPointer<TSyllabus> TAdminSyllabusPage::findShown() const
{
    const TAppSession *appSession = session();
    if (!appSession || !appSession->syllabi() || shownSyllabusNum <= 0)
        return {};
    return appSession->syllabi()->findSyllabus(shownSyllabusNum);
}

TSyllabusEntriesPage *TAdminSyllabusPage::levelsPage() const
{
    return entriesPage.data();
}

QString TAdminSyllabusPage::helpUrl() const
{
    return QStringLiteral("/main/syllabus.html");
}

// The refreshed list already shows the syllabus once, but the option choices are rebuilt after
// that, so the final reselect fills the form again.
void TAdminSyllabusPage::refreshPage()
{
    ui->retranslateUi(this);
    refreshSyllabusList();
    ui->syllabusOptionsMain->refreshChoices();
    reselectSyllabus();
}

// Undoes a click when the save before a filter change fails: the mode has not moved yet, so the
// actions can be set back from it. ListCustom, for example, gives Koldar off, custom on and the
// country action disabled.
void TAdminSyllabusPage::applyModeToActions()
{
    ui->actionShowKoldarSyllabi->setChecked(syllabusListMode != ListCustom);
    ui->actionShowCustomSyllabi->setChecked(syllabusListMode != ListSupplied);
    ui->actionShowAllCountries->setEnabled(syllabusListMode != ListCustom);
}

void TAdminSyllabusPage::filterChanged()
{
    if (filterRecurse)
        return;
    // Raised before the save, which keeps scrapeSyllabus from rebuilding the country filter in the
    // middle of it. Both ways out must lower it, or later filter clicks would be ignored.
    filterRecurse = true;
    if (!scrapeAndSave()) {
        applyModeToActions();
        filterRecurse = false;
        return;
    }
    // At least one kind stays on. With only Koldar checked, a click that clears it finds custom
    // off too, so Koldar is checked again and the mode stays ListSupplied. With both checked,
    // clearing Koldar gives ListCustom.
    if (ui->actionShowCustomSyllabi->isChecked()) {
        syllabusListMode = ui->actionShowKoldarSyllabi->isChecked() ? ListAll : ListCustom;
    } else {
        ui->actionShowKoldarSyllabi->setChecked(true);
        syllabusListMode = ListSupplied;
    }
    ui->actionShowAllCountries->setEnabled(syllabusListMode != ListCustom);
    {
        TLongRunningTask task(this, tr("Loading syllabus details"), true,
                              TProgramSettings::instance()->isCloud() ? 0 : -1);
        // 0 keeps the shown syllabus. The inner block ends the task before the flag is lowered.
        reloadSyllabusLists(0);
    }
    filterRecurse = false;
}

void TAdminSyllabusPage::reloadSyllabusLists(int syllabusNum)
{
    qCDebug(lcAdminSyllabusPage) << "reloadSyllabusLists: showingSyllabus" << showingSyllabus;
    // Comes before the re-read, because an insertion by New or a deletion mark by Delete is so far
    // known only to the session's list.
    saveSyllabi();
    if (syllabusNum > 0)
        shownSyllabusNum = syllabusNum;
    TAppSession *appSession = session();
    if (!appSession)
        return;
    // The list widget is not refilled here: refreshSyllabusList does that, connected to
    // syllabiReloaded.
    if (!appSession->reloadSyllabi(true, true))
        errorResult(tr("We couldn't read syllabus details."), appSession->taskResult());
}

void TAdminSyllabusPage::refreshSyllabusList()
{
    qCDebug(lcAdminSyllabusPage) << "refreshSyllabusList: showingSyllabus" << showingSyllabus << "shownSyllabusNum"
                                 << shownSyllabusNum;
    TAppSession *appSession = session();
    if (!appSession || !appSession->syllabi())
        return;
    TSyllabusList::Filter filter;
    filter.contentType = syllabusListMode == ListSupplied ? kctKoldar
        : syllabusListMode == ListCustom                 ? kctClient
                                                         : kctAll;
    filter.excludeAdminHidden = !ui->actionShowHiddenSyllabi->isChecked();
    filter.excludeDeprecated = !ui->actionShowLegacySyllabi->isChecked();
    filter.checkTranslation = true;
    filter.country = ui->actionShowAllCountries->isChecked() ? QString() : appSession->systemIso();
    // Refilling can change the current item, and without the flag the selection slot would try to
    // save the form halfway through.
    showingSyllabus = true;
    const int row = ui->syllabusList->setValueList(appSession->syllabi()->getValuesAllowed(filter), shownSyllabusNum);
    showingSyllabus = false;
    selectOrShow(row);
}

void TAdminSyllabusPage::selectOrShow(int row)
{
    // Selecting the current row again sends no currentItemChanged, so the form is filled directly.
    // The same goes for an empty list, where row 0 is not below count 0. Another row reaches
    // showSyllabus through the selection slot.
    if (row == ui->syllabusList->currentRow() || row >= ui->syllabusList->count())
        showSyllabus();
    else
        ui->syllabusList->selectRow(row);
}

void TAdminSyllabusPage::reselectSyllabus()
{
    selectOrShow(ui->syllabusList->rowOfValueOrFirst(shownSyllabusNum));
}

void TAdminSyllabusPage::syllabusRenamed(int syllabusNum, const QString &name)
{
    ui->syllabusList->replaceValueName(syllabusNum, name);
}

void TAdminSyllabusPage::on_syllabusList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    Q_UNUSED(current)
    if (showingSyllabus)
        return;
    // After a failed save the list stands on, say, 8 while the form still holds 5. Reselecting 5
    // arrives here with 8 as the previous row, which is not the shown number, so nothing is
    // scraped and 5 is shown again. On an ordinary move from 5 to 8 the previous row is the shown
    // one and has to be saved first.
    if (ui->syllabusList->itemValue(previous) != shownSyllabusNum) {
        showSyllabus();
        return;
    }
    // shownSyllabusNum still names the row being left, so the form goes into the right record. If
    // the check fails, that record already holds the scraped text, and the later reselect shows
    // what the user typed, not the old values.
    if (scrapeAndSave())
        showSyllabus();
    else
        QTimer::singleShot(ReselectDelay, this, &TAdminSyllabusPage::reselectSyllabus);
}

void TAdminSyllabusPage::showSyllabus()
{
    // From here on the form belongs to the row now current, so edits for the former one must have
    // been dealt with before the call.
    shownSyllabusNum = ui->syllabusList->currentValue();
    showingSyllabus = true;
    QSharedPointer<TSyllabus> syllabus = findShown();
    const bool found = !syllabus.isNull();
    qCDebug(lcAdminSyllabusPage) << "showSyllabus: row" << ui->syllabusList->currentRow() << shownSyllabusNum
                                 << (found ? syllabus->name.text() : QString());
    // A blank record clears the fields without a null test at each one. It is not added to the
    // session's list, and the details group is disabled below.
    if (!found) {
        syllabus = QSharedPointer<TSyllabus>::create();
        syllabus->editable = true;
    }
    ui->groupSyllabusDetails->setEnabled(found);
    ui->edtSyllabusName->setText(syllabus->name.text());
    ui->memoSyllabusDescription->setPlainText(syllabus->description.text());
    ui->copyright->setPlainText(syllabus->copyrightMessage.text());
    setCopyright(syllabus->copyrightMessage.text());
    ui->adminHidden->setChecked(syllabus->adminHidden);
    ui->lockWhenImported->setChecked(syllabus->lockWhenImported);
    ui->syllabusOptionsMain->showOptions(session(), syllabus->drillOptions, false);
    ui->comboCountry->setCurrentIndex(TCountryList::instance().indexOfIso(syllabus->syllabusCountry));
    setEnabledStates(syllabus, found);
    if (entriesPage)
        entriesPage->showSyllabus(shownSyllabusNum);
    // The blank record is not passed on: null hides the message whatever the check box says.
    updateHiddenMessage(found ? syllabus : QSharedPointer<TSyllabus>());
    showingSyllabus = false;
    // Emitted last, when the form and the levels page are filled and the flag is down, so a
    // receiver can call back into the page.
    Q_EMIT syllabusSelected(shownSyllabusNum);
}

// Applies the same rights as scrapeSyllabus, and the two must change together. Texts, country and
// lock need an editable, unlocked syllabus, the hidden box an unlocked one, the drill options just
// access. So a teacher on an unlocked syllabus without EDITABLE can hide it and change its options
// but not rename it.
void TAdminSyllabusPage::setEnabledStates(const QSharedPointer<TSyllabus> &syllabus, bool found)
{
    const bool rows = ui->syllabusList->count() > 0;
    const bool unlocked = !syllabus->isLocked();
    const bool access = hasAccess();
    const bool fixedEditable = rows && unlocked && access && syllabus->editable;
    for (QWidget *widget : {static_cast<QWidget *>(ui->edtSyllabusName),
                            static_cast<QWidget *>(ui->memoSyllabusDescription),
                            static_cast<QWidget *>(ui->copyright), static_cast<QWidget *>(ui->comboCountry),
                            static_cast<QWidget *>(ui->lockWhenImported)})
        widget->setEnabled(fixedEditable);
    ui->adminHidden->setEnabled(rows && unlocked && access);
    ui->syllabusOptionsMain->setEnabled(rows && access);
    ui->btnCopySyllabus->setEnabled(rows && access);
    ui->btnSettingsSyllabus->setEnabled(rows && access);
    ui->btnDeleteSyllabus->setEnabled(found && canDeleteSyllabus(shownSyllabusNum));
    // New and Import do not depend on rows, so an empty list can still get its first syllabus.
    ui->actionNewSyllabus->setEnabled(access);
    ui->actionImportSyllabus->setEnabled(access);
    ui->actionExportSyllabus->setEnabled(rows);
    ui->actionChordSymbolOptions->setEnabled(rows);
    ui->actionTimeSigGroupingOptions->setEnabled(rows);
}

bool TAdminSyllabusPage::canDeleteSyllabus(int syllabusNum) const
{
    const TAppSession *appSession = session();
    if (!appSession || !appSession->syllabi())
        return false;
    const TSyllabusPtr syllabus = appSession->syllabi()->findSyllabus(syllabusNum);
    return syllabus && syllabus->editable && hasAccess();
}

void TAdminSyllabusPage::updateHiddenMessage(const QSharedPointer<TSyllabus> &syllabus)
{
    const TAppSession *appSession = session();
    // Reads the check box and not the record, so the message follows a click before anything is
    // saved. It shows only while a class still uses the syllabus being hidden.
    const bool show = syllabus && ui->adminHidden->isChecked() && appSession && appSession->classes()
        && appSession->classes()->usesSyllabus(syllabus->syllabusNum);
    ui->adminHiddenMessage->setVisible(show);
}

void TAdminSyllabusPage::on_adminHidden_clicked()
{
    if (showingSyllabus)
        return;
    updateHiddenMessage(findShown());
}

// textEdited comes from typing and not from setText, so filling the form sends nothing. The signal
// comes back to syllabusRenamed and the list follows the keystrokes; the record gets the name
// later, in scrapeSyllabus.
void TAdminSyllabusPage::on_edtSyllabusName_textEdited(const QString &text)
{
    if (showingSyllabus || shownSyllabusNum <= 0)
        return;
    if (TAppSession *appSession = session())
        Q_EMIT appSession->syllabusRenamed(shownSyllabusNum, text);
}

// The caller must hold filterRecurse: clear and addItems change the combo's index, and its slot
// would otherwise save and reload. Two syllabi from one country and one from another give two
// names; a country that is not found adds none.
void TAdminSyllabusPage::reloadCountryFilterList()
{
    qCDebug(lcAdminSyllabusPage) << "reloadCountryFilterList: showingSyllabus" << showingSyllabus << "filterRecurse"
                                 << filterRecurse;
    const TAppSession *appSession = session();
    if (!appSession || !appSession->syllabi())
        return;
    QStringList names;
    for (const TSyllabusPtr &syllabus : std::as_const(*appSession->syllabi())) {
        if (const QSharedPointer<TCountry> country = TCountryList::instance().findIso(syllabus->syllabusCountry)) {
            if (!names.contains(country->printableCountryName))
                names.append(country->printableCountryName);
        }
    }
    std::sort(names.begin(), names.end());
    ui->comboCountrySyllabusFilter->clear();
    ui->comboCountrySyllabusFilter->addItems(names);
}

void TAdminSyllabusPage::on_comboCountrySyllabusFilter_currentIndexChanged(int row)
{
    Q_UNUSED(row)
    if (filterRecurse)
        return;
    filterRecurse = true;
    if (scrapeAndSave()) {
        TLongRunningTask task(this, tr("Loading syllabus details"), true,
                              TProgramSettings::instance()->isCloud() ? 0 : -1);
        reloadSyllabusLists(0);
    } else {
        // Still under the flag, so going back to no selection does not run the body of this slot
        // again.
        ui->comboCountrySyllabusFilter->setCurrentIndex(-1);
    }
    filterRecurse = false;
}
