/*
 * Synthesises a tone into mSamples and plays it as an in-memory wave file. The setters only store
 * settings; the samples change when rebuild or play runs. rebuild stops the output, mixes the
 * entries of mPartials in synthesise and then, when enabled, lets applyEnvelope scale the same
 * samples in place, so that order is fixed. play needs an output, chosen by setOutputDevice or the
 * device-change slot, and turns the fresh samples into mWaveBytes before handing them to the audio
 * system.
 */
#include "sound/audio/tone_gen.h"

#include "sound/audio/audio_system.h"
#include "sound/media/wave_source.h"
#include "sound/wave/wave_output.h"
#include "sound/wave/wave_system.h"
#include "widget/message/message_routines.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>

#include <cmath>

namespace {

const QString boxTitle()
{
    return QStringLiteral("ToneGen");
}

// Twelve steps double the frequency and pitch 69 is the tuning note: with 440 Hz, pitch 81 gives
// 880 and 57 gives 220.
float pitchToFrequency(float pitch, float tuningA)
{
    return std::pow(2.0f, (pitch - 69.0f) / 12.0f) * tuningA;
}

} // namespace

TToneGen::TToneGen(QObject *parent, TWaveSystem *waveSystem)
    : QObject(parent)
    , mWaveSystem(waveSystem ? waveSystem : TAudioSystem::instance()->waveSystem())
{
    mPartials[0] = Partial{100, 69.0f, false, Sine};
    // The partials start silent but preset to whole multiples of the fundamental, from ratio 2 for
    // entry 1 to ratio 9 for entry 8.
    for (int k = 1; k < PartialCount; ++k)
        mPartials[k] = Partial{0, float(k + 1), true, Sine};
    connect(mWaveSystem, &TWaveSystem::waveOutDeviceChanged, this, &TToneGen::waveOutDeviceChanged);
}

TToneGen::~TToneGen()
{
    if (mOutput) {
        mOutput->stop(true);
        mOutput->close();
    }
}

TWaveOutput *TToneGen::output() const
{
    return mOutput;
}

// Returns the value or the limit it passed; mShowMessages decides only whether the user is told.
// For 0 to 100, 130 gives 100 and -5 gives 0.
qint16 TToneGen::checkRange(int minimum, int maximum, int value) const
{
    if (value >= minimum && value <= maximum)
        return qint16(value);
    if (mShowMessages)
        warn(tr("Value must be between %1 and %2").arg(minimum).arg(maximum));
    return qint16(value > maximum ? maximum : minimum);
}

void TToneGen::warn(const QString &text) const
{
    IMessageRoutines::warningBox(nullptr, boxTitle(), text);
}

void TToneGen::stopOutput()
{
    if (mOutput)
        mOutput->stop(true);
}

void TToneGen::setOutputDevice(int index)
{
    // An index outside the list, including the -1 of a name lookup that found nothing, keeps the
    // present device.
    if (index < 0 || index >= mWaveSystem->outputs().size())
        return;
    if (mOutput) {
        mOutput->stop(true);
        mOutput->close();
    }
    mOutput = mWaveSystem->outputs().at(index);
    mDeviceName = mOutput->name();
}

void TToneGen::setPartial(int index, bool isRatio, float pitch, qint16 level, qint32 shape)
{
    if (index < 0 || index >= PartialCount)
        return;
    mPartials[index] = Partial{level, pitch, isRatio, shape};
}

void TToneGen::setEnvelope(qint16 attack, qint16 hold, qint16 decay, qint16 sustain, qint16 release)
{
    mAttack = checkRange(0, 100, attack);
    mHold = checkRange(0, 100, hold);
    mDecay = checkRange(0, 100, decay);
    mSustain = checkRange(0, 100, sustain);
    mRelease = checkRange(0, 100, release);
}

void TToneGen::setDurationMs(qint16 ms)
{
    mDurationMs = checkRange(10, 32767, ms);
}

void TToneGen::setVolume(qint16 percent)
{
    mVolume = checkRange(0, 100, percent);
}

void TToneGen::rebuild()
{
    stopOutput();
    synthesise();
    if (mEnvelopeEnabled)
        applyEnvelope();
}

void TToneGen::synthesise()
{
    const int n = int(float(mDurationMs) * float(SampleRate) / 1000.0f);
    mSamples.fill(0.0f, n);

    // The partials share at most the whole amplitude; the fundamental takes the rest.
    std::array<int, PartialCount> levels{};
    int partialSum = 0;
    for (int k = 1; k < PartialCount; ++k) {
        levels[k] = mPartials[k].level;
        partialSum += levels[k];
    }
    // Scaling rounds down, so non-negative levels cannot sum past 100 again: 80 and 70 become 53
    // and 46, leaving 1 for the fundamental.
    if (partialSum > 100) {
        const int oldSum = partialSum;
        partialSum = 0;
        for (int k = 1; k < PartialCount; ++k) {
            levels[k] = int(levels[k] * 100.0 / oldSum);
            partialSum += levels[k];
        }
    }
    levels[0] = 100 - partialSum;

    const float f0 = pitchToFrequency(mPartials[0].pitch, mTuningA);
    float *out = mSamples.data();
    for (int k = 0; k < PartialCount; ++k) {
        const Partial &entry = mPartials[k];
        const float f = (k > 0 && entry.isRatio) ? f0 * entry.pitch : pitchToFrequency(entry.pitch, mTuningA);
        if (levels[k] < 1 || f == 0.0f)
            continue;
        const float p = float(SampleRate) / std::fabs(f);
        if (p < 1.0f)
            continue;
        // Every shape runs on the exact period: a whole-sample period would sound sharp,
        // the more the higher the partial.
        const double period = p;
        const double half = period * 0.5;
        // Volume and level are both percentages: volume 50 and level 40 give an amplitude of 0.2.
        double a = mVolume * (levels[k] / 100.0) / 100.0;
        // A negative ratio makes the frequency negative: its size sets the period, its sign turns
        // the wave upside down.
        if (f < 0.0f)
            a = -a;
        for (int j = 0; j < n; ++j) {
            const double phase = std::fmod(double(j), period);
            double value = 0.0;
            switch (entry.shape) {
            case Sine:
                value = a * std::sin(j * 2.0 * M_PI / p);
                break;
            case Square:
                value = phase < half ? -a : a;
                break;
            case Triangle: {
                const double t = phase < half ? phase : period - phase;
                value = a * (t * 2.0 / half - 1.0);
                break;
            }
            case Sawtooth:
                value = a * (phase * 2.0 / period - 1.0);
                break;
            case Noise: {
                const quint32 x = QRandomGenerator::global()->generate();
                // The shift keeps 15 random bits, 0 to 32767, which map onto -1 to 1.
                value = a * ((x >> 17) * 2.0 / 32767 - 1.0);
                break;
            }
            default:
                break;
            }
            out[j] += float(value);
        }
    }
}

void TToneGen::applyEnvelope()
{
    const int n = int(mSamples.size());
    int attack = mAttack;
    int decay = mDecay;
    int hold = mHold;
    int release = mRelease;
    const int sum = attack + decay + hold + release;
    // Segments that ask for over 100 percent are scaled down, and release takes the rounding
    // remainder: attack 50, decay 40, hold 30 and release 60 become 27, 22, 16 and 35.
    if (sum > 100) {
        attack = attack * 100 / sum;
        decay = decay * 100 / sum;
        hold = hold * 100 / sum;
        release = 100 - attack - decay - hold;
    }
    const int a = attack * n / 100;
    const int h = hold * n / 100;
    const int d = decay * n / 100;
    const int r = release * n / 100;
    // Sustain gets whatever the rounded-down lengths leave, so the five segments cover n exactly.
    // With 4410 samples and the default settings they are 441, 220, 882 and 1323, leaving 1544.
    const int s = n - a - h - d - r;
    const float x = mSustain / 100.0f;

    float *out = mSamples.data();
    int at = 0;
    for (int i = 0; i < a; ++i)
        out[at++] *= float(i) / float(a);
    // Hold keeps full amplitude, so its samples are only stepped over.
    at += h;
    for (int i = 0; i < d; ++i)
        out[at++] *= 1.0f - float(i) * (1.0f - x) / float(d);
    for (int i = 0; i < s; ++i)
        out[at++] *= x;
    for (int i = 0; i < r; ++i)
        out[at++] *= x * float(r - i) / float(r);
    for (; at < n; ++at)
        out[at] = 0.0f;
}

void TToneGen::play()
{
    stopOutput();
    if (!mOutput) {
        warn(tr("A sound device has not been selected."));
        return;
    }
    if (!mOutput->isOpen()) {
        const QString error = mOutput->open();
        if (!error.isEmpty()) {
            warn(tr("Error occurred opening the sound device. ") + error);
            return;
        }
    }
    // Opening the buffer for writing overwrites from the start without shortening, so the bytes of
    // a longer earlier tone must go first.
    mWaveBytes.clear();
    QBuffer buffer(&mWaveBytes);
    buffer.open(QIODevice::WriteOnly);
    rebuild();
    writeWaveFile(mSamples, &buffer, SampleRate);
    buffer.close();
    TAudioSystem::instance()->playBlob(mWaveBytes, nullptr, false, 1.0f);
}

// A device that is added becomes the output; a removal matters only when it names the current one.
void TToneGen::waveOutDeviceChanged(QString name, bool isAdded)
{
    if (isAdded) {
        setOutputDevice(int(mWaveSystem->outputDeviceNames().indexOf(name)));
        return;
    }
    if (name != mDeviceName)
        return;
    // Cleared first so that setOutputDevice does not stop or close the device that has gone.
    mOutput = nullptr;
    setOutputDevice(mWaveSystem->defaultOutputIndex());
}

// Needs a number of 0 or more, as a negative remainder would index before the table. 69 gives
// index 9 and octave 5, "A5".
QString midiNoteName(int midiNumber)
{
    static const char *const names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return QStringLiteral("%1%2").arg(QLatin1String(names[midiNumber % 12])).arg(midiNumber / 12);
}
