#include "topics/z_ter/z_ter_drill_form.h"

#include "topics/z_ter/z_ter_drill.h"
#include "ui_z_ter_drill_form.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

TZTerDrillForm::TZTerDrillForm(TZTerDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , termDrill(drill)
    , ui(std::make_unique<Ui::TZTerDrillForm>())
{
    ui->setupUi(this);
    buttons = std::make_unique<TKnowledgeChoiceButtons>(
        this, QList<QAbstractButton *>{ui->answer1, ui->answer2, ui->answer3, ui->answer4, ui->answer5});
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(int(std::lround(500 * scale)), int(std::lround(350 * scale)));
}

TZTerDrillForm::~TZTerDrillForm() = default;

void TZTerDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

QAbstractButton *TZTerDrillForm::answerButton(int id) const
{
    return buttons->button(id);
}

QLabel *TZTerDrillForm::questionLabel() const
{
    return ui->question;
}

void TZTerDrillForm::showDrill()
{
    ui->question->setText(termDrill ? termDrill->termText() : QString());
    buttons->show(termDrill ? termDrill->meanings : QStringList());
}

void TZTerDrillForm::scrapeDrill()
{
    if (termDrill)
        termDrill->chosenIndex = buttons->checkedId();
}

QString TZTerDrillForm::isAnswerComplete()
{
    scrapeDrill();
    if (buttons->checkedId() < 0)
        return tr("You have not selected an answer!");
    return {};
}
