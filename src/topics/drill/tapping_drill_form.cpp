/*
 * Connects a drill form to tap recording: notes and key taps go through tap to the recorder, which
 * writes them into the drill's Question. Each metronome signal checks whether the recording has
 * ended, and if so the answer is submitted without a button press. The recorder's own state lives
 * in mTapping, so resetRecorder has to prepare it together with the Question.
 */
#include "topics/drill/tapping_drill_form.h"

#include "content/music/metronome_options.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_form_midi_hub.h"
#include "topics/drill/drill_tap_input.h"
#include "topics/drill/tapping_drill.h"
#include "widget/forms/dpi_scale.h"

#include <algorithm>
#include <cmath>

TTappingDrillForm::TTappingDrillForm(TDrill *drill, TTappingDrill *tapDrill, QWidget *parent,
                                     const QLoggingCategory &log)
    : TSilentDrillForm(drill, parent, windowFlagsOfTopics)
    , mTapDrill(tapDrill)
    , mLog(&log)
{
}

TTappingDrillForm::~TTappingDrillForm() = default;

void TTappingDrillForm::updateTapWaves()
{
    // A returned text is only logged; it does not stop the form.
    const QString waves = mTapping.updateTapWaves(*mTapDrill->tapping);
    if (!waves.isEmpty())
        qCWarning(log()).noquote() << "setTapWaves" << waves;
}

bool TTappingDrillForm::resetRecorder()
{
    qCWarning(log()) << "showDrill/retry";
    if (!mTapDrill)
        return false;
    Tapping::Recorder::reset(mTapping, *mTapDrill->tapping);
    return true;
}

void TTappingDrillForm::startTapping(const TMetronomeOptions &metronome, const QString &beatGrouping,
                                     bool openWaveOutput)
{
    // Listening for taps is set up before the metronome starts, so it is ready at the first click.
    TDrillFormMidiHub::listenForTaps(tapSettingEnabled(), parentWidget());
    TAudioSystem *audio = TAudioSystem::instance();
    if (openWaveOutput)
        audio->openWaveOutput();
    audio->midiPlay()->metroStart(metronome, beatGrouping);
}

void TTappingDrillForm::setDefaultWidth(double windowShare)
{
    // A size stored earlier takes precedence over the default.
    if (storedSizeHint().isValid())
        return;
    const double scale = dpiScaleForWidget(this);
    const QWidget *top = window();
    // At scale 1.5 with half of a 1600 pixel window, 1050 wins over 800; at scale 1 the window's
    // 800 wins over 700.
    const int width =
        std::max(int(std::lround(700 * scale)), int(std::lround(windowShare * (top ? top->width() : 0))));
    setSizeHint(width, 0);
}

void TTappingDrillForm::tap(Tapping::TapKey key)
{
    if (mTapDrill)
        Tapping::Recorder::recordTap(mTapping, *mTapDrill->tapping, key);
}

void TTappingDrillForm::noteOn(TNoteNameNS::TNoteName noteName, int octave)
{
    // The pitch serves only to choose the hand.
    tap(TDrillTapInput::handOfNote(noteName, octave));
}

void TTappingDrillForm::metronomeSlot()
{
    // Signals can arrive while the form is inactive, and those must not submit anything.
    if (!mTapDrill || !active)
        return;
    if (Tapping::Recorder::hasEnded(mTapping, *mTapDrill->tapping)) {
        // The metronome stops before the answer is submitted, so its clicks do not run on into the
        // feedback.
        TAudioSystem::instance()->midiPlay()->metroStop();
        // The qualified name calls the base form's version directly, even if a derived form
        // overrides it.
        TDrillForm::submit_clicked();
    }
}

void TTappingDrillForm::connectMidiHub()
{
    TDrillFormMidiHub::connectTapping(this);
}

void TTappingDrillForm::disconnectMidiHub()
{
    TDrillFormMidiHub::disconnectTapping(this);
}

// The taps are in the drill's tapping question already.
void TTappingDrillForm::scrapeDrill() {}
