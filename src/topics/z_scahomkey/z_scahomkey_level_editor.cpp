/*
 * Edits a level's question types and modes. The constructor offers the modes of the home-key data,
 * showLevel copies the level into the controls, and saveLevel copies the controls back. Modes pass
 * between the two as scale numbers, which the level turns into records.
 */
#include "topics/z_scahomkey/z_scahomkey_level_editor.h"

#include "content/theory_reference/scale_home_key.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"
#include "ui_z_scahomkey_level_editor.h"

#include <cmath>

TZScaHomKeyLevelEditor::TZScaHomKeyLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZScaHomKeyEditForm>())
{
    ui->setupUi(this);
    const double scale = uiScale();
    ui->selectAvailable->setMinimumSize(int(std::lround(500 * scale)), int(std::lround(200 * scale)));
    ui->selectAvailable->clear();
    for (const auto &homeKey : *TScaleHomeKeyData::instance()) {
        // The scale number is the item's value, so the selected values can go straight to
        // setModeScaleNums.
        if (homeKey->scale)
            ui->selectAvailable->addItem(homeKey->scale->scaleNum, homeKey->scale->displayName(), false);
    }
}

TZScaHomKeyLevelEditor::~TZScaHomKeyLevelEditor() = default;

void TZScaHomKeyLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZScaHomKeyLevel *TZScaHomKeyLevelEditor::homeKeyLevel() const
{
    return qobject_cast<TZScaHomKeyLevel *>(level());
}

void TZScaHomKeyLevelEditor::showLevel()
{
    const TZScaHomKeyLevel *current = homeKeyLevel();
    if (!current)
        return;
    ui->question1->setChecked(current->questionTypes[0]);
    ui->question2->setChecked(current->questionTypes[1]);
    ui->selectAvailable->setSelectedValues(current->modeScaleNums());
}

void TZScaHomKeyLevelEditor::saveLevel()
{
    TZScaHomKeyLevel *current = homeKeyLevel();
    if (!current)
        return;
    current->questionTypes[0] = ui->question1->isChecked();
    current->questionTypes[1] = ui->question2->isChecked();
    current->setModeScaleNums(ui->selectAvailable->selectedValues());
    // Both marks are set at every save, without comparing old and new values: one for the question
    // types, the other for the modes, which are stored as child rows.
    current->valuesModified = true;
    current->childrenModified = true;
}
