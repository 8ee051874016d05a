/*
 * Moves a level's settings into the page's controls and back, and keeps dependent options
 * consistent while the user clicks. showLevel fills the controls and then runs the same update
 * methods as the click slots; saveLevel reads the controls as they stand, including disabled ones.
 * The instrument pool is loaded once in the constructor and must be there before showLevel hands
 * it to the instrument selector.
 */
#include "topics/z_instra/z_instra_level_editor.h"

#include "content/reference/instrument_data.h"
#include "topics/level_editor/bar_count_choices.h"
#include "topics/z_instra/z_instra_level.h"

#include "ui_z_instra_level_editor.h"

TZInsTraLevelEditor::TZInsTraLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZInsTraEditForm>())
{
    // Also connects the on_..._clicked slots by their names, so renaming a control or a slot
    // silently breaks the connection.
    ui->setupUi(this);
    for (const int bars : barCountChoices)
        ui->lbNumberBar->addItem(QString::number(bars), bars);
    TInstrumentData::instance().instruments.transposing(mPool);
    ui->selectKeySigs->setDisplayShowKeySig(false);
    ui->optionShowAnswerKey->setEnabled(true);
    ui->lblNumberBar->setEnabled(true);
    ui->lbNumberBar->setEnabled(true);
}

TZInsTraLevelEditor::~TZInsTraLevelEditor() = default;

void TZInsTraLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

// Gives null when there is no level or it is of another type, in which case showLevel and
// saveLevel do nothing.
TZInsTraLevel *TZInsTraLevelEditor::insTraLevel() const
{
    return qobject_cast<TZInsTraLevel *>(level());
}

void TZInsTraLevelEditor::updateBarCount()
{
    const bool melody = ui->rbMelody->isChecked();
    ui->lblNumberBar->setEnabled(melody);
    ui->lbNumberBar->setEnabled(melody);
}

// Unticks the option as well as disabling it, because saveLevel reads a disabled check box like an
// enabled one and would otherwise store a stale true.
void TZInsTraLevelEditor::updateAnswerKey()
{
    const bool writing = ui->questionNotateForInstrument->isChecked() || ui->questionNotateForConcert->isChecked();
    ui->optionShowAnswerKey->setEnabled(writing);
    if (!writing)
        ui->optionShowAnswerKey->setChecked(false);
}

// Ticking less common keys forces the instrument key on and locks it. Unticking unlocks it but
// leaves it ticked, as the earlier setting is not remembered.
void TZInsTraLevelEditor::on_optionAllowLessCommonKeys_clicked()
{
    if (ui->optionAllowLessCommonKeys->isChecked()) {
        ui->optionShowInstrumentKey->setEnabled(false);
        ui->optionShowInstrumentKey->setChecked(true);
    } else {
        ui->optionShowInstrumentKey->setEnabled(true);
    }
}

void TZInsTraLevelEditor::on_rbMelody_clicked()
{
    updateBarCount();
}

void TZInsTraLevelEditor::on_rbSingleNote_clicked()
{
    updateBarCount();
}

void TZInsTraLevelEditor::on_questionNotateForInstrument_clicked()
{
    updateAnswerKey();
}

void TZInsTraLevelEditor::on_questionNotateForConcert_clicked()
{
    updateAnswerKey();
}

void TZInsTraLevelEditor::showLevel()
{
    const TZInsTraLevel *current = insTraLevel();
    if (!current)
        return;
    ui->questionChooseForInstrument->setChecked(current->questionTypes[0]);
    ui->questionChooseForConcert->setChecked(current->questionTypes[1]);
    ui->questionNotateForInstrument->setChecked(current->questionTypes[2]);
    ui->questionNotateForConcert->setChecked(current->questionTypes[3]);
    ui->optionAllowLessCommonKeys->setChecked(current->keyExtended);
    ui->optionShowInstrumentKey->setChecked(current->keyReveal);
    ui->optionShowAnswerKey->setChecked(current->answerKeySig);
    if (current->melody)
        ui->rbMelody->setChecked(true);
    else
        ui->rbSingleNote->setChecked(true);
    ui->lbNumberBar->setCurrentValueOrFirst(current->melodyBars);
    ui->selectKeySigs->showKeySigs(current->keySigs);
    ui->selectInstruments->setInstruments(mPool, current->instruments.instruments);
    ui->optionShowQuestionKey->setChecked(current->keySigs.showKeySignature);
    // setChecked does not emit clicked, so the dependent controls have to be updated by hand,
    // after all the values are in place. A level stored with keyExtended true and keyReveal false
    // is therefore shown with both ticked, and saved that way.
    on_optionAllowLessCommonKeys_clicked();
    updateBarCount();
    updateAnswerKey();
}

void TZInsTraLevelEditor::saveLevel()
{
    TZInsTraLevel *current = insTraLevel();
    if (!current)
        return;
    current->questionTypes[0] = ui->questionChooseForInstrument->isChecked();
    current->questionTypes[1] = ui->questionChooseForConcert->isChecked();
    current->questionTypes[2] = ui->questionNotateForInstrument->isChecked();
    current->questionTypes[3] = ui->questionNotateForConcert->isChecked();
    current->keyExtended = ui->optionAllowLessCommonKeys->isChecked();
    current->keyReveal = ui->optionShowInstrumentKey->isChecked();
    current->answerKeySig = ui->optionShowAnswerKey->isChecked();
    current->melody = ui->rbMelody->isChecked();
    current->melodyBars = ui->lbNumberBar->currentText().toInt();
    ui->selectKeySigs->scrapeKeySigs(current->keySigs);
    ui->selectInstruments->selectedInstruments(current->instruments.instruments);
    current->keySigs.showKeySignature = ui->optionShowQuestionKey->isChecked();
    // Both flags are set without comparing old and new values: the first concerns the level's own
    // row, the second its instrument rows.
    current->valuesModified = true;
    current->childrenModified = true;
}
