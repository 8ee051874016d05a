#pragma once

#include "sound/analysis/fft_algorithm.h"
#include "sound/analysis/note_smoother.h"
#include "sound/analysis/power_spectrum.h"

#include <array>
#include <atomic>
#include <memory>

class CNoteSegmenter;

// The pitch engine of the microphone analysis and the interface through which it reports
// what it finds. Reports go through the sink, the object itself until setSink points it
// elsewhere. Per block: the level, a note candidate from the cepstrum of the power
// spectrum, its refinement by measured periods, then smoothing and note segmentation.
class CPitchEventHandler
{
public:
    CPitchEventHandler();
    virtual ~CPitchEventHandler();
    CPitchEventHandler(const CPitchEventHandler &) = delete;
    CPitchEventHandler &operator=(const CPitchEventHandler &) = delete;

    virtual void handleSound(int time, float level, float smoothedLevel);
    virtual void handleNote(int time, int note, bool on);
    virtual void handlePitch(int time, int note, float error, float confidence);

    void setSink(CPitchEventHandler *sink);

    float smooth(float x);
    void segment(int time, float x);
    void resetSmoother();
    void resetSegmenter();

    // Configures the engine for the stream's rate; returns the FFT size.
    int start(int sampleRate);
    void analyseBlock(const TFloat32Vect &block, int startIndex);
    void finish();
    // Safe from any thread: the next block picks the values up. lengthMs 0 stops splitting.
    void setExpectedNote(int note, int lengthMs);
    int expectedNote() const { return mExpectedNote.load(); }
    int expectedLengthMs() const { return mExpectedLengthMs.load(); }
    // The expected length in blocks for the current rate and hop.
    int expectedLengthBlocks() const;

    // 0 too quiet, -1 no candidate accepted, else a note from mLowNote to mHighNote.
    int estimateNote(TFloat32Vect &copy);
    float refinePitch(const TFloat32Vect &block, int note);

    int sampleRate() const { return mSampleRate; }
    int fftSize() const { return mFftSize; }
    int hop() const { return mHop; }
    int minLag() const { return mMinLag; }
    int maxLag() const { return mMaxLag; }
    int lowBins() const { return mCepstrum.lowBins(); }
    float smoothedDb() const { return mSmoothedDb; }
    float level() const { return mLevel; }
    int note() const { return mNote; }
    const CNoteSmoother &smoother() const { return mSmoother; }
    CNoteSegmenter &segmenter() { return *mSegmenter; }

    bool mSmooth = true;
    bool mRefine = true;
    bool mPreEmphasis = true;
    bool mDoubleDivisor = true;
    int mFirstDivisor = 1;
    float mSpread = 1.5f;

protected:
    CPitchEventHandler *mSink;

private:
    int noteSalience(const TFloat32Vect &spectrum, int divisor);
    int octaveBelowIfSounding(const TFloat32Vect &spectrum, int note) const;
    float peakMeasure(int n) const;
    float wideContrast(int n) const;
    float nearContrast(int n) const;
    float farContrast(int n) const;
    static bool accepted(int note, int divisor, float wide, float near, float far);

    struct TPeriodRefiner
    {
        int sampleRate = 44100;
        CFFTFilter filter{8192};
        TFloat32Vect extremumPeriods;
        TFloat32Vect crossingPeriods;
    };

    TPeriodRefiner mRefiner;
    CNoteSmoother mSmoother;
    std::unique_ptr<CNoteSegmenter> mSegmenter;

    int mSampleRate = 44100;
    int mFftSize = 4096;
    int mHop = 2048;
    int mLowNote = 36;
    int mHighNote = 84;
    float mPreviousSample = 0;
    int mMinLag = 28;
    int mMaxLag = 954;
    float mSmoothedDb = -60;
    float mAttack = 0.95f;
    float mRelease = 0.1f;
    float mLevel = 0;
    int mNote = 0;
    float mWideContrast = 0;
    float mNearContrast = 0;
    int mTimeMs = 0;
    std::array<float, 128> mSalience{};
    TFloat32Vect mBlockCopy;
    CPowerSpectrum mSpectrum;
    CRealCepstrum mCepstrum;
    std::atomic<int> mExpectedNote{-1};
    std::atomic<int> mExpectedLengthMs{0};
};
