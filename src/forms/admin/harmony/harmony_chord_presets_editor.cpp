/*
 * Lists the chord presets and edits the one on show directly in the harmony data the session
 * shares. Moving to another preset, changing a filter, New, Copy and the close go through
 * scrapePreset, which copies the controls into the record, checks it and writes it; if that fails,
 * the user stays on the preset. mShownPresetNum, not the current row, tells which record the
 * controls belong to, because the row has already moved when the selection signal arrives. The
 * showing flag mutes the handlers while code changes the list or the details.
 */
#include "forms/admin/harmony/harmony_chord_presets_editor.h"

#include "ui_harmony_chord_presets_editor.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/harmony/har_data_updatable.h"
#include "content/harmony/har_db_preset_chords.h"
#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "core/user_access_level.h"
#include "forms/admin/admin_form_koldar.h"
#include "forms/admin/harmony/harmony_chord_select.h"
#include "widget/controls/button_group.h"
#include "widget/controls/line_edit.h"
#include "widget/forms/form_properties.h"
#include "widget/progress/long_running_task.h"
#include "widget/value/item_view_helpers.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace {

// Qt::CustomizeWindowHint turns off the default title bar hints, so the title and the close button
// have to be asked for by name.
const Qt::WindowFlags DialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

} // namespace

THarmonyChordPresetsEditor::THarmonyChordPresetsEditor(const TChordLabelOptions &options, TAppSession *session,
                                                       QWidget *parent)
    : TAdminForm(0, session, parent, Qt::Widget)
    , ui(std::make_unique<Ui::harmonyChordPresetsEditor>())
    , mSession(session)
    , labelOptions(options)
{
    // Set before setupUi, which connects the on_ slots by name: the selection handler must not
    // work with the controls before the members below are assigned.
    showing = true;
    mShownPresetNum = 0;
    ui->setupUi(this);
    presetList = ui->presetList;
    btnNew = ui->btnNew;
    btnDelete = ui->btnDelete;
    btnCopy = ui->btnCopy;
    btnMiscPresets = ui->btnMiscPresets;
    frameDetails = ui->frameDetails;
    preset_name = ui->preset_name;
    tonMajor = ui->tonMajor;
    tonMinor = ui->tonMinor;
    selectChords = ui->selectChords;
    actionFilterMajor = ui->actionFilterMajor;
    actionFilterMinor = ui->actionFilterMinor;
    // The data are the tonality numbers, 1 for major and 2 for minor; changeFilter reads them back
    // for its log line.
    actionFilterMajor->setData(1);
    actionFilterMinor->setData(2);
    // The minimum width grows with the device pixel ratio: at a ratio of 1.5 it is 450.
    presetList->setMinimumWidth(int(std::lround(300 * devicePixelRatioF())));
    selectChords->setAppSession(session);

    filterGroup = new QActionGroup(this);
    // Not exclusive, so that both tonalities can be listed together.
    filterGroup->setExclusive(false);
    for (QAction *action : {actionFilterMajor, actionFilterMinor}) {
        action->setCheckable(true);
        action->setChecked(true);
        filterGroup->addAction(action);
    }
    auto *menu = new QMenu(btnMiscPresets);
    menu->setProperty("style", QStringLiteral("checkable"));
    menu->addActions(filterGroup->actions());
    btnMiscPresets->setMenu(menu);
    btnMiscPresets->setPopupMode(QToolButton::InstantPopup);
    connect(filterGroup, &QActionGroup::triggered, this, &THarmonyChordPresetsEditor::changeFilter);

    tonalities = new TButtonGroup(this);
    tonalities->addButton(tonMajor, 1);
    tonalities->addButton(tonMinor, 2);
    connect(tonalities, &QButtonGroup::idClicked, this, &THarmonyChordPresetsEditor::tonalities_buttonClicked);

    addButtonImages(this);
    if (mSession)
        preset_name->setMaxLength(THar_DBPresetChords::nameMaxLength(mSession->database()));
    showing = false;
    // 0 asks for no particular preset: once the data is read, the list opens on its first row, or
    // on blank details if it is empty.
    reloadPresetList(0);
}

THarmonyChordPresetsEditor::~THarmonyChordPresetsEditor() = default;

void THarmonyChordPresetsEditor::retranslateUi()
{
    ui->retranslateUi(this);
    if (selectChords)
        selectChords->retranslateUi();
}

void THarmonyChordPresetsEditor::editPresets(const TChordLabelOptions &options, TAppSession *session, QWidget *parent)
{
    auto *dialog = new TAdminFormKoldar(new THarmonyChordPresetsEditor(options, session, nullptr), parent, DialogFlags);
    dialog->exec();
    dialog->deleteLater();
}

bool THarmonyChordPresetsEditor::editNewPreset(int tonality, const QList<int> &chords,
                                               const TChordLabelOptions &options, TAppSession *session,
                                               QWidget *parent)
{
    // Refused before a dialog is built. The check also guarantees the session that newPreset uses
    // further on.
    if (!session || !session->userHasAccess(TUserAccessLevel::Teacher)) {
        qCWarning(lcAdminHarmony) << "editNewPreset: refused without the right to change presets";
        return false;
    }
    auto *editor = new THarmonyChordPresetsEditor(options, session, nullptr);
    auto *dialog = new TAdminFormKoldar(editor, parent, DialogFlags);
    // Runs before exec, so that the dialog opens with the new preset already listed and on show.
    // If no preset number can be had, the dialog still opens on the existing presets, so the true
    // returned below does not promise a new one.
    editor->newPreset(tonality, chords);
    dialog->exec();
    dialog->deleteLater();
    return true;
}

bool THarmonyChordPresetsEditor::mayChange() const
{
    return mSession && mSession->userHasAccess(TUserAccessLevel::Teacher);
}

// Looks the record up by number at each call instead of holding on to a pointer. Null stands for
// no session, nothing on show, an unknown number or a preset marked deleted, and the callers treat
// these alike as nothing to edit.
std::shared_ptr<THar_DBPresetChords> THarmonyChordPresetsEditor::shownPreset() const
{
    if (!mSession || mShownPresetNum <= 0)
        return {};
    const auto preset = mSession->harmonyData()->preset(mShownPresetNum);
    return preset && !preset->deletedFlag() ? preset : nullptr;
}

QString THarmonyChordPresetsEditor::rowText(const QString &name, int tonality) const
{
    // The same name may exist once in each tonality, so with both filters on the tonality is added
    // to tell the rows apart.
    if (!actionFilterMajor->isChecked() || !actionFilterMinor->isChecked())
        return name;
    return name + tr(" (%1)").arg(TTonalityData::instance().item(tonality).displayName());
}

// Writes what is pending before the presets are read again, so that the read finds it stored; a
// failed write ends here and leaves the list alone. A selectNum of 0 keeps the preset that is on
// show.
void THarmonyChordPresetsEditor::reloadPresetList(int selectNum)
{
    qCDebug(lcAdminHarmony) << "reloadPresetList: showing" << showing << "selectNum" << selectNum << "shownPresetNum"
                            << mShownPresetNum;
    if (!savePresets())
        return;
    if (selectNum > 0)
        mShownPresetNum = selectNum;
    if (!mSession || !mSession->reloadHarmonyData(true)) {
        if (mSession)
            errorResult(tr("We couldn't read harmony preset details."), mSession->taskResult());
        return;
    }
    refreshPresetList();
}

void THarmonyChordPresetsEditor::refreshPresetList()
{
    qCDebug(lcAdminHarmony) << "refreshPresetList: showing" << showing << "shownPresetNum" << mShownPresetNum;
    // Refilling, sorting and setting the cell can each raise selection changes. They are muted,
    // and showPreset is called once at the end instead.
    showing = true;
    const TIntTextList list = mSession ? mSession->harmonyData()->presetList(actionFilterMajor->isChecked(),
                                                                              actionFilterMinor->isChecked(), false)
                                       : TIntTextList();
    presetList->setValueList(list, mShownPresetNum);
    presetList->sortItems(0);
    // A preset that the filters hide has no row, so the first row takes its place and showPreset
    // adopts that row's number. In an empty list the row is -1, which leaves no current cell.
    int row = presetList->rowOfValue(mShownPresetNum);
    if (row < 0)
        row = presetList->rowCount() > 0 ? 0 : -1;
    presetList->setCurrentCell(row, 0);
    showing = false;
    showPreset();
}

// Makes the current row the preset on show and overwrites the controls with its record. Callers
// that must not lose the user's input have to run scrapePreset first.
void THarmonyChordPresetsEditor::showPreset()
{
    const int row = presetList->currentRow();
    qCDebug(lcAdminHarmony) << "showPreset:" << "row" << row << presetList->currentRowValue() << presetList->currentText()
                            << "showing" << showing << "old shown" << mShownPresetNum;
    mShownPresetNum = row >= 0 ? presetList->currentRowValue() : 0;
    showing = true;
    auto preset = shownPreset();
    // Stands in when there is no preset, so that the controls are emptied by the same code that
    // fills them.
    const THar_DBPresetChords blank = [] {
        THar_DBPresetChords record;
        record.editable = true;
        return record;
    }();
    const THar_DBPresetChords &shown = preset ? *preset : blank;
    preset_name->setText(shown.presetName.text());
    tonalities->setCheckedId(shown.tonality);
    const bool editable = shown.editable && mayChange();
    // A preset holds chords of one tonality, so the other list is passed empty. Giving the
    // tonality as the mode also stops the user from switching it inside the chord selection.
    selectChords->setChordSelection(shown.tonality == 1 ? shown.chordNums : QList<int>(),
                                    shown.tonality == 2 ? shown.chordNums : QList<int>(), !editable, shown.tonality,
                                    true, labelOptions, nullptr, nullptr);
    const bool rows = presetList->rowCount() > 0;
    btnNew->setEnabled(mayChange());
    // Copy does not ask whether the preset is editable, so a supplied preset can be copied
    // although it cannot be deleted.
    btnCopy->setEnabled(rows && mayChange());
    btnDelete->setEnabled(rows && mayChange() && shown.editable);
    frameDetails->setEnabled(rows && editable);
    showing = false;
}

// Compares before assigning, so that a name and tonality that were only looked at do not mark the
// preset modified. The chords are left to the callers.
void THarmonyChordPresetsEditor::scrapeDetails(THar_DBPresetChords &preset)
{
    const QString name = preset_name->text().trimmed();
    if (name != preset.presetName.text()) {
        preset.presetName.setSource(name, false);
        preset.setModified();
    }
    const int tonality = tonalities->checkedId();
    // A QButtonGroup with no checked button reports -1; the preset then keeps the tonality it has.
    if (tonality > 0 && tonality != preset.tonality) {
        preset.tonality = tonality;
        preset.setModified();
    }
}

// The record takes the values first and the checks then read them from the record. False means
// that a check or the write failed and the user should stay on this preset.
bool THarmonyChordPresetsEditor::scrapePreset()
{
    qCDebug(lcAdminHarmony) << "scrapePreset:" << "row" << presetList->currentRow() << "showing" << showing << "shown"
                            << mShownPresetNum;
    const auto preset = shownPreset();
    // While showing is set the controls are being filled by code and hold no input, so there is
    // nothing to check and nothing to hold the user back.
    if (showing || !preset)
        return true;
    // Only a teacher changes presets, and supplied ones stay as they are.
    if (!mayChange() || !preset->editable)
        return true;
    scrapeDetails(*preset);
    QList<int> major;
    QList<int> minor;
    selectChords->selectedChords(major, minor);
    // Relies on the tonality that scrapeDetails has just settled, so the details have to be
    // scraped before the chords.
    preset->chordNums = preset->tonality == 2 ? minor : major;

    QString failure;
    // Only the first failure is reported. The record already carries the new name when duplicates
    // are searched for, so its own number is passed along; the same name in the other tonality is
    // allowed.
    if (preset->presetName.text().isEmpty())
        failure = tr("You must provide a name for this preset.");
    else if (mSession->harmonyData()->findPresetByName(preset->presetNum, preset->presetName.text(), preset->tonality) >= 0)
        failure = tr("You cannot have two presets with the same name and tonality.");
    else if (preset->chordNums.isEmpty())
        failure = tr("You must select at least one chord for this preset.");
    if (!failure.isEmpty()) {
        warning(failure);
        preset_name->setFocus();
        return false;
    }
    return savePresets();
}

// The session is asked to write the harmony data as a whole, not one preset, so callers put their
// changes or the deleted mark on the records beforehand.
bool THarmonyChordPresetsEditor::savePresets()
{
    if (!mSession)
        return false;
    if (!mSession->writeHarmonyData()) {
        errorResult(tr("We couldn't save preset details."), mSession->taskResult());
        return false;
    }
    return true;
}

void THarmonyChordPresetsEditor::on_presetList_itemSelectionChanged()
{
    qCDebug(lcAdminHarmony) << "presetList_selectionChanged: showing" << showing;
    if (showing)
        return;
    // The current row is already the new one here, while mShownPresetNum still names the old
    // preset: scrapePreset finishes the old one, then showPreset takes over the new.
    if (presetList->currentRow() < 0 || scrapePreset()) {
        showPreset();
        return;
    }
    // The way back waits until the table is done with its own selection handling. showing stays
    // set in the meantime, so that further selection changes are ignored, and reselectPreset
    // clears it.
    showing = true;
    QTimer::singleShot(10, this, &THarmonyChordPresetsEditor::reselectPreset);
}

void THarmonyChordPresetsEditor::reselectPreset()
{
    qCDebug(lcAdminHarmony) << "reselectPreset: showing" << showing;
    presetList->clearSelection();
    const int row = presetList->rowOfValue(mShownPresetNum);
    if (row < 0 || row == presetList->currentRow()) {
        // The details keep what the user typed.
        const QString typed = preset_name->text();
        const int checked = tonalities->checkedId();
        showPreset();
        preset_name->setText(typed);
        tonalities->setCheckedId(checked);
    } else {
        // Going back raises another selection change, which showing still mutes; the details are
        // not reloaded and so keep the input that failed the check.
        presetList->setCurrentCell(row, 0);
    }
    showing = false;
    resetHover(presetList);
}

void THarmonyChordPresetsEditor::selectPresetRow(int row)
{
    // Setting the row that is already current need not raise a selection change, so the details
    // are refreshed directly. Other rows go through the selection handler, which scrapes the old
    // preset first.
    if (row == presetList->currentRow() || row >= presetList->rowCount())
        showPreset();
    else
        presetList->setCurrentCell(row, 0);
}

// The action has already toggled when triggered arrives, so a failed scrape flips it back to agree
// with the list. setChecked does not emit triggered, so this does not call itself again.
void THarmonyChordPresetsEditor::changeFilter(QAction *action)
{
    qCDebug(lcAdminHarmony) << "changeFilter" << (action->data().toInt() == 2 ? "tonMinor" : "tonMajor");
    if (scrapePreset())
        refreshPresetList();
    else
        action->setChecked(!action->isChecked());
}

void THarmonyChordPresetsEditor::on_btnNew_clicked()
{
    qCDebug(lcAdminHarmony) << "btnNew_clicked";
    // Tonality 0 leaves the choice to newPreset.
    if (mayChange() && scrapePreset())
        newPreset(0);
}

// Takes a number from the database but adds the record only in memory. It is normally written by
// scrapePreset, once the user has given it a name and chords.
void THarmonyChordPresetsEditor::newPreset(int tonality, const QList<int> &chords)
{
    if (!mayChange())
        return;
    const TLongRunningTask task(TProgramSettings::instance()->isCloud(), this, tr("Creating new preset"), true, 0);
    TTaskResult result;
    const int presetNum = THar_DBPresetChords::nextPresetNum(result, mSession->database());
    if (presetNum <= 0) {
        errorResult(tr("We couldn't get new preset number."), result);
        return;
    }
    auto preset = std::make_shared<THar_DBPresetChords>();
    preset->presetNum = presetNum;
    preset->setInserted();
    preset->setModified();
    preset->editable = true;
    // With only the minor filter on the preset becomes minor (2); with major on, both on or
    // neither on it becomes major (1).
    if (tonality == 0)
        tonality = actionFilterMinor->isChecked() && !actionFilterMajor->isChecked() ? 2 : 1;
    preset->tonality = tonality;
    // The new preset is listed whatever the filters showed.
    (tonality == 2 ? actionFilterMinor : actionFilterMajor)->setChecked(true);
    preset->chordNums = chords;
    mSession->harmonyData()->presets.append(preset);
    // Set before the refresh, which looks for the row of this number and puts it on show.
    mShownPresetNum = presetNum;
    refreshPresetList();
    preset_name->setFocus();
}

void THarmonyChordPresetsEditor::on_btnCopy_clicked()
{
    qCDebug(lcAdminHarmony) << "btnCopy_clicked";
    // The scrape comes before the copy, so that edits still in the controls reach the original
    // first and are part of what is copied.
    if (!mayChange() || mShownPresetNum <= 0 || !scrapePreset())
        return;
    if (!askYesNo(tr("Are you sure you wish to make a copy of this preset?  Copying may take some time, depending on "
                     "your system performance and how complex the preset is."),
                  QMessageBox::Yes))
        return;
    TTaskResult result;
    const int copyNum = mSession->harmonyData()->copyPreset(result, mShownPresetNum, mSession->database());
    if (copyNum > 0)
        reloadPresetList(copyNum);
    else
        errorResult(tr("We couldn't copy preset details."), result);
}

// There is no scrapePreset here, so a preset that would fail its checks, such as a new one without
// a name, does not hold up its own removal.
void THarmonyChordPresetsEditor::on_btnDelete_clicked()
{
    qCDebug(lcAdminHarmony) << "on_btnDelete_clicked: shownPresetNum" << mShownPresetNum;
    // The successor and the name are taken from the list while the selection still stands.
    const int nextNum = presetList->nextUnselectedValue();
    const QString text = presetList->currentText();
    const auto preset = shownPreset();
    if (!preset || !preset->editable || !mayChange()) {
        warning(tr("You may not delete the preset '%1'.").arg(text));
        return;
    }
    if (!askYesNo(tr("Are you sure you wish to delete the '%1' preset?").arg(text), QMessageBox::No))
        return;
    const TLongRunningTask task(TProgramSettings::instance()->isCloud(), this, tr("Deleting preset"), true, 0);
    preset->setDeleted();
    if (!savePresets()) {
        // The delete did not happen: the preset stays on show as it was.
        preset->setDeleted(false);
        return;
    }
    reloadPresetList(nextNum);
}

// Lets the list follow the typing. Only the row's text changes; the record keeps its name until
// scrapePreset.
void THarmonyChordPresetsEditor::on_preset_name_textEditedDelayed()
{
    if (showing || mShownPresetNum <= 0)
        return;
    const int row = presetList->rowOfValue(mShownPresetNum);
    if (row < 0)
        return;
    const QString typed = preset_name->text();
    const int tonality = tonalities->checkedId() > 0 ? tonalities->checkedId() : 1;
    // Sorting can move the row under the cursor, which must not count as leaving the preset.
    showing = true;
    presetList->setCell(row, 0, rowText(typed.isEmpty() ? tr("< New Preset >") : typed, tonality), mShownPresetNum);
    presetList->sortItems(0, Qt::AscendingOrder);
    showing = false;
}

void THarmonyChordPresetsEditor::tonalities_buttonClicked(int id)
{
    QList<int> major;
    QList<int> minor;
    selectChords->selectedChords(major, minor);
    if (!major.isEmpty() || !minor.isEmpty()) {
        if (!askYesNo(tr("Changing the tonality will discard the selected chords.") + QStringLiteral("\n\n")
                          + tr("Are you sure that you want to change the tonality?"),
                      QMessageBox::No)) {
            tonalities->setCheckedId(id == 1 ? 2 : 1);
            return;
        }
    }
    const auto preset = shownPreset();
    QAction *filter = id == 2 ? actionFilterMinor : actionFilterMajor;
    // The refresh below reloads the details from the record, so the record first takes the new
    // tonality and drops its chords. The filter must be on by then, or the preset would have no
    // row to return to.
    if (!filter->isChecked()) {
        if (preset && preset->editable && mayChange()) {
            scrapeDetails(*preset);
            preset->chordNums.clear();
        }
        filter->setChecked(true);
        refreshPresetList();
    }
    // The selection starts empty in the new tonality. If the filter was already on, the record
    // itself keeps its old tonality and chords until scrapePreset.
    selectChords->setChordSelection({}, {}, !preset || !preset->editable || !mayChange(), id, true, labelOptions,
                                    nullptr, nullptr);
}

// An ignored event refuses the close, so a preset that fails its checks or cannot be written stays
// on show.
void THarmonyChordPresetsEditor::closeEvent(QCloseEvent *event)
{
    if (scrapePreset())
        TAdminForm::closeEvent(event);
    else
        event->ignore();
}

void THarmonyChordPresetsEditor::showEvent(QShowEvent *event)
{
    TAdminForm::showEvent(event);
    // Without a current row the details are disabled and the name could not take the focus.
    if (presetList->currentRow() >= 0)
        preset_name->setFocus();
}
