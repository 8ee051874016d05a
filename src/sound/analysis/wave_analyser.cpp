/*
 * Renumbers the incoming buffers and emits them to three analysers, two of which run on their own
 * threads. Their results come back as signals; those of the pitch analyser pass a check that
 * compares runs begun with runs finished. This object's own stream handlers emit whether or not it
 * is enabled.
 */
#include "sound/analysis/wave_analyser.h"

#include "sound/media/audio_logging_p.h"

#include <algorithm>

TWaveAnalyser::TWaveAnalyser(QObject *parent)
    : TWaveAnalyserBase(parent)
    , pitchThread(new QThread)
    , rhythmThread(new QThread)
{
    setObjectName(QStringLiteral("TWaveAnalyser"));
    addChild(&pitchAnalyser, true, true);
    addChild(&rhythmAnalyser, true, true);
    addChild(&clapDetector, true, true);
    clapDetector.setEnabled(false);
    rhythmAnalyser.setEnabled(false);

    // The analysers are members without a QObject parent, which moveToThread requires. The overlap
    // buffer is a child of the rhythm analyser and moves along with it.
    pitchAnalyser.moveToThread(pitchThread);
    rhythmAnalyser.moveToThread(rhythmThread);
    rhythmThread->start(QThread::InheritPriority);
    pitchThread->start(QThread::InheritPriority);

    connect(&rhythmAnalyser, &CRhythmAnalyser::rhythmEvent, this, &TWaveAnalyser::rhythmEvent);
    // Queued from the pitch thread in the order it emits them: a run's reports come before
    // its finish.
    connect(&pitchAnalyser, &CPitchAnalyser::processingFinished, this,
            [this] { mPitchRunsDone = std::min(mPitchRunsDone + 1, mRuns); });
    connect(&pitchAnalyser, &CPitchAnalyser::noteChanged, this, [this](int time, int note, bool on) {
        if (pitchIsCurrent())
            Q_EMIT noteChanged(time, note, on);
    });
    connect(&pitchAnalyser, &CPitchAnalyser::pitchDetected, this,
            [this](int time, int noteNum, Float32 noteError, Float32 confidence) {
                if (pitchIsCurrent())
                    Q_EMIT pitchDetected(time, noteNum, noteError, confidence);
            });
    connect(&pitchAnalyser, &CPitchAnalyser::soundDetected, this, [this](int time, Float32 soundDB, Float32 smoothDB) {
        if (pitchIsCurrent())
            Q_EMIT soundDetected(time, soundDB, smoothDB);
    });
    connect(&clapDetector, &CClapAlg::clapEvent, this, &TWaveAnalyser::clapEvent);
}

TWaveAnalyser::~TWaveAnalyser()
{
    // Both threads are told to stop before either is waited for, so they wind down in parallel.
    // The members are destroyed only after this body, when no event loop can still call them.
    rhythmThread->quit();
    pitchThread->quit();
    rhythmThread->wait();
    pitchThread->wait();
    delete rhythmThread;
    delete pitchThread;
}

bool TWaveAnalyser::pitchIsCurrent() const
{
    // When run 3 has begun, reports pass once two finishes have arrived; until then they belong to
    // run 2 or earlier.
    return mPitchRunsDone >= mRuns - 1;
}

void TWaveAnalyser::bufferingStartedIn(int sampleRate, int bufferSize, int bufferStepping)
{
    // Switched off, the pitch analyser finishes no run and has nothing of one in hand; nor
    // does it finish a run that ended here without a finish: what follows is current.
    if (!pitchAnalyser.isEnabled() || (mRuns > 0 && !mFinished))
        mPitchRunsDone = mRuns;
    // Must follow the adjustment above, which marks only the runs before this one as done.
    ++mRuns;
    resetFinishState();
    mTotalSamples = 0;
    Q_EMIT bufferingStarted(sampleRate, bufferSize, bufferStepping);
}

void TWaveAnalyser::bufferIn(const TWaveMono &buffer, int64_t)
{
    // Late buffers are dropped until the next start clears mFinished.
    if (mFinished) {
        qCDebug(lcWave) << "TWaveAnalyser::onBufferIn ** after mFinished **";
        return;
    }
    // The index passed on is this object's own count; the one received is ignored.
    Q_EMIT bufferOut(buffer, mTotalSamples);
    mTotalSamples += buffer.size();
}
