/*
 * Shows a chord-scale question and returns the ticked answer to the drill. A button's group id
 * doubles as its position in the drill's choice texts, so the number passed back by scrapeDrill
 * can be compared directly with the answer index. The drill pointer is null when the form is given
 * a drill of another type, and showing and scraping then do nothing.
 */
#include "topics/z_choscarel/z_choscarel_drill_form.h"

#include "topics/z_choscarel/z_choscarel_drill.h"
#include "ui_z_choscarel_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

namespace {

int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

TZChoScaRelDrillForm::TZChoScaRelDrillForm(TDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , answerGroup(new TButtonGroup(this))
    , choScaRelDrill(qobject_cast<TZChoScaRelDrill *>(drill))
    , ui(new Ui::TZChoScaRelDrillForm)
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(scaled(550, scale), scaled(350, scale));
    ui->frame_jazzchord->setMinimumSize(scaled(160, scale), scaled(80, scale));
    const QList<QRadioButton *> answers{ui->answer1, ui->answer2, ui->answer3,
                                        ui->answer4, ui->answer5, ui->answer6};
    // The ids run from 0 to 5 in the order of the list above, so that order must match the order
    // of the buttons on the page.
    for (int i = 0; i < answers.size(); ++i)
        answerGroup->addButton(answers.at(i), i);
}

// Defined here, where the generated Ui class is complete; the unique_ptr in the header sees only a
// forward declaration and could not delete it there.
TZChoScaRelDrillForm::~TZChoScaRelDrillForm() = default;

void TZChoScaRelDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

void TZChoScaRelDrillForm::showDrill()
{
    if (!choScaRelDrill)
        return;
    ui->instructions->setText(choScaRelDrill->instructions);
    ui->frame_jazzchord->setChord(choScaRelDrill->chordText);
    // Removes the tick left from the previous question, which would otherwise count as an answer
    // to this one.
    answerGroup->uncheckAll();
    const QStringList &texts = choScaRelDrill->choiceTexts;
    const QList<QAbstractButton *> answers = answerGroup->buttons();
    for (QAbstractButton *button : answers) {
        const int id = answerGroup->id(button);
        // With four choice texts, ids 0 to 3 are shown and 4 and 5 are hidden. Visibility is set
        // both ways, so a button hidden for one question returns for a longer one.
        button->setVisible(id < texts.size());
        if (id < texts.size())
            button->setText(texts.at(id));
    }
}

QString TZChoScaRelDrillForm::isAnswerComplete()
{
    // A negative id means that no button is ticked.
    return answerGroup->checkedId() < 0 ? tr("You have not selected an answer!") : QString();
}

void TZChoScaRelDrillForm::scrapeDrill()
{
    if (choScaRelDrill)
        choScaRelDrill->userChoice = answerGroup->checkedId();
}
