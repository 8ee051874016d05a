#pragma once

#include "content/music/note_name.h"
#include "core/task_result.h"
#include "sound/audio/audio_settings.h"
#include "sound/media/media_source.h"
#include "sound/wave/wave_output.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QFuture>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <functional>
#include <optional>

class QIODevice;
class QWidget;
class TContentExtract;
class TMidiHub;
class TMidiPlay;
class TSteadyClock;
class TWaveSystem;

// Sound data held so that a media source can read it: a copy of the bytes, the buffer
// over them and the source built on the buffer. The source belongs to its QObject parent,
// not to the record; once the record is gone the source finds its device gone.
struct TPreparedExtract
{
    TPreparedExtract() = default;
    TPreparedExtract(const TPreparedExtract &) = delete;
    TPreparedExtract &operator=(const TPreparedExtract &) = delete;
    ~TPreparedExtract() { reset(); }

    void reset();
    bool load(TTaskResult &result, const QByteArray &bytes, QObject *parent);

    QByteArray data;
    QBuffer buffer;
    QPointer<TMediaSource> source;
};

// The one audio object of the process, created on first use and never destroyed. It owns
// the MIDI player and the MIDI hub, plays sound data of every kind the program knows,
// opens the devices the settings name and follows the devices that come and go.
class TAudioSystem : public QObject
{
    Q_OBJECT

public:
    // Builds the media source for notation data (the program's own blobs, MusicXML); the
    // notation layer installs it.
    using NotationSourceFactory = std::function<TMediaSource *(QIODevice *device, QObject *parent)>;

    static TAudioSystem *instance();

    TMidiPlay *midiPlay() const { return mMidiPlay; }

    // The hub of the notes the student plays.
    TMidiHub *midiHub() const { return mMidiHub; }
    // Takes the hub over and deletes the one it replaces (tests install a recording hub).
    void setMidiHub(TMidiHub *hub);

    // The values taken from the program settings; see TAudioSettings.
    TAudioSettings &settings() { return mSettings; }
    const TAudioSettings &settings() const { return mSettings; }

    // The device lists in use; the process-wide one unless tests install another. The
    // system is not owned.
    TWaveSystem *waveSystem() const { return mWaveSystem; }
    void setWaveSystem(TWaveSystem *system);

    // The clock of the waits between device steps; the system clock unless tests install
    // a stepped one. Not owned.
    TSteadyClock &clock() const { return *mClock; }
    void setClock(TSteadyClock *clock);

    static void setNotationSourceFactory(NotationSourceFactory factory);

    // Whether the MIDI output is meant to be open (the hub enabled and the output wished
    // open); the player opens a closed output on play only then.
    bool midiOutputWanted() const;

    // Sound data and sources. The error texts returned are empty on success.
    static TMediaSource *createMediaSource(TTaskResult &result, QIODevice *device, QObject *parent);
    QString playBlob(const QByteArray &data, int *durationMs = nullptr, bool onSecondary = false, float volume = 1.0f);
    QString playPCM(TMediaSource *source, bool onSecondary = false, float volume = 1.0f);
    QSharedPointer<TPreparedExtract> prepareExtract(TTaskResult &result, QSharedPointer<TContentExtract> extract,
                                                    QWidget *parent, bool prepareWave);
    bool playPreparedExtract(TTaskResult &result, QSharedPointer<TPreparedExtract> prepared, bool waveAlreadyPrepared,
                             float volume = 1.0f);
    QString playExtract(QSharedPointer<TContentExtract> extract, QWidget *parent, float volume = 1.0f);
    bool playRecording(QWidget *parent);
    // Opens the input as a media source, takes the extract's details from it unless told to
    // keep them, and encodes it into output when one is given; what the source left out of
    // the input goes to warnings when given.
    static bool convertMedia(QObject *sourceParent, TTaskResult &result, QSharedPointer<TContentExtract> extract,
                             QIODevice *input, QBuffer *output, QWidget *progressParent, bool keepExtract,
                             QStringList *warnings = nullptr);
    // The record of the sound data last played by playBlob or fetched by prepareExtract.
    QSharedPointer<TPreparedExtract> preparedExtract() const { return mPreparedExtract; }

    // Transport.
    void stopAll();
    void stopWavePlay();
    void resetTempo();
    bool pausePlay();
    bool resumePlay();
    bool isPlaying() const;
    bool isPaused() const;
    bool isWavePlaying() const;

    // Wave output.
    bool initWaveSystem(TTaskResult &result);
    QString openWaveOutput();
    TWaveOutput *waveOutput() const { return mWaveOutput; }
    int waveOutVolume();
    void setWaveOutVolume(int percent, bool store);

    // Recording.
    TMediaSource *recording() const;
    void setWaveInRequired(bool required) { mStopAllStopsInputs = required; }
    void requireWaveIn() { mStopAllStopsInputs = true; }
    bool waveInRequired() const { return mStopAllStopsInputs; }

    // MIDI devices and the background start of the MIDI system.
    void startMidiSystem();
    // Empty while the start still runs (or before it was launched).
    std::optional<TTaskResult> midiSystemStartResult() const;
    // Blocks until a launched start has finished and returns its outcome; empty when no
    // start was launched.
    std::optional<TTaskResult> waitForMidiSystemStart();
    void waitForSoundFont(QWidget *parent);
    // The MIDI output and input and the microphone the settings name; the inputs' failures
    // are told over the parent.
    void openMidiDevices(QWidget *parent);
    // The output the settings name. One that cannot open (or no device at all) is told once
    // a run, by soundNotice, never in a box; midiOutputProblem keeps the reason.
    bool openMidiOutput();
    // Why the last opening of the MIDI output left the program without sound; empty when it
    // opened or the output is switched off.
    QString midiOutputProblem() const;
    // Whether what the MIDI player plays is heard: it has an output, which opened and does
    // not keep time unheard. Questions only heard are not asked without it, and the tapping
    // forms show the beats instead.
    bool midiPlaybackHeard() const;
    // Whether sound data (recordings) is heard: the computer has a sound output device.
    bool wavePlaybackHeard() const;
    bool openMidiInput(QWidget *parent);
    void setMidiOutVolume(int volume, bool store);
    bool devicesOpened() const { return mDevicesOpened; }
    bool gmResetDone() const { return mGmResetDone; }

    // Microphone.
    bool openWaveInput(QWidget *parent);
    // Opens the attached input for recording; false when it cannot record: a failed opening
    // is told in a box over the parent, no input at all only by microphoneProblem.
    bool openMicrophone(QWidget *parent, bool closeMidiInput);
    // Why the last openMicrophone could not record for want of an input; empty otherwise.
    QString microphoneProblem() const { return mMicrophoneProblem; }
    void startWaveRecording(bool keepSamples);
    void stopWaveInRecording(bool delayed);

    // Activation.
    void shutdownAudio();
    void suspendForDeactivation();
    // Reopens the devices; those that stay closed are told in boxes over the parent, or
    // only logged without one.
    void restoreAfterActivation(QWidget *parent);
    bool resumeOnActivate() const { return mResumeOnActivate; }

Q_SIGNALS:
    // The program plays no sound this run, and why: sent once a run, for a status line.
    void soundNotice(const QString &text);
    void wavePlayProgress(uint msecsElapsed, int progressType);
    void wavePlayStopped(bool aborted);
    void waveOutVolumeChangedEvent(int val);

public Q_SLOTS:
    void wavePlayProgressSlot(uint msecsElapsed, int progressType);
    void waveOutDeviceChanged(QString name, bool isAdded);
    void waveOutVolumeChangedSlot(float val);
    void waveInDeviceChanged(QString name, bool isAdded);
    void waveDeviceNameChanged(bool isInput, QString oldName, QString newName);
    void noteOff(TNoteNameNS::TNoteName noteName, int octave);

private:
    TAudioSystem();

    // Opens and positions the source and plays it on the right output (MIDI sources on the
    // MIDI player); false with the reason in result.
    bool playSource(TMediaSource *source, TTaskResult &result, int *durationMs, bool onSecondary, float volume,
                    bool prepareOnly);
    void connectWaveSystem();
    void disconnectWaveOutput();
    // Deletes the source playBlob built once nothing plays it any more.
    void releaseBlobSource();
    // Waits on the clock, handling the GUI thread's events meanwhile.
    void sleepMsecs(int msecs);
    // Keeps the problem and tells it, the first time in the run.
    void tellMidiOutputProblem(const QString &problem);

    bool mDevicesOpened = false;
    bool mResumeOnActivate = false;
    bool mNoInputDevicesWarned = false;
    bool mMidiOutputFailureTold = false;
    QString mMidiOutputProblem;
    QString mMicrophoneProblem;
    bool mGmResetDone = false;
    bool mWaveInWasOpen = false;
    bool mDelayedStopPending = false;
    QPointer<TWaveOutput> mWaveOutput;
    bool mMidiStartLaunched = false;
    QFuture<bool> mMidiStartFuture;
    TTaskResult mMidiStartResult;
    bool mStopAllStopsInputs = true;
    QSharedPointer<TPreparedExtract> mPreparedExtract;
    TMidiPlay *mMidiPlay;
    TMidiHub *mMidiHub = nullptr;

    TAudioSettings mSettings;
    TWaveSystem *mWaveSystem = nullptr;
    TSteadyClock *mClock;
    // The source of the last playBlob, deleted when its play ends.
    QPointer<TMediaSource> mBlobSource;
    bool mStoppingWave = false;
};
