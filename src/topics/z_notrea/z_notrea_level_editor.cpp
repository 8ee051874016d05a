/*
 * Copies a note-reading level into the page's controls and back again, and keeps the enabled state
 * of dependent controls in step with the check boxes. showLevel fills the controls and saveLevel
 * writes them into the same level object; both return without effect when noteLevel gives null.
 * Neither touches the key signatures or the hide-notation flag, so those stay in the level as they
 * were. Values are stored here without a validity check.
 */
#include "topics/z_notrea/z_notrea_level_editor.h"

#include "content/music/clef_type.h"
#include "topics/z_notrea/z_notrea_level.h"

#include "ui_z_notrea_level_editor.h"

#include <algorithm>

namespace {

// Item i of a ledger combo box stands for i + 1 ledger positions.
int itemOfCount(int count)
{
    // Counts 1 to 4 give items 0 to 3. A count of 6 is cut to 4 and gives item 3, and 0, the
    // stored form of a side that is off, gives item 0.
    return count > 0 ? std::min(count, TZNotReaLevel::MaxLedgerCount) - 1 : 0;
}

} // namespace

TZNotReaLevelEditor::TZNotReaLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZNotReaEditForm>())
{
    ui->setupUi(this);
    ui->question3->hide();
    ui->selectKeys->hide();
    ui->line_above->setCurrentIndex(0);
    ui->line_below->setCurrentIndex(0);
    // clicked is emitted for the user's clicks but not for setChecked, so code that sets these
    // boxes must call the handlers itself.
    for (QCheckBox *box : {ui->question1, ui->question2, ui->question3})
        connect(box, &QCheckBox::clicked, this, &TZNotReaLevelEditor::question_clicked);
    for (QCheckBox *box : {ui->use_ledger_above, ui->use_ledger_below})
        connect(box, &QCheckBox::clicked, this, &TZNotReaLevelEditor::ledger_clicked);
}

// Defined here, where the generated form class is complete: the unique_ptr cannot delete the type
// that the header merely declares.
TZNotReaLevelEditor::~TZNotReaLevelEditor() = default;

void TZNotReaLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZNotReaLevel *TZNotReaLevelEditor::noteLevel() const
{
    return qobject_cast<TZNotReaLevel *>(level());
}

void TZNotReaLevelEditor::question_clicked()
{
    ui->selectKeys->setEnabled(ui->question3->isChecked());
    // Either single-note question is enough to keep the group enabled. A level with just the
    // melody question leaves it disabled.
    ui->grpSingleNoteOptions->setEnabled(ui->question1->isChecked() || ui->question2->isChecked());
}

void TZNotReaLevelEditor::ledger_clicked()
{
    ui->line_above->setEnabled(ui->use_ledger_above->isChecked());
    ui->line_below->setEnabled(ui->use_ledger_below->isChecked());
}

void TZNotReaLevelEditor::showLevel()
{
    const TZNotReaLevel *current = noteLevel();
    if (!current)
        return;
    ui->clefs->setClefChecked(TClefTypeNS::ctTreble, current->clefs.treble);
    ui->clefs->setClefChecked(TClefTypeNS::ctAlto, current->clefs.alto);
    ui->clefs->setClefChecked(TClefTypeNS::ctTenor, current->clefs.tenor);
    ui->clefs->setClefChecked(TClefTypeNS::ctBass, current->clefs.bass);
    ui->question1->setChecked(current->questionTypes[0]);
    ui->question2->setChecked(current->questionTypes[1]);
    ui->question3->setChecked(current->questionTypes[2]);
    // The setChecked calls above emit no clicked signal, so without this call the groups would
    // keep the enabled state of the level shown before.
    question_clicked();
    ui->acc_sharp->setChecked(current->accSharp);
    ui->acc_2sharp->setChecked(current->accDoubleSharp);
    ui->acc_flat->setChecked(current->accFlat);
    ui->acc_2flat->setChecked(current->accDoubleFlat);
    ui->note_line->setChecked(current->noteLine);
    ui->note_space->setChecked(current->noteSpace);
    ui->use_ledger_above->setChecked(current->ledgerAbove);
    ui->use_ledger_below->setChecked(current->ledgerBelow);
    ledger_clicked();
    // The item is set even when the side is off; the combo box is then disabled and shows item 0.
    ui->line_above->setCurrentIndex(itemOfCount(current->lineAbove));
    ui->line_below->setCurrentIndex(itemOfCount(current->lineBelow));
}

void TZNotReaLevelEditor::saveLevel()
{
    TZNotReaLevel *current = noteLevel();
    if (!current)
        return;
    current->clefs.treble = ui->clefs->isClefChecked(TClefTypeNS::ctTreble);
    current->clefs.alto = ui->clefs->isClefChecked(TClefTypeNS::ctAlto);
    current->clefs.tenor = ui->clefs->isClefChecked(TClefTypeNS::ctTenor);
    current->clefs.bass = ui->clefs->isClefChecked(TClefTypeNS::ctBass);
    current->questionTypes[0] = ui->question1->isChecked();
    current->questionTypes[1] = ui->question2->isChecked();
    // The hidden melody box keeps what showLevel gave it.
    current->questionTypes[2] = ui->question3->isChecked();
    current->accSharp = ui->acc_sharp->isChecked();
    current->accDoubleSharp = ui->acc_2sharp->isChecked();
    current->accFlat = ui->acc_flat->isChecked();
    current->accDoubleFlat = ui->acc_2flat->isChecked();
    current->noteLine = ui->note_line->isChecked();
    current->noteSpace = ui->note_space->isChecked();
    current->ledgerAbove = ui->use_ledger_above->isChecked();
    current->ledgerBelow = ui->use_ledger_below->isChecked();
    // The inverse of itemOfCount: a count of 3 is shown as item 2 and saved as 2 + 1 = 3. An
    // unticked side saves 0 whatever the combo box shows, so its earlier count is not kept.
    current->lineAbove = current->ledgerAbove ? ui->line_above->currentIndex() + 1 : 0;
    current->lineBelow = current->ledgerBelow ? ui->line_below->currentIndex() + 1 : 0;
    // Set on each save, even if no control differs from the level.
    current->valuesModified = true;
}
