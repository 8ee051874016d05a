// Refinement of an accepted note: the mean period between extrema and between zero
// crossings of the block band-passed to the octave around the note.
#include "sound/analysis/pitch_event_handler.h"

#include "sound/analysis/signal_math.h"

#include <cmath>

namespace {

// The first maximum (polarity +1), minimum (-1) or largest magnitude (0) in y[a..b],
// placed between samples by the slopes on either side; -1 when it lies at an end of the
// range or the range is empty.
float findExtremum(const TFloat32Vect &y, int a, int b, int polarity)
{
    const int length = int(y.size());
    const int from = a < 1 ? 0 : a;
    const int to = qMin(b, length - 1);
    if (from > to)
        return -1;
    const float *v = y.constData();
    const auto measure = [&](int i) { return polarity > 0 ? v[i] : polarity < 0 ? -v[i] : std::abs(v[i]); };
    int best = from;
    for (int i = from + 1; i <= to; ++i) {
        if (measure(i) > measure(best))
            best = i;
    }
    if (best == from || best == to)
        return -1;
    const float left = std::abs(v[best] - v[best - 1]);
    const float right = std::abs(v[best] - v[best + 1]);
    if (left > right)
        return float(best) + (1.0f - right / left) / 2.0f;
    if (right == 0)
        return float(best);
    return float(best) - (1.0f - left / right) / 2.0f;
}

// The first sign change in y[from..to] in the wanted direction (0: either, then set to the
// one found), linearly interpolated between the two nonzero samples around it.
float findCrossing(const TFloat32Vect &y, int from, int to, int &direction)
{
    const int length = int(y.size());
    if (length < 2)
        return -1;
    const float *v = y.constData();
    int previousIndex = qBound(0, from, length - 2);
    float previous = v[previousIndex];
    for (int j = previousIndex + 1, last = qMin(to, length - 1); j <= last; ++j) {
        if (v[j] == 0)
            continue;
        if ((v[j] > 0 && previous < 0) || (v[j] < 0 && previous > 0)) {
            const int found = v[j] > previous ? 1 : -1;
            if (direction == 0 || direction == found) {
                direction = found;
                return float(j) - v[j] * float(j - previousIndex) / (v[j] - previous);
            }
        }
        previous = v[j];
        previousIndex = j;
    }
    return -1;
}

float rms(const TFloat32Vect &v)
{
    double squares = 0;
    for (float x : v)
        squares += double(x) * x;
    return v.isEmpty() ? 0.0f : float(std::sqrt(squares / double(v.size())));
}

} // namespace

float CPitchEventHandler::refinePitch(const TFloat32Vect &block, int note)
{
    if (note < 1)
        return float(note);
    const float f0 = midiToHz(float(note));
    const float rate = float(mRefiner.sampleRate);
    const float period = rate / f0;
    mRefiner.filter.reset();
    const TFloat32Vect &y = mRefiner.filter.filter(block, 2 * int(block.size()), 0.5f * f0, 1.5f * f0, rate);
    mRefiner.extremumPeriods.clear();
    mRefiner.crossingPeriods.clear();
    // Under a tenth of the block's RMS (-20 dB) the band holds mostly the leakage of the
    // partials beside it: a tone of upper harmonics only leaves 1 to 5 %, and the periods
    // found there pulled such notes 2.6 semitones flat and scattered a choir's weak low
    // fundamentals by more than half a semitone. The cepstral note is the better answer.
    if (rms(y) < 0.1f * rms(block))
        return float(note);
    const int length = int(y.size());
    const int whole = int(period);
    const int gap = int(std::floor(period - period / 8));
    const int span = int(std::ceil(period / 6 + period));

    int start = int(period / 4);
    int polarity = 0;
    while (start < length - span) {
        const float p1 = findExtremum(y, start, start + whole, polarity);
        const int i1 = int(p1);
        if (polarity == 0 && i1 > 0)
            polarity = y.at(i1) > 0 ? 1 : -1;
        if (i1 <= start) {
            start += int(std::ceil(period / 3));
            polarity = 0;
            continue;
        }
        const float p2 = findExtremum(y, i1 + gap, i1 + span, polarity);
        if (p2 > 0)
            mRefiner.extremumPeriods.append(p2 - p1);
        start = i1;
        polarity = -polarity;
    }

    int a = int(period / 2);
    int direction = 0;
    while (a < length - whole / 2 - span) {
        const float h = findCrossing(y, a, a + whole, direction);
        if (h <= float(a)) {
            a += int(std::ceil(period / 2));
            direction = 0;
            continue;
        }
        const float m = findCrossing(y, int(h) + gap, span + int(std::ceil(h)), direction);
        if (m > 0)
            mRefiner.crossingPeriods.append(m - h);
        a = int(period / 4 + h);
        direction = -direction;
    }

    const qsizetype count = mRefiner.extremumPeriods.size() + mRefiner.crossingPeriods.size();
    if (count == 0)
        return float(note);
    const float mean = (rangeSum(mRefiner.extremumPeriods, 0, int(mRefiner.extremumPeriods.size()))
                        + rangeSum(mRefiner.crossingPeriods, 0, int(mRefiner.crossingPeriods.size())))
        / float(count);
    return hzToMidi(rate / mean);
}
