/*
 * Copies a chord level into the page's controls and back. showLevel fills the controls and then
 * brings their enabled state up to date, and saveLevel writes each control's state into the same
 * level object. The two click slots handle choices that affect other controls: the question types
 * and the start option. Both copying methods do nothing when the current level is missing or of
 * another type.
 */
#include "topics/z_cho/z_cho_level_editor.h"

#include "topics/level_controllers/level_controllers.h"
#include "topics/z_cho/z_cho_drill.h"
#include "topics/z_cho/z_cho_level.h"

#include "ui_z_cho_level_editor.h"

#include <QtWidgets/QButtonGroup>

TZChoLevelEditor::TZChoLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZChoEditForm>())
    , questionTypes(new QButtonGroup(this))
{
    ui->setupUi(this);
    // The two question types are independent, so a level may ask both; an exclusive group would
    // untick one when the other is ticked.
    questionTypes->setExclusive(false);
    questionTypes->addButton(ui->questionIdentify, TZChoDrill::IdentifyQuestion);
    questionTypes->addButton(ui->questionNotate, TZChoDrill::EnterQuestion);
    ui->startGroup->setKeysControls(ui->selectKeys, ui->selectChords);
    // idClicked is emitted for user clicks, not for setChecked, which is why showLevel calls the
    // slot itself.
    connect(questionTypes, &QButtonGroup::idClicked, this, &TZChoLevelEditor::question_type_clicked);
    connect(ui->startGroup, &TSelectStartNote::startClicked, this, &TZChoLevelEditor::startGroup_clicked);
}

TZChoLevelEditor::~TZChoLevelEditor() = default;

TZChoLevel *TZChoLevelEditor::chordLevel() const
{
    return qobject_cast<TZChoLevel *>(level());
}

void TZChoLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
    ui->startGroup->retranslate();
}

void TZChoLevelEditor::showLevel()
{
    const TZChoLevel *current = chordLevel();
    if (!current)
        return;
    // Hiding the box does not take it out of use: its tick is still set from the level here and
    // read back by saveLevel.
    ui->use_voiced->setVisible(current->topicNum == TZChoDrill::JazzChordTopic);
    ui->questionIdentify->setChecked(current->identifyQuestion);
    ui->questionNotate->setChecked(current->enterQuestion);
    ui->identify_hide_notation->setChecked(current->identifyHideNotation);
    ui->use_voiced->setChecked(current->useVoiced);
    ui->selectClefs->showClefs(current->clefs);
    ui->selectChords->showChords(current->chords, current->topicNum);
    ui->startGroup->showStart(current->useKeys, current->startNoteRange.fixedStart);
    ui->selectControllers->showControllers(current->controllers);
    ui->selectKeys->setSelectedKeys(current->keys.keys);
    ui->selectKeys->setShowKeySig(current->showKeySignature);
    // Has to follow the setChecked calls above, because the slot reads the ticks from the controls
    // and not from the level.
    question_type_clicked();
    ui->startGroup->updateKeysMode();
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
    current->startNoteRange.fixedStart = ui->startGroup->fixedStart();
    current->useKeys = ui->startGroup->useKeys();
    ui->selectControllers->scrapeControllers(current->controllers);
    current->keys.keys = ui->selectKeys->selectedKeys();
    current->showKeySignature = ui->selectKeys->showKeySig();
    // Set on each save, without comparing the old and new values.
    current->valuesModified = true;
}

void TZChoLevelEditor::startGroup_clicked()
{
    // Saved first so that askFixedStart works with the chords now selected on the page and with
    // the start option just clicked, not with the values from before the click.
    saveLevel();
    ui->startGroup->updateKeysMode();
    if (TZChoLevel *current = chordLevel())
        ui->startGroup->askFixedStart(current->chords, current->startNoteRange, this);
}

void TZChoLevelEditor::question_type_clicked()
{
    const bool identify = ui->questionIdentify->isChecked();
    ui->identify_hide_notation->setEnabled(identify);
    // Disabling leaves the tick in place, so a voiced setting survives unticking and reticking the
    // naming question and is saved either way.
    ui->use_voiced->setEnabled(identify);
    const bool enter = ui->questionNotate->isChecked();
    // Both controller settings follow the writing question alone: with only naming ticked, enter
    // is false and the MIDI device choice is disabled.
    ui->selectControllers->setControllerEnabled(TLevelControllers::MidiDevice, enter);
    ui->selectControllers->setDisableOtherAllowed(enter);
}
