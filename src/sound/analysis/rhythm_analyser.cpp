/*
 * Reduces each block to a loudness e and its slope f, and drives a rise through three phases. Idle
 * waits for a steep enough slope, climbing follows the slope to its peak, and armed waits for e to
 * pass mLevelGate before the onset is emitted. After an onset, idle also looks for a steep fall
 * that marks the end of the sound. startProcessing clears all of this, so it has to run before the
 * first block of a stream.
 */
#include "sound/analysis/rhythm_analyser.h"

#include "sound/media/audio_logging_p.h"

#include <algorithm>

CRhythmAnalyser::CRhythmAnalyser(QObject *parent)
    : TBufferedWaveAnalyser(parent)
    , mMfcc(2048, 30, 10, 50, 8000, 44100)
    , mMfccSmoother(5, 10)
    , mLevelDelta(5, 1)
    , mLevelWeights{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}
{
    setObjectName(QStringLiteral("CRhythmAnalyser"));
    setBufferBlocks(2048, 512);
    mBufferSize = 2048;
    mBufferStepping = 512;
}

CRhythmAnalyser::~CRhythmAnalyser()
{
    qCDebug(lcWave) << "~CRhythmAnalyser";
}

void CRhythmAnalyser::startProcessing()
{
    if (mBufferSize > 0 && mBufferSize != mMfcc.fftSize())
        mMfcc.reconfigure(mBufferSize, mMelFilterCount);
    if (float(mSampleRate) != mMfcc.melSampleRate())
        mMfcc.setMelBands(50, 8000, float(mSampleRate));
    mMfccSmoother.reset();
    mLevelDelta.reset();
    mClimbing = mArmed = mAfterOnset = mDeepDipSeen = mReRise = false;
    mPeakValue = 0;
    mDipTime = 0;
    mMinSince = 10;
    mLastOnset = -100;
    // Being below mShallowDip, -1 lets the first rise of a run qualify with no fall before it.
    // commonReset sets 0 instead, so later rises need a real dip or a slope above mStrongRise.
    mDipMin = -1;
    mBlocksSinceStart = 0;
}

// Forgets the rise and the dip once an armed rise is confirmed or dropped. mArmed and mAfterOnset
// are left to the caller, as they depend on the outcome.
void CRhythmAnalyser::commonReset()
{
    mClimbing = false;
    mDeepDipSeen = false;
    mPeakValue = 0;
    mDipMin = 0;
    mDipTime = 0;
    mReRise = false;
    mMinSince = 10;
}

void CRhythmAnalyser::processBuffer(TFloat32Vect buffer, Int32 bufferStartIndex)
{
    // Time of the block's centre in ms, computed in 64 bits: 2048 samples from index 44100 at
    // 44100 Hz give 45124 * 1000 / 44100 = 1023.
    const int t = int((qint64(buffer.size()) / 2 + bufferStartIndex) * 1000 / qMax(mSampleRate, 1));
    const TFloat32Vect &coefficients = mMfcc.process(buffer);
    mMfccFrame.resize(coefficients.size());
    std::copy(coefficients.constBegin(), coefficients.constEnd(), mMfccFrame.begin());
    // Shifts the level that mLevelGate is compared with; in the slope the constant cancels once
    // the histories hold only shifted frames.
    mMfccFrame[0] += 120;
    const TFloat32Vect &smoothed = mMfccSmoother.process(mMfccFrame);
    float e = 0;
    for (qsizetype k = 0; k < mLevelWeights.size() && k < smoothed.size(); ++k)
        e += mLevelWeights.at(k) * smoothed.at(k);
    mLevelDelta.processValue(e);
    const float f = mLevelDelta.value();
    if (++mBlocksSinceStart < 5)
        return;

    // Must be tested before mClimbing, which stays set while armed.
    if (mArmed) {
        if (e > mLevelGate) {
            Q_EMIT rhythmEvent(mPeakTime, mPeakValue);
            mLastOnset = mPeakTime;
            mArmed = false;
            mAfterOnset = true;
            commonReset();
        } else if (f < 0) {
            mArmed = false;
            mAfterOnset = false;
            commonReset();
        }
        return;
    }
    if (mClimbing) {
        if (f > mPeakValue) {
            mPeakValue = f;
            mPeakTime = t;
            mReRise = false;
            mMinSince = f;
        } else if (f < 0) {
            mArmed = true;
        } else if (f < 0.5f * mPeakValue) {
            // With a peak of 4, slopes of 1.5 and then 1.8 mark a second rise, and a following
            // 2.5, at least half the peak, becomes the new peak.
            if (f < mMinSince)
                mMinSince = f;
            else
                mReRise = true;
        } else if (mReRise) {
            // A second rise after a dip takes the peak over.
            mPeakValue = f;
            mPeakTime = t;
        }
        return;
    }
    const bool plainRise = f > mRiseThreshold && t > mLastOnset + mMinGapMs;
    // A rebound ignores the minimum gap: the slope must stand 1.5 thresholds above the recent dip,
    // within twice the dip window.
    const bool rebound = f > 0 && f - mDipMin > 1.5f * mRiseThreshold && t - mDipTime < 2 * mDipWindowMs;
    if (plainRise || rebound) {
        if (mDipMin < mShallowDip || f > mStrongRise) {
            mClimbing = true;
            mPeakValue = f;
            mPeakTime = t;
        }
        return;
    }
    if (f < 0 && f < mDipMin) {
        mDipMin = f;
        mDipTime = t;
        if (!mAfterOnset)
            return;
        // Each steeper fall moves the time, so the end is reported at the steepest one, though
        // only once the level is below the gate.
        if (f < mDeepDip) {
            mDeepDipSeen = true;
            mPeakTime = t;
        }
    }
    if (mAfterOnset && mDeepDipSeen && e < mLevelGate) {
        Q_EMIT rhythmEvent(mPeakTime, f);
        mAfterOnset = false;
        mDeepDipSeen = false;
    }
}

void CRhythmAnalyser::finishProcessing()
{
    setProcessingFinished(0);
}
