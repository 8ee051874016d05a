/*
 * Shows the drill's question in a window and writes the student's answer back into the drill.
 * showDrill rebuilds the score and the buttons from the drill's fields, so it must follow
 * generateQuestion; scrapeDrill later stores the checked button's id or a copy of the edited part.
 * For bar-line questions showDrill uses the same code as the clear button, so a fresh question and
 * a cleared one start alike. The methods that read the drill do nothing when it is not a metre
 * recognition drill.
 */
#include "topics/z_metrec/z_metrec_drill_form.h"

#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_metrec/z_metrec_drill.h"
#include "ui_z_metrec_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int MinimumWidth = 700;
constexpr int NotationHeight = 250;

// Rounds to the nearest pixel: 700 at a scale of 1.5 gives 1050.
int scaled(double value, double scale)
{
    return int(std::lround(value * scale));
}

} // namespace

TZMetRecDrillForm::TZMetRecDrillForm(TDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , metreDrill(qobject_cast<TZMetRecDrill *>(drill))
    , answerGroup(new TButtonGroup(this))
    , ui(std::make_unique<Ui::TZMetRecDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    setMinimumWidth(scaled(MinimumWidth, scale));
    ui->notation->setMinimumHeight(scaled(NotationHeight, scale));
    const QList<QRadioButton *> buttons{ui->answer1, ui->answer2, ui->answer3,
                                        ui->answer4, ui->answer5, ui->answer6};
    // Each button's id is its place in the list, 0 to 5, and equals an index into choiceTexts.
    // This lets the checked id be compared directly with correctIndex. The list length has to
    // agree with ButtonCount, since showDrill looks up every id below that.
    for (int i = 0; i < buttons.size(); ++i)
        answerGroup->addButton(buttons.at(i), i);
}

TZMetRecDrillForm::~TZMetRecDrillForm() = default;

TNotation *TZMetRecDrillForm::notation() const
{
    return ui->notation;
}

QRadioButton *TZMetRecDrillForm::answerButton(int id) const
{
    return qobject_cast<QRadioButton *>(answerGroup->button(id));
}

void TZMetRecDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

void TZMetRecDrillForm::showDrill()
{
    if (!metreDrill)
        return;
    const TZMetRecDrill &d = *metreDrill;
    ui->instructions->setText(d.instructionText);

    TNotation *view = ui->notation;
    view->Clear();
    view->defaultClefValue = d.clefKind;
    view->defaultClefKind = d.clefKind;
    view->KeySigSet(d.keySig.keySignature);
    view->snapToEvents = true;
    view->defaultMeter = d.timeSigNum;
    view->defaultBeatGrouping = d.beatGrouping;
    view->defaultBeamGrouping = d.beamGrouping;
    // Bars are sized to their events just for the type that puts the whole rhythm into one bar.
    view->sizeBarsToEvents = d.questionType == TZMetRecDrill::BarLineType;
    TNotationPart *part = view->PartAdd(-1);
    part->ClefSet(d.clefKind);
    part->KeySigSet(d.keySig.keySignature);

    for (int i = 0; i < ButtonCount; ++i) {
        QAbstractButton *button = answerGroup->button(i);
        // With four choices, buttons 0 to 3 are shown and 4 and 5 are emptied and hidden. A
        // bar-line question has no texts, so all six are hidden.
        const bool shown = i < d.choiceTexts.size();
        button->setText(shown ? d.choiceTexts.at(i) : QString());
        button->setVisible(shown);
    }
    // Without this, the selection from the previous question could be taken for an answer to the
    // new one.
    answerGroup->uncheckAll();

    QPushButton *clear = ui->drillButtons->button(TDrillButtonBox::ClearAnswer);
    double sizeFactor = 0;
    switch (d.questionType) {
    case TZMetRecDrill::TimeSigType:
        part->PlayNotesLoad(d.rhythmNotes, view, 0, TNotationStemDirectionNS::StemEither, true);
        part->timeSigDraw = false;
        view->justified = TNotationJustifyNS::JustifyMulti;
        view->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        ui->answerGroup->show();
        sizeFactor = 0.8;
        break;
    case TZMetRecDrill::MeterType:
        for (int i = 0; i < TZMetRecDrill::EmptyBars; ++i)
            view->BarAdd(-1);
        part->timeSigDraw = true;
        view->justified = TNotationJustifyNS::JustifySingle;
        view->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        ui->answerGroup->show();
        sizeFactor = 0.5;
        break;
    case TZMetRecDrill::BarLineType:
        // This clears the view and adds a new part, so the part pointer obtained above must not be
        // used after it.
        clearAnswer_clicked();
        ui->answerGroup->hide();
        sizeFactor = 0.8;
        break;
    default:
        break;
    }
    if (clear)
        clear->setVisible(d.questionType == TZMetRecDrill::BarLineType);

    const double scale = dpiScaleForWidget(this);
    const QWidget *top = window();
    // The width is a share of the window's but not below the scaled minimum. At scale 1, a window
    // of 1200 gives 960 for factor 0.8, while factor 0.5 gives 600 and the minimum of 700 wins.
    setSizeHint(std::max(scaled(top ? top->width() : 0, sizeFactor), scaled(MinimumWidth, scale)), 0);
    view->Relayout();
    view->CursorRefresh();
}

// Also runs from showDrill, so it must set up all that a bar-line question needs to be edited, not
// merely remove bar lines.
void TZMetRecDrillForm::clearAnswer_clicked()
{
    if (!metreDrill)
        return;
    TNotation *view = ui->notation;
    view->Clear();
    TNotationPart *part = view->PartAdd(-1);
    part->ClefSet(metreDrill->clefKind);
    part->KeySigSet(metreDrill->keySig.keySignature);
    metreDrill->loadUnbarred(*part);
    // The first layout comes before automatic beams and tuplets go off, and the second one shows
    // the score with editing and the bar-line prompt set.
    view->Relayout();
    part->beamAuto = false;
    part->tupletAuto = false;
    part->editable = true;
    part->EditableSet(true);
    part->timeSigDraw = true;
    view->justified = TNotationJustifyNS::JustifySingle;
    view->PromptDurationSet(TNotationPromptKindNS::PromptBarLine, 0, false);
    view->MouseModeSet(TNotationMouseModeNS::EditingBarLines, true);
    view->Relayout();
}

// An empty string lets the answer be submitted. Bar lines have no incomplete state: a rhythm left
// without any is accepted and marked.
QString TZMetRecDrillForm::isAnswerComplete()
{
    if (!metreDrill)
        return {};
    switch (metreDrill->questionType) {
    case TZMetRecDrill::TimeSigType:
    case TZMetRecDrill::MeterType:
        return answerGroup->checkedId() < 0 ? tr("You have not selected an answer!") : QString();
    case TZMetRecDrill::BarLineType:
        return {};
    default:
        return QStringLiteral("TZMetRecTopic.showDrill: Unhandled question type %1.").arg(metreDrill->questionType);
    }
}

void TZMetRecDrillForm::scrapeDrill()
{
    if (!metreDrill)
        return;
    if (metreDrill->questionType == TZMetRecDrill::BarLineType) {
        // The drill owns the copy, so the answer no longer depends on the view, which is cleared
        // for the next question. The reset frees the copy of an earlier answer.
        TNotationPart *copy = ui->notation->Part(0)->Clone(true, false, true);
        copy->PartGroupSet(2);
        metreDrill->userPart.reset(copy);
    } else {
        metreDrill->chosenIndex = answerGroup->checkedId();
    }
}

void TZMetRecDrillForm::playQuestion()
{
    // The metre-type question has no sound.
    if (metreDrill && metreDrill->questionType != TZMetRecDrill::MeterType)
        playSMF(metreDrill->questionSmf, true, true);
}
