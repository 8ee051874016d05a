#pragma once

#include "sound/wave/wave_output.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>

class TWaveOutputWorker;

// Playback through a worker thread of the output's own ("AudioOutput-<device>"): it writes
// 16-bit blocks of 4,096 frames, at most ten ahead of what has been heard, and reports
// progress as the frames written less the device's delay. The device operations below run
// only in that thread.
class TWaveOutputStreamed : public TWaveOutput
{
    Q_OBJECT

public:
    static constexpr int BlockFrames = 4096;
    static constexpr int BlocksAhead = 10;

    explicit TWaveOutputStreamed(const QString &name);
    ~TWaveOutputStreamed() override;

    QString open() override;
    void close() override;
    void stop(bool alsoSecondary) override;
    bool play(TPcmSource *source, TTaskResult &result, float volume, bool prepareOnly) override;
    bool pause(bool alsoSecondary) override;
    bool resume() override;
    void prepareSecondary() override;
    void deviceRemoved() override;
    bool isDeviceRemoved() const { return mDeviceRemoved; }
    // The gain applied to every sample: the play's volume times the output's level.
    float gain();

protected:
    friend class TWaveOutputWorker;

    // Call from the subclass's destructor: closes the device and ends the worker thread
    // while the device operations still exist.
    void shutDown();

    virtual QString deviceOpen(quint32 rate, int channels) = 0;
    virtual void deviceClose() = 0;
    // Frames that can be written now without waiting; negative when the device has gone.
    virtual qint64 deviceWritable() = 0;
    virtual QString deviceWrite(const qint16 *samples, qint64 frames) = 0;
    // Frames written but not yet heard.
    virtual qint64 deviceDelay() = 0;
    // Pauses or resumes; false when the device cannot pause.
    virtual bool devicePause(bool paused) = 0;
    // Discards what has not been heard, ready for new writes.
    virtual void deviceDrop() = 0;
    virtual TWaveOutputStreamed *createSecondary() = 0;

    std::atomic<bool> mDeviceRemoved{false};
    std::atomic<bool> mStopping{false};

private:
    // Whether a report of the worker belongs to the play under way: one of a play that was
    // stopped, or replaced, can still be queued.
    bool isCurrentPlay(quint64 play) const { return play == mPlay; }

    QThread mThread;
    TWaveOutputWorker *mWorker;
    // The number of the play under way, renewed by each play and stop.
    quint64 mPlay = 0;
};
