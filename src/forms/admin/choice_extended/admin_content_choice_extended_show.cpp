// The extended choice editor: filling the three tables and the details of the items on
// show, following the teacher's typing in the tables, and the shared text editor.

#include "forms/admin/choice_extended/admin_content_choice_extended.h"

#include "core/guards/bool_guard.h"
#include "forms/admin/choice_extended/choice_extended_logging_p.h"
#include "sound/audio/audio_system.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/html_delegate/html_delegate.h"

#include "ui_admin_content_choice_extended.h"

#include <cmath>

namespace {

// The levels of the editor, for the enabling rules.
enum Level { QuestionLevel, AnswerLevel, ChoiceLevel };

// The shared text editor's heights, before the screen's scaling.
constexpr int ChoiceTextHeight = 50;
constexpr int FeedbackTextHeight = 100;

// A number or the correct mark, centred in its cell.
void setCentredCell(TTableWidget *table, int row, int column, const QString &text)
{
    QTableWidgetItem *item = table->setCellGrowing(row, column, text, 0);
    item->setTextAlignment(Qt::AlignCenter);
}

// The row of the item in the list, or -1.
template<typename List, typename Pointer>
int rowOf(const List &list, const Pointer &item)
{
    // A null item gives -1 without a search. The refresh methods turn -1 into row 0, or leave no
    // current row when the list is empty.
    return item ? int(list.indexOf(item)) : -1;
}

} // namespace

void TAdminContentChoiceExtended::on_questionsTable_currentItemChanged()
{
    // The refresh and show methods move the current cell themselves with showing set, and load the
    // details on their own afterwards.
    if (showing)
        return;
    qCDebug(lcContentChoiceExtended) << "on_questionsTable_currentItemChanged: row" << ui->questionsTable->currentRow();
    TAudioSystem::instance()->stopAll();
    // The table already stands on the new row here, but currentQuestion, currentAnswer and
    // currentChoice still point to the items being left, whose values the controls still hold.
    // Showing first would overwrite those edits before they were stored.
    scrapeNoValidate();
    showQuestion();
}

void TAdminContentChoiceExtended::on_answersTable_currentItemChanged()
{
    if (showing)
        return;
    qCDebug(lcContentChoiceExtended) << "on_answersTable_currentItemChanged: row" << ui->answersTable->currentRow();
    TAudioSystem::instance()->stopAll();
    // Besides the answer's score this stores the choice on show, which showAnswer is about to
    // replace through refreshChoices.
    scrapeNoValidate();
    showAnswer();
}

void TAdminContentChoiceExtended::on_choicesTable_currentItemChanged()
{
    if (showing)
        return;
    qCDebug(lcContentChoiceExtended) << "on_choicesTable_currentItemChanged: row" << ui->choicesTable->currentRow();
    TAudioSystem::instance()->stopAll();
    // The edits of the open text tab go first into that tab's buffer and from there into the
    // choice being left; showChoice then overwrites both buffers.
    scrapeNoValidate();
    showChoice();
}

// Rebuilds the table from the model and then loads the level's details. Each level passes control
// down to the next: showQuestion calls refreshAnswers, showAnswer calls refreshChoices, and
// showChoice ends the chain. Edits must be scraped before this is called, because the controls of
// all three levels are reloaded.
void TAdminContentChoiceExtended::refreshQuestions()
{
    qCDebug(lcContentChoiceExtended) << "refreshQuestions: showing" << showing;
    {
        TBoolGuard guard(&showing);
        TWidgetRefreshGuard refresh(ui->questionsTable);
        TTableWidget *table = ui->questionsTable;
        table->clearSelection();
        const int count = int(model.rows.size());
        table->setRowCount(count);
        for (int row = 0; row < count; ++row) {
            const TExtendedChoices::Row &item = *model.rows.at(row);
            table->setCell(row, 0, item.text, item.choiceNum);
            setCentredCell(table, row, 1, QString::number(item.columns.size()));
            setCentredCell(table, row, 2, QString::number(TExtendedChoices::rowTotalScore(item)));
        }
        // The current question is looked up by its pointer, so it stays selected when its row has
        // changed. One that is no longer in the model falls back to row 0; with no questions the
        // row stays -1 and no cell is current.
        int current = rowOf(model.rows, currentQuestion);
        if (current < 0 && count > 0)
            current = 0;
        table->setCurrentCell(current, 0);
        table->resizeRowsToContents();
    }
    // The guard has silenced the selection slot, so the details must be loaded by an explicit
    // call.
    showQuestion();
}

void TAdminContentChoiceExtended::showQuestion()
{
    {
        TBoolGuard guard(&showing);
        const int row = ui->questionsTable->currentRow();
        const int count = int(model.rows.size());
        // The row is checked against the model as well as for -1, and a row outside it leaves
        // currentQuestion null. The blank question then empties the controls, and scrapeQuestion
        // has nothing to write to.
        currentQuestion = row >= 0 && row < count ? model.rows.at(row) : TExtendedChoices::RowPtr();
        const TExtendedChoices::Row &shown = currentQuestion ? *currentQuestion : blankQuestion;
        ui->questionText->setHtml(shown.text, QString());
        // scrapeQuestion takes the text only from a modified editor. Without this reset, loading a
        // question could count as an edit and replace the stored text with the editor's own form
        // of it.
        ui->questionText->setModified(false);
        ui->feedbackDelimiter->setText(shown.extendedDelimiter);
        ui->windowCaptionAnswers->setText(currentQuestion ? tr("Answers for Question %1").arg(row + 1) : tr("Answers"));
        enableLevel(QuestionLevel, ui->questionsTable->rowCount(), row);
    }
    // A currentAnswer that belongs to another question is not found in the new list, so its first
    // answer is selected; one that is still in the list keeps its selection.
    refreshAnswers();
}

void TAdminContentChoiceExtended::refreshAnswers()
{
    qCDebug(lcContentChoiceExtended) << "refreshAnswers: showing" << showing;
    {
        TBoolGuard guard(&showing);
        TWidgetRefreshGuard refresh(ui->answersTable);
        TTableWidget *table = ui->answersTable;
        table->clearSelection();
        // With no current question the list is empty, so the table is cleared and the lower levels
        // show their blank items.
        const QList<TExtendedChoices::ColumnPtr> answers =
            currentQuestion ? currentQuestion->columns : QList<TExtendedChoices::ColumnPtr>();
        const int count = int(answers.size());
        table->setRowCount(count);
        for (int row = 0; row < count; ++row) {
            table->setCell(row, 0, tr("Answer %1").arg(row + 1), answers.at(row)->choiceNum);
            setCentredCell(table, row, 1, QString::number(answers.at(row)->score));
        }
        int current = rowOf(answers, currentAnswer);
        if (current < 0 && count > 0)
            current = 0;
        table->setCurrentCell(current, 0);
    }
    showAnswer();
}

void TAdminContentChoiceExtended::showAnswer()
{
    {
        TBoolGuard guard(&showing);
        const int row = ui->answersTable->currentRow();
        currentAnswer = currentQuestion && row >= 0 && row < currentQuestion->columns.size()
                            ? currentQuestion->columns.at(row)
                            : TExtendedChoices::ColumnPtr();
        const TExtendedChoices::Column &shown = currentAnswer ? *currentAnswer : blankAnswer;
        ui->windowCaptionChoices->setText(currentAnswer ? tr("Choices for Answer %1").arg(row + 1) : tr("Choices"));
        // refreshAnswer returns while showing is set, so loading a score here does not recompute
        // the totals from a half-loaded answer.
        ui->answerScore->setValue(shown.score);
        enableLevel(AnswerLevel, ui->answersTable->rowCount(), row);
    }
    refreshChoices();
}

void TAdminContentChoiceExtended::refreshChoices()
{
    qCDebug(lcContentChoiceExtended) << "refreshChoices: showing" << showing;
    {
        TBoolGuard guard(&showing);
        TWidgetRefreshGuard refresh(ui->choicesTable);
        TTableWidget *table = ui->choicesTable;
        table->clearSelection();
        const TQuestionChoiceList choices = currentAnswer ? currentAnswer->choices : TQuestionChoiceList();
        const int count = int(choices.size());
        table->setRowCount(count);
        for (int row = 0; row < count; ++row) {
            const TQuestionChoice &item = *choices.at(row);
            table->setCell(row, 0, item.choiceText.text(), item.choiceNum);
            setCentredCell(table, row, 1, item.isCorrectAnswer ? tr("Yes") : QString());
        }
        // After a change of answer the old choice is not in this list, so row 0 is taken; after a
        // new or duplicated choice, currentChoice already points to it and its row is selected.
        int current = rowOf(choices, currentChoice);
        if (current < 0 && count > 0)
            current = 0;
        table->setCurrentCell(current, 0);
        table->resizeRowsToContents();
    }
    showChoice();
}

// The last step of the chain, under the guard from start to end. It picks the choice from the
// table's current row, loads the radios and extracts, and brings the text editor back to the
// choice tab.
void TAdminContentChoiceExtended::showChoice()
{
    TBoolGuard guard(&showing);
    const int row = ui->choicesTable->currentRow();
    currentChoice = currentAnswer && row >= 0 && row < currentAnswer->choices.size() ? currentAnswer->choices.at(row)
                                                                                      : TQuestionChoicePtr();
    const TQuestionChoice &shown = currentChoice ? *currentChoice : blankChoice;
    // One editor serves both texts, so each is kept in a buffer while the other is on show. Both
    // buffers must be filled before the tab is shown below, because showTextTab reads from them.
    choiceTextHtml = shown.choiceText.text();
    feedbackTextHtml = shown.feedbackText.text();
    ui->choiceIsCorrect->setChecked(shown.isCorrectAnswer);
    resultPlayGroup->setCheckedId(shown.resultPlayType);
    showResultExtract(shown.resultPlayType, 0);
    resultShowGroup->setCheckedId(shown.resultShowType);
    showResultExtract(shown.resultShowType, 1);
    resultShow2Group->setCheckedId(shown.resultShow2Type);
    showResultExtract(shown.resultShow2Type, 2);
    if (ui->tabText->currentIndex() != 0) {
        // The tab change calls tabText_currentChanged, which would first scrape the editor, still
        // holding the previous choice's text. With textTab unknown, as well as showing set, that
        // text cannot reach the new buffers.
        textTab = unknown;
        ui->tabText->setCurrentIndex(0);
    } else {
        // The tab is already the first one, so setting the index would signal nothing and the new
        // text has to be loaded directly.
        showTextTab(choice);
    }
    ui->choiceText->setReadonly(!mayEdit());
    enableLevel(ChoiceLevel, ui->choicesTable->rowCount(), row);
}

// Fills one of the three extract views: group 0 is play, 1 is show and 2 is the second show. The
// index is not range-checked, so callers must keep to these three. Without a current answer and
// choice the view gets zeros and no list of choices.
void TAdminContentChoiceExtended::showResultExtract(int usage, int groupIndex)
{
    TContentExtractedWidget *widgets[] = {ui->extractResultPlay, ui->extractResultShow, ui->extractResultShow2};
    TContentExtractedWidget *widget = widgets[groupIndex];
    if (currentAnswer && currentChoice)
        widget->showQuestion(session, question, usage, currentChoice->choiceNum, &currentAnswer->choices);
    else
        widget->showQuestion(session, question, 0, 0, nullptr);
}

// Only the extract follows the click. The record keeps its old usage until scrapeChoice reads the
// checked radio, and the two methods below work the same way.
void TAdminContentChoiceExtended::playType_clicked(int value)
{
    if (currentAnswer && currentChoice)
        showResultExtract(value, 0);
}

void TAdminContentChoiceExtended::showType_clicked(int value)
{
    if (currentAnswer && currentChoice)
        showResultExtract(value, 1);
}

void TAdminContentChoiceExtended::show2Type_clicked(int value)
{
    if (currentAnswer && currentChoice)
        showResultExtract(value, 2);
}

void TAdminContentChoiceExtended::enableLevel(int level, int rowCount, int row)
{
    struct Controls
    {
        QWidget *group;
        QWidget *add;
        QWidget *remove;
        QWidget *copy;
        QWidget *up;
        QWidget *down;
    };
    // The entries are picked by level, so their order must match the Level enum: question, answer,
    // choice.
    const Controls all[] = {
        {ui->questionGroup, ui->btnNewQuestion, ui->btnDeleteQuestion, ui->btnCopyQuestion, ui->btnUpQuestion,
         ui->btnDownQuestion},
        {ui->answerGroup, ui->btnNewAnswer, ui->btnDeleteAnswer, ui->btnCopyAnswer, ui->btnUpAnswer, ui->btnDownAnswer},
        {ui->choiceGroup, ui->btnNewChoice, ui->btnDeleteChoice, ui->btnCopyChoice, ui->btnUpChoice, ui->btnDownChoice},
    };
    const Controls &controls = all[level];
    const bool editable = mayEdit();
    const bool any = rowCount > 0;
    controls.group->setEnabled(any);
    // Adding needs no existing row, so a level that is still empty can get its first item.
    controls.add->setEnabled(editable);
    controls.remove->setEnabled(editable && any);
    controls.copy->setEnabled(editable && any);
    // The first row cannot move up and the last cannot move down. With three rows, row 0 allows
    // only down, row 1 both and row 2 only up; row -1 allows neither.
    controls.up->setEnabled(editable && any && row > 0);
    controls.down->setEnabled(editable && any && row >= 0 && row < rowCount - 1);
}

void TAdminContentChoiceExtended::refreshQuestion()
{
    const int row = ui->questionsTable->currentRow();
    if (showing || row < 0)
        return;
    // Only the cell follows the typing. The model keeps the old text until the next scrape, so the
    // editor's modified state is left as it is for scrapeQuestion to test.
    ui->questionsTable->setCellGrowing(row, 0, ui->questionText->bodyHtml(),
                                       currentQuestion ? currentQuestion->choiceNum : 0);
    ui->questionsTable->resizeRowToContents(row);
}

void TAdminContentChoiceExtended::refreshAnswer()
{
    if (showing || !currentQuestion || !currentAnswer)
        return;
    const int questionRow = ui->questionsTable->currentRow();
    const int answerRow = ui->answersTable->currentRow();
    // The cells are written by row number, so both rows must still hold the current question and
    // answer; otherwise the score would appear beside another item.
    if (questionRow < 0 || questionRow >= model.rows.size() || model.rows.at(questionRow) != currentQuestion
        || answerRow < 0 || answerRow >= currentQuestion->columns.size()
        || currentQuestion->columns.at(answerRow) != currentAnswer)
        return;
    const int value = ui->answerScore->value();
    setCentredCell(ui->answersTable, answerRow, 1, QString::number(value));
    // The model still holds the answer's old score, which is taken out of the total and replaced
    // by the typed one. With a stored total of 5 that includes an old score of 2, typing 4 shows 4
    // + 5 - 2 = 7.
    const int total = value + TExtendedChoices::rowTotalScore(*currentQuestion) - currentAnswer->score;
    setCentredCell(ui->questionsTable, questionRow, 2, QString::number(total));
}

void TAdminContentChoiceExtended::refreshChoice()
{
    const int row = ui->choicesTable->currentRow();
    if (showing || row < 0)
        return;
    // Brings the typed text into the buffer of the open tab. On the feedback tab this leaves
    // choiceTextHtml alone, so the table goes on showing the choice's text. The choice's record is
    // not written until scrapeChoice runs.
    scrapeTextHtml();
    ui->choicesTable->setCellGrowing(row, 0, choiceTextHtml, currentChoice ? currentChoice->choiceNum : 0);
    setCentredCell(ui->choicesTable, row, 1, ui->choiceIsCorrect->isChecked() ? tr("Yes") : QString());
    ui->choicesTable->resizeRowsToContents();
}

void TAdminContentChoiceExtended::questionsSectionResized(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    if (logicalIndex == 0)
        remeasureColumn0(ui->questionsTable, questionsDelegate, newSize);
}

void TAdminContentChoiceExtended::choicesSectionResized(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    if (logicalIndex == 0)
        remeasureColumn0(ui->choicesTable, choicesDelegate, newSize);
}

void TAdminContentChoiceExtended::remeasureColumn0(TTableWidget *table, THtmlDelegate *delegate, int width)
{
    // The width is set before the signal below, so that anything measuring the rows in answer to
    // it already works with the new width.
    delegate->columnWidth = width;
    QAbstractItemModel *items = table->model();
    const int count = items->rowCount();
    // An empty table is left out because its last row would be -1, which gives no valid index.
    // With four rows the signal covers rows 0 to 3 of the first column.
    if (count > 0)
        Q_EMIT items->dataChanged(items->index(0, 0), items->index(count - 1, 0), {Qt::SizeHintRole});
}

void TAdminContentChoiceExtended::reselectAnswer()
{
    qCDebug(lcContentChoiceExtended) << "reselectAnswer: showing" << showing;
    if (currentQuestion) {
        TBoolGuard guard(&showing);
        ui->answersTable->clearSelection();
        const int row = rowOf(currentQuestion->columns, currentAnswer);
        if (row < 0 || row == ui->answersTable->currentRow())
            showAnswer();
        else
            ui->answersTable->setCurrentCell(row, 0);
    }
    ui->answerScore->setFocus();
}

void TAdminContentChoiceExtended::reselectChoice()
{
    qCDebug(lcContentChoiceExtended) << "reselectChoice: showing" << showing;
    {
        TBoolGuard guard(&showing);
        ui->choicesTable->clearSelection();
        const int row = currentAnswer ? rowOf(currentAnswer->choices, currentChoice) : -1;
        if (row < 0 || row == ui->choicesTable->currentRow())
            showChoice();
        else
            ui->choicesTable->setCurrentCell(row, 0);
    }
    ui->choiceText->setFocus();
}

void TAdminContentChoiceExtended::tabText_currentChanged(int index)
{
    // textTab still names the tab being left, so the edits go into that tab's buffer. It must run
    // before showTextTab, which replaces both the editor's text and textTab.
    scrapeTextHtml();
    showTextTab(index);
    ui->choiceText->setFocus();
}

QString TAdminContentChoiceExtended::choiceTextPlaceholder(int index) const
{
    if (index == feedback)
        return tr("Enter optional multi-line text for feedback");
    // When the question has an extract type, the choice's text is offered as optional; otherwise
    // the hint asks for it without that word.
    if (question && question->choiceExtractType != 0)
        return tr("Enter optional single-line text for choice");
    return tr("Enter single-line text for choice");
}

// Loads the editor from the buffer of the given tab and sets its mode and height to suit. Callers
// must have stored or discarded the previous text first, because it is replaced here without being
// saved.
void TAdminContentChoiceExtended::showTextTab(int index)
{
    qCDebug(lcContentChoiceExtended) << "showTextTab:" << index;
    TBoolGuard guard(&showing);
    const double scale = dpiScaleForWidget(this);
    HtmlEditor *editor = ui->choiceText;
    if (index == unknown) {
        editor->setHtml(QString(), QString());
    } else if (index == choice) {
        editor->setPlaceholdText(choiceTextPlaceholder(choice));
        editor->setOnlyNormal(true);
        editor->setSingleLine(true);
        // Rounded to whole pixels, with halves going up: at a scale of 1.25, 50 becomes 62.5 and
        // then 63.
        const int height = int(std::lround(ChoiceTextHeight * scale));
        editor->setFixedHeight(height);
        ui->choiceTextSpacer->show();
        // The spacer fills the height that the taller feedback editor would take. At scale 1 with
        // a layout spacing of 6 it gets 50 - 6 = 44, and 50 + 6 + 44 = 100, the feedback height. A
        // negative spacing counts as 0, and the result never drops below 0.
        ui->choiceTextSpacer->setFixedHeight(std::max(0, height - std::max(0, ui->choiceTextLayout->spacing())));
        editor->setHtml(choiceTextHtml, QString());
    } else if (index == feedback) {
        editor->setPlaceholdText(choiceTextPlaceholder(feedback));
        editor->setOnlyNormal(false);
        editor->setSingleLine(false);
        ui->choiceTextSpacer->hide();
        editor->setFixedHeight(int(std::lround(FeedbackTextHeight * scale)));
        editor->setHtml(feedbackTextHtml, QString());
    }
    // The text just loaded must not count as an edit, or scrapeTextHtml would copy the editor's
    // own form of it over the buffer.
    editor->setModified(false);
    textTab = index;
}
