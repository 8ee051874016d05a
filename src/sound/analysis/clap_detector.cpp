/*
 * Turns incoming samples into overlapping frame energies, searches these for claps and reports a
 * clap through clapEvent. The last frame and a tail of energies stay between calls, so a clap may
 * span two buffers. The average rise is updated after the search, so a buffer is judged by the
 * average of earlier ones.
 */
#include "sound/analysis/clap_detector.h"

#include "sound/analysis/signal_math.h"

#include <algorithm>

CClapAlg::CClapAlg(QObject *parent)
    : TWaveAnalyserBase(parent)
    , mFrame(32, 0.0f)
{
    setObjectName(QStringLiteral("CClapAlg"));
}

void CClapAlg::startProcessing()
{
    mFrameWindow = blackmanWindow(32);
    mEnergies.clear();
    mClapPositions.clear();
    mClapStrengths.clear();
}

// Needs i from 3 up to the last energy. The result is negative when the frame lies below all three
// before it.
float CClapAlg::rise(int i) const
{
    const float *e = mEnergies.constData();
    return e[i] - std::min({e[i - 3], e[i - 2], e[i - 1]});
}

void CClapAlg::processBuffer(TFloat32Vect buffer, Int32 bufferStartIndex)
{
    if (mFrameWindow.size() != 32)
        mFrameWindow = blackmanWindow(32);
    const int length = int(buffer.size());
    const float *x = buffer.constData();
    const float *w = mFrameWindow.constData();
    float *frame = mFrame.data();
    int p = 0;
    while (p + 16 < length) {
        // Only the first frame reads 32 samples. Later ones move the newer half to the front and
        // add 16, which relies on the trimming below never emptying mEnergies.
        if (mEnergies.isEmpty()) {
            if (p + 32 > length)
                break;
            for (int i = 0; i < 32; ++i)
                frame[i] = x[p + i] * x[p + i];
            p += 32;
        } else {
            std::copy(frame + 16, frame + 32, frame);
            for (int i = 0; i < 16; ++i)
                frame[16 + i] = x[p + i] * x[p + i];
            p += 16;
        }
        float energy = 0;
        for (int i = 0; i < 32; ++i) {
            const float weighted = w[i] * frame[i];
            energy += weighted * weighted;
        }
        mEnergies.append(energy);
    }
    const int n = int(mEnergies.size());
    if (n < 4)
        return;

    // The newest frame starts 32 samples before where the frames stopped in this buffer,
    // each older one 16 samples earlier.
    const qint64 newestStart = qint64(bufferStartIndex) + p - 32;
    // With the default factor 20, an average of 1e-5 gives 2e-4, while 1e-7 gives 2e-6 and the
    // minimum of 2e-5 wins.
    const float threshold = std::max(mRiseFactor * mAverageRise, mMinRise);
    const float *e = mEnergies.constData();
    double sum = std::abs(rise(3));
    int count = 1;
    int lastClapFrame = -1;
    // The decay reads up to e[i + 5], so the newest six frames wait for a later call. Fewer than
    // 10 energies give no pass at all.
    for (int i = 3; i < n - 6; ++i) {
        const float d = rise(i);
        const float next = rise(i + 1);
        if (d > threshold && d > next) {
            // The fall may start at the peak or one frame later, so a burst spread over two frames
            // still counts. A rise of 8e-4 needs a fall above 4e-4 that also exceeds the
            // threshold.
            const float decay = std::max(e[i] - std::min({e[i + 1], e[i + 2], e[i + 3], e[i + 4]}),
                                         e[i + 1] - std::min({e[i + 2], e[i + 3], e[i + 4], e[i + 5]}));
            if (double(decay) > 0.5 * double(d) && decay > threshold) {
                // With 12 energies, i = 5 and the newest frame at 1000, the position is 1000 - 16
                // * 6 = 904.
                const qint64 position = newestStart - 16 * qint64(n - 1 - i);
                if (mClapPositions.isEmpty() || position > mClapPositions.constLast() + refractorySamples()) {
                    mClapPositions.append(int(position));
                    mClapStrengths.append(d);
                    // A clap in the first frames of a stream is dated at its start.
                    Q_EMIT clapEvent(int(std::max<qint64>(position, 0) * 1000 / mSampleRate), d);
                    lastClapFrame = i;
                }
            }
        }
        // Falling frames are left out, so they don't pull the average down.
        if (next > 0) {
            sum += next;
            ++count;
        }
    }
    // The 12 frames kept include some already searched; the refractory test stops these from
    // reporting a clap twice. After a clap, its frame and those before it go too.
    if (n > 12)
        mEnergies.remove(0, std::max(lastClapFrame + 1, n - 12));
    const float average = float(sum / count);
    // A plain mean over the first 20 updates, then a moving average in which the newest weighs 5%.
    if (mAverageCount < 20) {
        mAverageRise = (float(mAverageCount) * mAverageRise + average) / float(mAverageCount + 1);
        ++mAverageCount;
    } else {
        mAverageRise = 0.05f * average + 0.95f * mAverageRise;
    }
}

void CClapAlg::finishProcessing()
{
    setProcessingFinished(0);
}
