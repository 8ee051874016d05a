#pragma once

#include "sound/wave/wave_buffer_signalling.h"

#include <QtCore/QPointer>

#include <atomic>

class QThread;
class TPcmSource;

// A source stage that reads one channel of a PCM source on a thread of its own and sends
// it as blocks of a fixed size. Set the source, channel and block size, raise running, then
// invoke doBuffering (queued); the end shows as bufferingFinished or isDone.
class TPCMBufferSource : public TWaveBufferSignalling
{
    Q_OBJECT

public:
    TPCMBufferSource();
    ~TPCMBufferSource() override;

    void setSource(TPcmSource *source) { mSource = source; }
    void setChannel(int channel) { mChannel = channel; }
    void setBlockSize(int samples) { mBlockSize = samples; }
    void setRunning(bool running) { mRunning = running; }
    bool isDone() const { return mDone; }
    // Starts a run in the stage's thread.
    void startBuffering();

protected Q_SLOTS:
    void doBuffering();

protected:
    void bufferingStartedIn(int, int, int) override {}
    void bufferingFinishedIn() override {}
    void bufferIn(const TWaveMono &, int64_t) override {}

private:
    QPointer<TPcmSource> mSource;
    int mChannel = 0;
    int mBlockSize = 4096;
    std::atomic<bool> mRunning{false};
    std::atomic<bool> mDone{false};
    QThread *mThread;
};
