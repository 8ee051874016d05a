#pragma once

#include "sound/wave/wave_buffer_signalling.h"

#include <QtCore/QString>

#include <atomic>

class TPcmSource;
class TTaskResult;
class TVolumeControl;

// A playback device. It plays one PCM source at a time and reports its progress through
// playProgress; a second output on the same device (prepareSecondary) can play alongside.
class TWaveOutput : public TWaveBufferSignalling
{
    Q_OBJECT

public:
    enum ProgressType {
        ptStarted = 0,
        ptPlaying = 1,
        ptPaused = 2,
        ptResumed = 3,
        ptFinished = 4,
        ptStopped = 5,
    };

    explicit TWaveOutput(const QString &name);
    ~TWaveOutput() override;

    // Opens the device with mSampleRate and mChannels; the error text is empty on success.
    virtual QString open() = 0;
    virtual void close() = 0;
    virtual void stop(bool alsoSecondary) = 0;
    virtual bool play(TPcmSource *source, TTaskResult &result, float volume, bool prepareOnly) = 0;
    virtual bool pause(bool alsoSecondary) = 0;
    virtual bool resume() = 0;
    virtual void prepareSecondary() = 0;
    virtual void deviceRemoved() = 0;
    virtual QString endpointId() const = 0;

    bool playOnSecondary(TPcmSource *source, TTaskResult &result, float volume);
    TWaveOutput *secondary() const { return mSecondary; }
    void setFadeUp(bool enabled, int ms);
    void resetFadeIn();
    // The gain of the next frame while a fade-in runs.
    float fadeInStep();
    // The volume control's level, 1.0 without one.
    float volume();
    void setVolume(float level);
    TVolumeControl *volumeControl() const { return mVolumeControl; }

    const QString &name() const { return mName; }
    int channels() const { return mChannels; }
    quint32 sampleRate() const { return mSampleRate; }
    bool isOpen() const { return mIsOpen; }
    bool isPlaying() const { return mIsPlaying; }
    bool isPaused() const { return mIsPaused; }
    quint32 frameOffset() const { return mFrameOffset; }

Q_SIGNALS:
    void playProgress(uint msecsOffset, int progressType);

public Q_SLOTS:
    void onPlayStarted(uint frameOffset);
    void onPlaying(uint frameOffset);
    void onPaused();
    void onResumed();
    void onPlayFinished(uint frameOffset);
    void onStopped();

protected:
    void emitProgress(int progressType);

    QString mName;
    int mChannels = 1;
    bool mIsOpen = false;
    std::atomic<bool> mIsPlaying{false};
    bool mIsPaused = false;
    quint32 mFrameOffset = 0;
    quint32 mSampleRate = 44100;
    TWaveOutput *mSecondary = nullptr;
    TVolumeControl *mVolumeControl = nullptr;
    std::atomic<float> mVolume{1.0f};
    bool mFadeInEnabled = false;
    float mFadeInFactor = 1.0f;
    float mFadeInGain = 1.0f;
    quint32 mFadeInCount = 0;
    int mFadeInMs = 0;
};
