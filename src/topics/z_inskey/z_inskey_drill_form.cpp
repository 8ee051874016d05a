/*
 * Shows the drill's question and its keys as choices, handing the base class a pointer to the
 * drill's chosenIndex; without a drill the form stays empty.
 */
#include "topics/z_inskey/z_inskey_drill_form.h"

#include "topics/z_inskey/z_inskey_drill.h"
#include "ui_z_inskey_drill_form.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

TZInsKeyDrillForm::TZInsKeyDrillForm(TZInsKeyDrill *drill, QWidget *parent)
    : TKnowledgeChoiceForm(drill, drill ? &drill->chosenIndex : nullptr, parent)
    , keyDrill(drill)
    , ui(std::make_unique<Ui::TZInsKeyDrillForm>())
{
    // The answer widgets exist only after setupUi(), so it has to come before setChoiceWidgets().
    ui->setupUi(this);
    setChoiceWidgets(ui->question, {ui->answer1, ui->answer2, ui->answer3, ui->answer4, ui->answer5, ui->answer6,
                                    ui->answer7});
    // At a scale of 1.5 the smallest size is 825 by 525.
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(int(std::lround(550 * scale)), int(std::lround(350 * scale)));
}

TZInsKeyDrillForm::~TZInsKeyDrillForm() = default;

void TZInsKeyDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

// The slots are filled from the first on, so the empty ones are the last.
void TZInsKeyDrillForm::showDrill()
{
    ui->question->setText(keyDrill ? keyDrill->questionText : QString());
    showChoices(keyDrill ? keyDrill->slotTexts() : QStringList());
}
