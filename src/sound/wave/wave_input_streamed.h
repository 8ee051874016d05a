#pragma once

#include "sound/wave/wave_input.h"

#include <QtCore/QThread>

class TWaveInputWorker;

// Recording through a capture thread of the input's own: 16-bit frames at 44,100 Hz are
// gathered into blocks of 4,096 samples of the first channel (/ 32767.0) and sent with
// bufferOut from that thread. The device operations below run only in that thread.
class TWaveInputStreamed : public TWaveInput
{
    Q_OBJECT

public:
    static constexpr int BlockFrames = 4096;

    explicit TWaveInputStreamed(const QString &name);
    ~TWaveInputStreamed() override;

    QString open() override;
    void close() override;
    QString start() override;
    void stop() override;
    void deviceRemoved() override;
    bool isDeviceRemoved() const { return mDeviceRemoved; }
    // The gain the program applies to captured samples (1.0 when the device's own level
    // control does the work).
    virtual float captureGain() { return 1.0f; }

protected:
    friend class TWaveInputWorker;

    // Call from the subclass's destructor, while the device operations still exist.
    void shutDown();

    // Opens at mSampleRate; sets the channel count it got.
    virtual QString deviceOpen(int rate, int *channels) = 0;
    virtual void deviceClose() = 0;
    virtual QString deviceStart() = 0;
    virtual void deviceStop() = 0;
    // Reads up to maxFrames interleaved frames without waiting; the frames read, 0 when
    // none are ready, negative when the device has gone.
    virtual qint64 deviceRead(qint16 *samples, qint64 maxFrames) = 0;

    std::atomic<bool> mDeviceRemoved{false};
    int mChannels = 1;

private:
    QThread mThread;
    TWaveInputWorker *mWorker;
};
