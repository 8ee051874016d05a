#pragma once

#include "sound/wave/wave_buffer_signalling.h"

#include <deque>

// A chain stage that regroups a stream of buffers of any length into blocks of a fixed size
// whose starts lie a fixed stepping apart; the blocks overlap when the stepping is smaller
// than the size. Downstream stages learn this geometry at the start of each run, and block
// indices count from 0 at each start whatever the source sends. A receiver connected
// directly gets the one reused block array and copies what it keeps.
class TWaveOverlapBuffer : public TWaveBufferSignalling
{
    Q_OBJECT

public:
    explicit TWaveOverlapBuffer(QObject *parent = nullptr);

    // Both values must be positive (anything else is refused with a warning); a stepping
    // larger than the size is reduced to the size.
    void setBufferBlocks(int blockSize, int blockStepping);
    int blockSize() const { return mBlockSize; }
    int blockStepping() const { return mBlockStepping; }
    qsizetype queued() const { return qsizetype(mQueue.size()); }

protected:
    void bufferingStartedIn(int sampleRate, int bufferSize, int bufferStepping) override;
    void bufferingFinishedIn() override;
    void bufferIn(const TWaveMono &buffer, int64_t bufferStartIndex) override;
    virtual void sendBlocks();

private:
    std::deque<float> mQueue;
    TWaveMono mBlock;
    int32_t mBlockStart = 0;
    int32_t mBlockSize = 1024;
    int32_t mBlockStepping = 350;
};
