/*
 * Copies a level into the page's widgets with showLevel and back with saveLevel; both do nothing
 * when the editor holds no level of this topic. Clicks on the start options save the whole page
 * first, because the question for a fixed note works on the level object. Clicks on the question
 * types only enable or disable the voiced option.
 */
#include "topics/z_jazchosym/z_jazchosym_level_editor.h"

#include "topics/z_jazchosym/z_jazchosym_level.h"

#include "ui_z_jazchosym_level_editor.h"

#include <QtWidgets/QButtonGroup>

#include <cmath>

TZJazChoSymLevelEditor::TZJazChoSymLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZJazChoSymEditForm>())
    , questionTypes(new QButtonGroup(this))
{
    ui->setupUi(this);
    ui->selectChords->setMinimumSize(int(std::lround(600 * uiScale())), 0);
    // A button group is exclusive by default, which would let the student's level have only one
    // question type; here several may be checked together.
    questionTypes->setExclusive(false);
    questionTypes->addButton(ui->question1, 0);
    questionTypes->addButton(ui->question2, 1);
    questionTypes->addButton(ui->question3, 2);
    // The start group is given both selectors before any call to updateKeysMode.
    ui->startGroup->setKeysControls(ui->selectKeys, ui->selectChords);
    connect(questionTypes, &QButtonGroup::idClicked, this, &TZJazChoSymLevelEditor::question_type_clicked);
    connect(ui->startGroup, &TSelectStartNote::startClicked, this, &TZJazChoSymLevelEditor::startGroup_clicked);
}

TZJazChoSymLevelEditor::~TZJazChoSymLevelEditor() = default;

// Null when there is no level or it is of another class, so callers test the result.
TZJazChoSymLevel *TZJazChoSymLevelEditor::symbolLevel() const
{
    return qobject_cast<TZJazChoSymLevel *>(level());
}

void TZJazChoSymLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
    ui->startGroup->retranslate();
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
    ui->startGroup->showStart(current->useKeys, current->startNoteRange.fixedStart);
    ui->selectKeys->setSelectedKeys(current->keys.keys);
    // Called by hand because setChecked does not emit the group's click signal, so the voiced box
    // would otherwise keep the state of the previous level.
    question_type_clicked();
    ui->startGroup->updateKeysMode();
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
    current->startNoteRange.fixedStart = ui->startGroup->fixedStart();
    current->useVoiced = ui->use_voiced->isChecked();
    current->useKeys = ui->startGroup->useKeys();
    current->keys.keys = ui->selectKeys->selectedKeys();
    // Set on every save, whether or not a value differs from before.
    current->valuesModified = true;
}

void TZJazChoSymLevelEditor::startGroup_clicked()
{
    // Saved first so that askFixedStart receives the chords and start settings now on the page,
    // not those last stored in the level.
    saveLevel();
    ui->startGroup->updateKeysMode();
    if (TZJazChoSymLevel *current = symbolLevel())
        ui->startGroup->askFixedStart(current->chords, current->startNoteRange, this);
}

void TZJazChoSymLevelEditor::question_type_clicked()
{
    // Disabling leaves the check mark alone, so saveLevel still stores the voiced setting while
    // picking symbols is off.
    ui->use_voiced->setEnabled(ui->question3->isChecked());
}
