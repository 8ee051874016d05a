/*
 * Carries a scale level between its object and the form's widgets. showLevel copies the level into
 * the widgets and saveLevel copies them back; both do nothing when the editor holds no scale
 * level. The question type boxes decide which other options can be used, and question_type_clicked
 * applies that after a click and at the end of showLevel.
 */
#include "topics/z_sca/z_sca_level_editor.h"

#include "topics/z_sca/z_sca_level.h"

#include "ui_z_sca_level_editor.h"

#include <QtWidgets/QButtonGroup>

TZScaLevelEditor::TZScaLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZScaEditForm>())
{
    ui->setupUi(this);
    // The group is not exclusive because a level may enable several question types at once. The
    // button ids equal the indexes of the level's questionTypes array, which lets showLevel and
    // saveLevel reach a box with button(i).
    questionTypes = new QButtonGroup(this);
    questionTypes->setExclusive(false);
    questionTypes->addButton(ui->question_notate, TZScaLevel::NotateQuestion);
    questionTypes->addButton(ui->question_fix, TZScaLevel::FixQuestion);
    questionTypes->addButton(ui->question_identify, TZScaLevel::IdentifyQuestion);
    connect(questionTypes, &QButtonGroup::idClicked, this, &TZScaLevelEditor::question_type_clicked);
    ui->num_wrong_notes->setMaximum(TZScaLevel::MaxWrongNotes);
}

TZScaLevelEditor::~TZScaLevelEditor() = default;

void TZScaLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZScaLevel *TZScaLevelEditor::scaleLevel() const
{
    return qobject_cast<TZScaLevel *>(level());
}

void TZScaLevelEditor::showLevel()
{
    const TZScaLevel *current = scaleLevel();
    if (!current)
        return;
    for (int i = 0; i < TZScaLevel::QuestionTypeCount; ++i)
        questionTypes->button(i)->setChecked(current->questionTypes[i]);
    ui->identify_hide_notation->setChecked(current->identifyHideNotation);
    ui->num_wrong_notes->setValue(current->wrongNoteCount);
    ui->selectClefs->showClefs(current->clefs);
    ui->selectControllers->showControllers(current->controllers);
    ui->selectDirections->showDirections(current->scales);
    ui->selectKeySigs->showKeySigs(current->keySigs);
    ui->selectScales->showScales(current->scales.scales);
    // setChecked does not emit idClicked, so the enabled states have to be refreshed by this
    // direct call.
    question_type_clicked();
}

void TZScaLevelEditor::saveLevel()
{
    TZScaLevel *current = scaleLevel();
    if (!current)
        return;
    for (int i = 0; i < TZScaLevel::QuestionTypeCount; ++i)
        current->questionTypes[i] = questionTypes->button(i)->isChecked();
    // Disabled widgets are read too, so the wrong-note count is stored even when fix questions are
    // off.
    current->identifyHideNotation = ui->identify_hide_notation->isChecked();
    current->wrongNoteCount = ui->num_wrong_notes->value();
    ui->selectClefs->scrapeClefs(current->clefs);
    ui->selectControllers->scrapeControllers(current->controllers);
    ui->selectDirections->scrapeDirections(current->scales);
    ui->selectKeySigs->scrapeKeySigs(current->keySigs);
    ui->selectScales->scrapeScales(current->scales.scales);
    current->valuesModified = true;
}

void TZScaLevelEditor::question_type_clicked()
{
    const bool identify = ui->question_identify->isChecked();
    const bool notate = ui->question_notate->isChecked();
    const bool fix = ui->question_fix->isChecked();
    ui->identify_hide_notation->setEnabled(identify);
    ui->num_wrong_notes->setEnabled(fix);
    ui->num_wrong_notes_lbl->setEnabled(fix);
    // With only identify checked the controllers are usable but the MIDI device is not; with only
    // fix checked the whole group is disabled.
    ui->selectControllers->setEnabled(identify || notate);
    ui->selectControllers->setControllerEnabled(TLevelControllers::MidiDevice, notate);
    ui->selectControllers->setDisableOtherAllowed(notate);
}
