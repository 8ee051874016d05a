#pragma once

#include "sound/analysis/clap_detector.h"
#include "sound/analysis/pitch_analyser.h"
#include "sound/analysis/rhythm_analyser.h"

#include <QtCore/QThread>

// The front end of microphone analysis: fans the incoming buffers out to the pitch
// analyser and the rhythm analyser, each on a thread of its own, and to the clap detector
// on this object's thread, and forwards their results. Sample indices count from 0 at each
// start of buffering. The clap detector and the rhythm analyser start switched off. What the
// pitch analyser reports of a run after the next run has begun is dropped.
class TWaveAnalyser : public TWaveAnalyserBase
{
    Q_OBJECT

public:
    explicit TWaveAnalyser(QObject *parent = nullptr);
    // Stops and joins both threads before any analyser is destroyed.
    ~TWaveAnalyser() override;

    CPitchAnalyser pitchAnalyser;
    CClapAlg clapDetector;
    CRhythmAnalyser rhythmAnalyser;

Q_SIGNALS:
    void noteChanged(int time, int note, bool pNoteOn);
    void clapEvent(int clapTime, Float32 clapLevel);
    void pitchDetected(int time, int noteNum, Float32 noteError, Float32 confidence);
    void soundDetected(int time, Float32 soundDB, Float32 smoothDB);
    void rhythmEvent(int rhythmTime, Float32 intensity);

protected:
    void bufferingStartedIn(int sampleRate, int bufferSize, int bufferStepping) override;
    void bufferIn(const TWaveMono &buffer, int64_t bufferStartIndex) override;

private:
    // Whether the pitch analyser is at work on the run begun last: it lags behind under
    // load, and what it still reports of a run that has ended belongs to that recording.
    bool pitchIsCurrent() const;

    int64_t mTotalSamples = 0;
    // Runs begun here, and runs the pitch analyser has finished (counted as its finishes arrive).
    int mRuns = 0;
    int mPitchRunsDone = 0;
    QThread *pitchThread;
    QThread *rhythmThread;
};
