/*
 * Runs the analysis of one block from its level to its note events. start() comes first, as it
 * derives the FFT size, hop and lag range from the sample rate. analyseBlock() then reports the
 * level and the unsmoothed pitch to the sink, and hands the smoothed pitch to the segmenter, which
 * has the same sink.
 */
#include "sound/analysis/pitch_event_handler.h"

#include "sound/analysis/note_segmenter.h"
#include "sound/analysis/signal_math.h"

#include <cmath>

CPitchEventHandler::CPitchEventHandler()
    : mSink(this)
    , mSegmenter(std::make_unique<CNoteSegmenter>(this))
{
    mSpectrum.setRemoveMean(true);
    mCepstrum.setFloorFactor(1e-6f);
}

CPitchEventHandler::~CPitchEventHandler() = default;

void CPitchEventHandler::handleSound(int, float, float)
{
}

void CPitchEventHandler::handleNote(int, int, bool)
{
}

void CPitchEventHandler::handlePitch(int, int, float, float)
{
}

void CPitchEventHandler::setSink(CPitchEventHandler *sink)
{
    mSink = sink;
    mSegmenter->setSink(sink);
}

float CPitchEventHandler::smooth(float x)
{
    return mSmoother.smooth(x);
}

void CPitchEventHandler::segment(int time, float x)
{
    mSegmenter->segment(time, x, expectedLengthBlocks());
}

void CPitchEventHandler::resetSmoother()
{
    mSmoother.reset();
}

void CPitchEventHandler::resetSegmenter()
{
    mSegmenter->reset();
}

void CPitchEventHandler::setExpectedNote(int note, int lengthMs)
{
    mExpectedNote.store(note);
    mExpectedLengthMs.store(qMax(lengthMs, 0));
}

int CPitchEventHandler::expectedLengthBlocks() const
{
    if (mHop <= 0)
        return 0;
    // 500 ms at 44100 Hz are 22050 samples, or 10 whole hops of 2048; the 64-bit product keeps
    // long lengths from overflowing.
    return int(qint64(mExpectedLengthMs.load()) * mSampleRate / 1000 / mHop);
}

int CPitchEventHandler::start(int sampleRate)
{
    sampleRate = qMax(sampleRate, 10);
    // The power of two nearest to a tenth of a second on a log scale: 44100 Hz gives 4410, log2 is
    // 12.1, so n is 4096.
    const int n = 1 << int(std::lround(std::log2(double(sampleRate / 10))));
    mSampleRate = sampleRate;
    mLowNote = 36;
    mHighNote = 84;
    mFftSize = n;
    mHop = n / 2;
    mCepstrum.setLowBins(int(std::max(1.0, 70.0 * n / sampleRate)));
    // The lags reach six semitones beyond the note range: at 44100 Hz, notes 90 and 30 give 28 and
    // 954.
    mMinLag = qMax(1, int(float(sampleRate) / midiToHz(float(mHighNote + 6)) - 1.0f));
    mMaxLag = qMin(n / 2, int(float(sampleRate) / midiToHz(float(mLowNote - 6)) + 1.0f));
    mNote = 0;
    mLevel = 0;
    mPreviousSample = 0;
    mSpectrum.configure(n, 0, 0.5f);
    mCepstrum.configure(n, 0, 0.5f);
    mRefiner.sampleRate = sampleRate;
    resetSmoother();
    resetSegmenter();
    return n;
}

void CPitchEventHandler::finish()
{
    mNote = 0;
    mLevel = 0;
}

void CPitchEventHandler::analyseBlock(const TFloat32Vect &block, int startIndex)
{
    const int t = int((mFftSize * 0.5 + startIndex) * 1000.0 / mSampleRate);
    mTimeMs = t;
    mBlockCopy.resize(block.size());
    // estimateNote() pre-emphasises its argument in place, while refinePitch() still needs the
    // block as it came.
    std::copy(block.constBegin(), block.constEnd(), mBlockCopy.begin());
    double squares = 0;
    for (float x : block)
        squares += double(x) * x;
    const float rms = block.isEmpty() ? 0.0f : float(std::sqrt(squares / double(block.size())));
    mLevel = std::max(rms, 1.0f / 32767.0f);
    const float db = 20.0f * std::log10(mLevel);
    // The larger result wins, so a rise follows the attack and a fall the release: -60 to -20 dB
    // gives -22, -20 to -60 gives -24.
    mSmoothedDb = std::max((1 - mAttack) * mSmoothedDb + mAttack * db, (1 - mRelease) * mSmoothedDb + mRelease * db);
    mSink->handleSound(t, db, mSmoothedDb);

    const int note = estimateNote(mBlockCopy);
    mNote = note;
    float x = mRefine ? refinePitch(block, note) : float(note);
    if (x > 0) {
        const int nearest = int(std::floor(x + 0.5f));
        mSink->handlePitch(t, nearest, x - float(nearest), 0.5f * mNearContrast + mWideContrast);
    }
    if (mSmooth)
        x = smooth(x);
    segment(t, x);
}
