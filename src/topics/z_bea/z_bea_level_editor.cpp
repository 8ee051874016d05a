/*
 * Narrows the shared rhythm page to the options that beaming uses and moves the rhythm between
 * that page and the level. Both directions go through rhythmLevel(), whose cast gives null without
 * a beaming level, and then nothing is shown or saved.
 */
#include "topics/z_bea/z_bea_level_editor.h"

#include "topics/z_bea/z_bea_level.h"

#include "ui_z_bea_level_editor.h"

TZBeaLevelEditor::TZBeaLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZBeaEditForm>())
{
    ui->setupUi(this);
    ui->levelEditorRhythm->setShowAnacrusis(false);
    ui->levelEditorRhythm->setShowAccuracy(false);
    ui->levelEditorRhythm->setMelodicAllowed(false);
    ui->levelEditorRhythm->setRestsVisible(TLevelEditorRhythm::restsNever);
    ui->levelEditorRhythm->setShowPlay(false);
    ui->levelEditorRhythm->setShowSyncopation(false);
}

// Defaulted here because unique_ptr needs the complete form type to delete it.
TZBeaLevelEditor::~TZBeaLevelEditor() = default;

void TZBeaLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZBeaLevel *TZBeaLevelEditor::rhythmLevel() const
{
    return qobject_cast<TZBeaLevel *>(level());
}

void TZBeaLevelEditor::showLevel()
{
    if (TZBeaLevel *rhythm = rhythmLevel())
        ui->levelEditorRhythm->showRhythm(rhythm->rhythm);
}

void TZBeaLevelEditor::saveLevel()
{
    if (TZBeaLevel *rhythm = rhythmLevel())
        ui->levelEditorRhythm->scrapeRhythm(rhythm->rhythm);
}
