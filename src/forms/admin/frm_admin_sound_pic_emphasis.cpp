// The emphasis tab of the sound settings: the four sliders over the emphasis values of the
// output in use, and the examples their test buttons play with the values as they stand.

#include "forms/admin/frm_admin_sound_pic.h"

#include "ui_frm_admin_sound_pic.h"

#include "application/settings/audio_settings_bridge.h"
#include "application/settings/program_settings.h"
#include "content/music/duration.h"
#include "content/music/metronome_options.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "notation/model/notation_score.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"

#include <QtCore/QFile>
#include <QtCore/QScopedValueRollback>

namespace {

// The examples: a cadence whose bass is its third track, and a two-bar melody.
const QString ChordExample = QStringLiteral("c10ap001.mid");
const QString MelodyExample = QStringLiteral(":/midi/melody_test.kolml");

// The generator and the beat accents both take this meter, together with StandardGrouping. Change
// either for one of them alone and the accents no longer fall on the beats the rhythm was built
// on.
constexpr int CommonTime = 8;
const QString StandardGrouping = QStringLiteral("S");
constexpr int BassTrack = 3;
constexpr int RhythmTrack = 1;
constexpr int SnareDrum = 38;
constexpr int MetronomeBarNote = 76;
constexpr int MetronomeBeatNote = 77;

// The chord example passes true for takeMeter, the rhythm and melody examples false; the other
// arguments are the same for all three.
void playExample(const TSMF &smf, bool takeMeter)
{
    TAudioSystem::instance()->midiPlay()->playSMF(smf, takeMeter, true, 0);
}

} // namespace

// Setting a slider emits valueChanged, which runs the slots below. With mFilling set they return
// at once, so merely loading the values neither stores them again nor marks the settings as
// changed.
void TfrmAdminSoundPic::loadEmphasisSliders()
{
    QScopedValueRollback filling(mFilling, true);
    TProgramSettings *settings = TProgramSettings::instance();
    // Which pair of values is in use follows the output the audio system opened.
    audioSettingsToProgram(TAudioSystem::instance()->settings(), *settings);
    ui->rhythmScale->setValue(settings->emphasisRhythm());
    ui->metronomeScale->setValue(settings->emphasisMetronome());
    ui->chordScale->setValue(settings->emphasisChord());
    ui->melodyScale->setValue(settings->emphasisMelody());
}

// Reads the slider and not the stored setting, as the other two builders do. The file is loaded
// first because the velocity change needs the track to be there; after a failed load the caller
// must not play smf.
bool TfrmAdminSoundPic::buildChordExample(TSMF &smf) const
{
    const QString error = smf.loadFromResource(ChordExample, -1);
    if (!error.isEmpty()) {
        qCWarning(lcAdminSoundPic) << "buildChordExample:" << error;
        return false;
    }
    smf.setChannelProgram(1, 1);
    smf.adjustTrackVelocity(BassTrack, ui->chordScale->value());
    return true;
}

// Builds two bars from the durations 8 and 4 without syncopation. A failed generate() returns
// before anything is added to smf.
bool TfrmAdminSoundPic::buildRhythmExample(TSMF &smf) const
{
    TRhy_Generator generator;
    generator.timeSigNum = CommonTime;
    generator.beatGrouping = StandardGrouping;
    generator.numBars = 2;
    generator.syncopation = false;
    generator.durations.append(TDuration(8));
    generator.durations.append(TDuration(4));
    if (!generator.generate()) {
        qCWarning(lcAdminSoundPic) << "buildRhythmExample: no rhythm" << generator.log;
        return false;
    }
    TMetronomeOptions metronome;
    metronome.start = MetronomeBarNote;
    metronome.beat = MetronomeBeatNote;
    // The metronome's own accents come from the slider below, added to the whole track.
    generator.addToPlayList(smf, SnareDrum, metronome, StandardGrouping, 0);
    // Accents need notes to act on, so this follows addToPlayList. The rhythm slider works through
    // the beats of the meter, while the metronome slider shifts two whole tracks, the metronome
    // and its count-in, by the same value.
    smf.addBeatAccents(RhythmTrack, ui->rhythmScale->value(), CommonTime, StandardGrouping);
    smf.adjustTrackVelocity(TSMF::MetronomeTrack, ui->metronomeScale->value());
    smf.adjustTrackVelocity(TSMF::CountInTrack, ui->metronomeScale->value());
    return true;
}

// The score is parsed, turned into play parts and then copied into smf. Both failures, an
// unreadable resource and a score that does not load, return before smf is touched; only the
// second is logged.
bool TfrmAdminSoundPic::buildMelodyExample(TSMF &smf) const
{
    QFile file(MelodyExample);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TNotationScore score;
    const QString error = score.LoadData(file.readAll());
    if (!error.isEmpty()) {
        qCWarning(lcAdminSoundPic) << "buildMelodyExample:" << error;
        return false;
    }
    TMidiPlayParts parts;
    score.SMFBuild(parts, -1, true);
    // The reset comes before the meter, tempo and parts are set, since it would otherwise undo
    // them. The accents come last, because they change notes that setParts has put in.
    smf.reset();
    smf.setTimeSig(parts.timeSig);
    smf.setTempo(parts.tempo);
    smf.setParts(parts);
    smf.addBeatAccents(RhythmTrack, ui->melodyScale->value(), parts.timeSig, StandardGrouping);
    return true;
}

// The four slider slots store the value in the program settings and raise mChanged themselves.
// They write nothing to disk and do not touch a playing example; a new value is heard at the next
// press of a test button.
void TfrmAdminSoundPic::on_rhythmScale_valueChanged(int value)
{
    if (mFilling)
        return;
    TProgramSettings::instance()->setEmphasisRhythm(value);
    TProgramSettings::instance()->mChanged = true;
}

void TfrmAdminSoundPic::on_metronomeScale_valueChanged(int value)
{
    if (mFilling)
        return;
    TProgramSettings::instance()->setEmphasisMetronome(value);
    TProgramSettings::instance()->mChanged = true;
}

// Playback stops even when the example could not be built, so a press always silences what was
// playing.
void TfrmAdminSoundPic::on_btnPlayTestRhythm_clicked()
{
    TSMF smf;
    const bool built = buildRhythmExample(smf);
    TAudioSystem *audio = TAudioSystem::instance();
    audio->midiPlay()->playStop();
    if (!built)
        return;
    audio->resetTempo();
    qCDebug(lcAdminSoundPic) << "adm_soundpic: playing emphasis example";
    playExample(smf, false);
}

void TfrmAdminSoundPic::on_chordScale_valueChanged(int value)
{
    if (mFilling)
        return;
    TProgramSettings::instance()->setEmphasisChord(value);
    TProgramSettings::instance()->mChanged = true;
}

void TfrmAdminSoundPic::on_btnPlayTestChord_clicked()
{
    TAudioSystem::instance()->midiPlay()->playStop();
    TSMF smf;
    if (buildChordExample(smf))
        playExample(smf, true);
}

void TfrmAdminSoundPic::on_melodyScale_valueChanged(int value)
{
    if (mFilling)
        return;
    TProgramSettings::instance()->setEmphasisMelody(value);
    TProgramSettings::instance()->mChanged = true;
}

// Here the example is built before playback is stopped, so after a failed build whatever was
// playing goes on.
void TfrmAdminSoundPic::on_btnPlayTestMelody_clicked()
{
    TSMF smf;
    if (!buildMelodyExample(smf))
        return;
    TAudioSystem::instance()->midiPlay()->playStop();
    playExample(smf, false);
}
