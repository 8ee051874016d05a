#pragma once

#include "sound/wave/wave_buffer_signalling.h"

class TRawSource;

// A sink that keeps every sample of a run and, when the run ends, offers it as a raw
// source of one channel at the run's rate.
class TWaveRecorder : public TWaveBufferSignalling
{
    Q_OBJECT

public:
    explicit TWaveRecorder(QObject *parent = nullptr);
    ~TWaveRecorder() override;

    void setKeepSamples(bool keep) { mKeepSamples = keep; }
    void clear();
    // The finished recording, owned by the recorder; null during a run and after clear.
    TRawSource *recording() const { return mRecording; }
    int sampleRate() const { return mSampleRate; }

protected:
    void bufferingStartedIn(int sampleRate, int bufferSize, int bufferStepping) override;
    void bufferingFinishedIn() override;
    void bufferIn(const TWaveMono &buffer, int64_t bufferStartIndex) override;

private:
    int mSampleRate = 0;
    TWaveMono mSamples;
    TRawSource *mRecording = nullptr;
    bool mKeepSamples = true;
};
