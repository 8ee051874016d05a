/*
 * Shows a concept with its definitions as choices and leaves the handling of the ticks to the base
 * form. The base receives the address of the drill's chosen index, so the drill must outlive the
 * form's use of it. A null drill gives an empty question and no choices.
 */
#include "topics/z_con/z_con_drill_form.h"

#include "topics/z_con/z_con_drill.h"
#include "ui_z_con_drill_form.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

TZConDrillForm::TZConDrillForm(TZConDrill *drill, QWidget *parent)
    : TKnowledgeChoiceForm(drill, drill ? &drill->chosenIndex : nullptr, parent)
    , conceptDrill(drill)
    , ui(std::make_unique<Ui::TZConDrillForm>())
{
    ui->setupUi(this);
    // Needs the widgets that setupUi creates, so it must come after it.
    setChoiceWidgets(ui->question, {ui->answer1, ui->answer2, ui->answer3, ui->answer4, ui->answer5});
    const double scale = dpiScaleForWidget(this);
    // The width is given for scale 1; at scale 1.5 it becomes 900.
    setMinimumWidth(int(std::lround(600 * scale)));
}

TZConDrillForm::~TZConDrillForm() = default;

void TZConDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

void TZConDrillForm::showDrill()
{
    ui->question->setText(conceptDrill ? conceptDrill->conceptText : QString());
    showChoices(conceptDrill ? conceptDrill->definitions : QStringList());
}

QString TZConDrillForm::isAnswerComplete()
{
    scrapeDrill();
    return TKnowledgeChoiceForm::isAnswerComplete();
}
