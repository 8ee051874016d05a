// The extended choice editor: copying the controls into the grid model and the records
// before every change of selection, every operation and the close.

#include "forms/admin/choice_extended/admin_content_choice_extended.h"

#include "database/records/assign_if_different.h"
#include "forms/admin/choice_extended/choice_extended_logging_p.h"
#include "widget/controls/button_group.h"

#include "ui_admin_content_choice_extended.h"

#include <utility>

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
    bool changed = assignIfDifferent(question->choiceColumns, ui->columns->value());
    changed |= assignIfDifferent(question->choicePositionRandom, ui->choicePositionRandom->isChecked());
    // With no position checked (a stored value the editor does not offer) the stored value
    // stays as it is.
    const int labelPosition = labelPositionGroup->checkedId();
    if (labelPosition >= 0)
        changed |= assignIfDifferent(question->drillShowLabels, labelPosition);
    changed |= assignIfDifferent(question->resultShowLabels, ui->resultShowLabels->isChecked());
    if (changed)
        question->setModified();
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
    bool changed = false;
    if (record.choiceText.text() != choiceTextHtml) {
        record.choiceText.setText(choiceTextHtml);
        changed = true;
    }
    changed |= assignIfDifferent(record.isCorrectAnswer, ui->choiceIsCorrect->isChecked());
    // A group with no radio checked (a stored usage it has no radio for) keeps the usage.
    for (const auto &[field, group] : {std::pair{&record.resultShowType, resultShowGroup},
                                       std::pair{&record.resultShow2Type, resultShow2Group},
                                       std::pair{&record.resultPlayType, resultPlayGroup}}) {
        if (group->checkedId() >= 0)
            changed |= assignIfDifferent(*field, group->checkedId());
    }
    if (record.feedbackText.text() != feedbackTextHtml) {
        record.feedbackText.setText(feedbackTextHtml);
        changed = true;
    }
    if (changed)
        record.setModified();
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
