/*
 * Shows the drill's hand sign above seven radio buttons and writes the ticked one back to the
 * drill. A button's id is its degree, so scrapeDrill stores the checked id without conversion.
 * showDrill has to run for each new question, as it loads the picture and clears the old tick.
 */
#include "topics/z_sol/z_sol_drill_form.h"

#include "topics/z_sol/z_sol_drill.h"
#include "topics/z_sol/z_sol_hand_sign.h"
#include "topics/z_sol/z_sol_level.h"
#include "ui_z_sol_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"

#include <QtGui/QPixmap>

#include <cmath>

TZSolDrillForm::TZSolDrillForm(TDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , solDrill(qobject_cast<TZSolDrill *>(drill))
    , ui(std::make_unique<Ui::TZSolDrillForm>())
    , degreeGroup(new TButtonGroup(this))
{
    ui->setupUi(this);
    // At a scale of 1.5 the minimum width is 750; the height of 0 sets no lower bound.
    setMinimumSize(int(std::lround(500 * dpiScaleForWidget(this))), 0);
    const QList<QRadioButton *> buttons{ui->rGrpScaleDegrees1, ui->rGrpScaleDegrees2, ui->rGrpScaleDegrees3,
                                        ui->rGrpScaleDegrees4, ui->rGrpScaleDegrees5, ui->rGrpScaleDegrees6,
                                        ui->rGrpScaleDegrees7};
    for (int i = 0; i < buttons.size(); ++i)
        degreeGroup->addButton(buttons.at(i), i + 1);
}

TZSolDrillForm::~TZSolDrillForm() = default;

void TZSolDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

void TZSolDrillForm::showDrill()
{
    if (!solDrill)
        return;
    // The format is taken from the data: a picture stored in another format still shows.
    const QImage picture = TZSolHandSign::picture(solDrill->handSign);
    if (picture.isNull())
        ui->imgQuestion->clear();
    else
        ui->imgQuestion->setPixmap(QPixmap::fromImage(picture));
    // Without this the tick of the previous question would count as an answer to the new one.
    degreeGroup->uncheckAll();
    // Set on each showing, because the syllables come from the drill options and not from the
    // designer texts.
    for (int degree = 1; degree <= TZSolLevel::DegreeCount; ++degree) {
        if (QAbstractButton *button = degreeGroup->button(degree))
            button->setText(solDrill->syllable(degree));
    }
}

QString TZSolDrillForm::isAnswerComplete()
{
    return degreeGroup->checkedId() < 0 ? tr("You have not selected an answer!") : QString();
}

void TZSolDrillForm::scrapeDrill()
{
    if (solDrill)
        solDrill->chosenDegree = degreeGroup->checkedId();
}
