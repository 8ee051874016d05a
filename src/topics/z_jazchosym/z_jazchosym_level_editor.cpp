#include "topics/z_jazchosym/z_jazchosym_level_editor.h"

#include "topics/level_start_note/frm_input_start_note.h"
#include "topics/z_jazchosym/z_jazchosym_level.h"

#include "ui_z_jazchosym_level_editor.h"

#include <QtWidgets/QButtonGroup>

#include <cmath>

TZJazChoSymLevelEditor::TZJazChoSymLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZJazChoSymEditForm>())
    , questionTypes(new QButtonGroup(this))
    , startModes(new QButtonGroup(this))
{
    ui->setupUi(this);
    ui->selectChords->setMinimumSize(int(std::lround(600 * uiScale())), 0);
    questionTypes->setExclusive(false);
    questionTypes->addButton(ui->question1, 0);
    questionTypes->addButton(ui->question2, 1);
    questionTypes->addButton(ui->question3, 2);
    startModes->addButton(ui->startRandom);
    startModes->addButton(ui->startFixed);
    startModes->addButton(ui->startKeys);
    connect(questionTypes, &QButtonGroup::idClicked, this, &TZJazChoSymLevelEditor::question_type_clicked);
    connect(startModes, &QButtonGroup::idClicked, this, &TZJazChoSymLevelEditor::startGroup_clicked);
}

TZJazChoSymLevelEditor::~TZJazChoSymLevelEditor() = default;

TZJazChoSymLevel *TZJazChoSymLevelEditor::symbolLevel() const
{
    return qobject_cast<TZJazChoSymLevel *>(level());
}

void TZJazChoSymLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

void TZJazChoSymLevelEditor::showLevel()
{
    const TZJazChoSymLevel *current = symbolLevel();
    if (!current)
        return;
    ui->question1->setChecked(current->chordFromSymbol);
    ui->question2->setChecked(current->enterChord);
    ui->question3->setChecked(current->symbolFromChord);
    ui->selectClefs->showClefs(current->clefs);
    ui->selectChords->showChords(current->chords, current->topicNum);
    ui->use_voiced->setChecked(current->useVoiced);
    if (current->useKeys)
        ui->startKeys->setChecked(true);
    else if (current->startNoteRange.fixedStart)
        ui->startFixed->setChecked(true);
    else
        ui->startRandom->setChecked(true);
    ui->selectKeys->setSelectedKeys(current->keys.keys);
    question_type_clicked();
    updateKeysMode();
}

void TZJazChoSymLevelEditor::saveLevel()
{
    TZJazChoSymLevel *current = symbolLevel();
    if (!current)
        return;
    current->chordFromSymbol = ui->question1->isChecked();
    current->enterChord = ui->question2->isChecked();
    current->symbolFromChord = ui->question3->isChecked();
    ui->selectClefs->scrapeClefs(current->clefs);
    ui->selectChords->scrapeChords(current->chords);
    current->startNoteRange.fixedStart = ui->startFixed->isChecked();
    current->useVoiced = ui->use_voiced->isChecked();
    current->useKeys = ui->startKeys->isChecked();
    current->keys.keys = ui->selectKeys->selectedKeys();
    current->valuesModified = true;
}

void TZJazChoSymLevelEditor::updateKeysMode()
{
    const bool keysMode = ui->startKeys->isChecked();
    ui->selectKeys->setEnabled(keysMode);
    ui->selectChords->setContextsEnabled(keysMode);
}

void TZJazChoSymLevelEditor::startGroup_clicked()
{
    saveLevel();
    updateKeysMode();
    TZJazChoSymLevel *current = symbolLevel();
    if (!current || !ui->startFixed->isChecked())
        return;
    current->chords.fillStartNoteRange(current->startNoteRange, true);
    if (!getStartNote(current->startNoteRange, this)) {
        ui->startRandom->setChecked(true);
        current->startNoteRange.fixedStart = false;
    }
}

void TZJazChoSymLevelEditor::question_type_clicked()
{
    ui->use_voiced->setEnabled(ui->question3->isChecked());
}
