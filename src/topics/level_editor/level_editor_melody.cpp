/*
 * Edits one tonality at a time through shared widgets, with a block per tonality behind them.
 * showMelody loads the blocks and shows the first ticked one; showTonality stores the widgets into
 * the block being left before it fills them from the next. The degree boxes decide which note sets
 * are listed, so they have to be set before the sets are filled. mFilling silences the slots and
 * also blocks storing, which makes the order of storing and guarding matter. scrapeMelody stores
 * the shown block and copies the ticked ones out.
 */
#include "topics/level_editor/level_editor_melody.h"

#include "content/melody/mel_note_set.h"
#include "content/melody/mel_note_set_list.h"
#include "content/music/mel_sca_deg.h"
#include "content/music/sca_deg.h"
#include "content/music/tonality_data.h"
#include "topics/level_melody/level_melody.h"

#include "ui_level_editor_melody.h"

#include <QtCore/QScopedValueRollback>

#include <algorithm>

namespace {

constexpr int FirstIntervalSemitones = 2;
constexpr int LastIntervalSemitones = 12;
// "Perfect 5th", shown for a block without an interval.
constexpr int NewBlockIntervalRow = 5;

// Gives 12 - 2 + 1 = 11 rows: row 0 stands for 2 semitones and row 10 for 12.
constexpr int IntervalRowCount = LastIntervalSemitones - FirstIntervalSemitones + 1;

} // namespace

TLevelEditorMelody::TLevelEditorMelody(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::melodyOptions>())
{
    const QScopedValueRollback guard(mFilling, true);
    ui->setupUi(this);
    mDegreeBoxes = {ui->sca_deg_1, ui->sca_deg_2, ui->sca_deg_3, ui->sca_deg_4,
                    ui->sca_deg_5, ui->sca_deg_6, ui->sca_deg_7};
    for (int degree = 1; degree <= 7; ++degree) {
        QCheckBox *box = mDegreeBoxes.at(degree - 1);
        box->setText(QStringLiteral("%1 / %2").arg(TScaDeg::degreeText(degree, 0)).arg(degree));
        connect(box, &QCheckBox::toggled, this, &TLevelEditorMelody::scaleDegree_toggled);
    }
    ui->tonalities->clear();
    for (int tonality = 1; tonality <= 2; ++tonality) {
        ui->tonalities->addValue(TTonalityData::instance().item(tonality).name.text(), tonality, false, true);
        // Tonality 1 goes to block 0 and tonality 2 to block 1, matching the rows just added; the
        // other methods use the list row as the block index.
        mBlocks.at(tonality - 1) = TLevelMelodyTonality();
        mBlocks.at(tonality - 1).tonality = tonality;
    }
    ui->interval_max->clear();
    for (int row = 0; row < IntervalRowCount; ++row)
        ui->interval_max->addItem(TMel_ScaDeg::degreeText(row));
    ui->interval_max->setCurrentIndex(NewBlockIntervalRow);
    ui->intervalBox->setEnabled(false);
    ui->widgetRight->setEnabled(false);
}

TLevelEditorMelody::~TLevelEditorMelody() = default;

// Lists the current tonality's note sets whose degrees are all ticked, then ticks those in keep.
// With 1, 3 and 5 ticked, a set of 1 and 3 is listed and a set of 1 and 2 is not.
void TLevelEditorMelody::fillNoteSets(const QList<int> &keep)
{
    ui->noteSets->clear();
    if (mCurrentRow < 0)
        return;
    QList<int> degrees;
    for (int degree = 1; degree <= 7; ++degree) {
        if (mDegreeBoxes.at(degree - 1)->isChecked())
            degrees.append(degree);
    }
    const int tonality = mBlocks.at(mCurrentRow).tonality;
    for (const std::unique_ptr<TMel_NoteSet> &set : TMel_NoteSetList::instance()) {
        if (set->tonality != tonality)
            continue;
        // Only the scaleDegree number is compared. A set without degrees passes, as all_of is true
        // for an empty range.
        const bool usable = std::all_of(set->degrees.cbegin(), set->degrees.cend(),
                                        [&degrees](const TMel_ScaDeg &degree) { return degrees.contains(degree.scaleDegree); });
        if (usable)
            ui->noteSets->addValue(set->text.trimmed(), set->noteSetNum, false, true);
    }
    ui->noteSets->setCheckedValues(keep, true);
}

int TLevelEditorMelody::intervalOfRow(int row)
{
    // Row 5 gives 7 semitones. A list without a current row reports -1, which would give 1 and is
    // raised to 2.
    return std::clamp(row + FirstIntervalSemitones, FirstIntervalSemitones, LastIntervalSemitones);
}

void TLevelEditorMelody::on_tonalities_itemSelected(int index)
{
    showTonality(index);
}

void TLevelEditorMelody::on_tonalities_itemToggled(int, bool checked)
{
    if (mFilling)
        return;
    ui->intervalBox->setEnabled(checked);
    ui->widgetRight->setEnabled(checked);
}

// Inverse of intervalOfRow for rows 0 to 10: 7 semitones give row 5. Outside the range, 1 also
// gives row 5 and 15 gives row 10.
int TLevelEditorMelody::rowOfInterval(int semitones)
{
    if (semitones < FirstIntervalSemitones)
        return NewBlockIntervalRow;
    return std::min(semitones, LastIntervalSemitones) - FirstIntervalSemitones;
}

void TLevelEditorMelody::scaleDegree_toggled()
{
    // showTonality sets the boxes one after the other; without this check the note sets would be
    // rebuilt from half-set boxes.
    if (mFilling)
        return;
    // The ticked numbers are read before fillNoteSets clears the list. A set that drops out
    // because its degree was unticked loses its tick, as nothing else remembers it here.
    fillNoteSets(ui->noteSets->checkedValues());
}

void TLevelEditorMelody::scrapeMelody(TLevelMelody &level)
{
    if (mFilling)
        return;
    // Edits to the shown tonality exist in the widgets alone until this call, so it has to come
    // before the blocks are copied.
    storeTonality();
    level.clear();
    for (int row = 0; row < ui->tonalities->count(); ++row) {
        if (ui->tonalities->rowChecked(row))
            level.append(new TLevelMelodyTonality(mBlocks.at(row)));
    }
}

void TLevelEditorMelody::showMelody(const TLevelMelody &level)
{
    int row = -1;
    {
        const QScopedValueRollback guard(mFilling, true);
        // Without this, the showTonality call below would first store the old widget contents over
        // a block that has just been loaded.
        mCurrentRow = -1;
        ui->tonalities->uncheckAll();
        for (const TLevelMelodyTonality *tonality : level.tonalities()) {
            const int blockRow = ui->tonalities->rowOfValue(tonality->tonality);
            if (blockRow < 0)
                continue;
            mBlocks.at(blockRow) = *tonality;
            ui->tonalities->setRowChecked(blockRow, true);
        }
        row = ui->tonalities->selectFirstChecked();
    }
    // Called after the guard has ended, because showTonality does nothing while mFilling is set.
    showTonality(row);
}

void TLevelEditorMelody::showTonality(int row)
{
    if (mFilling)
        return;
    // Must precede the guard, since storeTonality returns at once when mFilling is set, and must
    // run while mCurrentRow still names the tonality being left.
    storeTonality();
    const QScopedValueRollback guard(mFilling, true);
    mCurrentRow = row;
    if (row < 0 || row >= int(mBlocks.size())) {
        mCurrentRow = -1;
        ui->intervalBox->setEnabled(false);
        ui->widgetRight->setEnabled(false);
        return;
    }
    const bool ticked = ui->tonalities->rowChecked(row);
    ui->intervalBox->setEnabled(ticked);
    ui->widgetRight->setEnabled(ticked);
    const TLevelMelodyTonality &block = mBlocks.at(row);
    const int steps = TTonalityData::instance().item(block.tonality).numSteps;
    for (int degree = 1; degree <= 7; ++degree) {
        QCheckBox *box = mDegreeBoxes.at(degree - 1);
        box->setEnabled(degree <= steps);
        box->setChecked(box->isEnabled() && block.scaleDegrees.contains(degree));
    }
    // The tonic is always part of the melodies.
    ui->sca_deg_1->setChecked(true);
    // The user cannot untick the box, yet it still counts as checked, so storeTonality records
    // degree 1 as well.
    ui->sca_deg_1->setEnabled(false);
    fillNoteSets(block.noteSets);
    ui->interval_max->setCurrentIndex(rowOfInterval(block.intervalMax));
}

// Writes the widgets into the current block. A block that came without an interval is shown as the
// fifth and therefore leaves here with 7 semitones.
void TLevelEditorMelody::storeTonality()
{
    if (mFilling || mCurrentRow < 0)
        return;
    TLevelMelodyTonality &block = mBlocks.at(mCurrentRow);
    block.scaleDegrees.clear();
    for (int degree = 1; degree <= 7; ++degree) {
        if (mDegreeBoxes.at(degree - 1)->isChecked())
            block.scaleDegrees.append(degree);
    }
    block.noteSets = ui->noteSets->checkedValues();
    block.intervalMax = intervalOfRow(ui->interval_max->currentIndex());
}
