/*
 * Copies a scale-degree level into the editor's controls and back. showLevel fills the controls
 * and saveLevel reads them, and both do nothing when the level is of another type.
 * question_clicked holds the rules between the controls and runs after a click, after a level is
 * shown and after a change of language, so that these rules hold each time.
 */
#include "topics/z_scadeg/z_scadeg_level_editor.h"

#include "topics/level_editor/bar_count_choices.h"
#include "topics/z_scadeg/z_scadeg_level.h"

#include "ui_z_scadeg_level_editor.h"

#include <QtCore/QCoreApplication>

TZScaDegLevelEditor::TZScaDegLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZScaDegEditForm>())
{
    ui->setupUi(this);
    TComboBox *bars = ui->question2_number_bar;
    bars->clear();
    for (const int count : barCountChoices) {
        // The text is the plain number, untranslated, because showLevel searches by it and
        // saveLevel converts it back.
        bars->addItem(QString::number(count));
        bars->setValueAt(bars->count() - 1, count);
    }
    bars->setCurrentIndex(0);
    // clicked is sent for the user's clicks and not for setChecked, so code that sets these boxes
    // must call question_clicked itself.
    for (QCheckBox *box : {ui->question1, ui->question2, ui->term_solfege})
        connect(box, &QAbstractButton::clicked, this, &TZScaDegLevelEditor::question_clicked);
}

TZScaDegLevelEditor::~TZScaDegLevelEditor() = default;

void TZScaDegLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
    // The call above resets the solfege box to its plain text, so the ladder wording has to be put
    // back where it applies.
    question_clicked();
}

TZScaDegLevel *TZScaDegLevelEditor::scaDegLevel() const
{
    return qobject_cast<TZScaDegLevel *>(level());
}

// Index 0 is degree 1, the same order as the level's degrees array; showing and saving both rely
// on it.
std::array<QCheckBox *, 7> TZScaDegLevelEditor::degreeBoxes() const
{
    return {ui->deg_1, ui->deg_2, ui->deg_3, ui->deg_4, ui->deg_5, ui->deg_6, ui->deg_7};
}

void TZScaDegLevelEditor::question_clicked()
{
    const bool melody = ui->question2->isChecked();
    ui->question2_number_bar->setEnabled(melody);
    // The form's texts, in the form's context.
    ui->term_solfege->setText(melody && ui->term_solfege->isChecked()
                                  ? QCoreApplication::translate("TZScaDegEditForm", "Solfege - using ladder for entry")
                                  : QCoreApplication::translate("TZScaDegEditForm", "Solfege"));
    // Technical names are ruled out only when the melody is the sole question type. With both
    // types ticked, or neither, they stay available.
    const bool technicalAllowed = !melody || ui->question1->isChecked();
    ui->term_technical->setEnabled(technicalAllowed);
    // A disabled box would still be saved if ticked, so the tick is removed. It does not come back
    // by itself when the box is enabled again.
    if (!technicalAllowed)
        ui->term_technical->setChecked(false);
}

void TZScaDegLevelEditor::showLevel()
{
    const TZScaDegLevel *current = scaDegLevel();
    if (!current)
        return;
    ui->clefs->showClefs(current->clefs);
    ui->selectKeys->setSelectedKeys(current->keys.keys);
    ui->question1->setChecked(current->questionTypes[0]);
    ui->question2->setChecked(current->questionTypes[1]);
    // The whole text must match, so 1 does not find 12. A count that is not offered selects the
    // first entry.
    const int barIndex = ui->question2_number_bar->findText(QString::number(current->numberOfBars), Qt::MatchExactly);
    ui->question2_number_bar->setCurrentIndex(barIndex < 0 ? 0 : barIndex);
    const auto boxes = degreeBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(current->degrees[i]);
    ui->term_technical->setChecked(current->terminology[TZScaDegLevel::Technical]);
    ui->term_numeric->setChecked(current->terminology[TZScaDegLevel::Numeric]);
    ui->term_solfege->setChecked(current->terminology[TZScaDegLevel::Solfege]);
    // Last, because it reads the question and solfege boxes set above and may untick the technical
    // one.
    question_clicked();
}

void TZScaDegLevelEditor::saveLevel()
{
    TZScaDegLevel *current = scaDegLevel();
    if (!current)
        return;
    ui->clefs->scrapeClefs(current->clefs);
    current->keys.keys = ui->selectKeys->selectedKeys();
    current->questionTypes = {ui->question1->isChecked(), ui->question2->isChecked()};
    current->numberOfBars = ui->question2_number_bar->currentText().toInt();
    const auto boxes = degreeBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        current->degrees[i] = boxes[i]->isChecked();
    // Same order as the Terminology enum.
    current->terminology = {ui->term_technical->isChecked(), ui->term_numeric->isChecked(),
                            ui->term_solfege->isChecked()};
    // Set on every save, without comparing old and new values.
    current->valuesModified = true;
}
