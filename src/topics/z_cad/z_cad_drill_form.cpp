/*
 * Shows a cadence question on the staff, offers its choices as radio buttons and hands the checked
 * positions back to the drill. The constructor numbers the buttons from 0 in each group, so a
 * checked id is directly a position in the drill's choice list. showDrill fills the window from
 * the drill's fields; later isAnswerComplete looks at the groups and scrapeDrill writes their ids
 * into the drill for marking.
 */
#include "topics/z_cad/z_cad_drill_form.h"

#include "notation/model/notation_score.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_cad/z_cad_drill.h"
#include "topics/z_cad/z_cad_level.h"
#include "widget/controls/button_group.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include "ui_z_cad_drill_form.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <cmath>

namespace {

// Rounds to the nearest whole pixel: 500 at scale 1.25 gives 625.
int scaled(double value, double scale)
{
    return int(std::lround(value * scale));
}

} // namespace

TZCadDrillForm::TZCadDrillForm(TZCadDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , ui(std::make_unique<Ui::TZCadDrillForm>())
    , cadenceDrill(drill)
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(scaled(500, scale), scaled(500, scale));
    ui->notation->setMinimumSize(scaled(200, scale), scaled(240, scale));
    ui->drillButtons->setDrillButtons(TDrillButtonBox::Submit);
    for (int g = 0; g < 2; ++g) {
        groups[size_t(g)] = new TButtonGroup(this);
        for (int i = 0; i < ButtonCount; ++i) {
            // The form's button names count from 1: group 0, button 0 is cad11, and group 1,
            // button 7 is cad28.
            QRadioButton *button = findChild<QRadioButton *>(QStringLiteral("cad%1%2").arg(g + 1).arg(i + 1));
            buttons[size_t(g)][size_t(i)] = button;
            groups[size_t(g)]->addButton(button, i);
        }
    }
    retranslateUi();
}

TZCadDrillForm::~TZCadDrillForm() = default;

QRadioButton *TZCadDrillForm::cadenceButton(int group, int i) const
{
    if (group < 0 || group > 1 || i < 0 || i >= ButtonCount)
        return nullptr;
    return buttons[size_t(group)][size_t(i)];
}

// Shows as many buttons as there are texts and hides the rest; texts after the eighth get no
// button.
void TZCadDrillForm::fillGroup(int group, const QStringList &texts)
{
    for (int i = 0; i < ButtonCount; ++i) {
        QRadioButton *button = buttons[size_t(group)][size_t(i)];
        const bool shown = i < texts.size();
        button->setVisible(shown);
        if (shown)
            button->setText(texts.at(i));
    }
}

void TZCadDrillForm::showDrill()
{
    TZCadDrill &d = *cadenceDrill;
    ui->instructions->setText(d.instructions);
    for (TButtonGroup *group : groups)
        group->uncheckAll();
    // Read before Assign replaces the score, to see below whether the number of bars changes.
    const int bars = ui->notation->BarCount();

    const bool two = d.questionKind == TZCadLevel::PlayTwoMelody;
    fillGroup(0, d.choices1.texts());
    ui->cad2->setVisible(two);
    ui->cad1->setTitle(two ? tr("First Cadence") : tr("Cadence"));
    if (two)
        fillGroup(1, d.choices2.texts());

    setPlayerTempoFromSMF(d.questionSMF, QStringLiteral("S"));
    if (d.questionScore)
        ui->notation->Assign(*d.questionScore, false, false, true);
    ui->notation->defaultBeamGrouping = d.questionGrouping.beam;
    ui->notation->defaultBeatGrouping = d.questionGrouping.beat;
    ui->notation->Relayout();

    const int newBars = ui->notation->BarCount();
    // The size hint is renewed for the first question or a new bar count. With a 1500 pixel window
    // at scale 1, two bars ask for 600 and get the minimum of 700, while five bars get 1200.
    if (newBars != bars || shownBars < 0) {
        const double scale = dpiScaleForWidget(this);
        const QWidget *top = window();
        const double share = newBars < 3 ? 0.4 : 0.8;
        setSizeHint(std::max(int(std::lround(share * top->width())), scaled(700, scale)), 0);
    }
    shownBars = newBars;
    retry();
}

void TZCadDrillForm::retry()
{
    if (QPushButton *submit = ui->drillButtons->button(TDrillButtonBox::Submit))
        submit->setFocus();
}

void TZCadDrillForm::scrapeDrill()
{
    cadenceDrill->userChoice1 = groups[0]->checkedId();
    // For a single cadence the second group was unchecked by showDrill, and the drill ignores its
    // id.
    cadenceDrill->userChoice2 = groups[1]->checkedId();
}

QString TZCadDrillForm::isAnswerComplete()
{
    // Tests the same selections that isAnswerCorrect of the drill requires, with an id below 0
    // meaning none.
    if (cadenceDrill->questionKind == TZCadLevel::PlayTwoMelody) {
        if (groups[0]->checkedId() < 0 || groups[1]->checkedId() < 0)
            return tr("You must select an answer for both cadences.");
        return QString();
    }
    if (groups[0]->checkedId() < 0)
        return tr("You must select an answer.");
    return QString();
}

void TZCadDrillForm::retranslateUi()
{
    ui->btnHelp->setText(tr("Help"));
    // The constructor calls this before a question is shown, when shownBars is still -1; the title
    // is then the one for two cadences, until showDrill sets it by the question's kind.
    ui->cad1->setTitle(cadenceDrill && cadenceDrill->questionKind != TZCadLevel::PlayTwoMelody && shownBars >= 0
                           ? tr("Cadence")
                           : tr("First Cadence"));
    ui->cad2->setTitle(tr("Second Cadence"));
}
