/*
 * Shows a drum sticking question and records the student's two-handed taps. Taps picked up on the
 * notation go to the tap method of the form. showDrill draws the question and ends in retry, which
 * resets the recorder and starts the tapping, so another attempt can run retry alone without
 * redrawing.
 */
#include "topics/z_drusti/z_drusti_drill_form.h"

#include "notation/model/notation_enums.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/drill/drill_tap_input.h"
#include "topics/z_drusti/z_drusti_drill.h"
#include "ui_z_drusti_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcDruStiForm, "kd.topics.z_drusti.form")

namespace {

constexpr int SmallBarCount = 3;

} // namespace

TZDruStiDrillForm::TZDruStiDrillForm(TZDruStiDrill *drill, QWidget *parent)
    : TTappingDrillForm(drill, drill, parent, lcDruStiForm())
    , mDrill(drill)
    , ui(std::make_unique<Ui::TZDruStiDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    // The size follows the screen scale: at a factor of 1.5 the notation is at least 900 by 450.
    ui->notation->setMinimumSize(int(std::lround(600 * scale)), int(std::lround(300 * scale)));
    auto *input = new TDrillTapInput(ui->notation, Tapping::tkLeft);
    input->setTwoHands(true);
    connect(input, &TDrillTapInput::tapped, this, &TZDruStiDrillForm::tap);
    mBeats = new TDrillBeatCounter(this);
    ui->instructionsLayout->insertWidget(1, mBeats);
    retranslateUi();
}

TZDruStiDrillForm::~TZDruStiDrillForm() = default;

void TZDruStiDrillForm::retranslateUi()
{
    // Placeholders that showDrill replaces with the real tap hints.
    ui->tappingInstructions1->setText(tr("extra tapping instructions 1 placeholder"));
    ui->tappingInstructions2->setText(tr("extra tapping instructions 2 placeholder"));
    ui->btnHelp->setText(tr("Help"));
}

void TZDruStiDrillForm::showDrill()
{
    if (!mDrill)
        return;
    updateTapWaves();

    TNotation *view = ui->notation;
    view->Reset();
    mDrill->staff().load(*view, mDrill->oneNotes);
    mDrill->finishScore(*view, TNotationJustifyNS::JustifySingleMiddle, TNotationJustifyNS::JustifyMulti);

    ui->instructions->setText(mDrill->instructions);
    ui->tappingInstructions1->setText(TDrill::tapHintKeyboard());
    ui->tappingInstructions2->setText(TDrill::tapHintTwoHands());

    // One or two bars count as small and three or more do not; an empty score is treated as one
    // bar.
    const int bars = std::max(1, view->BarCount());
    adjustSizeForQuestionType(bars, bars < SmallBarCount, int(std::lround(300 * dpiScaleForWidget(this))));
    setPlayerTempo(mDrill->tempo, mDrill->timeSig, mDrill->beatGrouping);
    retry();
}

void TZDruStiDrillForm::retry()
{
    // Tapping does not start unless the recorder was reset.
    if (!resetRecorder())
        return;
    // The tap input was built on the notation widget, which must have the focus to receive key
    // presses.
    ui->notation->setFocus();
    startTapping(mDrill->metronomeOptions(), mDrill->beatGrouping, false);
}
