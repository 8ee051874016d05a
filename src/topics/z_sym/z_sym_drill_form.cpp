/*
 * Shows the symbol and its five meanings as radio buttons and hands the ticked index back to the
 * drill. The button ids 0 to 4 are the positions in the drill's answerTexts, so no conversion is
 * needed in either direction.
 */
#include "topics/z_sym/z_sym_drill_form.h"

#include "topics/z_sym/z_sym_drill.h"
#include "ui_z_sym_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

TZSymDrillForm::TZSymDrillForm(TZSymDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , buttons(new TButtonGroup(this))
    , symbolDrill(drill)
    , ui(std::make_unique<Ui::TZSymDrillForm>())
{
    ui->setupUi(this);
    ui->drillButtons->setDrillButtons(TDrillButtonBox::Submit);
    setMinimumSize(int(std::lround(500 * dpiScaleForWidget(this))), 0);
    buttons->setExclusive(true);
    // These ids have to follow the display order, since the checked id is compared with the
    // drill's correctIndex.
    buttons->addButton(ui->answer1, 0);
    buttons->addButton(ui->answer2, 1);
    buttons->addButton(ui->answer3, 2);
    buttons->addButton(ui->answer4, 3);
    buttons->addButton(ui->answer5, 4);
}

TZSymDrillForm::~TZSymDrillForm() = default;

void TZSymDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

QRadioButton *TZSymDrillForm::answerButton(int id) const
{
    // The cast passes a null button through as null.
    return qobject_cast<QRadioButton *>(buttons->button(id));
}

QLabel *TZSymDrillForm::questionLabel() const
{
    return ui->question;
}

void TZSymDrillForm::showDrill()
{
    if (symbolDrill) {
        // The picture is requested at the window's device pixel ratio.
        const double ratio = devicePixelRatioOf(this);
        if (symbolDrill->currentSymbol)
            ui->question->setPixmap(symbolDrill->currentSymbol->pixmap(ratio, ratio));
        else
            ui->question->clear();
        // value gives an empty text, not a failure, if the list is shorter than five.
        for (int i = 0; i < TZSymDrill::ChoiceCount; ++i)
            buttons->button(i)->setText(symbolDrill->answerTexts.value(i));
    }
    // Runs even without a drill, so no old tick survives a new showing.
    buttons->uncheckAll();
}

void TZSymDrillForm::scrapeDrill()
{
    // With nothing ticked this stores a negative id, which the drill's check reports as not
    // selected.
    if (symbolDrill)
        symbolDrill->chosenIndex = buttons->checkedId();
}

QString TZSymDrillForm::isAnswerComplete()
{
    if (buttons->checkedId() < 0)
        return tr("You have not selected an answer!");
    return {};
}
