/*
 * Shows a progression level in the editor's controls and writes them back. The time signature sets
 * the ranges of the length, the length sets how many cadences are offered, and the chosen count
 * opens or closes the lists of internal cadences; a change at one step runs the steps after it.
 * The updating flag stops this chain while code, not the user, changes the controls. showLevel
 * also sets advanced, on which the ranges depend, so it has to run before they mean anything.
 */
#include "topics/chopro/chopro_level_editor.h"

#include "content/progression/har_progression.h"
#include "topics/chopro/chopro_level.h"

#include "ui_chopro_level_editor.h"

#include <QtWidgets/QButtonGroup>

#include <algorithm>

namespace {

// These values are both the button ids and what the level stores, so checkedId can be saved as it
// stands.
constexpr int TimeSig24 = 6;
constexpr int TimeSig34 = 7;
constexpr int TimeSig44 = 8;
constexpr int CadenceTexts = 4;

} // namespace

TZChoProLevelEditor::TZChoProLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZChoProEditForm>())
{
    ui->setupUi(this);
    timeSigs = new QButtonGroup(this);
    timeSigs->addButton(ui->time_2_4, TimeSig24);
    timeSigs->addButton(ui->time_3_4, TimeSig34);
    timeSigs->addButton(ui->time_4_4, TimeSig44);
    lengthTypes = new QButtonGroup(this);
    lengthTypes->addButton(ui->length_bar, 0);
    lengthTypes->addButton(ui->length_chord, 1);
    ui->number_cadences->addItem(cadenceText(0));
    ui->number_cadences->addItem(cadenceText(1));
    // idClicked comes only from a user's click, not from setChecked, so showLevel has to call the
    // slot itself.
    connect(timeSigs, &QButtonGroup::idClicked, this, &TZChoProLevelEditor::timeSigs_clicked);
    connect(lengthTypes, &QButtonGroup::idClicked, this, &TZChoProLevelEditor::lengthTypes_clicked);
    // valueChanged is also sent when code calls setValue or setRange, which is why the slot tests
    // updating.
    connect(ui->number_bar, &QSpinBox::valueChanged, this, &TZChoProLevelEditor::length_valueChanged);
    connect(ui->number_chord, &QSpinBox::valueChanged, this, &TZChoProLevelEditor::length_valueChanged);
}

TZChoProLevelEditor::~TZChoProLevelEditor() = default;

// The two lists have no number in common, so an advanced level offers none of the basic chords.
QList<int> TZChoProLevelEditor::offeredChords(bool advanced)
{
    if (advanced)
        return {34, 35, 36, 96, 97, 98, 69, 70, 71, 72, 73, 74, 77, 79, 80, 82, 83, 85, 86, 88,
                89, 90, 92, 93, 94, 66, 68, 67, 61, 42, 153, 154, 155, 100, 101, 102, 63, 65, 64, 58};
    return {1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 20, 22,
            23, 24, 25, 26, 27, 28, 30, 31, 32, 33, 38, 44, 45, 47, 48, 50, 51};
}

// The index is one less than the count: index 2 stands for 3 cadences.
QString TZChoProLevelEditor::cadenceText(int index)
{
    switch (index) {
    case 0: return tr("1 Cadence (final)");
    case 1: return tr("2 Cadences");
    case 2: return tr("3 Cadences");
    case 3: return tr("4 Cadences");
    default: return QString();
    }
}

// Null when there is no level or it is of another class; showLevel and saveLevel then do nothing.
TChoProLevel *TZChoProLevelEditor::progressionLevel() const
{
    return qobject_cast<TChoProLevel *>(level());
}

void TZChoProLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
    // The texts are replaced in place, which keeps the chosen entry; a refill would lose it.
    for (int i = 0; i < ui->number_cadences->count(); ++i)
        ui->number_cadences->setItemText(i, cadenceText(i));
}

void TZChoProLevelEditor::showLevel()
{
    const TChoProLevel *current = progressionLevel();
    if (!current)
        return;
    updating = true;
    // This must precede applyLengthRanges and offeredChords, whose results depend on it.
    advanced = current->topicNum == TChoProLevel::AdvancedTopic;
    const TLevelHarmony &harmony = current->harmony;
    // A stored value without a button gives null, and the level is then shown as 4/4.
    QAbstractButton *timeButton = timeSigs->button(harmony.timeSignature);
    (timeButton ? timeButton : ui->time_4_4)->setChecked(true);
    (harmony.lengthInBars ? ui->length_bar : ui->length_chord)->setChecked(true);
    // The ranges of the stored time signature first, so that the stored length is kept.
    applyLengthRanges(timeButton ? harmony.timeSignature : TimeSig44);
    ui->number_bar->setValue(harmony.numberOfBars);
    ui->number_chord->setValue(harmony.numberOfChords);
    // The combo offers what the stored length allows before the stored count is chosen; a
    // count above that shows the largest offered.
    const int offered = THar_Progression::maxCadences(harmony.lengthInBars ? harmony.numberOfBars
                                                                           : harmony.numberOfChords,
                                                      harmony.lengthInBars);
    ui->number_cadences->clear();
    for (int i = 0; i < std::min(offered, CadenceTexts); ++i)
        ui->number_cadences->addItem(cadenceText(i));
    // The count becomes an index within the list. With 2 entries, a stored 4 is cut to 2 and gives
    // index 1; a stored 0 is raised to 1 and gives index 0.
    ui->number_cadences->setCurrentIndex(std::clamp(harmony.numberOfCadences, 1, ui->number_cadences->count()) - 1);
    ui->selectChordSymbols->showOptions(harmony);
    ui->selectKeySigs->showKeySigs(harmony.keySigs);
    ui->displayFirstChord->setChecked(current->displayFirstChord);
    ui->levelEditorHarmony->setShowVocab(!advanced);
    // The internal cadences' lists follow the stored count before the level's cadences are
    // shown in them: a disabled list shows none, and the level would lose its own.
    ui->levelEditorHarmony->setInternalCadencesEnabled(ui->number_cadences->currentIndex() > 0);
    ui->levelEditorHarmony->showHarmony(harmony, offeredChords(advanced), current->topicNum);
    setCurrentIndex(0);
    updating = false;
    // Runs the chain once for the shown level, to enable the right length box and the cadence
    // combo. It must follow the reset of updating, or the slot would return at once.
    timeSigs_clicked(timeButton ? harmony.timeSignature : TimeSig44);
}

// Writes the controls into the level object and marks it as modified, even if the user changed
// nothing.
void TZChoProLevelEditor::saveLevel()
{
    TChoProLevel *current = progressionLevel();
    if (!current)
        return;
    for (int row = 0; row < TChoProLevel::RowCount; ++row)
        current->voiceOptions[size_t(row)] = {row == vrChords, row != vrChords, false};
    TLevelHarmony &harmony = current->harmony;
    // checkedId is -1 when no button is checked, and 4/4 is then stored.
    harmony.timeSignature = timeSigs->checkedId() > 0 ? timeSigs->checkedId() : TimeSig44;
    harmony.lengthInBars = ui->length_bar->isChecked();
    // Both lengths are stored, and lengthInBars tells which one counts.
    harmony.numberOfBars = ui->number_bar->value();
    harmony.numberOfChords = ui->number_chord->value();
    harmony.numberOfCadences = ui->number_cadences->currentIndex() + 1;
    current->displayFirstChord = ui->displayFirstChord->isChecked();
    ui->selectChordSymbols->scrapeOptions(harmony);
    ui->selectKeySigs->scrapeKeySigs(harmony.keySigs);
    ui->levelEditorHarmony->scrapeHarmony(harmony);
    // Starting pitch and tempo get these fixed values on each save, replacing what was stored.
    harmony.startingPitch = 0;
    harmony.tempo = 60;
    current->valuesModified = true;
    current->childrenModified = true;
}

// Any type other than 2/4 and 3/4 gets the 4/4 ranges. In 3/4 an advanced level may have 5 to 8
// bars, a basic one 2 to 8. setRange pulls a value outside the new range to its nearest end, so a
// basic 2/4 level of 12 bars drops to 8 when changed to 3/4.
void TZChoProLevelEditor::applyLengthRanges(int timeSigType)
{
    int barsMin = 1;
    int barsMax = 8;
    if (timeSigType == TimeSig24) {
        barsMin = advanced ? 8 : 2;
        barsMax = 16;
    } else if (timeSigType == TimeSig34) {
        barsMin = advanced ? 5 : 2;
        barsMax = 8;
    } else {
        barsMin = advanced ? 4 : 1;
        barsMax = advanced ? 16 : 8;
    }
    ui->number_bar->setRange(barsMin, barsMax);
    ui->number_chord->setRange(advanced ? 16 : 3, advanced ? 32 : 10);
}

void TZChoProLevelEditor::timeSigs_clicked(int timeSigType)
{
    if (updating)
        return;
    applyLengthRanges(timeSigType);
    lengthTypes_clicked();
}

void TZChoProLevelEditor::lengthTypes_clicked()
{
    if (updating)
        return;
    // Only the box of the chosen length type is open, and the cadence count is then worked out
    // from that box.
    ui->number_bar->setEnabled(ui->length_bar->isChecked());
    ui->number_chord->setEnabled(!ui->length_bar->isChecked());
    length_valueChanged();
}

void TZChoProLevelEditor::length_valueChanged()
{
    if (updating)
        return;
    const bool inBars = ui->length_bar->isChecked();
    const int n = std::min(CadenceTexts, THar_Progression::maxCadences(inBars ? ui->number_bar->value()
                                                                               : ui->number_chord->value(),
                                                                       inBars));
    // The index is read before clear, which sets it to -1.
    const int index = ui->number_cadences->currentIndex();
    // Without the flag, emptying the combo would run its slot with -1 and close the internal
    // cadence lists for a moment, and a closed list loses its cadences.
    updating = true;
    ui->number_cadences->clear();
    for (int i = 0; i < n; ++i)
        ui->number_cadences->addItem(cadenceText(i));
    // The old count is kept if it still fits. From 4 cadences, index 3, a length that allows 2
    // gives min(4, 2) - 1, index 1.
    ui->number_cadences->setCurrentIndex(index < 0 ? 0 : std::min(index + 1, n) - 1);
    ui->number_cadences->setEnabled(n > 1);
    updating = false;
    // The lists are set once, from the final index.
    ui->levelEditorHarmony->setInternalCadencesEnabled(ui->number_cadences->currentIndex() > 0);
}

// Qt connects this slot by its name, so renaming it or the combo would silently cut the link.
void TZChoProLevelEditor::on_number_cadences_currentIndexChanged(int index)
{
    if (!updating)
        ui->levelEditorHarmony->setInternalCadencesEnabled(index > 0);
}
