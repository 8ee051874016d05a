/*
 * Turns piano key events into sound by one of two routes: a note string for the shared audio
 * system's MIDI player, or a sine tone from the panel's own generator. The constructor sets up the
 * generator's device, envelope and duration once; a sine key press then sets tuning, pitch and
 * volume and rebuilds the tone before playing it.
 */
#include "topics/y_abspit/y_abspit_info_widget.h"

#include "content/music/pitch.h"
#include "sound/audio/audio_system.h"
#include "sound/audio/tone_gen.h"
#include "sound/midi/player/midi_play.h"
#include "ui_y_abspit_info_widget.h"

namespace {

constexpr int OutputDevice = 0;
constexpr qint16 ToneMs = 500;
constexpr qint16 ToneVolume = 40;
constexpr qint16 ToneLevel = 100;
// The note is played four times over at length code 2.
constexpr int NoteRepeats = 4;

} // namespace

TYAbsPitInfoWidget::TYAbsPitInfoWidget(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TYAbsPitInfoWidget>())
    , mToneGen(std::make_unique<TToneGen>())
{
    ui->setupUi(this);
    mToneGen->setOutputDevice(OutputDevice);
    mToneGen->setEnvelope(5, 5, 5, 50, 5);
    mToneGen->setEnvelopeEnabled(true);
    mToneGen->setDurationMs(ToneMs);
}

TYAbsPitInfoWidget::~TYAbsPitInfoWidget() = default;

void TYAbsPitInfoWidget::on_piano_pianoEvent(TNoteName noteName, int octave, int velocity)
{
    const int midi = TPitch(noteName, octave).midiNote();
    TAudioSystem *audio = TAudioSystem::instance();
    // The release is tested before the sound type, so changing the type while a key is down does
    // not alter how its release is handled.
    if (velocity == 0) {
        audio->stopAll();
        return;
    }
    if (ui->useMidi->isChecked()) {
        // For midi 60 the finished string is L2N60N60N60N60.
        QString notes = QStringLiteral("L2");
        for (int i = 0; i < NoteRepeats; ++i)
            notes += QLatin1Char('N') + QString::number(midi);
        audio->midiPlay()->playNoteString(notes);
        return;
    }
    // The tuning is read at the press, so a changed value is heard from the next key on.
    mToneGen->setTuningA(float(ui->tuning->value()));
    mToneGen->setPartial(0, false, float(midi), ToneLevel, TToneGen::Sine);
    mToneGen->setVolume(ToneVolume);
    mToneGen->rebuild();
    mToneGen->play();
}

void TYAbsPitInfoWidget::on_useSineWave_toggled(bool checked)
{
    ui->lblTuning->setEnabled(checked);
    ui->tuning->setEnabled(checked);
}
