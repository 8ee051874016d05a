/*
 * Hands the generated widgets to the base class, along with the address of the drill's
 * chosenIndex, or null without a drill. showDrill then copies question, instrument name and
 * answers from the drill, or blanks them when there is none.
 */
#include "topics/z_inskno/z_inskno_drill_form.h"

#include "topics/z_inskno/z_inskno_drill.h"
#include "ui_z_inskno_drill_form.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

TZInsKnoDrillForm::TZInsKnoDrillForm(TZInsKnoDrill *drill, QWidget *parent)
    : TKnowledgeChoiceForm(drill, drill ? &drill->chosenIndex : nullptr, parent)
    , knowledgeDrill(drill)
    , ui(std::make_unique<Ui::TZInsKnoDrillForm>())
{
    ui->setupUi(this);
    setChoiceWidgets(ui->question, {ui->answer_1, ui->answer_2, ui->answer_3, ui->answer_4, ui->answer_5,
                                    ui->answer_6, ui->answer_7, ui->answer_8, ui->answer_9, ui->answer_10});
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(int(std::lround(700 * scale)), 0);
}

TZInsKnoDrillForm::~TZInsKnoDrillForm() = default;

void TZInsKnoDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

QLabel *TZInsKnoDrillForm::instrumentLabel() const
{
    return ui->instrument;
}

void TZInsKnoDrillForm::showDrill()
{
    ui->question->setText(knowledgeDrill ? knowledgeDrill->questionText : QString());
    ui->instrument->setText(knowledgeDrill ? knowledgeDrill->instrumentName() : QString());
    // mid cuts the list to the buttons there are: of 12 answers the first ten are passed on, of 4
    // all four.
    showChoices(knowledgeDrill ? knowledgeDrill->choices.mid(0, ButtonCount) : QStringList());
}
