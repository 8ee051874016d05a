#pragma once

#include "sound/analysis/filter_bank.h"
#include "sound/analysis/vect_operator.h"
#include "sound/analysis/wave_analyser_base.h"

// Finds the onsets of tapped, clapped or sung rhythms in blocks of 2048 samples stepping by
// 512, and the moments their sounds have died away. The loudness is the sum of the first
// two MFCC coefficients smoothed over five blocks; its slope drives a small state machine
// (idle, climbing, armed) that finds the peak of each rise and confirms it.
class CRhythmAnalyser : public TBufferedWaveAnalyser
{
    Q_OBJECT

public:
    explicit CRhythmAnalyser(QObject *parent = nullptr);
    ~CRhythmAnalyser() override;

    float mRiseThreshold = 1.0f;
    float mStrongRise = 5.0f;
    float mLevelGate = 15.0f;
    int mMinGapMs = 100;
    int mDipWindowMs = 100;
    float mShallowDip = -0.25f;
    float mDeepDip = -1.0f;

Q_SIGNALS:
    // An onset: the peak slope of the loudness (positive). The end of a sound: the slope at
    // that moment (usually negative).
    void rhythmEvent(int time, Float32 strength);

protected Q_SLOTS:
    void startProcessing() override;
    void processBuffer(TFloat32Vect buffer, Int32 bufferStartIndex) override;
    void finishProcessing() override;

private:
    void commonReset();

    int mMelFilterCount = 30;
    int mMfccCount = 10;
    CMFCC mMfcc;
    CVectSmoother mMfccSmoother;
    CVectDifferencer mLevelDelta;
    TFloat32Vect mMfccFrame;
    TFloat32Vect mLevelWeights;
    int mBlocksSinceStart = 0;
    bool mClimbing = false;
    float mPeakValue = 0;
    bool mArmed = false;
    bool mAfterOnset = false;
    bool mDeepDipSeen = false;
    int mPeakTime = 0;
    int mLastOnset = 0;
    float mMinSince = 10;
    bool mReRise = false;
    float mDipMin = 0;
    int mDipTime = 0;
};
