// The extended choice editor: copying the controls into the grid model and the records
// before every change of selection, every operation and the close.

#include "forms/admin/choice_extended/admin_content_choice_extended.h"

#include "forms/admin/choice_extended/choice_extended_logging_p.h"
#include "widget/controls/button_group.h"

#include "ui_admin_content_choice_extended.h"

namespace {

// Assigns the value when it differs and then marks the record modified.
template<typename T>
void assign(TDataRecord &record, T &field, const T &value)
{
    if (field != value) {
        field = value;
        record.setModified();
    }
}

} // namespace

void TAdminContentChoiceExtended::scrapeNoValidate()
{
    if (showing || !mayEdit()) {
        qCDebug(lcContentChoiceExtended) << "scrapeNoValidate: ignored, showing" << showing;
        return;
    }
    scrapeContentQuestion();
    scrapeQuestion();
    scrapeAnswer();
    scrapeChoice();
}

void TAdminContentChoiceExtended::scrapeContentQuestion()
{
    assign(*question, question->choiceColumns, ui->columns->value());
    assign(*question, question->choicePositionRandom, ui->choicePositionRandom->isChecked());
    // With no position checked (a stored value the editor does not offer) the stored value
    // stays as it is.
    const int labelPosition = labelPositionGroup->checkedId();
    if (labelPosition >= 0)
        assign(*question, question->drillShowLabels, labelPosition);
    assign(*question, question->resultShowLabels, ui->resultShowLabels->isChecked());
}

void TAdminContentChoiceExtended::scrapeQuestion()
{
    if (!currentQuestion)
        return;
    // The editor's own form of an untouched text may differ from the stored one: only an
    // edit replaces it.
    if (ui->questionText->isModified())
        currentQuestion->text = ui->questionText->bodyHtml();
    currentQuestion->extendedDelimiter = ui->feedbackDelimiter->text();
}

void TAdminContentChoiceExtended::scrapeAnswer()
{
    if (currentAnswer)
        currentAnswer->score = ui->answerScore->value();
}

void TAdminContentChoiceExtended::scrapeChoice()
{
    if (!currentChoice)
        return;
    scrapeTextHtml();
    TQuestionChoice &record = *currentChoice;
    if (record.choiceText.text() != choiceTextHtml) {
        record.choiceText.setText(choiceTextHtml);
        record.setModified();
    }
    assign(record, record.isCorrectAnswer, ui->choiceIsCorrect->isChecked());
    assign(record, record.resultShowType, resultShowGroup->checkedId());
    assign(record, record.resultShow2Type, resultShow2Group->checkedId());
    assign(record, record.resultPlayType, resultPlayGroup->checkedId());
    if (record.feedbackText.text() != feedbackTextHtml) {
        record.feedbackText.setText(feedbackTextHtml);
        record.setModified();
    }
}

void TAdminContentChoiceExtended::scrapeTextHtml()
{
    if (ui->choicesTable->currentRow() < 0) {
        qCDebug(lcContentChoiceExtended) << "scrapeTextHtml: ignored - called with row < 0";
        return;
    }
    if (showing || ui->choiceText->isReadonly() || !ui->choiceText->isModified())
        return;
    qCDebug(lcContentChoiceExtended) << "scrapeTextHtml:" << textTab;
    if (textTab == choice)
        choiceTextHtml = ui->choiceText->bodyHtml();
    else if (textTab == feedback)
        feedbackTextHtml = ui->choiceText->bodyHtml();
}
