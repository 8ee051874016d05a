#include "topics/z_inskey/z_inskey_drill_form.h"

#include "topics/z_inskey/z_inskey_drill.h"
#include "ui_z_inskey_drill_form.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

TZInsKeyDrillForm::TZInsKeyDrillForm(TZInsKeyDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , keyDrill(drill)
    , ui(std::make_unique<Ui::TZInsKeyDrillForm>())
{
    ui->setupUi(this);
    buttons = std::make_unique<TKnowledgeChoiceButtons>(
        this, QList<QAbstractButton *>{ui->answer1, ui->answer2, ui->answer3, ui->answer4, ui->answer5, ui->answer6,
                                       ui->answer7});
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(int(std::lround(550 * scale)), int(std::lround(350 * scale)));
}

TZInsKeyDrillForm::~TZInsKeyDrillForm() = default;

void TZInsKeyDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

QAbstractButton *TZInsKeyDrillForm::answerButton(int id) const
{
    return buttons->button(id);
}

QLabel *TZInsKeyDrillForm::questionLabel() const
{
    return ui->question;
}

// The slots are filled from the first on, so the empty ones are the last.
void TZInsKeyDrillForm::showDrill()
{
    ui->question->setText(keyDrill ? keyDrill->questionText : QString());
    buttons->show(keyDrill ? keyDrill->slotTexts() : QStringList());
}

void TZInsKeyDrillForm::scrapeDrill()
{
    if (keyDrill)
        keyDrill->chosenIndex = buttons->checkedId();
}

QString TZInsKeyDrillForm::isAnswerComplete()
{
    if (buttons->checkedId() < 0)
        return tr("You have not selected an answer!");
    return {};
}
