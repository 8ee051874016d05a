/*
 * Shows a term with its meanings and connects the choice of the user to the drill. The base class
 * gets a pointer to the drill's chosenIndex, so the drill has to outlive its use by the form.
 */
#include "topics/z_ter/z_ter_drill_form.h"

#include "topics/z_ter/z_ter_drill.h"
#include "ui_z_ter_drill_form.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

TZTerDrillForm::TZTerDrillForm(TZTerDrill *drill, QWidget *parent)
    : TKnowledgeChoiceForm(drill, drill ? &drill->chosenIndex : nullptr, parent)
    , termDrill(drill)
    , ui(std::make_unique<Ui::TZTerDrillForm>())
{
    ui->setupUi(this);
    // The widgets exist only after setupUi. They are listed in display order, like the drill's
    // meanings.
    setChoiceWidgets(ui->question, {ui->answer1, ui->answer2, ui->answer3, ui->answer4, ui->answer5});
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(int(std::lround(500 * scale)), int(std::lround(350 * scale)));
}

TZTerDrillForm::~TZTerDrillForm() = default;

void TZTerDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

void TZTerDrillForm::showDrill()
{
    ui->question->setText(termDrill ? termDrill->termText() : QString());
    // A null drill gives an empty list here, not five empty texts.
    showChoices(termDrill ? termDrill->meanings : QStringList());
}

QString TZTerDrillForm::isAnswerComplete()
{
    scrapeDrill();
    return TKnowledgeChoiceForm::isAnswerComplete();
}
