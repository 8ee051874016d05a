/*
 * The "All" and "None" buttons pass the same list of twelve check boxes to one helper, differing
 * only in the state they ask for.
 */
#include "topics/level_editor/select_notes.h"

#include "topics/level_editor/enabled_boxes.h"

#include "ui_select_notes.h"

TSelectNotes::TSelectNotes(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::notes_widget>())
{
    ui->setupUi(this);
    // Filled after setupUi(), which creates the boxes these pointers refer to.
    boxes = {ui->checkBox1, ui->checkBox2, ui->checkBox3, ui->checkBox4,  ui->checkBox5,  ui->checkBox6,
             ui->checkBox7, ui->checkBox8, ui->checkBox9, ui->checkBox10, ui->checkBox11, ui->checkBox12};
}

TSelectNotes::~TSelectNotes() = default;

void TSelectNotes::on_btnNotesSelect_clicked()
{
    setEnabledBoxesChecked(boxes, this, true);
}

void TSelectNotes::on_btnNotesClear_clicked()
{
    setEnabledBoxesChecked(boxes, this, false);
}
