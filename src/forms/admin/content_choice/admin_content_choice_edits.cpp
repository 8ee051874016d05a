// What the multiple-choice editor takes from its controls into the question record, the
// checks before a choice is left or the dialog closes, the list operations and the save.

#include "forms/admin/content_choice/admin_content_choice.h"

#include "application/session/app_session.h"
#include "content/library/content_question_data.h"
#include "content/library/question_choice.h"
#include "core/guards/bool_guard.h"
#include "core/task_result.h"
#include "database/records/assign_if_different.h"
#include "forms/admin/content_choice/content_choice_logging_p.h"
#include "notation/options/notation_content_options.h"
#include "widget/controls/button_group.h"
#include "widget/progress/long_running_task.h"

#include "ui_admin_content_choice.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>

namespace {

using U = TQuestionExtract;

// Gives the table time to finish the change of current item it is still reporting before reselect
// moves the current cell back.
constexpr int ReselectDelayMs = 10;

} // namespace

// Moves the editor's text into the buffer of the tab it belongs to; the record is written later by
// scrapeShownChoice.
void TAdminContentChoice::scrapeTextHtml()
{
    qCDebug(lcAdminContentChoice) << "scrapeTextHtml:" << QMetaEnum::fromType<TabTextIndexes>().valueToKey(mTextTab);
    if (mShownNum == 0) {
        qCDebug(lcAdminContentChoice) << "scrapeTextHtml: ignored - called with mShownNum = 0";
        return;
    }
    HtmlEditor *editor = ui->textEditor;
    // An untouched editor is skipped, so text that was merely shown keeps its stored form and is
    // not mistaken for an edit.
    if (mShowing || editor->isReadonly() || !editor->isModified())
        return;
    if (mTextTab == choice)
        mTextHtml = editor->bodyHtml();
    else if (mTextTab == feedback)
        mFeedbackHtml = editor->bodyHtml();
}

// Copies the question settings and the shown choice from the controls into the records without
// checking or saving. All paths return true. A shown number of 0 or -1 means the controls belong
// to no choice, and nothing is taken.
bool TAdminContentChoice::scrapeNoValidate()
{
    qCDebug(lcAdminContentChoice) << "scrapeNoValidate:" << mShowing << "mShownNum" << mShownNum;
    if (mShownNum <= 0 || mShowing || !mQuestion->isEditable())
        return true;
    TContentQuestion &question = *mQuestion;
    // The |= operator evaluates its right side even when changed is already true, so no assignment
    // below is skipped, as one could be with ||.
    bool changed = false;
    // A group with no radio checked (a stored value it has no radio for) keeps the value.
    if (mNotationGroup->checkedId() >= 0)
        changed |= assignIfDifferent(question.choiceNotationOption, mNotationGroup->checkedId());
    changed |= assignIfDifferent(question.choiceNotationShowPartNames, ui->notationShowPartNames->isChecked());
    // Fills the buffers that scrapeShownChoice compares further down, so it has to come first.
    scrapeTextHtml();
    changed |= assignIfDifferent(question.choiceColumns, ui->columns->value());
    changed |= assignIfDifferent(question.choicePositionRandom, ui->choicePositionRandom->isChecked());
    if (mAnswerGroup->checkedId() >= 0)
        changed |= assignIfDifferent(question.choiceMustSelectAllCorrect, mAnswerGroup->checkedId() != 0);
    scrapeMaximumAnswers();
    // Shown labels with no position checked (a stored position no radio offers) keep it.
    const int position = mLabelPositionGroup->checkedId();
    if (!ui->drillShowLabels->isChecked())
        changed |= assignIfDifferent(question.drillShowLabels, 0);
    else if (position > 0)
        changed |= assignIfDifferent(question.drillShowLabels, position);
    changed |= assignIfDifferent(question.resultShowLabels, ui->resultShowLabels->isChecked());
    if (changed)
        question.setModified();
    if (const TQuestionChoicePtr shown = question.choices.findChoice(mShownNum))
        scrapeShownChoice(*shown);
    return true;
}

// Keeps the answer limit in the options text of the question's NotationBlank link. The other
// options are read from that text and written back with it, so changing the limit does not reset
// them.
void TAdminContentChoice::scrapeMaximumAnswers()
{
    TContentQuestion &question = *mQuestion;
    const TQuestionExtractPtr link = question.questionExtract(U::NotationBlank);
    TNotationContentOptions options;
    if (link) {
        const QString error = options.fromString(link->optionsText);
        if (!error.isEmpty()) {
            qCDebug(lcAdminContentChoice) << "scrapeNoValidate: options kept -" << error;
            return;
        }
    }
    // Just the limited radio yields a number. Moving from a limit of 3 to unlimited gives 0, which
    // differs from 3, so the text is rebuilt; an equal value returns early and creates no link.
    const int maximum = mAnswerGroup->checkedId() == 2 ? ui->maximumAnswers->value() : 0;
    if (maximum == options.multipleChoiceMax)
        return;
    options.multipleChoiceMax = maximum;
    const QString text = options.toString();
    if (!link) {
        question.setQuestionExtract(U::NotationBlank, 0, text);
    } else if (link->optionsText != text) {
        link->optionsText = text;
        // The link carries its own modified mark, which is why this method reports nothing back to
        // the caller's changed flag.
        link->setModified();
    }
}

void TAdminContentChoice::scrapeShownChoice(TQuestionChoice &shown)
{
    bool changed = false;
    // Comparing before setting keeps a choice that was only looked at from being marked modified
    // and saved.
    if (shown.choiceText.text() != mTextHtml) {
        shown.choiceText.setText(mTextHtml);
        changed = true;
    }
    changed |= assignIfDifferent(shown.isCorrectAnswer, ui->choiceIsCorrect->isChecked());
    for (const auto &[field, group] : {std::pair{&shown.resultShowType, mShowGroup},
                                       std::pair{&shown.resultShow2Type, mShow2Group},
                                       std::pair{&shown.resultPlayType, mPlayGroup}}) {
        if (group->checkedId() >= 0)
            changed |= assignIfDifferent(*field, group->checkedId());
    }
    if (shown.feedbackText.text() != mFeedbackHtml) {
        shown.feedbackText.setText(mFeedbackHtml);
        changed = true;
    }
    if (changed)
        shown.setModified();
    // Rebuilds OPTIONS and marks the choice modified only when the stored bytes change.
    if (shown.spacingBelow() != ui->spacingBelow->value())
        shown.setSpacingBelow(ui->spacingBelow->value());
}

// Answers whether the shown choice may be left: true when there is nothing to check or when check
// and save both succeed. The records are updated before the check, so after a failure they already
// hold the rejected input and the controls still show it.
bool TAdminContentChoice::scrape()
{
    qCDebug(lcAdminContentChoice) << "scrape:" << mShowing << "mShownNum" << mShownNum;
    scrapeNoValidate();
    if (mShownNum <= 0 || mShowing || !mQuestion->isEditable())
        return true;
    const TQuestionChoicePtr shown = mQuestion->choices.findChoice(mShownNum);
    if (!shown)
        return true;
    const QString problem = shown->check(mQuestion->choiceExtractType);
    if (!problem.isEmpty()) {
        warning(problem);
        return false;
    }
    return saveQuestion();
}

// Saves whatever the question library holds as modified, and counts nothing to save as success. On
// failure the user has already been told when false is returned.
bool TAdminContentChoice::saveQuestion()
{
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    if (!library->isModified())
        return true;
    TTaskResult result;
    if (!library->saveQuestions(result, mSession->database())) {
        errorResult(tr("We couldn't save question details."), result);
        return false;
    }
    return true;
}

void TAdminContentChoice::on_choicesTable_currentItemChanged()
{
    qCDebug(lcAdminContentChoice) << "choicesTable_currentItemChanged:" << mShowing << "mShownNum" << mShownNum
                                  << "row" << ui->choicesTable->currentRow();
    if (mShowing)
        return;
    stopSound();
    // The table is already on the new row, but mShownNum still names the old choice, so scrape
    // works on the one being left. With no current row there is nothing to move to, and the
    // controls are simply emptied.
    if (ui->choicesTable->currentRow() < 0 || scrape())
        showCurrent();
    else
        QTimer::singleShot(ReselectDelayMs, this, &TAdminContentChoice::reselect);
}

// Returns the table to the choice that failed its check. The controls were not reloaded, so they
// still hold the user's input and moving the current cell is enough; the guard keeps that move
// from starting another scrape.
void TAdminContentChoice::reselect()
{
    qCDebug(lcAdminContentChoice) << "reselect: showing" << mShowing << "mShownNum" << mShownNum;
    {
        TBoolGuard guard(&mShowing);
        TTableWidget *table = ui->choicesTable;
        table->selectionModel()->reset();
        const int row = table->rowOfValue(mShownNum);
        // After the reset the current row is -1, so a choice no longer in the table, for which
        // rowOfValue is negative, ends in showCurrent and blank controls.
        if (row == table->currentRow() || row >= table->rowCount())
            showCurrent();
        else
            table->setCurrentCell(row, 0);
    }
    focusEditor(false);
}

void TAdminContentChoice::on_btnNew_clicked()
{
    qCDebug(lcAdminContentChoice) << "btnNew_clicked" << mShowing << "mShownNum" << mShownNum;
    stopSound();
    // The shown choice has to pass its check and be saved before another takes over the controls.
    if (!scrape())
        return;
    TContentQuestion &question = *mQuestion;
    auto added = TQuestionChoicePtr::create();
    added->questionNum = question.questionNum;
    added->owner = mQuestion;
    // Both numbers are worked out from the existing choices before the new one is appended to the
    // list.
    added->choiceNum = question.nextChoiceNum();
    added->choiceSeqNum = question.choices.nextSeqNum();
    // Choice texts are HTML bodies, as the text editor reads and writes them.
    added->choiceText.setText(tr("< New Choice >").toHtmlEscaped());
    // The new choice exists in memory, marked for insertion; it is saved when it is left or the
    // dialog closes.
    added->setInserted();
    question.choices.append(added);
    added->shareChangeTracking(question);
    // Set before refresh so that the new row becomes current. The editor text is then selected,
    // and typing replaces the sample text.
    mShownNum = added->choiceNum;
    refresh();
    focusEditor(true);
}

void TAdminContentChoice::on_btnCopy_clicked()
{
    const int row = ui->choicesTable->currentRow();
    qCDebug(lcAdminContentChoice) << "btnCopy_clicked" << row;
    if (row < 0 || row >= mQuestion->choices.size())
        return;
    stopSound();
    // Scraping first puts the edits on show into the record, so the copy includes them.
    if (!scrape())
        return;
    const int copyNum = mQuestion->nextChoiceNum();
    mQuestion->choices.copyChoice(row, copyNum, mQuestion);
    mShownNum = copyNum;
    saveQuestion();
    refresh();
    focusEditor(true);
}

void TAdminContentChoice::on_btnDelete_clicked()
{
    const int row = ui->choicesTable->currentRow();
    qCDebug(lcAdminContentChoice) << "on_btnDelete_clicked: shownNum" << mShownNum << "row" << row;
    if (row < 0 || row >= mQuestion->choices.size())
        return;
    stopSound();
    // No is the preselected answer. The choice is not scraped here, so one that would fail its
    // check can still be deleted.
    if (!askYesNo(tr("Are you sure you wish to delete choice %1?").arg(row + 1), QMessageBox::No))
        return;
    TLongRunningTask task(this, tr("Deleting choice"), true, 0);
    TQuestionChoiceList &choices = mQuestion->choices;
    // This shared pointer keeps the record alive and lets it be found again if the save fails.
    const TQuestionChoicePtr removed = choices.at(row);
    choices.removeChoice(row);
    if (!saveQuestion()) {
        // The table still shows the choice, so the records do so too: the choice stays
        // and the later ones take their places back, rather than a deletion pending
        // behind a list that no longer matches its sequence numbers.
        const qsizetype at = choices.indexOf(removed);
        if (at >= 0) {
            removed->setDeleted(false);
            // If the second of choices 1, 2, 3, 4 was to go, the later two had moved to 2 and 3
            // and now return to 3 and 4.
            for (qsizetype i = at + 1; i < choices.size(); ++i)
                choices.at(i)->choiceSeqNum += 1;
        }
        return;
    }
    // The choice that moved into the freed row is shown next. After deleting the last one the old
    // number stays, refresh finds no row for it and falls back to the first.
    if (row < choices.size())
        mShownNum = choices.at(row)->choiceNum;
    refresh();
}

// Moves the record and the table row together, so that row numbers keep matching list positions.
// The new order stays in memory until a later save.
void TAdminContentChoice::on_btnDown_clicked()
{
    TTableWidget *table = ui->choicesTable;
    const int row = table->currentRow();
    qCDebug(lcAdminContentChoice) << "btnDown_clicked: row" << row;
    if (row < 0 || row >= table->rowCount() - 1 || row >= mQuestion->choices.size() - 1)
        return;
    if (!scrape())
        return;
    mQuestion->choices.moveDown(row);
    // The choice has just been scraped, so -1 makes the table signals raised below scrape nothing.
    // The change handler then calls showCurrent, which reads the moved choice's number from its
    // new row.
    mShownNum = -1;
    table->swapRows(row, row + 1);
    table->setCurrentCell(row + 1, 0);
}

// Mirror image of the move down: row 0 cannot move, and -1 again keeps the controls from being
// scraped while rows change places.
void TAdminContentChoice::on_btnUp_clicked()
{
    TTableWidget *table = ui->choicesTable;
    const int row = table->currentRow();
    qCDebug(lcAdminContentChoice) << "btnUp_clicked: row" << row;
    if (row <= 0 || row >= table->rowCount() || row >= mQuestion->choices.size())
        return;
    if (!scrape())
        return;
    mQuestion->choices.moveUp(row);
    mShownNum = -1;
    table->swapRows(row, row - 1);
    table->setCurrentCell(row - 1, 0);
}

// Brings the part names setting in the record up to date before the drill frame changes its
// selections; the other settings wait for the next scrape.
void TAdminContentChoice::on_extractDrillChoice_aboutToChangeSelections()
{
    if (mShownNum <= 0 || mShowing || !mQuestion->isEditable())
        return;
    if (assignIfDifferent(mQuestion->choiceNotationShowPartNames, ui->notationShowPartNames->isChecked()))
        mQuestion->setModified();
}

// Takes over the last edits, then checks the choices of the question as a whole, not just the one
// on show. A read-only question skips the check and the save.
void TAdminContentChoice::closeEvent(QCloseEvent *event)
{
    qCDebug(lcAdminContentChoice) << "closeEvent" << mShowing << "mShownNum" << mShownNum;
    stopSound();
    scrapeNoValidate();
    if (mQuestion->isEditable()) {
        const QString problem = mQuestion->checkChoices();
        if (!problem.isEmpty()) {
            warningBox(this, tr("Validate choice"), problem);
            // Ignoring the event keeps the dialog open, with the edits already in the records, so
            // the user can correct them and close again.
            event->ignore();
            return;
        }
        saveQuestion();
    }
    TKoldarForm::closeEvent(event);
}
