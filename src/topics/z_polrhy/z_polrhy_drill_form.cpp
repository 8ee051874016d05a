/*
 * Shows one statement of the polyrhythm and lets the student tap it against the metronome.
 * showDrill loads the drill's pattern, adapts the hints and the tap input to one or two hands,
 * sizes the window and ends in retry, which resets the recorder and starts the tapping. Taps
 * travel from the tap input on the notation to the inherited tap slot.
 */
#include "topics/z_polrhy/z_polrhy_drill_form.h"

#include "content/drill_metronome.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/drill/drill_tap_input.h"
#include "topics/z_polrhy/z_polrhy_drill.h"
#include "ui_z_polrhy_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcPolRhyForm, "kd.topics.z_polrhy.form")

namespace {

// Scores with fewer bars than this are sized as small: 2 bars count as small, 3 do not.
constexpr int SmallBarCount = 3;

} // namespace

TZPolRhyDrillForm::TZPolRhyDrillForm(TZPolRhyDrill *drill, QWidget *parent)
    : TTappingDrillForm(drill, drill, parent, lcPolRhyForm())
    , mDrill(drill)
    , ui(std::make_unique<Ui::TZPolRhyDrillForm>())
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TZPolRhyDrillForm"));
    const double scale = dpiScaleForWidget(this);
    ui->notation->setMinimumSize(int(std::lround(600 * scale)), int(std::lround(400 * scale)));
    // Set up for the right hand, which is the one that taps in a one-hand question; showDrill
    // switches it to two hands when needed.
    mTapInput = new TDrillTapInput(ui->notation, Tapping::tkRight);
    connect(mTapInput, &TDrillTapInput::tapped, this, &TZPolRhyDrillForm::tap);
    mBeats = new TDrillBeatCounter(this);
    ui->horizontalLayout->insertWidget(1, mBeats);
    // The space bar taps; it does not close the result.
    if (mDrill)
        mDrill->spaceIsAnswerKey = true;
    retranslateUi();
}

TZPolRhyDrillForm::~TZPolRhyDrillForm() = default;

TNotation *TZPolRhyDrillForm::notation() const
{
    return ui->notation;
}

void TZPolRhyDrillForm::retranslateUi()
{
    ui->btnHelp->setText(tr("Help"));
    ui->lblInstructionTaps->setText(tr("Tapping placeholder"));
    ui->lblInstructionTapsTwoHands->setText(tr("Tapping two hands instructions placeholder"));
}

bool TZPolRhyDrillForm::bothHands() const
{
    // A missing drill counts as a one-hand question, so callers need no null test of their own.
    return mDrill && mDrill->questionType == TZPolRhyDrill::QuestionBoth;
}

void TZPolRhyDrillForm::showDrill()
{
    if (!mDrill)
        return;
    updateTapWaves();
    ui->lblInstructionTapsTwoHands->setText(TDrill::tapHintTwoHands());

    TNotation *view = ui->notation;
    view->Reset();
    view->SMFLoad(mDrill->patternParts);
    view->defaultBeatGrouping = mDrill->beatGrouping;
    view->defaultBeamGrouping = mDrill->beamGrouping;
    // The same fitting is applied to the stored scores and the result page, so all of them show
    // the same hands. It changes the parts and therefore comes before Relayout.
    TZPolRhyDrill::fitToQuestionType(*view, mDrill->questionType);
    mTapInput->setTwoHands(bothHands());
    if (bothHands()) {
        ui->lblInstructionTaps->setText(TDrill::tapHintKeyboard());
        ui->lblInstructionTapsTwoHands->show();
    } else {
        ui->lblInstructionTaps->setText(TDrill::tapHint());
        ui->lblInstructionTapsTwoHands->hide();
    }
    view->minimumBelowDefault = 0;
    view->justified = TNotationJustifyNS::JustifyMulti;
    view->Relayout();
    // Counted after the layout. The size call below gets at least 1 even for a score without bars,
    // while the smallness test uses the real count.
    const int bars = view->BarCount();

    ui->instructions->setText(mDrill->instructions);
    const double scale = dpiScaleForWidget(this);
    adjustSizeForQuestionType(std::max(1, bars), bars < SmallBarCount, int(std::lround(300 * scale)));
    // The tempo has to be set before retry, which starts the metronome.
    setPlayerTempo(mDrill->patternParts.tempo, mDrill->patternParts.timeSig, mDrill->beatGrouping);
    setDefaultWidth(0.8);
    retry();
}

void TZPolRhyDrillForm::retry()
{
    // When the recorder cannot be reset, neither the focus nor the metronome is touched.
    if (!resetRecorder())
        return;
    // The tap input is attached to the notation, so key taps need the focus there and not on a
    // button that was just pressed.
    ui->notation->setFocus();
    startTapping(metronomeOptionsOf(mDrill->options), mDrill->beatGrouping, true);
}
