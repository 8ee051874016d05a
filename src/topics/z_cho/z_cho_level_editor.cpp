#include "topics/z_cho/z_cho_level_editor.h"

#include "topics/level_controllers/level_controllers.h"
#include "topics/level_start_note/frm_input_start_note.h"
#include "topics/z_cho/z_cho_drill.h"
#include "topics/z_cho/z_cho_level.h"

#include "ui_z_cho_level_editor.h"

#include <QtWidgets/QButtonGroup>

TZChoLevelEditor::TZChoLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZChoEditForm>())
    , questionTypes(new QButtonGroup(this))
    , startModes(new QButtonGroup(this))
{
    ui->setupUi(this);
    questionTypes->setExclusive(false);
    questionTypes->addButton(ui->questionIdentify, TZChoDrill::IdentifyQuestion);
    questionTypes->addButton(ui->questionNotate, TZChoDrill::EnterQuestion);
    startModes->addButton(ui->startRandom);
    startModes->addButton(ui->startFixed);
    startModes->addButton(ui->startKeys);
    connect(questionTypes, &QButtonGroup::idClicked, this, &TZChoLevelEditor::question_type_clicked);
    connect(startModes, &QButtonGroup::idClicked, this, &TZChoLevelEditor::startGroup_clicked);
}

TZChoLevelEditor::~TZChoLevelEditor() = default;

TZChoLevel *TZChoLevelEditor::chordLevel() const
{
    return qobject_cast<TZChoLevel *>(level());
}

void TZChoLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

void TZChoLevelEditor::showLevel()
{
    const TZChoLevel *current = chordLevel();
    if (!current)
        return;
    ui->use_voiced->setVisible(current->topicNum == TZChoDrill::JazzChordTopic);
    ui->questionIdentify->setChecked(current->identifyQuestion);
    ui->questionNotate->setChecked(current->enterQuestion);
    ui->identify_hide_notation->setChecked(current->identifyHideNotation);
    ui->use_voiced->setChecked(current->useVoiced);
    ui->selectClefs->showClefs(current->clefs);
    ui->selectChords->showChords(current->chords, current->topicNum);
    if (current->useKeys)
        ui->startKeys->setChecked(true);
    else if (current->startNoteRange.fixedStart)
        ui->startFixed->setChecked(true);
    else
        ui->startRandom->setChecked(true);
    ui->selectControllers->showControllers(current->controllers);
    ui->selectKeys->setSelectedKeys(current->keys.keys);
    ui->selectKeys->setShowKeySig(current->showKeySignature);
    question_type_clicked();
    updateKeysMode();
}

void TZChoLevelEditor::saveLevel()
{
    TZChoLevel *current = chordLevel();
    if (!current)
        return;
    current->identifyQuestion = ui->questionIdentify->isChecked();
    current->enterQuestion = ui->questionNotate->isChecked();
    current->identifyHideNotation = ui->identify_hide_notation->isChecked();
    current->useVoiced = ui->use_voiced->isChecked();
    ui->selectClefs->scrapeClefs(current->clefs);
    ui->selectChords->scrapeChords(current->chords);
    current->startNoteRange.fixedStart = ui->startFixed->isChecked();
    current->useKeys = ui->startKeys->isChecked();
    ui->selectControllers->scrapeControllers(current->controllers);
    current->keys.keys = ui->selectKeys->selectedKeys();
    current->showKeySignature = ui->selectKeys->showKeySig();
    current->valuesModified = true;
}

void TZChoLevelEditor::updateKeysMode()
{
    const bool keysMode = ui->startKeys->isChecked();
    ui->selectKeys->setEnabled(keysMode);
    ui->selectChords->setContextsEnabled(keysMode);
}

void TZChoLevelEditor::startGroup_clicked()
{
    saveLevel();
    updateKeysMode();
    TZChoLevel *current = chordLevel();
    if (!current || !ui->startFixed->isChecked())
        return;
    current->prepareStartRange();
    if (!getStartNote(current->startNoteRange, this)) {
        ui->startRandom->setChecked(true);
        current->startNoteRange.fixedStart = false;
    }
}

void TZChoLevelEditor::question_type_clicked()
{
    const bool identify = ui->questionIdentify->isChecked();
    ui->identify_hide_notation->setEnabled(identify);
    ui->use_voiced->setEnabled(identify);
    const bool enter = ui->questionNotate->isChecked();
    ui->selectControllers->setControllerEnabled(TLevelControllers::MidiDevice, enter);
    ui->selectControllers->setDisableOtherAllowed(enter);
}
