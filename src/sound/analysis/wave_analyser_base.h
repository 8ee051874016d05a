#pragma once

#include "sound/wave/wave_buffer_signalling.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRecursiveMutex>

#include <atomic>

class TWaveOverlapBuffer;
class TWaveAnalyserBase;

using Float32 = float;
using Int32 = qint32;

// Tells a parent analyser that one of its children has finished a run.
struct ProcessingFinishedEvent
{
    TWaveAnalyserBase *sender = nullptr;
    int32_t result = 0;
};
Q_DECLARE_METATYPE(ProcessingFinishedEvent)

// A chain stage that analyses the buffers it receives. Left as it is, it passes the stream
// on unchanged. While disabled it still receives the stream but runs none of its steps,
// and its parent does not wait for it. It reports processingFinished once it and every
// enabled child it waits for have finished, whichever comes last.
class TWaveAnalyserBase : public TWaveBufferSignalling
{
    Q_OBJECT

public:
    explicit TWaveAnalyserBase(QObject *parent = nullptr);

    void addChild(TWaveAnalyserBase *child, bool waitFor, bool connectChain);
    bool allChildrenFinished() const;

    bool isEnabled() const { return mEnabled.load(); }
    void setEnabled(bool enabled) { mEnabled.store(enabled); }
    int sampleRate() const { return mSampleRate; }
    int bufferSize() const { return mBufferSize; }
    int bufferStepping() const { return mBufferStepping; }

Q_SIGNALS:
    void processingFinished(ProcessingFinishedEvent event);

public Q_SLOTS:
    void onChildProcessingFinished(ProcessingFinishedEvent event);

protected Q_SLOTS:
    virtual void startProcessing();
    virtual void processBuffer(TFloat32Vect buffer, Int32 bufferStartIndex);
    virtual void finishProcessing();

protected:
    void bufferingStartedIn(int sampleRate, int bufferSize, int bufferStepping) override;
    void bufferingFinishedIn() override;
    void bufferIn(const TWaveMono &buffer, int64_t bufferStartIndex) override;
    void resetFinishState();
    void setProcessingFinished(int result);

    int32_t mBufferStepping = 2048;
    int32_t mSampleRate = 44100;
    int32_t mBufferSize = 2048;

private:
    struct TChildEntry
    {
        QPointer<TWaveAnalyserBase> child;
        bool waitFor = true;
        bool finished = false;
        int32_t result = 0;
    };

    mutable QRecursiveMutex mMutex;
    bool mProcessingFinished = false;
    std::atomic<bool> mEnabled{true};
    int32_t mResult = 0;
    QList<TChildEntry> mChildren;
};

// An analyser with its own overlap buffer in front of it: processBuffer always receives
// blocks of one size cut at one stepping.
class TBufferedWaveAnalyser : public TWaveAnalyserBase
{
    Q_OBJECT

public:
    explicit TBufferedWaveAnalyser(QObject *parent = nullptr);

    void setBufferBlocks(int blockSize, int blockStepping);
    void connectTo(QObject *source) override;
    void disconnectSink() override;
    TWaveOverlapBuffer *overlapBuffer() const { return mOverlapBuffer; }

private:
    TWaveOverlapBuffer *mOverlapBuffer;
};

// Registers the analysers' signal types under their names; safe to call more than once.
void registerAnalyserMetaTypes();
