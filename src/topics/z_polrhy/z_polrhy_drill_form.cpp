#include "topics/z_polrhy/z_polrhy_drill_form.h"

#include "content/drill_metronome.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_beat_counter.h"
#include "topics/drill/drill_form_midi_hub.h"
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

constexpr int SmallBarCount = 3;

} // namespace

TZPolRhyDrillForm::TZPolRhyDrillForm(TZPolRhyDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , mDrill(drill)
    , ui(std::make_unique<Ui::TZPolRhyDrillForm>())
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TZPolRhyDrillForm"));
    const double scale = dpiScaleForWidget(this);
    ui->notation->setMinimumSize(int(std::lround(600 * scale)), int(std::lround(400 * scale)));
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
    return mDrill && mDrill->questionType == TZPolRhyDrill::QuestionBoth;
}

void TZPolRhyDrillForm::showDrill()
{
    if (!mDrill)
        return;
    const QString waves = mTapping.updateTapWaves(*mDrill->tapping);
    if (!waves.isEmpty())
        qCWarning(lcPolRhyForm).noquote() << "setTapWaves" << waves;
    ui->lblInstructionTapsTwoHands->setText(TDrill::tapHintTwoHands());

    TNotation *view = ui->notation;
    view->Reset();
    view->SMFLoad(mDrill->patternParts);
    view->defaultBeatGrouping = mDrill->beatGrouping;
    view->defaultBeamGrouping = mDrill->beamGrouping;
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
    const int bars = view->BarCount();

    ui->instructions->setText(mDrill->instructions);
    const double scale = dpiScaleForWidget(this);
    adjustSizeForQuestionType(std::max(1, bars), bars < SmallBarCount, int(std::lround(300 * scale)));
    setPlayerTempo(mDrill->patternParts.tempo, mDrill->patternParts.timeSig, mDrill->beatGrouping);
    if (!storedSizeHint().isValid()) {
        const QWidget *top = window();
        const int width = std::max(int(std::lround(700 * scale)), int(std::lround(0.8 * (top ? top->width() : 0))));
        setSizeHint(width, 0);
    }
    retry();
}

void TZPolRhyDrillForm::retry()
{
    qCWarning(lcPolRhyForm) << "showDrill/retry";
    if (!mDrill)
        return;
    Tapping::Recorder::reset(mTapping, *mDrill->tapping);
    ui->notation->setFocus();
    TDrillFormMidiHub::listenForTaps(tapSettingEnabled(), parentWidget());
    TAudioSystem *audio = TAudioSystem::instance();
    audio->openWaveOutput();
    audio->midiPlay()->metroStart(metronomeOptionsOf(mDrill->options), mDrill->beatGrouping);
}

void TZPolRhyDrillForm::tap(Tapping::TapKey key)
{
    if (mDrill)
        Tapping::Recorder::recordTap(mTapping, *mDrill->tapping, key);
}

void TZPolRhyDrillForm::noteOn(TNoteNameNS::TNoteName noteName, int octave)
{
    tap(TDrillTapInput::handOfNote(noteName, octave));
}

void TZPolRhyDrillForm::metronomeSlot()
{
    if (!mDrill || !active)
        return;
    if (Tapping::Recorder::hasEnded(mTapping, *mDrill->tapping)) {
        TAudioSystem::instance()->midiPlay()->metroStop();
        TDrillForm::submit_clicked();
    }
}

void TZPolRhyDrillForm::connectMidiHub()
{
    TDrillFormMidiHub::connectTapping(this);
}

void TZPolRhyDrillForm::disconnectMidiHub()
{
    TDrillFormMidiHub::disconnectTapping(this);
}

// The taps are in the drill's tapping question already.
void TZPolRhyDrillForm::playQuestion() {}
void TZPolRhyDrillForm::scrapeDrill() {}
void TZPolRhyDrillForm::playAnswer_clicked() {}
void TZPolRhyDrillForm::clearAnswer_clicked() {}
void TZPolRhyDrillForm::checkAnswer_clicked() {}
