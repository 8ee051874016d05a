/*
 * Holds a major and a minor chord list and shows one of them at a time, split into diatonic and
 * chromatic chords. For the tonality on show the list widgets are the working copy;
 * scrapeSelection brings them back into majorChords or minorChords before the tonality changes,
 * before the preset editor opens and before selectedChords returns the result. setChordSelection
 * starts a selection by replacing the whole state and then filling the widgets through
 * on_tonalities_currentRowChanged. Required chords have lists of their own, and addChord keeps
 * them out of the selected ones.
 */
#include "forms/admin/harmony/harmony_chord_select.h"

#include "ui_harmony_chord_select.h"

#include "application/session/app_session.h"
#include "content/harmony/har_data.h"
#include "content/harmony/har_data_updatable.h"
#include "content/music/tonality_data.h"
#include "core/user_access_level.h"
#include "forms/admin/harmony/harmony_chord_presets_editor.h"
#include "notation/controls/chopro_combos.h"
#include "widget/chord/chord_delegate.h"
#include "widget/forms/form_properties.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"

#include <QtGui/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QToolButton>

#include <algorithm>

// The preset editor and the figured chord selection log to this category as well.
Q_LOGGING_CATEGORY(lcAdminHarmony, "kd.admin.harmony")

namespace {

QList<int> listChords(const TListWidget *list)
{
    QList<int> chords;
    for (int row = 0; row < list->count(); ++row)
        chords << list->itemValue(list->item(row));
    return chords;
}

} // namespace

THarmonyChordSelect::THarmonyChordSelect(QWidget *parent)
    : TAdminForm(0, nullptr, parent, Qt::Widget)
    , ui(std::make_unique<Ui::harmonyChordSelect>())
{
    // One delegate draws the chord labels of the four chord lists.
    mDelegate = new TChordDelegate(this);
    ui->setupUi(this);
    tonalities = ui->tonalities;
    presetGroup = ui->presetGroup;
    comboPreset = ui->comboPreset;
    btnNewPreset = ui->btnNewPreset;
    btnNewChordHeading = ui->btnNewChordHeading;
    btnMiscChords = ui->btnMiscChords;
    chordCombos = ui->chordCombos;
    btnDeleteDiatonic = ui->btnDeleteDiatonic;
    btnDeleteChromatic = ui->btnDeleteChromatic;
    selectedDiatonics = ui->selectedDiatonics;
    selectedChromatics = ui->selectedChromatics;
    extractDiatonics = ui->extractDiatonics;
    extractChromatics = ui->extractChromatics;
    tonalityHeading = ui->tonalityHeading;
    frameTonality = ui->frameTonality;
    extractChordsHeading = ui->extractChordsHeading;
    extractChordsGroup = ui->extractChordsGroup;
    actionRemoveAllDiatonics = ui->actionRemoveAllDiatonics;
    actionRemoveAllChromatics = ui->actionRemoveAllChromatics;
    actionEditPresets = ui->actionEditPresets;
    actionSaveToNewPreset = ui->actionSaveToNewPreset;
    for (TListWidget *list : {selectedDiatonics, selectedChromatics, extractDiatonics, extractChromatics})
        list->setItemDelegate(mDelegate);
    btnNewChordHeading->hide();
    // The rows carry the tonality number as their value, so code must go by the value (1 or 2) and
    // not by the row index (0 or 1).
    tonalities->addValue(TTonalityData::instance().item(1).displayName(), 1);
    tonalities->addValue(TTonalityData::instance().item(2).displayName(), 2);
    labelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::I64;

    PrepareFiguredParams params;
    params.allowDirect = false;
    params.allowPivot = false;
    params.symbolsEdit = true;
    params.assessInversions = true;
    chordCombos->setOptions(params);
    chordCombos->buildKeyTable({}, labelOptions, false, true);
    chordCombos->buildKeyTable({}, labelOptions, true, true);

    connect(chordCombos, &TChoProCombos::addChordClicked, this, &THarmonyChordSelect::addSelectedChord);
    connect(btnNewChordHeading, &QToolButton::clicked, this, &THarmonyChordSelect::addSelectedChord);
    connect(chordCombos, &TChoProCombos::chordClicked, this, &THarmonyChordSelect::setButtons);
    connect(comboPreset, qOverload<int>(&QComboBox::currentIndexChanged), this, &THarmonyChordSelect::setButtons);
    connect(selectedDiatonics, &QListWidget::currentRowChanged, this, &THarmonyChordSelect::setButtons);
    connect(selectedChromatics, &QListWidget::currentRowChanged, this, &THarmonyChordSelect::setButtons);
    connect(selectedDiatonics, &QListWidget::itemDoubleClicked, this, [this] { removeCurrent(selectedDiatonics); });
    connect(selectedChromatics, &QListWidget::itemDoubleClicked, this, [this] { removeCurrent(selectedChromatics); });
    addButtonImages(this);
    // While loading is set the tonality handler returns at once; from here on a row change refills
    // the lists.
    loading = false;
    setButtons();
}

THarmonyChordSelect::~THarmonyChordSelect() = default;

void THarmonyChordSelect::retranslateUi()
{
    ui->retranslateUi(this);
}

void THarmonyChordSelect::setAppSession(TAdminSession *session)
{
    TAdminForm::setAppSession(session);
    // A session of another type gives null: the preset combo is then not filled and saving to a
    // new preset stays disabled.
    mSession = dynamic_cast<TAppSession *>(session);
    reloadPresets();
}

bool THarmonyChordSelect::mayChangePresets() const
{
    return mSession && mSession->userHasAccess(TUserAccessLevel::Teacher);
}

bool THarmonyChordSelect::showPresets() const
{
    // isHidden reports what was set on the group itself; isVisible would also be false while the
    // form is not yet on screen.
    return !presetGroup->isHidden();
}

void THarmonyChordSelect::setShowPresets(bool show)
{
    presetGroup->setVisible(show);
    tonalityHeading->setVisible(show);
    frameTonality->setVisible(show);
    actionEditPresets->setVisible(show);
    actionSaveToNewPreset->setVisible(show);
    if (show)
        ui->gridLayout->setContentsMargins(0, 0, 0, 0);
    else
        ui->gridLayout->unsetContentsMargins();
    ui->gridLayout->setColumnStretch(0, show ? 1 : 0);
}

void THarmonyChordSelect::setChordSelection(const QList<int> &major, const QList<int> &minor, bool readOnlyIn,
                                            int tonalityModeIn, bool editingPresetIn, const TChordLabelOptions &options,
                                            const QSet<int> *requiredMajorIn, const QSet<int> *requiredMinorIn)
{
    // With 0 the scrape inside on_tonalities_currentRowChanged does nothing. Otherwise what the
    // widgets still show from the previous selection would be written over the chords passed in.
    tonality = 0;
    // The sets are copied, so the caller's need not outlive the call; null counts as nothing
    // required.
    requiredMajor = requiredMajorIn ? *requiredMajorIn : QSet<int>();
    requiredMinor = requiredMinorIn ? *requiredMinorIn : QSet<int>();
    majorChords = major;
    minorChords = minor;
    tonalityMode = tonalityModeIn;
    readOnly = readOnlyIn;
    editingPreset = editingPresetIn;
    labelOptions = options;
    labelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::I64;

    setShowPresets(!readOnly && !editingPreset);
    // Has to follow setShowPresets, which switches these two widgets as well: a read-only view
    // hides the presets but keeps the choice of tonality.
    tonalityHeading->setVisible(!editingPreset);
    frameTonality->setVisible(!editingPreset);
    chordCombos->setVisible(!readOnly || editingPreset);
    chordCombos->setEnabled(!readOnly);
    btnNewChordHeading->setVisible(!readOnly && !editingPreset);
    btnMiscChords->setVisible(!readOnly && !editingPreset);
    btnDeleteDiatonic->setVisible(!readOnly);
    btnDeleteChromatic->setVisible(!readOnly);
    const bool required = !requiredMajor.isEmpty() || !requiredMinor.isEmpty();
    extractChordsHeading->setVisible(required);
    extractChordsGroup->setVisible(required);

    // The label options have just changed, so the tables are rebuilt, and before the lists are
    // filled, because addChord takes the diatonic flag and the sort order from the current table.
    chordCombos->buildKeyTable({}, labelOptions, false, true);
    chordCombos->buildKeyTable({}, labelOptions, true, true);

    // Mode 1 or 2 fixes the tonality. In mode 0 the required chords decide: if there are major
    // ones the selection opens on major, otherwise on minor.
    int show = 2;
    if (tonalityMode == 1 || (tonalityMode == 0 && !requiredMajor.isEmpty()))
        show = 1;
    {
        // The row may or may not change here, so the signal is blocked and the handler called by
        // hand below; that fills the lists exactly once in either case.
        const QSignalBlocker blocker(tonalities);
        tonalities->setCurrentRow(std::max(0, tonalities->rowOfValue(show)));
    }
    tonalities->setEnabled(tonalityMode == 0);
    on_tonalities_currentRowChanged(tonalities->currentRow());
}

// Replaces the held list of the tonality on show with what the widgets list. With 3, 5 and 9 held,
// 5 required and 9 removed by the user, the widgets list only 3; 5 is carried over, and 3 and 5
// are held afterwards. Tonality 0 means that nothing has been shown yet.
void THarmonyChordSelect::scrapeSelection()
{
    if (tonality == 0)
        return;
    QList<int> &held = tonality == 2 ? minorChords : majorChords;
    const QSet<int> &required = tonality == 2 ? requiredMinor : requiredMajor;
    QList<int> chords = listChords(selectedDiatonics) + listChords(selectedChromatics);
    // A held chord the questions require is shown apart, never listed as selected: it
    // stays held, so that merely looking at the selection loses nothing.
    for (const int chordNum : std::as_const(held)) {
        if (required.contains(chordNum) && !chords.contains(chordNum))
            chords << chordNum;
    }
    // The widgets are in display order; ascending numbers make the result comparable with a stored
    // list.
    std::sort(chords.begin(), chords.end());
    held = chords;
}

// Scrapes first, so that edits still on show are included. With a fixed tonality the other list
// comes back empty, even if chords were passed in for it.
void THarmonyChordSelect::selectedChords(QList<int> &major, QList<int> &minor)
{
    scrapeSelection();
    major = tonalityMode == 2 ? QList<int>() : majorChords;
    minor = tonalityMode == 1 ? QList<int>() : minorChords;
}

void THarmonyChordSelect::on_tonalities_currentRowChanged(int row)
{
    if (loading)
        return;
    // Must come before tonality changes, since tonality decides which held list the widgets are
    // written to.
    scrapeSelection();
    tonality = tonalities->itemValue(tonalities->item(row));
    // Comes before the lists are filled, because addChord looks chords up in the table that is
    // current in the combos.
    chordCombos->setTonality(TTonalityData::instance().isMinor(tonality));
    {
        const TWidgetRefreshGuard diatonicGuard(selectedDiatonics);
        const TWidgetRefreshGuard chromaticGuard(selectedChromatics);
        selectedDiatonics->clear();
        selectedChromatics->clear();
        for (int chordNum : std::as_const(tonality == 2 ? minorChords : majorChords))
            addChord(chordNum, false, false);
        // No row starts out as current, so the delete buttons stay disabled until the user picks a
        // chord.
        selectedDiatonics->setCurrentRow(-1);
        selectedChromatics->setCurrentRow(-1);
    }
    // With nothing required these lists are hidden and need no filling.
    if (!requiredMajor.isEmpty() || !requiredMinor.isEmpty()) {
        extractDiatonics->clear();
        extractChromatics->clear();
        QList<int> required = (tonality == 2 ? requiredMinor : requiredMajor).values();
        // A set has no dependable order; sorting keeps chords with equal sort orders in the same
        // sequence each time.
        std::sort(required.begin(), required.end());
        for (int chordNum : std::as_const(required))
            addChord(chordNum, false, true);
        extractDiatonics->setCurrentRow(-1);
        extractChromatics->setCurrentRow(-1);
    }
    fillPresetCombo();
    setButtons();
}

// Puts a chord into the list it belongs to, at the place its sort order gives it. The required
// flag chooses between the required and the selected lists.
void THarmonyChordSelect::addChord(int chordNum, bool select, bool required)
{
    const QHash<int, THar_ChordSymbol> &entries = chordCombos->currentTable().chordToSymbol;
    const auto entry = entries.constFind(chordNum);
    // A chord missing from the current table counts as chromatic with sort order 0.
    const bool diatonic = entry != entries.cend() && entry->diatonic;
    const int position = entry != entries.cend() ? entry->sortOrder : 0;
    TListWidget *list = required ? (diatonic ? extractDiatonics : extractChromatics)
                                 : (diatonic ? selectedDiatonics : selectedChromatics);
    // Presets and the combos may offer a required chord too; it is dropped here because it already
    // stands in the required lists.
    if (!required && (tonality == 2 ? requiredMinor : requiredMajor).contains(chordNum))
        return;
    const int existing = list->rowOfValue(chordNum);
    // A chord is listed once; adding it again at most moves the selection to its row.
    if (existing >= 0) {
        if (select)
            list->setCurrentRow(existing);
        return;
    }
    // Searches from the bottom for the last row that sorts before the new chord. With sort orders
    // 10, 20 and 40, a chord of 30 stops at row 1 and goes in at row 2; if no row sorts lower it
    // goes to the top. Rows missing from the table are passed over.
    int insertRow = 0;
    for (int row = list->count() - 1; row >= 0; --row) {
        const auto other = entries.constFind(list->itemValue(list->item(row)));
        if (other == entries.cend())
            continue;
        if (other->sortOrder < position) {
            insertRow = row + 1;
            break;
        }
    }
    const QString text = THarData::instance().chordLabel(chordNum, true, labelOptions, tonality == 2);
    QListWidgetItem *item = list->insertValue(insertRow, text, chordNum);
    item->setFlags(item->flags() | Qt::ItemIsEnabled);
    if (select)
        list->setCurrentItem(item);
}

void THarmonyChordSelect::addSelectedChord()
{
    const int chordNum = chordCombos->chordNum();
    if (chordNum > 0)
        addChord(chordNum, true, false);
    setButtons();
}

void THarmonyChordSelect::removeCurrent(TListWidget *list)
{
    // A double click gets here without passing a button that could be disabled, so the check is
    // needed.
    if (readOnly)
        return;
    // Deleting a QListWidgetItem also takes it out of its list; without a current item the pointer
    // is null and nothing happens.
    delete list->currentItem();
    setButtons();
}

void THarmonyChordSelect::on_btnDeleteDiatonic_clicked()
{
    removeCurrent(selectedDiatonics);
}

void THarmonyChordSelect::on_btnDeleteChromatic_clicked()
{
    removeCurrent(selectedChromatics);
}

void THarmonyChordSelect::on_actionRemoveAllDiatonics_triggered()
{
    if (!readOnly)
        selectedDiatonics->clear();
    setButtons();
}

void THarmonyChordSelect::on_actionRemoveAllChromatics_triggered()
{
    if (!readOnly)
        selectedChromatics->clear();
    setButtons();
}

// Works out the states afresh from the lists, the combos and readOnly, so it has to run after each
// change to one of them, including changes made with signals blocked.
void THarmonyChordSelect::setButtons()
{
    const bool open = !readOnly;
    btnNewPreset->setEnabled(open && comboPreset->currentIndex() >= 0);
    const bool chord = open && chordCombos->chordNum() > 0;
    chordCombos->setAddEnabled(chord);
    btnNewChordHeading->setEnabled(chord);
    btnDeleteChromatic->setEnabled(open && selectedChromatics->count() > 0 && selectedChromatics->currentRow() >= 0);
    actionRemoveAllChromatics->setEnabled(open && selectedChromatics->count() > 0);
    btnDeleteDiatonic->setEnabled(open && selectedDiatonics->count() > 0 && selectedDiatonics->currentRow() >= 0);
    actionRemoveAllDiatonics->setEnabled(open && selectedDiatonics->count() > 0);
    // Saving a preset writes the school's presets: the teacher's right.
    actionSaveToNewPreset->setEnabled(open && mayChangePresets());
}

void THarmonyChordSelect::fillPresetCombo()
{
    if (!mSession)
        return;
    const QSignalBlocker blocker(comboPreset);
    // The list follows the tonality on show; while that is still 0 the flags come out as for
    // major.
    comboPreset->setValueList(mSession->harmonyData()->presetList(tonality != 2, tonality == 2, true));
    // No preset is chosen in advance, so adding one stays disabled until the user picks it. The
    // signal is blocked, so the callers run setButtons themselves.
    comboPreset->setCurrentIndex(-1);
}

void THarmonyChordSelect::reloadPresets()
{
    if (!mSession)
        return;
    // Presets already in the shared data are used as they are; only an empty list is read from the
    // database.
    if (mSession->harmonyData()->presets.isEmpty() && !mSession->reloadHarmonyData(true)) {
        errorResult(tr("We couldn't read harmony preset details."), mSession->taskResult());
        return;
    }
    fillPresetCombo();
    setButtons();
}

void THarmonyChordSelect::on_btnNewPreset_clicked()
{
    if (!mSession || readOnly)
        return;
    const auto preset = mSession->harmonyData()->preset(comboPreset->currentValue());
    if (preset) {
        // The preset adds to the selection instead of replacing it: 3 and 5 selected plus a preset
        // of 5 and 8 gives 3, 5 and 8, as addChord skips duplicates.
        for (int chordNum : std::as_const(preset->chordNums))
            addChord(chordNum, false, false);
    }
    setButtons();
}

void THarmonyChordSelect::on_actionEditPresets_triggered()
{
    scrapeSelection();
    THarmonyChordPresetsEditor::editPresets(labelOptions, mSession, this);
    // Presets may have been added, renamed or deleted in the dialog, so the combo is filled again.
    reloadPresets();
}

void THarmonyChordSelect::on_actionSaveToNewPreset_triggered()
{
    // The new preset gets its chords from the held list, which must first catch up with the
    // widgets. Required chords that are held go along.
    scrapeSelection();
    THarmonyChordPresetsEditor::editNewPreset(tonality, tonality == 2 ? minorChords : majorChords, labelOptions,
                                             mSession, this);
    reloadPresets();
}
