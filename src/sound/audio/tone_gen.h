#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <array>

class TWaveOutput;
class TWaveSystem;

// One tone built additively from a fundamental and up to eight partials, each with its own
// shape and level, shaped by an optional five-segment envelope and played as a wave file.
class TToneGen : public QObject
{
    Q_OBJECT

public:
    enum Shape { Sine = 0, Square = 1, Triangle = 2, Sawtooth = 3, Noise = 4 };

    // Entry 0 is the fundamental; its stored level is not used (the fundamental gets what
    // the partials leave of 100).
    struct Partial
    {
        qint16 level = 0;    // percent of the tone's amplitude
        float pitch = 69.0f; // MIDI number, or with isRatio a multiplier of the fundamental
        bool isRatio = false;
        qint32 shape = Sine;
    };
    static constexpr int PartialCount = 9;
    static constexpr int SampleRate = 44100;

    // Without a wave system the audio system's is used.
    explicit TToneGen(QObject *parent = nullptr, TWaveSystem *waveSystem = nullptr);
    ~TToneGen() override;

    void setOutputDevice(int index);
    void setPartial(int index, bool isRatio, float pitch, qint16 level, qint32 shape);
    void setEnvelope(qint16 attack, qint16 hold, qint16 decay, qint16 sustain, qint16 release);
    void setEnvelopeEnabled(bool enabled) { mEnvelopeEnabled = enabled; }
    void setTuningA(float hertz) { mTuningA = hertz; }
    void setDurationMs(qint16 ms);
    void setVolume(qint16 percent);
    // Out-of-range values are still clamped without messages.
    void setShowMessages(bool show) { mShowMessages = show; }

    void rebuild();
    void play();

    const QList<float> &samples() const { return mSamples; }
    const Partial &partial(int index) const { return mPartials.at(index); }
    qint16 attack() const { return mAttack; }
    qint16 hold() const { return mHold; }
    qint16 decay() const { return mDecay; }
    qint16 sustain() const { return mSustain; }
    qint16 release() const { return mRelease; }
    qint16 durationMs() const { return mDurationMs; }
    qint16 volume() const { return mVolume; }
    TWaveOutput *output() const;
    const QString &deviceName() const { return mDeviceName; }
    const QByteArray &waveBytes() const { return mWaveBytes; }

private Q_SLOTS:
    void waveOutDeviceChanged(QString name, bool isAdded);

private:
    qint16 checkRange(int minimum, int maximum, int value) const;
    void warn(const QString &text) const;
    void stopOutput();
    void synthesise();
    void applyEnvelope();

    TWaveSystem *mWaveSystem;
    QList<float> mSamples;
    std::array<Partial, PartialCount> mPartials;
    qint16 mAttack = 10;
    qint16 mDecay = 20;
    qint16 mHold = 5;
    qint16 mRelease = 30;
    qint16 mSustain = 50;
    bool mEnvelopeEnabled = false;
    float mTuningA = 440.0f;
    qint16 mDurationMs = 100;
    qint16 mVolume = 100;
    QByteArray mWaveBytes;
    QPointer<TWaveOutput> mOutput;
    QString mDeviceName;
    bool mShowMessages = true;
};

// "C5" for 60: the note name and the octave, with middle C in octave 5.
QString midiNoteName(int midiNumber);
