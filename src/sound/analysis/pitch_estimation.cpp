// The note candidate of one block: cepstral salience per MIDI note, contrast tests and the
// octave correction.
#include "sound/analysis/pitch_event_handler.h"

#include "sound/analysis/signal_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int CPitchEventHandler::estimateNote(TFloat32Vect &copy)
{
    if (mPreEmphasis)
        firstDifference(copy, mPreviousSample);
    const TFloat32Vect &spectrum = mSpectrum.process(copy);
    if (mLevel <= 0.01f)
        return 0;
    int result = -1;
    for (int divisor = mFirstDivisor; divisor <= 8; divisor *= mDoubleDivisor ? 2 : 10) {
        const int candidate = noteSalience(spectrum, divisor);
        const float wide = wideContrast(candidate);
        const float near = nearContrast(candidate);
        const float far = farContrast(candidate);
        mWideContrast = wide;
        mNearContrast = near;
        if (accepted(candidate, divisor, wide, near, far))
            return octaveBelowIfSounding(spectrum, candidate);
        if (divisor <= 0)
            break;
    }
    return result;
}

namespace {

// The largest power within a bin of a fractional bin position, inside bins 1 to n/2.
float powerNear(const TFloat32Vect &spectrum, float bin)
{
    const int centre = int(std::lround(bin));
    const int last = int(spectrum.size() / 2);
    float result = 0;
    for (int k = qMax(centre - 1, 1); k <= qMin(centre + 1, last); ++k)
        result = std::max(result, spectrum.at(k));
    return result;
}

} // namespace

// The power cepstrum loses the sign that tells a comb of odd harmonics (partials 2·f0
// apart, offset by f0: a square wave, a clarinet) from a full series an octave higher, so
// such tones came out an octave high, and a lone sine could too. The spectrum tells them
// apart: a candidate whose own frequency holds little while half of it holds a strong
// partial is the octave below. The spectrum is pre-emphasised (power weighed by f²), so
// "4x" means a partial at half the frequency with 4 times the amplitude of whatever lies
// at the candidate's own; it must also reach 1% of the strongest peak (-20 dB), so that
// hum or noise under a missing fundamental moves nothing.
int CPitchEventHandler::octaveBelowIfSounding(const TFloat32Vect &spectrum, int note) const
{
    const int lower = note - 12;
    const int n = int(spectrum.size());
    if (lower < mLowNote || n < 16)
        return note;
    const float bin = midiToHz(float(note)) * float(n) / float(mSampleRate);
    const float own = powerNear(spectrum, bin);
    const float half = powerNear(spectrum, bin / 2);
    float strongest = 0;
    for (int k = 1; k <= n / 2; ++k)
        strongest = std::max(strongest, spectrum.at(k));
    return half > 4 * own && half > 0.01f * strongest ? lower : note;
}

bool CPitchEventHandler::accepted(int note, int divisor, float a, float b, float c)
{
    if (note >= 36 && note <= 53)
        return b > 6 || (b > 3 && c > 8) || (a > 6 && c > 8) || (a > 4 && b > 2) || (c > 20 && (a > 3 || b > 3)) || a > 12;
    if (note >= 54 && note <= 70)
        return a > 6 || (a > 4 && b > 2) || (a > 2 && b > 4);
    if (note >= 71 && note <= 84)
        return divisor < 8 && (a > 8 || (a > 4 && (c > 12 || b > 2)) || (a > 3 && b > 4 && c > 8));
    return false;
}

int CPitchEventHandler::noteSalience(const TFloat32Vect &spectrum, int divisor)
{
    const TFloat32Vect &cepstrum = mCepstrum.cepstrumOfSpectrum(spectrum, divisor);
    const float *cep = cepstrum.constData();
    mSalience.fill(0.0f);
    const float pi = std::numbers::pi_v<float>;
    const int maxLag = int(qMin<qsizetype>(mMaxLag, cepstrum.size()));
    for (int lag = mMinLag; lag < maxLag; ++lag) {
        const float p = hzToMidi(float(mSampleRate) / float(lag));
        const int r = int(std::floor(p + 0.5f));
        for (int j = qMax(33, r - 2), last = qMin(87, r + 2); j <= last; ++j) {
            const float delta = std::min(std::abs(p - float(j)) / mSpread, 1.0f);
            mSalience[j] += cep[lag] * (std::cos(pi * delta) + 1.0f) / 2.0f;
        }
    }
    int best = 0;
    float bestMeasure = 0;
    for (int n = mLowNote; n <= mHighNote; ++n) {
        const float measure = peakMeasure(n);
        if (measure > bestMeasure) {
            bestMeasure = measure;
            best = n;
        }
    }
    if (best < 13 || best > 114)
        return best;
    const int up = best + 12;
    const float pRatio = peakMeasure(up) / bestMeasure;
    const float wide = wideContrast(best);
    const float wideUp = wideContrast(up);
    if ((pRatio > 0.4f && wideUp > 0.25f * wide) || (pRatio > 0.35f && wideUp > 0.75f * wide)
        || (pRatio > 0.2f && wideUp > wide))
        return up;
    return best;
}

float CPitchEventHandler::peakMeasure(int n) const
{
    const auto &s = mSalience;
    return (1.5f * s[n] + s[n - 1] + s[n + 1]) / 3.5f + s[n] - (s[n - 3] + s[n - 2] + s[n + 2] + s[n + 3]) / 4.0f;
}

float CPitchEventHandler::wideContrast(int n) const
{
    if (n < 13 || n > 114)
        return -1;
    float sum = 0;
    for (int i = 4; i <= 8; ++i)
        sum += mSalience[n - i] + mSalience[n + i];
    return mSalience[n] / (sum / 10.0f);
}

float CPitchEventHandler::nearContrast(int n) const
{
    if (n < 13 || n > 114)
        return -1;
    const auto &s = mSalience;
    return s[n] / ((s[n - 3] + s[n - 2] + s[n + 2] + s[n + 3]) / 4.0f);
}

float CPitchEventHandler::farContrast(int n) const
{
    if (n < 13 || n > 114)
        return -1;
    const auto sum = [this](int from, int to) {
        float total = 0;
        for (int i = from; i <= to; ++i)
            total += mSalience[i];
        return total;
    };
    float reference;
    if (n < 50)
        reference = sum(76, 85) / 12.0f;
    else if (n > 70)
        reference = sum(34, 43) / 12.0f;
    else
        reference = (sum(82, 87) + sum(32, 37)) / 12.0f;
    return (mSalience[n - 1] + mSalience[n] + mSalience[n + 1]) / 3.0f / reference;
}
