/*
 * Copies a level's settings into the page's controls and back again. showLevel fills the controls
 * and saveLevel writes them to the same level object; both do nothing when keySigLevel gives null.
 * The button ids equal the indexes of questionTypes, which lets both methods loop over the flags.
 */
#include "topics/z_keysig/z_keysig_level_editor.h"

#include "topics/z_keysig/z_keysig_level.h"

#include "ui_z_keysig_level_editor.h"

#include <QtWidgets/QButtonGroup>

TZKeySigLevelEditor::TZKeySigLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , questions(new QButtonGroup(this))
    , ui(std::make_unique<Ui::TZKeySigEditForm>())
{
    ui->setupUi(this);
    // A level may have several question types, whereas a QButtonGroup allows one checked button by
    // default.
    questions->setExclusive(false);
    questions->addButton(ui->question1, 0);
    questions->addButton(ui->question2, 1);
    questions->addButton(ui->question3, 2);
    questions->addButton(ui->question4, 3);
    connect(questions, &QButtonGroup::idClicked, this, &TZKeySigLevelEditor::question_clicked);
}

TZKeySigLevelEditor::~TZKeySigLevelEditor() = default;

void TZKeySigLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZKeySigLevel *TZKeySigLevelEditor::keySigLevel() const
{
    return qobject_cast<TZKeySigLevel *>(level());
}

void TZKeySigLevelEditor::question_clicked()
{
    ui->clefs->setEnabled(ui->question1->isChecked() || ui->question4->isChecked());
}

void TZKeySigLevelEditor::showLevel()
{
    const TZKeySigLevel *current = keySigLevel();
    if (!current)
        return;
    ui->clefs->showClefs(current->clefs);
    for (int i = 0; i < TZKeySigLevel::QuestionTypeCount; ++i)
        questions->button(i)->setChecked(current->questionTypes[i]);
    ui->show_bar_line_final->setChecked(current->showBarLineFinal);
    ui->selectKeys->setSelectedKeys(current->keys.keys);
    // Setting the boxes from code emits no idClicked, so the clefs' enabled state is brought up to
    // date here.
    question_clicked();
}

void TZKeySigLevelEditor::saveLevel()
{
    TZKeySigLevel *current = keySigLevel();
    if (!current)
        return;
    ui->clefs->scrapeClefs(current->clefs);
    for (int i = 0; i < TZKeySigLevel::QuestionTypeCount; ++i)
        current->questionTypes[i] = questions->button(i)->isChecked();
    current->showBarLineFinal = ui->show_bar_line_final->isChecked();
    current->keys.keys = ui->selectKeys->selectedKeys();
    // Set on every save, even if no value differs from before.
    current->valuesModified = true;
}
