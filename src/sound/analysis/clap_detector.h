#pragma once

#include "sound/analysis/wave_analyser_base.h"

// Finds claps, short sharp bursts of energy, straight in the incoming buffers: energies of
// 32-sample frames every 16 samples, the rise of each over the least of the three before
// it, a peak of the rise above an adaptive threshold, a decay after it, and a refractory
// interval of 100 ms between claps.
class CClapAlg : public TWaveAnalyserBase
{
    Q_OBJECT

public:
    explicit CClapAlg(QObject *parent = nullptr);

    const QList<int> &clapPositions() const { return mClapPositions; }
    float averageRise() const { return mAverageRise; }

    // The frame weights are a 32-point Blackman window, so a frame's energy is Σ w²·x⁴.
    // Measured rises: a rendered hand clap peaking at -20 dBFS 1.8e-4 (at -11 dBFS 1e-2,
    // at -27 dBFS 6.8e-6); the frame-to-frame ripple of a steady sine of amplitude 0.03
    // (-30 dBFS) 6.5e-6, of amplitude 0.1 8e-4, whatever its frequency from 110 to 1000 Hz.
    // The lowest threshold lies between: claps from about -23 dBFS up are found, steady
    // tones up to about -28 dBFS never pass; louder tones raise the adaptive threshold.
    float mMinRise = 2e-5f;
    float mRiseFactor = 20;

Q_SIGNALS:
    void clapEvent(int clapTime, Float32 clapLevel);

protected Q_SLOTS:
    void startProcessing() override;
    void processBuffer(TFloat32Vect buffer, Int32 bufferStartIndex) override;
    void finishProcessing() override;

private:
    float rise(int i) const;
    int refractorySamples() const { return mSampleRate / 10; }

    TFloat32Vect mFrameWindow;
    TFloat32Vect mFrame;
    TFloat32Vect mEnergies;
    QList<int> mClapPositions;
    TFloat32Vect mClapStrengths;
    float mAverageRise = 0;
    unsigned mAverageCount = 0;
};
