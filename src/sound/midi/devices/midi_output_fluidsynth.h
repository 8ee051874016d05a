#pragma once

#include "sound/midi/devices/midi_output.h"
#include "sound/midi/devices/render_pacer.h"
#include "sound/midi/devices/synthesizer_settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QStringList>

#include <atomic>

class TTaskResult;
typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

// The built-in software synthesizer: FluidSynth playing SoundFont files, through the
// desktop's sound server when one answers, else straight to ALSA. It can also be opened
// without audio, for its owner to render the sound itself.
class TMidiOutputFluidsynth : public TMidiOutput
{
    Q_OBJECT

public:
    explicit TMidiOutputFluidsynth(const QString &name, const TSynthesizerSettings &settings, QObject *parent = nullptr);
    ~TMidiOutputFluidsynth() override;

    // The built-in fonts by their names under "soundfonts:", in loading order.
    static QStringList builtInSoundFonts();
    static bool builtInSoundFontsExist();
    // The file a font name reaches; the piano font is the General MIDI font's piano
    // where no separate one is installed. Empty when there is none.
    static QString resolveSoundFont(const QString &name);

    void allNotesOff() override;
    void sendShortMessage(quint32 message) override;
    QString open() override;
    void close() override;
    void reset() override;
    void sendLongMessage(const QByteArray &) override {}
    bool acceptsSysex() const override { return false; }
    void setMasterVolume(int) override {}
    int latencyMsecs() const override;
    bool isSynthesizer() const override { return true; }

    bool loadSoundFonts(TTaskResult &result);
    // Opens with the fonts loaded but no audio driver: renderStereo() then gives the sound.
    QString openOffline();
    // Opens on FluidSynth's real-time file driver: what plays is written to the file, paced
    // by the clock as a sound card would take it, until close(). For timing measurements.
    QString openToFile(const QString &fileName);
    // Interleaved left and right samples of the next frames.
    QList<float> renderStereo(int frames);
    bool restartAudioDriver(bool force);
    int sampleRate() const;
    // Fonts loaded, each once, by absolute path.
    QStringList loadedFonts() const { return mLoadedFonts; }
    // The frames the audio driver had rendered since the synthesizer was made.
    qint64 renderedFrames() const { return mRenderedFrames.load(); }

private:
    QString prepareOpen();
    bool startAudioDriver();
    // The audio driver's rendering, on its thread: paced, then the synthesizer's sound.
    static int renderForDriver(void *data, int frames, int effectCount, float *effects[], int outputCount,
                               float *outputs[]);

    TSynthesizerSettings mSettings;
    fluid_settings_t *mFluidSettings = nullptr;
    fluid_synth_t *mSynth = nullptr;
    fluid_audio_driver_t *mDriver = nullptr;
    int mSoundFontId = -1;
    QStringList mLoadedFonts;
    QMutex mLoading;
    // Used by the audio driver's thread only, and set up while no driver runs.
    TRenderPacer mPacer{44100, 44100};
    std::atomic<qint64> mRenderedFrames{0};
};
