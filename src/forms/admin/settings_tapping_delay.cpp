/*
 * Lets the user line up a flashing light with the metronome they hear, and stores the delay this
 * takes. Each click reported by the player starts a timer for the slider's delay, which turns the
 * light on, and a second timer turns it off. The slider shows the whole delay, while the settings
 * keep only the adjustment, the difference from the output's own latency. The host should call
 * stopCalibration() to end a running metronome, which also resets the tempo.
 */
#include "forms/admin/settings_tapping_delay.h"

#include "ui_settings_tapping_delay.h"

#include "application/settings/program_settings.h"
#include "content/music/metronome_options.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output.h"
#include "sound/midi/devices/midi_system.h"
#include "sound/midi/player/midi_play.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>

TSettingsTappingDelay::TSettingsTappingDelay(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsTappingDelay>())
{
    ui->setupUi(this);
    mStartCaption = tr("&Start");
    mStopCaption = tr("&Stop");
    ui->btnStartStop->setText(mStartCaption);
    // The player reports clicks from its timer thread; the flash timers belong to this one.
    connect(TAudioSystem::instance()->midiPlay(), &TMidiPlay::MidiCallback, this, &TSettingsTappingDelay::metronomeSlot,
            Qt::QueuedConnection);
    mUpdating = false;
}

TSettingsTappingDelay::~TSettingsTappingDelay() = default;

int TSettingsTappingDelay::outputLatency()
{
    const TMidiOutput *output = TAudioSystem::instance()->midiPlay()->midiOutput();
    // With no output open the latency counts as 0, and the whole slider value becomes the
    // adjustment.
    return output ? output->latencyMsecs() : 0;
}

bool TSettingsTappingDelay::isCalibrating() const
{
    // The button's caption is the only record that the metronome runs, so the two captions have to
    // differ, and setting the text changes this answer.
    return ui->btnStartStop->text() == mStopCaption;
}

void TSettingsTappingDelay::showSettings()
{
    QScopedValueRollback updating(mUpdating, true);
    const TProgramSettings *settings = TProgramSettings::instance();
    const QList<TMidiOutput *> &outputs = TMidiSystem::instance()->outputs();
    if (settings->mMidiOutput && !outputs.isEmpty()) {
        // The first output's latency stands in when no output bears the configured name.
        int latency = outputs.constFirst()->latencyMsecs();
        for (const TMidiOutput *output : outputs) {
            if (output->name() == settings->mMidiOutputDevice) {
                latency = output->latencyMsecs();
                break;
            }
        }
        const int delay = latency + settings->mMidiOutputLatencyAdjust;
        // A latency of 40 with an adjustment of -15 shows 25; with -60 the sum is -20 and 0 is
        // shown, while the stored -60 stays because mUpdating is up.
        ui->delay->setValue(delay < 1 ? 0 : delay);
        ui->delay->setEnabled(true);
    } else {
        ui->delay->setEnabled(false);
    }
    ui->useMIDITapping->setChecked(settings->mMidiOutputForTapping);
    ui->btnStartStop->setText(mStartCaption);
}

void TSettingsTappingDelay::stopCalibration()
{
    if (isCalibrating())
        on_btnStartStop_clicked();
}

void TSettingsTappingDelay::on_btnStartStop_clicked()
{
    if (mUpdating)
        return;
    TAudioSystem *audio = TAudioSystem::instance();
    TMidiPlay *player = audio->midiPlay();
    if (!isCalibrating()) {
        ui->btnStartStop->setText(mStopCaption);
        player->setTempo(60);
        TMetronomeOptions options;
        // All three kinds of metre get the same setting, so every beat clicks whichever one
        // applies.
        options.type_simple = TMetronomeOptions::Type::EachBeat;
        options.type_compound = TMetronomeOptions::Type::EachBeat;
        options.type_other = TMetronomeOptions::Type::EachBeat;
        options.start = 76;
        options.beat = 77;
        player->metroStart(options, QStringLiteral("S"));
    } else {
        ui->btnStartStop->setText(mStartCaption);
        player->metroStop();
        // Undoes the tempo that starting the metronome set on the player.
        audio->resetTempo();
    }
}

void TSettingsTappingDelay::on_btnReset_clicked()
{
    const int before = ui->delay->value();
    ui->delay->setValue(outputLatency());
    // A slider already at the latency can still stand for a clamped, non-zero adjustment.
    if (ui->delay->value() == before)
        on_delay_valueChanged(before);
}

void TSettingsTappingDelay::on_delay_valueChanged(int value)
{
    if (mUpdating)
        return;
    // Negative when the slider is below the latency: 25 with a latency of 40 gives -15.
    const int adjustment = value - outputLatency();
    TProgramSettings *settings = TProgramSettings::instance();
    if (settings->mMidiOutputLatencyAdjust != adjustment)
        settings->mMidiOutputLatencyAdjust = adjustment;
    // Taps are timed with the audio system's copy, which is filled only at start-up.
    TAudioSystem::instance()->settings().midiOutputLatencyAdjustMsecs = adjustment;
}

void TSettingsTappingDelay::on_useMIDITapping_clicked()
{
    if (mUpdating)
        return;
    TProgramSettings *settings = TProgramSettings::instance();
    if (settings->mMidiOutputForTapping != ui->useMIDITapping->isChecked())
        settings->mMidiOutputForTapping = ui->useMIDITapping->isChecked();
    TAudioSystem::instance()->settings().midiOutputForTapping = ui->useMIDITapping->isChecked();
}

void TSettingsTappingDelay::metronomeSlot()
{
    // The slider is read afresh for every click, so moving it while the metronome runs shifts the
    // next flash.
    startSingleShot(QStringLiteral("flashDelay"), ui->delay->value(), &TSettingsTappingDelay::flashOn);
}

void TSettingsTappingDelay::flashOn()
{
    ui->indicator->setStyleSheet(QStringLiteral("background: #92c83e;"));
    startSingleShot(QStringLiteral("flashLength"), FlashMsecs, &TSettingsTappingDelay::flashOff);
}

// A timer of its own for every click, so that one click's flash never cancels another's.
void TSettingsTappingDelay::startSingleShot(const QString &name, int msecs, void (TSettingsTappingDelay::*slot)())
{
    auto *timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    // Qt's default coarse timer may be some 5% off, which would blur the very offset being judged
    // here.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, slot);
    // Each timer removes itself after firing; one still waiting when the page is destroyed goes
    // with its parent.
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(msecs);
}

void TSettingsTappingDelay::flashOff()
{
    ui->indicator->setStyleSheet(QString());
}
