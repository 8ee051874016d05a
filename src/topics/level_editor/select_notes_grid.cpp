/*
 * A table of 7 by 5 check boxes is built in code and kept in note-name order, so that a box's
 * index, its label and the value read back all come from one number.
 */
#include "topics/level_editor/select_notes_grid.h"

#include "topics/level_editor/enabled_boxes.h"

#include "content/music/note_desc.h"
#include "content/music/note_name.h"

#include "ui_select_notes_grid.h"

#include <QtWidgets/QCheckBox>

namespace {

constexpr int Letters = 7;
constexpr int Accidentals = 5;

} // namespace

TSelectNotesGrid::TSelectNotesGrid(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::notes_grid_widget>())
{
    ui->setupUi(this);
    for (int row = 0; row < Letters; ++row) {
        for (int column = 0; column < Accidentals; ++column) {
            auto *box = new QCheckBox(this);
            box->setAutoExclusive(false);
            box->setText(TNoteDesc::name(noteAt(row, column)));
            ui->notesGrid->addWidget(box, row, column);
            // Columns run innermost so that the position in the list equals noteAt(row, column);
            // scrapeNotes() returns that position as the note name.
            boxes.append(box);
        }
    }
}

TSelectNotesGrid::~TSelectNotesGrid() = default;

int TSelectNotesGrid::noteAt(int row, int column)
{
    // Row 4 (G) and column 3 (sharp) give 5 * 4 + 3 = 23.
    return Accidentals * row + column;
}

void TSelectNotesGrid::showNotes(const QList<int> &noteNames)
{
    for (QCheckBox *box : std::as_const(boxes))
        box->setChecked(false);
    for (int noteName : noteNames) {
        // The range test protects at(), which needs a valid index. A name listed twice just ticks
        // the same box again.
        if (noteName >= 0 && noteName < Letters * Accidentals)
            boxes.at(noteAt(noteName / Accidentals, noteNameAccidental(noteName)))->setChecked(true);
    }
}

void TSelectNotesGrid::scrapeNotes(QList<int> &noteNames) const
{
    noteNames.clear();
    for (int index = 0; index < boxes.size(); ++index) {
        if (boxes.at(index)->isChecked())
            noteNames.append(index);
    }
}

void TSelectNotesGrid::on_btnNotesSelect_clicked()
{
    setEnabledBoxesChecked(boxes, this, true);
}

void TSelectNotesGrid::on_btnNotesClear_clicked()
{
    setEnabledBoxesChecked(boxes, this, false);
}
