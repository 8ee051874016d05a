// The extended choice editor: the tool buttons of the three levels (new, duplicate,
// delete, move up and down). Deleted items leave the model only; the write-back at the
// close marks their rows for deletion.

#include "forms/admin/choice_extended/admin_content_choice_extended.h"

#include "core/guards/bool_guard.h"
#include "forms/admin/choice_extended/choice_extended_logging_p.h"
#include "sound/audio/audio_system.h"

#include "ui_admin_content_choice_extended.h"

namespace {

void stopAllSound()
{
    TAudioSystem::instance()->stopAll();
}

} // namespace

// The caller must already have taken the item out of the model and cleared the pointers to it, so
// that the table's remaining rows and the model line up again when the next item is shown. The
// show argument is the method that loads this level's details from the table's current row.
void TAdminContentChoiceExtended::selectAfterDeletion(TTableWidget *table, int row,
                                                      void (TAdminContentChoiceExtended::*show)())
{
    {
        // Removing a row can move the table's current cell. With showing set, the selection slots
        // return at once, so no details are loaded half way through the change.
        TBoolGuard guard(&showing);
        table->removeRow(row);
    }
    // The item that followed moves into the freed row, and after the last row the one before it is
    // taken. Of three rows, deleting row 0 gives target 0 and deleting row 2 gives target 1;
    // deleting an only row gives -1.
    const int target = row < table->rowCount() ? row : row - 1;
    // When the table already stands on the target, setCurrentCell would signal no change and the
    // deleted item's details would stay on show, so the level is shown directly. With no row left
    // this empties its controls. Otherwise the change of the current cell runs the level's slot,
    // which shows it.
    if (target < 0 || target == table->currentRow())
        (this->*show)();
    else
        table->setCurrentCell(target, 0);
}

// Questions.

void TAdminContentChoiceExtended::on_btnNewQuestion_clicked()
{
    qCDebug(lcContentChoiceExtended) << "on_btnNewQuestion_clicked:";
    stopAllSound();
    // This has to come before currentQuestion is replaced: the scrape writes the controls into
    // whichever question is current, so done later it would put the old question's delimiter and
    // edited text into the new one.
    scrapeNoValidate();
    currentQuestion = model.newQuestion();
    refreshQuestions();
    ui->questionText->setFocus();
    ui->questionText->selectAll();
}

void TAdminContentChoiceExtended::on_btnCopyQuestion_clicked()
{
    const int row = ui->questionsTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnCopyQuestion_clicked: row" << row;
    if (row < 0 || row >= model.rows.size())
        return;
    stopAllSound();
    // The copy is made from the model, so edits that are still only in the controls must reach it
    // first.
    scrapeNoValidate();
    currentQuestion = model.copyQuestion(row);
    refreshQuestions();
    ui->questionText->setFocus();
}

void TAdminContentChoiceExtended::on_btnDeleteQuestion_clicked()
{
    const int row = ui->questionsTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnDeleteQuestion_clicked:" << "row" << row;
    // The deletion goes by row number, while the details on show belong to currentQuestion. If the
    // two disagree, nothing is deleted.
    if (row < 0 || row >= model.rows.size() || model.rows.at(row) != currentQuestion)
        return;
    stopAllSound();
    if (!askYesNo(tr("Are you sure you wish to delete question %1?").arg(row + 1)))
        return;
    // The selection change that may follow scrapes the controls again. With the three pointers
    // cleared it skips the deleted items; otherwise it would go on writing into them and could
    // mark the choice's record as modified.
    currentQuestion.reset();
    currentAnswer.reset();
    currentChoice.reset();
    model.rows.removeAt(row);
    selectAfterDeletion(ui->questionsTable, row, &TAdminContentChoiceExtended::showQuestion);
}

void TAdminContentChoiceExtended::on_btnUpQuestion_clicked()
{
    const int row = ui->questionsTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnUpQuestion_clicked: row" << row;
    if (row <= 0 || row >= model.rows.size())
        return;
    scrapeNoValidate();
    // The question was scraped just above, so the second scrape, run by the selection change
    // below, can skip it. currentAnswer and currentChoice are kept, so the refresh finds the same
    // answer and choice again under the moved question.
    currentQuestion.reset();
    model.rows.swapItemsAt(row, row - 1);
    {
        TBoolGuard guard(&showing);
        ui->questionsTable->swapRows(row, row - 1);
        ui->questionsTable->resizeRowToContents(row);
        ui->questionsTable->resizeRowToContents(row - 1);
    }
    // Done outside the guard, so that the slot runs showQuestion, which takes currentQuestion from
    // the new row and renews the caption with the new number.
    ui->questionsTable->setCurrentCell(row - 1, 0);
}

void TAdminContentChoiceExtended::on_btnDownQuestion_clicked()
{
    const int row = ui->questionsTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnDownQuestion_clicked: row" << row;
    // The last row cannot move down: of three rows, row 1 swaps with row 2, and row 2 returns
    // here. The table and the model are both checked because both are swapped.
    if (row < 0 || row >= ui->questionsTable->rowCount() - 1 || row >= model.rows.size() - 1)
        return;
    scrapeNoValidate();
    currentQuestion.reset();
    model.rows.swapItemsAt(row, row + 1);
    {
        TBoolGuard guard(&showing);
        ui->questionsTable->swapRows(row, row + 1);
        ui->questionsTable->resizeRowToContents(row);
        ui->questionsTable->resizeRowToContents(row + 1);
    }
    ui->questionsTable->setCurrentCell(row + 1, 0);
}

// Answers.

void TAdminContentChoiceExtended::on_btnNewAnswer_clicked()
{
    qCDebug(lcContentChoiceExtended) << "on_btnNewAnswer_clicked:";
    if (!currentQuestion)
        return;
    stopAllSound();
    scrapeNoValidate();
    currentAnswer = model.newAnswer(currentQuestion);
    refreshAnswers();
}

void TAdminContentChoiceExtended::on_btnCopyAnswer_clicked()
{
    const int row = ui->answersTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnCopyAnswer_clicked: row" << row;
    if (!currentQuestion || row < 0 || row >= currentQuestion->columns.size())
        return;
    stopAllSound();
    scrapeNoValidate();
    currentAnswer = model.copyAnswer(currentQuestion, row);
    refreshAnswers();
}

void TAdminContentChoiceExtended::on_btnDeleteAnswer_clicked()
{
    const int row = ui->answersTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnDeleteAnswer_clicked:" << "row" << row;
    if (!currentQuestion || row < 0 || row >= currentQuestion->columns.size())
        return;
    stopAllSound();
    if (!askYesNo(tr("Are you sure you wish to delete answer %1 and its choices?").arg(row + 1)))
        return;
    // Only the answer and its choice are dropped. The question's text and delimiter need no scrape
    // here, since showing another answer leaves their controls alone.
    currentAnswer.reset();
    currentChoice.reset();
    currentQuestion->columns.removeAt(row);
    selectAfterDeletion(ui->answersTable, row, &TAdminContentChoiceExtended::showAnswer);
}

void TAdminContentChoiceExtended::on_btnUpAnswer_clicked()
{
    const int row = ui->answersTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnUpAnswer_clicked: row" << row;
    if (!currentQuestion || row <= 0 || row >= currentQuestion->columns.size())
        return;
    stopAllSound();
    scrapeNoValidate();
    currentQuestion->columns.swapItemsAt(row, row - 1);
    // The table is refilled instead of having two rows swapped, because its labels are numbered by
    // row. An answer moved from row 2 to row 1 is found there through currentAnswer, stays
    // selected and now reads "Answer 2".
    refreshAnswers();
}

void TAdminContentChoiceExtended::on_btnDownAnswer_clicked()
{
    const int row = ui->answersTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnDownAnswer_clicked: row" << row;
    if (!currentQuestion || row < 0 || row >= currentQuestion->columns.size() - 1)
        return;
    stopAllSound();
    scrapeNoValidate();
    currentQuestion->columns.swapItemsAt(row, row + 1);
    refreshAnswers();
}

// Choices.

void TAdminContentChoiceExtended::on_btnNewChoice_clicked()
{
    qCDebug(lcContentChoiceExtended) << "on_btnNewChoice_clicked:";
    if (!currentAnswer)
        return;
    stopAllSound();
    scrapeNoValidate();
    currentChoice = model.newChoice(currentAnswer);
    refreshChoices();
    ui->choiceText->setFocus();
    ui->choiceText->selectAll();
}

void TAdminContentChoiceExtended::on_btnCopyChoice_clicked()
{
    const int row = ui->choicesTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnCopyChoice_clicked: row" << row;
    if (!currentAnswer || row < 0 || row >= currentAnswer->choices.size())
        return;
    stopAllSound();
    scrapeNoValidate();
    currentChoice = model.copyAnswerChoice(currentAnswer, row);
    refreshChoices();
    ui->choiceText->setFocus();
    ui->choiceText->selectAll();
}

void TAdminContentChoiceExtended::on_btnDeleteChoice_clicked()
{
    const int row = ui->choicesTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnDeleteChoice_clicked:" << "row" << row;
    if (!currentAnswer || row < 0 || row >= currentAnswer->choices.size())
        return;
    stopAllSound();
    if (!askYesNo(tr("Are you sure you wish to delete choice %1?").arg(row + 1)))
        return;
    // currentAnswer stays set: a score typed but not yet scraped remains in its control and is
    // picked up by the next scrape.
    currentChoice.reset();
    currentAnswer->choices.removeAt(row);
    selectAfterDeletion(ui->choicesTable, row, &TAdminContentChoiceExtended::showChoice);
}

void TAdminContentChoiceExtended::on_btnUpChoice_clicked()
{
    const int row = ui->choicesTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnUpChoice_clicked: row" << row;
    if (!currentAnswer || row <= 0 || row >= currentAnswer->choices.size())
        return;
    stopAllSound();
    scrapeNoValidate();
    currentAnswer->choices.moveUp(row);
    // Cleared only after the scrape has stored the edits. The selection change below then skips
    // the choice when it scrapes, and showChoice takes the pointer afresh from the new row.
    currentChoice.reset();
    {
        TBoolGuard guard(&showing);
        ui->choicesTable->swapRows(row, row - 1);
    }
    ui->choicesTable->setCurrentCell(row - 1, 0);
}

void TAdminContentChoiceExtended::on_btnDownChoice_clicked()
{
    const int row = ui->choicesTable->currentRow();
    qCDebug(lcContentChoiceExtended) << "on_btnDownChoice_clicked: row" << row;
    if (!currentAnswer || row < 0 || row >= currentAnswer->choices.size() - 1)
        return;
    stopAllSound();
    scrapeNoValidate();
    currentAnswer->choices.moveDown(row);
    currentChoice.reset();
    {
        TBoolGuard guard(&showing);
        ui->choicesTable->swapRows(row, row + 1);
    }
    ui->choicesTable->setCurrentCell(row + 1, 0);
}
