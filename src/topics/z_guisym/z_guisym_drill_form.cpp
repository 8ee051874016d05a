/*
 * Shows the drill's chord as a tab beside up to four radio buttons and reads the ticked one back.
 * The button ids equal the indexes into the drill's symbols, which lets scrapeDrill store the
 * checked id as userIndex without translating it. The form keeps no answer of its own: the state
 * is in the button group until it is scraped.
 */
#include "topics/z_guisym/z_guisym_drill_form.h"

#include "topics/z_guisym/z_guisym_drill.h"
#include "ui_z_guisym_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

// Rounds to the nearest pixel instead of cutting off: 350 at a scale of 1.25 is 437.5 and gives
// 438.
int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

TZGuiSymDrillForm::TZGuiSymDrillForm(TZGuiSymDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , buttons(new TButtonGroup(this))
    , symbolDrill(drill)
    , ui(std::make_unique<Ui::TZGuiSymDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(scaled(550, scale), scaled(350, scale));
    buttons->setExclusive(true);
    // The ids must run from 0 to ChoiceCount - 1 without a gap, because showDrill asks the group
    // for each of them.
    buttons->addButton(ui->chord1, 0);
    buttons->addButton(ui->chord2, 1);
    buttons->addButton(ui->chord3, 2);
    buttons->addButton(ui->chord4, 3);
}

TZGuiSymDrillForm::~TZGuiSymDrillForm() = default;

void TZGuiSymDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
    ui->guitar_tab->clear();
}

QRadioButton *TZGuiSymDrillForm::answerButton(int id) const
{
    return qobject_cast<QRadioButton *>(buttons->button(id));
}

TGuitarTab *TZGuiSymDrillForm::guitarTab() const
{
    return ui->guitar_tab;
}

void TZGuiSymDrillForm::showDrill()
{
    // Removes the tick of the last question, which would otherwise count as an answer to the new
    // one.
    buttons->uncheckAll();
    if (!symbolDrill)
        return;
    if (const TGuitarSymbol *correct = symbolDrill->correctSymbol()) {
        const auto &s = correct->strings;
        ui->guitar_tab->setStrings(s[0], s[1], s[2], s[3], s[4], s[5]);
    } else {
        ui->guitar_tab->clear();
    }
    const TGuitarSymbolList &symbols = symbolDrill->symbols;
    // Goes over all four buttons, not just the symbols on offer. With three symbols, the button
    // with id 3 is emptied and hidden, so no text of an earlier question remains.
    for (int i = 0; i < TZGuiSymDrill::ChoiceCount; ++i) {
        QAbstractButton *button = buttons->button(i);
        const bool shown = i < symbols.size();
        button->setText(shown ? symbols.at(i)->description : QString());
        button->setVisible(shown);
    }
    retry();
}

// Only moves the keyboard focus to the Submit button; the tick and the diagram stay as they are.
void TZGuiSymDrillForm::retry()
{
    if (QPushButton *submit = ui->drillButtons->button(TDrillButtonBox::Submit))
        submit->setFocus();
}

void TZGuiSymDrillForm::scrapeDrill()
{
    // With nothing ticked the id is negative, and the drill's chosenSymbol then returns null.
    if (symbolDrill)
        symbolDrill->userIndex = buttons->checkedId();
}

QString TZGuiSymDrillForm::isAnswerComplete()
{
    if (buttons->checkedId() < 0)
        return tr("You have not selected an answer!");
    return {};
}
