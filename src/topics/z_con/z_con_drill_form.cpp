#include "topics/z_con/z_con_drill_form.h"

#include "topics/z_con/z_con_drill.h"
#include "ui_z_con_drill_form.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

TZConDrillForm::TZConDrillForm(TZConDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , conceptDrill(drill)
    , ui(std::make_unique<Ui::TZConDrillForm>())
{
    ui->setupUi(this);
    buttons = std::make_unique<TKnowledgeChoiceButtons>(
        this, QList<QAbstractButton *>{ui->answer1, ui->answer2, ui->answer3, ui->answer4, ui->answer5});
    const double scale = dpiScaleForWidget(this);
    setMinimumWidth(int(std::lround(600 * scale)));
}

TZConDrillForm::~TZConDrillForm() = default;

void TZConDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

QAbstractButton *TZConDrillForm::answerButton(int id) const
{
    return buttons->button(id);
}

QLabel *TZConDrillForm::questionLabel() const
{
    return ui->question;
}

void TZConDrillForm::showDrill()
{
    ui->question->setText(conceptDrill ? conceptDrill->conceptText : QString());
    buttons->show(conceptDrill ? conceptDrill->definitions : QStringList());
}

void TZConDrillForm::scrapeDrill()
{
    if (conceptDrill)
        conceptDrill->chosenIndex = buttons->checkedId();
}

QString TZConDrillForm::isAnswerComplete()
{
    scrapeDrill();
    if (buttons->checkedId() < 0)
        return tr("You have not selected an answer!");
    return {};
}
