#include "topics/z_rhytap/z_rhytap_level_editor.h"

#include "topics/z_rhytap/z_rhytap_level.h"

#include "ui_z_rhytap_level_editor.h"

TZRhyTapLevelEditor::TZRhyTapLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZRhyTapEditForm>())
{
    ui->setupUi(this);
    ui->levelEditorRhythm->setShowAnacrusis(false);
}

TZRhyTapLevelEditor::~TZRhyTapLevelEditor() = default;

void TZRhyTapLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZRhyTapLevel *TZRhyTapLevelEditor::rhythmLevel() const
{
    return qobject_cast<TZRhyTapLevel *>(level());
}

void TZRhyTapLevelEditor::showLevel()
{
    if (TZRhyTapLevel *rhythm = rhythmLevel())
        ui->levelEditorRhythm->showRhythm(rhythm->rhythm);
}

void TZRhyTapLevelEditor::saveLevel()
{
    if (TZRhyTapLevel *rhythm = rhythmLevel())
        ui->levelEditorRhythm->scrapeRhythm(rhythm->rhythm);
}
