#include "sound/wave/wave_recorder.h"

#include "sound/media/raw_source.h"

TWaveRecorder::TWaveRecorder(QObject *parent)
    : TWaveBufferSignalling(parent)
{
}

TWaveRecorder::~TWaveRecorder()
{
    delete mRecording;
}

void TWaveRecorder::clear()
{
    mSamples.clear();
    delete mRecording;
    mRecording = nullptr;
}

void TWaveRecorder::bufferingStartedIn(int sampleRate, int, int)
{
    mSamples.resize(0);
    delete mRecording;
    mRecording = nullptr;
    mSampleRate = sampleRate;
    mSamples.reserve(qsizetype(qMax(sampleRate, 0)) * 60);
}

void TWaveRecorder::bufferIn(const TWaveMono &buffer, int64_t)
{
    if (!mKeepSamples)
        return;
    // Appending grows the block in place where it can (floats are moved by realloc);
    // reserving more would copy the whole recording beside itself each time.
    mSamples.append(buffer);
}

void TWaveRecorder::bufferingFinishedIn()
{
    delete mRecording;
    mRecording = new TRawSource(mSamples, quint32(qMax(mSampleRate, 0)), 1, this);
    mRecording->setFrameCount(quint32(mSamples.size()));
}
