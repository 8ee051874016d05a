/*
 * Edits the rhythm options of one time signature at a time, using mWorking as a store with a block
 * per offered time signature. scrapeTimeSig moves the widgets into the block at mCurrent and
 * showTimeSig moves a block into the widgets; changing rows means scraping the old row first, then
 * showing the new one. Rows of the time signature list and indices of mWorking.timeSigs are the
 * same numbers. mUpdating mutes most slots and also turns scrapeTimeSig into a no-op, so scrapes
 * have to happen outside a guard. scrapeRhythm copies the ticked blocks into the level.
 */
#include "topics/level_editor/level_editor_rhythm.h"

#include "content/music/duration_partner_finder.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "topics/level_editor/level_edit_rhythm_fragments.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/message_routines.h"

#include "ui_level_editor_rhythm.h"

#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace {

// These limits are applied when a block is shown; the next scrape carries the limited values back
// into the block.
constexpr int BarsLowest = 1;
constexpr int BarsHighest = 8;
constexpr int TempoLowest = 20;
constexpr int TempoHighest = 240;
constexpr int TimeSigListWidth = 70;

} // namespace

TLevelEditorRhythm::TLevelEditorRhythm(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::formLevelEditorRhythm>())
{
    ui->setupUi(this);
    ui->timesigs->setMinimumWidth(int(std::lround(TimeSigListWidth * dpiScaleForDevice(this))));
    ui->timesigs->clear();
    ui->box_master->setEnabled(false);
    ui->numFragments->hide();
    ui->numTuplets->hide();
    // Cleared last, since the slots that test it and scrapeTimeSig do their work only while it is
    // false.
    mUpdating = false;
}

TLevelEditorRhythm::~TLevelEditorRhythm() = default;

// Returns null for a row outside the list, including the -1 that mCurrent holds when nothing is
// shown. The pointer refers into mWorking, so it is invalid after showRhythm has rebuilt the
// blocks.
TLevelRhythmTimeSig *TLevelEditorRhythm::block(int row) const
{
    return row >= 0 && row < mWorking.timeSigs.size() ? mWorking.timeSigs.at(row) : nullptr;
}

void TLevelEditorRhythm::chooseFragments(bool tuplets)
{
    if (mCurrent < 0)
        return;
    // The generator is set up from the block, so edits still sitting in the widgets have to be
    // stored first.
    scrapeTimeSig();
    TLevelRhythmTimeSig *current = block(mCurrent);
    TRhy_Generator generator;
    current->fillRhythmOptions(generator, true);
    if (tuplets)
        generator.buildFragmentTable();
    else
        generator.prepare(false);
    // With nothing to choose from, the user gets a message and the block's fragment lists stay as
    // they were.
    if (generator.fragmentCount() == 0) {
        IMessageRoutines::warningBox(this, tr("Rhythm warning"),
                                     tuplets ? tr("There are no matching tuplet fragments for this time signature.")
                                             : tr("There are no matching fragments for these options."));
        return;
    }
    // The dialog is a child of this page and can be destroyed with it while exec runs its event
    // loop. The QPointer then turns null.
    QPointer<TLevelEditRhythmFragments> dialog = new TLevelEditRhythmFragments(generator, tuplets, this);
    const int result = dialog->exec();
    // If the dialog went away, the page and the block may be gone too, so nothing further is
    // touched.
    if (!dialog)
        return;
    // Only an accepted choice replaces the block's list.
    if (result == QDialog::Accepted) {
        (tuplets ? current->tupletFragments : current->fragments) = dialog->selectedFragments;
        updateFragmentCounts(*current);
    }
    dialog->deleteLater();
}

// Percussive is the fallback: unticking the last mode ticks percussive, so unticking percussive
// while it stands alone puts it straight back. setChecked does not emit clicked, so the click
// slots are not entered again.
void TLevelEditorRhythm::keepOnePlayMode()
{
    if (!ui->play_melodic->isChecked() && !ui->play_percussive->isChecked())
        ui->play_percussive->setChecked(true);
}

// Passed on without a look at mUpdating, so listeners also hear of values set while a block is
// being shown.
void TLevelEditorRhythm::on_bars_max_valueChanged(int value)
{
    emit numBarsMaxChanged(value);
}

void TLevelEditorRhythm::on_btnTempoDefault_clicked()
{
    if (mCurrent < 0)
        return;
    scrapeTimeSig();
    showTimeSig(mCurrent);
    scrapeTimeSig();
    // The test works on the block, which the scrape above has brought level with the widgets. A
    // true result has the block shown again.
    if (block(mCurrent)->testShortestDuration())
        showTimeSig(mCurrent);
}

void TLevelEditorRhythm::on_choose_fragments_clicked()
{
    chooseFragments(false);
}

void TLevelEditorRhythm::on_choose_tuplet_fragments_clicked()
{
    chooseFragments(true);
}

void TLevelEditorRhythm::on_play_melodic_clicked()
{
    if (mUpdating)
        return;
    keepOnePlayMode();
    // The offered rests follow the melodic choice.
    scrapeTimeSig();
    // The guard starts after the scrape, which it would otherwise suppress. showTimeSig reads
    // playMelodic from the block, so the scrape has to have stored the new choice by now.
    const QScopedValueRollback guard(mUpdating, true);
    showTimeSig(mCurrent);
}

void TLevelEditorRhythm::on_play_percussive_clicked()
{
    if (!mUpdating)
        keepOnePlayMode();
}

void TLevelEditorRhythm::on_timesigs_itemSelected(int row)
{
    if (mUpdating)
        return;
    // mCurrent still names the row being left, so the widgets go into the right block before the
    // new row replaces them.
    scrapeTimeSig();
    const QScopedValueRollback guard(mUpdating, true);
    showTimeSig(row);
}

void TLevelEditorRhythm::on_timesigs_itemToggled(int, bool checked)
{
    if (!mUpdating)
        ui->box_master->setEnabled(mOptionsEnabled && checked);
}

void TLevelEditorRhythm::on_use_specific_fragments_clicked()
{
    if (!mUpdating)
        updateFragmentChoice();
}

void TLevelEditorRhythm::scrapeRhythm(TLevelRhythm &level)
{
    if (mUpdating)
        return;
    scrapeTimeSig();
    if (mCurrent >= 0) {
        // The block keeps exactly what the widgets can show.
        showTimeSig(mCurrent);
        scrapeTimeSig();
    }
    level.clearTimeSigs();
    for (int row = 0; row < ui->timesigs->count(); ++row) {
        if (!ui->timesigs->rowChecked(row))
            continue;
        // The level receives its own copy and mWorking keeps the original. block(row) is not null
        // here because showRhythm adds one block for each row of the list.
        auto *copy = new TLevelRhythmTimeSig(*block(row));
        // Ticked blocks that were not on display are covered as well: with a fixed count of 4,
        // both the lowest and highest number of bars become 4.
        if (mFixedNumBars > 0)
            copy->numberBar = copy->numberBarMax = mFixedNumBars;
        level.timeSigs.append(copy);
    }
}

void TLevelEditorRhythm::scrapeTimeSig()
{
    TLevelRhythmTimeSig *current = block(mCurrent);
    if (mUpdating || !current)
        return;
    TDurationList notes;
    ui->durations->selectedDurations(notes);
    current->notes = notes;
    current->anacrusis = ui->anacrusis->isChecked();
    current->syncopated = ui->syncopation->isChecked();
    current->playPercussive = ui->play_percussive->isChecked();
    current->playMelodic = ui->play_melodic->isChecked();
    // A fixed number of bars takes precedence over whatever the two spin boxes hold.
    if (mFixedNumBars > 0) {
        current->numberBar = current->numberBarMax = mFixedNumBars;
    } else {
        current->numberBar = ui->bars_min->value();
        current->numberBarMax = ui->bars_max->value();
    }
    current->tempo = ui->tempo_min->value();
    current->tempoMax = ui->tempo_max->value();
    // Only the switch is read here. The fragment lists themselves are changed by chooseFragments,
    // so switching specific fragments off and on again keeps the chosen ones.
    current->useSpecificFragments = ui->use_specific_fragments->isChecked();
    current->accuracy = ui->selectRhythmAccuracy->accuracy();
}

void TLevelEditorRhythm::setOptionsEnabled(bool enabled)
{
    mOptionsEnabled = enabled;
    updateOptionsBox();
}

bool TLevelEditorRhythm::showAccuracy() const
{
    // isHidden reports an explicit hide, whereas isVisible would also be false as long as the
    // window has not been shown yet.
    return !ui->selectRhythmAccuracy->isHidden();
}

bool TLevelEditorRhythm::showAnacrusis() const
{
    return !ui->anacrusis->isHidden();
}

bool TLevelEditorRhythm::showPlay() const
{
    return !ui->box_play->isHidden();
}

void TLevelEditorRhythm::showRhythm(const TLevelRhythm &level)
{
    {
        const QScopedValueRollback guard(mUpdating, true);
        // Selecting a row further down triggers a scrape; with the former row still current, the
        // old widget contents would land in one of the new blocks.
        mCurrent = -1;
        ui->timesigs->clear();
        mWorking.clearTimeSigs();
        // Every offered time signature gets a block with no notes, so a row can be shown and
        // edited before the level uses it.
        for (const int timeSig : level.availableTimeSigs) {
            ui->timesigs->addValue(TTimeSigData::timeSigName(timeSig), timeSig, false, true);
            auto *fresh = new TLevelRhythmTimeSig;
            fresh->timeSig = timeSig;
            fresh->notes.clear();
            fresh->accuracy = 2;
            mWorking.timeSigs.append(fresh);
        }
        ui->timesigs->uncheckAll();
        ui->bars_min->setEnabled(mFixedNumBars <= 0);
        ui->bars_max->setEnabled(mFixedNumBars <= 0);
        if (mFixedNumBars > 0) {
            ui->bars_min->setValue(mFixedNumBars);
            ui->bars_max->setValue(mFixedNumBars);
        }
        for (const TLevelRhythmTimeSig *stored : level.timeSigs) {
            // A stored time signature that is not on offer is skipped, so it is also absent from
            // what scrapeRhythm returns.
            const int row = mWorking.indexOfTimeSig(stored->timeSig);
            if (row < 0)
                continue;
            *mWorking.timeSigs.at(row) = *stored;
            ui->timesigs->setRowChecked(row, true);
            if (mFixedNumBars > 0)
                mWorking.timeSigs.at(row)->numberBar = mWorking.timeSigs.at(row)->numberBarMax = mFixedNumBars;
        }
    }
    // Runs outside the guard so that on_timesigs_itemSelected can react and show the row.
    const int row = ui->timesigs->selectFirstChecked();
    // Selecting a row that was already current reports nothing.
    if (mCurrent != row) {
        const QScopedValueRollback guard(mUpdating, true);
        showTimeSig(row);
    }
    // This round trip settles the block on what the widgets accept: a stored tempoMax of 300 is
    // shown as 240, and the scrape puts 240 into the block.
    scrapeTimeSig();
    const QScopedValueRollback guard(mUpdating, true);
    showTimeSig(mCurrent);
}

bool TLevelEditorRhythm::showSyncopation() const
{
    return !ui->syncopation->isHidden();
}

void TLevelEditorRhythm::setShowAccuracy(bool show)
{
    ui->selectRhythmAccuracy->setVisible(show);
}

void TLevelEditorRhythm::setShowAnacrusis(bool show)
{
    ui->anacrusis->setHidden(!show);
    // The frame disappears once both of its options are hidden, and one visible option is enough
    // to keep it. The anacrusis state must be set before it is read here.
    ui->box_options->setHidden(ui->anacrusis->isHidden() && ui->syncopation->isHidden());
}

void TLevelEditorRhythm::setShowPlay(bool show)
{
    ui->box_play->setHidden(!show);
}

void TLevelEditorRhythm::setShowSyncopation(bool show)
{
    ui->syncopation->setHidden(!show);
    ui->box_options->setHidden(ui->anacrusis->isHidden() && ui->syncopation->isHidden());
}

// Fills the widgets from the block at row and makes it current. A row without a block sets
// mCurrent to -1 and disables the options, after which scrapeTimeSig has nothing to write to.
void TLevelEditorRhythm::showTimeSig(int row)
{
    mCurrent = row;
    TLevelRhythmTimeSig *current = block(row);
    if (!current) {
        mCurrent = -1;
        ui->box_master->setEnabled(false);
        return;
    }
    updateOptionsBox();
    ui->play_percussive->setChecked(current->playPercussive);
    ui->play_melodic->setChecked(current->playMelodic);
    ui->box_play->setEnabled(mMelodicAllowed);
    // In the restsWhenMelodic case a stored melodic choice is not enough: if mMelodicAllowed is
    // false, no rests are offered.
    const bool rests = mRestsVisible == restsAlways
        || (mRestsVisible == restsWhenMelodic && mMelodicAllowed && current->playMelodic);
    mOffered.clear();
    mOffered.setRhythmElement(current->timeSig, rests, true, 2);
    // The finder is a temporary that ends with this statement, so it has to follow the filling of
    // mOffered and come before setDurations uses the list.
    TDurationPartnerFinder(mOffered, current->timeSig, QStringLiteral("S"));
    TDurationList notes;
    for (const TDuration &note : std::as_const(current->notes))
        notes.append(note);
    ui->durations->setDurations(mOffered, notes);
    // A hidden option is shown unticked whatever the block says, so the next scrape stores false
    // for it. The same holds for syncopation below.
    ui->anacrusis->setChecked(!ui->anacrusis->isHidden() && current->anacrusis);
    ui->syncopation->setChecked(!ui->syncopation->isHidden() && current->syncopated);
    if (mFixedNumBars <= 0) {
        // Keeps both ends within 1 to 8: a stored 0 is shown as 1 and a stored 12 as 8.
        ui->bars_min->setValue(std::clamp(current->numberBar, BarsLowest, BarsHighest));
        ui->bars_max->setValue(std::clamp(current->numberBarMax, BarsLowest, BarsHighest));
    }
    ui->tempo_min->setValue(std::clamp(current->tempo, TempoLowest, TempoHighest));
    ui->tempo_max->setValue(std::clamp(current->tempoMax, TempoLowest, TempoHighest));
    ui->use_specific_fragments->setChecked(current->useSpecificFragments);
    // Needs the check box and mCurrent already set, since it reads both.
    updateFragmentChoice();
    if (!ui->selectRhythmAccuracy->isHidden())
        ui->selectRhythmAccuracy->setAccuracy(current->accuracy);
    updateFragmentCounts(*current);
}

void TLevelEditorRhythm::setFragmentChoiceEnabled(bool enabled)
{
    mFragmentChoiceEnabled = enabled;
    updateFragmentChoice();
}

// The button needs the tick as well as mFragmentChoiceEnabled, while the count label needs the
// tick and a non-empty list. Without a current block the label is hidden.
void TLevelEditorRhythm::updateFragmentChoice()
{
    const bool specific = ui->use_specific_fragments->isChecked();
    ui->choose_fragments->setEnabled(specific && mFragmentChoiceEnabled);
    if (const TLevelRhythmTimeSig *current = block(mCurrent))
        ui->numFragments->setVisible(specific && !current->fragments.isEmpty());
    else
        ui->numFragments->setVisible(false);
}

void TLevelEditorRhythm::updateFragmentCounts(const TLevelRhythmTimeSig &current)
{
    const qsizetype tuplets = current.tupletFragments.size();
    ui->numTuplets->setVisible(tuplets > 0);
    ui->numTuplets->setText(tuplets == 1 ? tr("1 tuplet selected.") : tr("%1 tuplets selected.").arg(tuplets));
    const qsizetype fragments = current.fragments.size();
    // Reads the switch from the block, not the check box. The two agree at both calls: showTimeSig
    // has just set the box from the block, and chooseFragments has scraped it. The tuplet label
    // does not depend on this switch.
    ui->numFragments->setVisible(fragments > 0 && current.useSpecificFragments);
    ui->numFragments->setText(fragments == 1 ? tr("1 fragment selected.") : tr("%1 fragments selected.").arg(fragments));
}

void TLevelEditorRhythm::updateOptionsBox()
{
    // The options open only if the page allows it, a row is current and that row is ticked. The
    // test for mCurrent comes first so that rowChecked is not asked about -1.
    ui->box_master->setEnabled(mOptionsEnabled && mCurrent >= 0 && ui->timesigs->rowChecked(mCurrent));
}
