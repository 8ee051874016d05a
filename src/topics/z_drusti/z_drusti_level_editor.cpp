/*
 * Edits one drum sticking level through private copies of its blocks, so the level itself changes
 * only in saveLevel. showLevel copies the blocks into mWorking, and a selection in the note value
 * list moves the tempo and pattern widgets from one block to another. Each switch first stores the
 * widgets into the block at mIndex and then loads the new row. mUpdating silences the slots while
 * code, not the user, changes the widgets. Row i stands for note value i + 1 throughout.
 */
#include "topics/z_drusti/z_drusti_level_editor.h"

#include "topics/z_drusti/z_drusti_level.h"
#include "ui_z_drusti_level_editor.h"

#include <cmath>

TZDruStiLevelEditor::TZDruStiLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZDruStiEditForm>())
{
    ui->setupUi(this);
    const double scale = uiScale();
    ui->availableNoteValues->setMinimumWidth(int(std::lround(250 * scale)));
    ui->grpNVTempoPatterns->setMinimumWidth(int(std::lround(450 * scale)));
    // With no block being edited, storeNoteValue has nothing to write to until a row has been
    // selected.
    mIndex = -1;
    mUpdating = true;
    ui->grpNVTempoPatterns->setEnabled(false);
    ui->availableNoteValues->clear();
    const TDrumStickingData &reference = TDrumStickingData::instance();
    for (int n = 1; n <= BlockCount; ++n) {
        ui->availableNoteValues->addValue(TDruStiPattern::noteValueName(n), n - 1, false);
        // The reference patterns are split by leading hand once here; each row selection then only
        // reads these lists. Note value 3 fills index 2.
        reference.patternsStartingWith(mLeftLead[n - 1], QLatin1Char('L'), n);
        reference.patternsStartingWith(mRightLead[n - 1], QLatin1Char('R'), n);
    }
    mUpdating = false;
}

TZDruStiLevelEditor::~TZDruStiLevelEditor() = default;

void TZDruStiLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZDruStiLevel *TZDruStiLevelEditor::stickingLevel() const
{
    return qobject_cast<TZDruStiLevel *>(level());
}

void TZDruStiLevelEditor::showLevel()
{
    const TZDruStiLevel *current = stickingLevel();
    if (!current)
        return;
    // Dropping the index keeps the itemSelected call below from storing the previous level's
    // widgets into the blocks copied here.
    mIndex = -1;
    mUpdating = true;
    ui->repetitions->setValue(current->repetitions);
    ui->chkPatternSingle->setChecked(current->patternSingle);
    ui->chkPatternCombine->setChecked(current->patternCombine);
    ui->numBars->setValue(current->patternCombineBars);
    for (int i = 0; i < BlockCount; ++i) {
        TZDruStiLevel::copyBlock(current->blocks[i], mWorking[i]);
        ui->availableNoteValues->setRowChecked(i, current->blocks[i].noteValue > 0);
    }
    // setChecked does not emit clicked, so the bar controls are brought in line with the box by a
    // direct call.
    on_chkPatternCombine_clicked();
    // The guard has to be lifted before the itemSelected call, which otherwise returns at once and
    // leaves the pattern lists unfilled.
    mUpdating = false;
    // The first checked note value is opened; when none is checked, row 0 is shown with its group
    // disabled.
    int first = 0;
    for (int i = 0; i < BlockCount; ++i) {
        if (ui->availableNoteValues->rowChecked(i)) {
            first = i;
            break;
        }
    }
    {
        // Selecting the row the list already shows reports nothing, so the switch runs here.
        const QSignalBlocker blocker(ui->availableNoteValues);
        ui->availableNoteValues->selectRow(first);
    }
    on_availableNoteValues_itemSelected(first);
    ui->selectRhythmAccuracy->setAccuracy(current->accuracy);
}

// Rebuilds the block from the checked numbers of both lists, left-lead patterns first. A number
// that the reference patterns lack, or that the block already holds, is skipped. With nothing
// checked the block ends with note value -1.
void TZDruStiLevelEditor::storeNoteValue()
{
    if (mUpdating || mIndex < 0 || mIndex >= BlockCount)
        return;
    TDrumStickingData &block = mWorking[mIndex];
    block.tempo = ui->tempo->value();
    block.clear();
    block.noteValue = -1;
    const TDrumStickingData &reference = TDrumStickingData::instance();
    for (TCheckBoxList *list : {ui->lbPatternsLeft, ui->lbPatternsRight}) {
        for (const int number : list->checkedValues()) {
            TDruStiPattern *pattern = reference.findPattern(number);
            if (!pattern || block.findPattern(number))
                continue;
            block.append(pattern);
            block.noteValue = pattern->noteValue;
        }
    }
}

void TZDruStiLevelEditor::on_availableNoteValues_itemSelected(int row)
{
    if (mUpdating)
        return;
    // This must run while mIndex and the lists still belong to the old row; after the clearing
    // below, its choices would be lost.
    storeNoteValue();
    mUpdating = true;
    ui->lbPatternsLeft->clear();
    ui->lbPatternsRight->clear();
    mIndex = row;
    if (row < 0 || row >= BlockCount) {
        ui->grpNVTempoPatterns->setEnabled(false);
    } else {
        ui->grpNVTempoPatterns->setEnabled(ui->availableNoteValues->rowChecked(row));
        const TDrumStickingData &block = mWorking[row];
        ui->tempo->setValue(block.tempo);
        for (const TDruStiPattern *pattern : mLeftLead[row])
            ui->lbPatternsLeft->addValue(pattern->name, pattern->number, block.findPattern(pattern->number) != nullptr);
        for (const TDruStiPattern *pattern : mRightLead[row])
            ui->lbPatternsRight->addValue(pattern->name, pattern->number,
                                          block.findPattern(pattern->number) != nullptr);
    }
    mUpdating = false;
}

void TZDruStiLevelEditor::on_availableNoteValues_itemToggled(int row, bool checked)
{
    Q_UNUSED(row)
    if (mUpdating)
        return;
    ui->grpNVTempoPatterns->setEnabled(checked);
}

void TZDruStiLevelEditor::saveLevel()
{
    TZDruStiLevel *current = stickingLevel();
    if (!current)
        return;
    // The selected row's edits exist only in the widgets until now, since blocks are otherwise
    // stored on a row change.
    storeNoteValue();
    current->repetitions = ui->repetitions->value();
    current->patternSingle = ui->chkPatternSingle->isChecked();
    current->patternCombine = ui->chkPatternCombine->isChecked();
    current->patternCombineBars = ui->numBars->value();
    for (int i = 0; i < BlockCount; ++i) {
        TZDruStiLevel::copyBlock(mWorking[i], current->blocks[i]);
        // The check box, not the patterns, decides whether a block is used: a checked row 2 gets
        // note value 3, an unchecked one -1, while its copied patterns and tempo stay in the
        // level.
        current->blocks[i].noteValue = ui->availableNoteValues->rowChecked(i) ? i + 1 : -1;
    }
    current->accuracy = ui->selectRhythmAccuracy->accuracy();
    current->valuesModified = true;
    current->childrenModified = true;
}

namespace {

void setAllChecked(TCheckBoxList *list, bool checked)
{
    for (int row = 0; row < list->count(); ++row)
        list->setRowChecked(row, checked);
}

} // namespace

void TZDruStiLevelEditor::on_btnLeftSelect_clicked()
{
    setAllChecked(ui->lbPatternsLeft, true);
}

void TZDruStiLevelEditor::on_btnLeftClear_clicked()
{
    setAllChecked(ui->lbPatternsLeft, false);
}

void TZDruStiLevelEditor::on_btnRightSelect_clicked()
{
    setAllChecked(ui->lbPatternsRight, true);
}

void TZDruStiLevelEditor::on_btnRightClear_clicked()
{
    setAllChecked(ui->lbPatternsRight, false);
}

void TZDruStiLevelEditor::on_chkPatternCombine_clicked()
{
    const bool combine = ui->chkPatternCombine->isChecked();
    ui->lblBars->setEnabled(combine);
    ui->numBars->setEnabled(combine);
}
