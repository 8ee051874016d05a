/*
 * Copies the level's degree flags into seven check boxes and back. Box i and flag i both stand for
 * degree i + 1, so the two arrays must keep the same order. Loading and saving do nothing when the
 * level is missing or of another type.
 */
#include "topics/z_sol/z_sol_level_editor.h"

#include "topics/z_sol/z_sol_level.h"

#include "ui_z_sol_level_editor.h"

TZSolLevelEditor::TZSolLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZSolEditForm>())
{
    ui->setupUi(this);
    // Has to follow setupUi, which creates the boxes.
    degreeBoxes = {ui->deg_1, ui->deg_2, ui->deg_3, ui->deg_4, ui->deg_5, ui->deg_6, ui->deg_7};
}

TZSolLevelEditor::~TZSolLevelEditor() = default;

void TZSolLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZSolLevel *TZSolLevelEditor::solLevel() const
{
    return qobject_cast<TZSolLevel *>(level());
}

void TZSolLevelEditor::showLevel()
{
    const TZSolLevel *current = solLevel();
    if (!current)
        return;
    // The only question type cannot be switched off.
    ui->question1->setChecked(true);
    ui->question1->setEnabled(false);
    for (std::size_t i = 0; i < degreeBoxes.size(); ++i)
        degreeBoxes[i]->setChecked(current->degrees[i]);
}

void TZSolLevelEditor::saveLevel()
{
    TZSolLevel *current = solLevel();
    if (!current)
        return;
    current->question = ui->question1->isChecked();
    for (std::size_t i = 0; i < degreeBoxes.size(); ++i)
        current->degrees[i] = degreeBoxes[i]->isChecked();
    // Set on every save, even when no box was changed.
    current->valuesModified = true;
}
