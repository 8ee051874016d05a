/*
 * Turns short MIDI messages into calls on a FluidSynth synthesizer and lets the sound out through
 * an audio driver or through renderStereo(). The constructor makes the settings and the
 * synthesizer; the three ways to open share prepareOpen(), which loads the fonts, and differ only
 * in the driver they start. On a sound card, the driver's own thread calls renderForDriver(),
 * which is held back by mPacer, so startAudioDriver() replaces the pacer only after deleting the
 * old driver. Closing keeps the fonts in the synthesizer, so opening again does not load them
 * again.
 */
#include "sound/midi/devices/midi_output_fluidsynth.h"

#include "core/task_result.h"
#include "sound/midi/midi_logging_p.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <chrono>
#include <thread>

#include <fluidsynth.h>

namespace {

// The prefix is a Qt search path, which QFileInfo resolves against the directories registered for
// it.
const QString GeneralMidiFont = QStringLiteral("soundfonts:FluidR3Mono_GM.sf3");
const QString PianoFont = QStringLiteral("soundfonts:piano.sf3");

} // namespace

// A failure here leaves mFluidSettings or mSynth null; prepareOpen() turns that into an error text
// when an open is tried.
TMidiOutputFluidsynth::TMidiOutputFluidsynth(const QString &name, const TSynthesizerSettings &settings, QObject *parent)
    : TMidiOutput(name, parent)
    , mSettings(settings)
{
    qCInfo(lcFluidsynth) << "Using Fluidsynth version" << fluid_version_str();
    mFluidSettings = new_fluid_settings();
    if (!mFluidSettings)
        return;
    // The first setting refused skips the rest of this chain, and the synthesizer is still made
    // with the values it has.
    if (fluid_settings_setnum(mFluidSettings, "synth.gain", settings.gain) == FLUID_OK
        && fluid_settings_setint(mFluidSettings, "synth.reverb.active", settings.reverb ? 1 : 0) == FLUID_OK)
        fluid_settings_setint(mFluidSettings, "synth.chorus.active", settings.chorus ? 1 : 0);
    // An instrument's samples are decoded when a channel first selects it, not all of the
    // general MIDI font's at load: that took several processor-seconds and most of the
    // synthesizer's memory at every start, for instruments a drill rarely plays.
    fluid_settings_setint(mFluidSettings, "synth.dynamic-sample-loading", 1);
    mSynth = new_fluid_synth(mFluidSettings);
}

TMidiOutputFluidsynth::~TMidiOutputFluidsynth()
{
    close();
    if (mSynth)
        delete_fluid_synth(mSynth);
    // The settings go last because the synthesizer was made from them and refers to them while it
    // lives.
    if (mFluidSettings)
        delete_fluid_settings(mFluidSettings);
}

QStringList TMidiOutputFluidsynth::builtInSoundFonts()
{
    return { GeneralMidiFont, PianoFont };
}

bool TMidiOutputFluidsynth::builtInSoundFontsExist()
{
    const QStringList fonts = builtInSoundFonts();
    // The General MIDI font alone is enough, since the piano name falls back to it; the piano font
    // alone is not.
    return std::all_of(fonts.cbegin(), fonts.cend(), [](const QString &font) { return !resolveSoundFont(font).isEmpty(); });
}

QString TMidiOutputFluidsynth::resolveSoundFont(const QString &name)
{
    QFileInfo file(name);
    if (!file.exists() && name == PianoFont)
        file = QFileInfo(GeneralMidiFont);
    // The canonical path has links resolved, so loadSoundFonts() can compare paths to see that two
    // names reach one file.
    return file.exists() ? file.canonicalFilePath() : QString();
}

void TMidiOutputFluidsynth::allNotesOff()
{
    if (!isOpen())
        return;
    // Controller 123 with value 0 is All Notes Off. For channel 2 the message is 0x7BB2: status
    // 0xB2, then 0x7B, which is 123.
    for (int channel = 0; channel < 16; ++channel)
        sendShortMessage(quint32(0xB0 | channel) | 123u << 8);
}

void TMidiOutputFluidsynth::sendShortMessage(quint32 message)
{
    if (!isOpen() || !mSynth)
        return;
    // The status is in the low byte and the data bytes follow upwards: 0x643C90 is a note-on for
    // channel 0, note 60, velocity 100.
    const int channel = int(message & 0x0F);
    const int data1 = int((message >> 8) & 0xFF);
    const int data2 = int((message >> 16) & 0xFF);
    switch (message & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(mSynth, channel, data1);
        break;
    case 0x90:
        // In MIDI a note-on with velocity 0 means note-off.
        if (data2 == 0)
            fluid_synth_noteoff(mSynth, channel, data1);
        else
            fluid_synth_noteon(mSynth, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(mSynth, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(mSynth, channel, data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(mSynth, channel, data1);
        break;
    case 0xE0:
        // Two 7-bit halves make a 14-bit bend, the high one in data2: 64 and 0 give 8192, the
        // centre of 0 to 16383.
        fluid_synth_pitch_bend(mSynth, channel, (data2 & 0x7F) * 128 + (data1 & 0x7F));
        break;
    default:
        break; // polyphonic pressure and system messages
    }
}

QString TMidiOutputFluidsynth::prepareOpen()
{
    if (!mFluidSettings || !mSynth)
        return tr("The synthesizer could not be initialised");
    TTaskResult result;
    if (!loadSoundFonts(result))
        return result.message();
    return QString();
}

QString TMidiOutputFluidsynth::open()
{
    if (isOpen())
        return QString();
    // An empty text means success. A failure returns before setOpened(), so the output stays
    // closed and open() can be tried again.
    if (QString error = prepareOpen(); !error.isEmpty())
        return error;
    if (!startAudioDriver())
        return tr("Could not open the audio device");
    setOpened(true);
    return QString();
}

QString TMidiOutputFluidsynth::openOffline()
{
    if (isOpen())
        return QString();
    if (QString error = prepareOpen(); !error.isEmpty())
        return error;
    // mDriver stays null, so time in the synthesizer advances only as renderStereo() is called.
    setOpened(true);
    return QString();
}

QString TMidiOutputFluidsynth::openToFile(const QString &fileName)
{
    // Unlike the other ways to open, this one reports an open synthesizer as an error, because
    // nothing would be written to the file asked for.
    if (isOpen())
        return tr("The synthesizer is open already");
    if (QString error = prepareOpen(); !error.isEmpty())
        return error;
    // The driver reads these settings when it is made, so they come first. They stay in
    // mFluidSettings, but startAudioDriver() sets the driver and the period size anew.
    fluid_settings_setstr(mFluidSettings, "audio.driver", "file");
    fluid_settings_setstr(mFluidSettings, "audio.file.name", QFile::encodeName(fileName).constData());
    // 64 frames a period: the driver's timer wakes every millisecond and renders while the
    // file is behind the clock.
    fluid_settings_setint(mFluidSettings, "audio.period-size", 64);
    // This driver takes its sound straight from mSynth, not through renderForDriver(), so neither
    // mPacer nor mRenderedFrames takes part.
    mDriver = new_fluid_audio_driver(mFluidSettings, mSynth);
    if (!mDriver)
        return tr("Could not open the audio device");
    setOpened(true);
    return QString();
}

QList<float> TMidiOutputFluidsynth::renderStereo(int frames)
{
    QList<float> samples(qsizetype(frames) * 2, 0.0f);
    // Both channels write into one buffer, left from index 0 and right from index 1, each in steps
    // of 2: three frames fill six floats. Without a synthesizer the list stays silent.
    if (mSynth && frames > 0)
        fluid_synth_write_float(mSynth, frames, samples.data(), 0, 2, samples.data(), 1, 2);
    return samples;
}

void TMidiOutputFluidsynth::close()
{
    if (!isOpen())
        return;
    // Must come before setOpened(false), since sendShortMessage() drops everything once the output
    // is closed.
    allNotesOff();
    if (mDriver) {
        delete_fluid_audio_driver(mDriver);
        mDriver = nullptr;
    }
    setOpened(false);
}

void TMidiOutputFluidsynth::reset()
{
    allNotesOff();
}

int TMidiOutputFluidsynth::sampleRate() const
{
    double rate = 0;
    if (!mFluidSettings || fluid_settings_getnum(mFluidSettings, "synth.sample-rate", &rate) != FLUID_OK)
        return 0;
    return int(rate);
}

int TMidiOutputFluidsynth::latencyMsecs() const
{
    if (!mFluidSettings)
        return 0;
    double rate = 1;
    int periods = 0;
    int periodSize = 0;
    if (fluid_settings_getnum(mFluidSettings, "synth.sample-rate", &rate) != FLUID_OK || rate <= 0)
        return 0;
    if (fluid_settings_getint(mFluidSettings, "audio.periods", &periods) != FLUID_OK)
        return 0;
    if (fluid_settings_getint(mFluidSettings, "audio.period-size", &periodSize) != FLUID_OK)
        return 0;
    // The time the full buffer lasts, rounded down: 16 periods of 256 frames at 44100 Hz are 4096
    // frames, or 92 ms. The 64-bit product keeps large buffers from overflowing.
    return int(qint64(periodSize) * periods * 1000 / qint64(rate));
}

bool TMidiOutputFluidsynth::restartAudioDriver(bool force)
{
    // With nothing to restart the answer is true, so false means only that a driver failed to
    // start.
    if (!mSynth || !mFluidSettings || !(isOpen() || force))
        return true;
    return startAudioDriver();
}

bool TMidiOutputFluidsynth::startAudioDriver()
{
    // The old driver's thread uses mPacer, so it has to be gone before the pacer is replaced
    // below.
    if (mDriver) {
        delete_fluid_audio_driver(mDriver);
        mDriver = nullptr;
    }
    fluid_settings_setint(mFluidSettings, "audio.period-size", 256);
    int periods = 0;
    fluid_settings_getint(mFluidSettings, "audio.periods", &periods);
    // The pacer gets twice the buffer or a quarter of a second, whichever is more: 16 periods at
    // 44100 Hz give 8192 against 11025 frames, so 11025; 64 periods give 32768.
    const int rate = sampleRate();
    // The driver fills its whole buffer at the start; what follows comes at the card's pace.
    mPacer = TRenderPacer(rate, std::max<qint64>(qint64(2) * std::max(periods, 1) * 256, rate / 4));
    // The desktop's sound server first (PipeWire answers as PulseAudio too): the program
    // gets its own volume there and follows the output the user chose. Without a server,
    // ALSA on the chosen wave output.
    fluid_settings_setstr(mFluidSettings, "audio.driver", "pulseaudio");
    fluid_settings_setstr(mFluidSettings, "audio.pulseaudio.media-role", "music");
    // The callback receives this object as its data pointer, so the object must outlive the
    // driver.
    mDriver = new_fluid_audio_driver2(mFluidSettings, &TMidiOutputFluidsynth::renderForDriver, this);
    if (!mDriver) {
        qCInfo(lcFluidsynth) << "No sound server answered; playing through ALSA";
        fluid_settings_setstr(mFluidSettings, "audio.driver", "alsa");
        const QByteArray device = mSettings.waveOutputDevice.isEmpty() ? QByteArray("default") : mSettings.waveOutputDevice.toUtf8();
        fluid_settings_setstr(mFluidSettings, "audio.alsa.device", device.constData());
        // The second attempt starts with a reset pacer, whatever the first one did with it.
        mPacer.reset();
        mDriver = new_fluid_audio_driver2(mFluidSettings, &TMidiOutputFluidsynth::renderForDriver, this);
    }
    return mDriver != nullptr;
}

int TMidiOutputFluidsynth::renderForDriver(void *data, int frames, int effectCount, float *effects[],
                                           int outputCount, float *outputs[])
{
    auto *self = static_cast<TMidiOutputFluidsynth *>(data);
    const auto now = [] {
        return qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    };
    // The wait comes before rendering, so a note sent meanwhile can still sound in this block.
    if (const qint64 wait = self->mPacer.waitNsecs(now(), frames); wait > 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
    self->mRenderedFrames += frames;
    // The drivers but JACK's give no effect buffers: reverb and chorus go into the dry ones.
    if (effectCount == 0 && outputCount >= 2) {
        // The four effect buffers are reverb left and right, then chorus left and right.
        // fluid_synth_process() adds to its buffers, so repeating the two outputs mixes both
        // effects into them.
        float *mixed[4] = { outputs[0], outputs[1], outputs[0], outputs[1] };
        return fluid_synth_process(self->mSynth, frames, 4, mixed, outputCount, outputs);
    }
    return fluid_synth_process(self->mSynth, frames, effectCount, effects, outputCount, outputs);
}

bool TMidiOutputFluidsynth::loadSoundFonts(TTaskResult &result)
{
    if (mSoundFontId >= 0)
        return true;
    // A caller does not wait for a load under way: true then means that loading has begun
    // elsewhere. From here on each return has to unlock mLoading by hand.
    if (!mLoading.tryLock())
        return true; // another thread loads them
    QStringList names = mSettings.soundFonts.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &name : names)
        name = name.trimmed();
    // Splitting drops empty parts but not blank ones, which are empty only after trimming. A
    // setting of " , " thus ends as no names and selects the built-in fonts.
    names.removeAll(QString());
    if (names.isEmpty())
        names = builtInSoundFonts();

    QList<QPair<QString, QString>> files; // name as written, file
    // All names are resolved before the first font loads, so a missing file is reported before any
    // loading is done.
    for (const QString &name : std::as_const(names)) {
        const QString file = resolveSoundFont(name);
        if (file.isEmpty()) {
            mLoading.unlock();
            result.setError(tr("Sound font %1 is missing").arg(name), TErrorTypeNS::etGeneralError);
            return false;
        }
        const bool listed = std::any_of(files.cbegin(), files.cend(), [&file](const auto &entry) { return entry.second == file; });
        if (!listed)
            files.append({ name, file }); // a file reached under two names loads once
    }

    // The order matters: FluidSynth looks in the font loaded last first, so the piano font takes
    // precedence over the General MIDI font for the presets both have.
    for (const auto &[name, file] : std::as_const(files)) {
        // Matters on a retry: if the first font loaded and the second failed, mSoundFontId is -1
        // and the next call comes back here, skips the first and tries the second.
        if (mLoadedFonts.contains(file))
            continue;
        QElapsedTimer timer;
        timer.start();
        // By absolute path: the process's current directory is never touched.
        mSoundFontId = fluid_synth_sfload(mSynth, QFile::encodeName(file).constData(), 1);
        if (mSoundFontId < 0) {
            mLoading.unlock();
            result.setError(tr("Sound font %1 failed to load").arg(name), TErrorTypeNS::etGeneralError);
            return false;
        }
        mLoadedFonts.append(file);
        qCDebug(lcFluidsynth) << "Loaded sound font" << name << "in" << timer.elapsed() << "ms";
    }
    mLoading.unlock();
    return mSoundFontId >= 0;
}
