/*
 * Checks the tone generator by comparing its samples, stored settings, messages and chosen output
 * with values worked out by hand. The tests run without sound hardware: a null wave system stands
 * in for the devices, and a generator is built on it afresh for each data row. The signal tests
 * configure the generator, call rebuild() and then read samples(), so the settings must come
 * before the rebuild. The playback test instead lets play() do the building and goes through the
 * audio system singleton, the one piece of state here that outlives a test.
 */
#include "sound/audio/audio_system.h"
#include "sound/audio/tone_gen.h"
#include "sound/wave/wave_output_null.h"
#include "sound/wave/wave_system_null.h"

#include "message_box_catcher.h"

#include <QtCore/QtEndian>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cmath>

namespace {

// The sample counts and segment lengths in the data tables are worked out from this rate, so a
// change of rate means recalculating them too.
constexpr int kRate = 44100;


// Zero counts as non-negative, so a step from below zero to exactly zero is counted once and the
// following step upwards is not counted again. A tone that starts at zero gets no count for its
// start.
int risingZeroCrossings(const QList<float> &samples)
{
    int count = 0;
    for (qsizetype i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            ++count;
    }
    return count;
}

// A generator with its messages off and the fundamental alone, at the frequency given.
void pureTone(TToneGen &gen, float hertz, int shape, qint16 ms)
{
    gen.setShowMessages(false);
    gen.setTuningA(hertz);
    // Note 69 is the tuning A, so the fundamental sounds at exactly the frequency set on the line
    // above. With no other partial taking a share, it has the whole amplitude.
    gen.setPartial(0, false, 69.0f, 100, shape);
    gen.setDurationMs(ms);
}

} // namespace

// Qt Test runs the private slots in order of declaration and feeds a test the rows of the slot of
// the same name ending in _data. The names of a pair must therefore stay in step.
class tst_ToneGen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sampleCount_data();
    void sampleCount();
    void pitchOfEveryShape_data();
    void pitchOfEveryShape();
    void partialLevelsShareTheAmplitude_data();
    void partialLevelsShareTheAmplitude();
    void silentPartialsAreSkipped_data();
    void silentPartialsAreSkipped();
    void noiseFillsItsLevel();
    void envelopeSegments_data();
    void envelopeSegments();
    void valuesAreClamped_data();
    void valuesAreClamped();
    void play_data();
    void play();
    void outputFollowsDeviceChanges();
    void noteNames_data();
    void noteNames();
};

void tst_ToneGen::sampleCount_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("samples");
    QTest::newRow("shortest") << 10 << 441;
    QTest::newRow("half a second") << 500 << 22050;
    // 333 ms at 44100 Hz is 14685.3 samples, and the fraction is dropped. The longest row is cut
    // the same way, from 1445024.7.
    QTest::newRow("odd length") << 333 << 14685;
    // The largest duration a qint16 can hold. Its product with the rate, 1445024700, still fits a
    // signed 32-bit integer.
    QTest::newRow("longest") << 32767 << 1445024;
}

void tst_ToneGen::sampleCount()
{
    QFETCH(int, ms);
    QFETCH(int, samples);
    TWaveSystemNull system({}, {});
    TToneGen gen(nullptr, &system);
    pureTone(gen, 440.0f, TToneGen::Sine, qint16(ms));
    gen.rebuild();
    QCOMPARE(gen.samples().size(), samples);
}

// A tone sounds at its frequency whatever its shape, high notes included: one second has
// one rising zero crossing per period.
void tst_ToneGen::pitchOfEveryShape_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<float>("hertz");
    const struct {
        const char *name;
        int shape;
    } shapes[] = {{"sine", TToneGen::Sine}, {"square", TToneGen::Square}, {"triangle", TToneGen::Triangle},
                  {"sawtooth", TToneGen::Sawtooth}};
    for (const auto &shape : shapes) {
        // 4186 Hz has about 10.5 samples per period. A generator that rounded the period to 10 or
        // 11 whole samples would give some 4410 or 4009 crossings in a second and fail.
        for (float hertz : {440.0f, 1760.0f, 4186.0f}) {
            QTest::addRow("%s %g Hz", shape.name, double(hertz)) << shape.shape << hertz;
        }
    }
}

void tst_ToneGen::pitchOfEveryShape()
{
    QFETCH(int, shape);
    QFETCH(float, hertz);
    TWaveSystemNull system({}, {});
    TToneGen gen(nullptr, &system);
    pureTone(gen, hertz, shape, 1000);
    gen.rebuild();
    QCOMPARE(gen.samples().size(), kRate);
    const int crossings = risingZeroCrossings(gen.samples());
    // One crossing of slack covers the ends of the tone, where a period may begin or finish
    // without a step from negative to non-negative.
    QVERIFY2(std::abs(crossings - int(hertz)) <= 1, qPrintable(QString::number(crossings)));
}

// The partials here are squares at the fundamental's frequency, so the tone is a square of
// their summed share plus a sine of the fundamental's share.
void tst_ToneGen::partialLevelsShareTheAmplitude_data()
{
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<double>("squareShare");
    QTest::addColumn<double>("sineShare");
    // The partials take 30 + 20 = 50 percent and the fundamental keeps the other 50.
    QTest::newRow("below 100") << QList<int>{30, 20} << 0.5 << 0.5;
    QTest::newRow("exactly 100") << QList<int>{60, 40} << 1.0 << 0.0;
    // The levels add up to 120, so they are scaled back to 100 in total, 50 each, and nothing is
    // left for the fundamental.
    QTest::newRow("60 and 60") << QList<int>{60, 60} << 1.0 << 0.0;
    // The sum is 105, so 70 becomes 66.67 and 35 becomes 33.33. Cut to 66 and 33 they make 99, and
    // the fundamental gets the remaining 1 percent.
    QTest::newRow("scaled shares are truncated") << QList<int>{70, 35} << 0.99 << 0.01;
    // The sum is 160, so each 20 becomes 12.5 and is cut to 12. Eight of them make 96, leaving 4
    // for the fundamental.
    QTest::newRow("eight partials") << QList<int>{20, 20, 20, 20, 20, 20, 20, 20} << 0.96 << 0.04;
}

void tst_ToneGen::partialLevelsShareTheAmplitude()
{
    QFETCH(QList<int>, levels);
    QFETCH(double, squareShare);
    QFETCH(double, sineShare);
    TWaveSystemNull system({}, {});
    TToneGen gen(nullptr, &system);
    // 441 Hz gives a period of exactly 100 samples, so the square's edges fall on whole samples
    // and the expected value can be computed without rounding the phase.
    pureTone(gen, 441.0f, TToneGen::Sine, 100);
    gen.setVolume(80);
    // Index 0 is the fundamental, so the partials start at 1. A ratio of 1.0 puts them on the
    // fundamental's frequency and in phase with each other, which lets their shares simply add up.
    for (int k = 0; k < levels.size(); ++k)
        gen.setPartial(k + 1, true, 1.0f, qint16(levels[k]), TToneGen::Square);
    gen.rebuild();

    const double period = 100.0; // 44100 / 441
    const QList<float> &samples = gen.samples();
    for (int j = 0; j < samples.size(); ++j) {
        // The square starts with its negative half: samples 0 to 49 are -1 and 50 to 99 are +1.
        // The sine starts at zero and rises, so the two have opposite signs within a period.
        const double square = std::fmod(j, period) < period / 2 ? -1.0 : 1.0;
        const double expected = 0.8 * (squareShare * square + sineShare * std::sin(j * 2.0 * M_PI / period));
        QVERIFY2(std::abs(samples[j] - expected) < 1e-5, qPrintable(QStringLiteral("sample %1").arg(j)));
    }
}

void tst_ToneGen::silentPartialsAreSkipped_data()
{
    QTest::addColumn<float>("tuningA");
    QTest::addColumn<int>("partialLevel");
    QTest::addColumn<float>("partialRatio");
    // In the first two rows the partial has level 0, so the fundamental has the whole amplitude
    // and must itself be left out.
    QTest::newRow("fundamental above the sample rate") << 50000.0f << 0 << 2.0f;
    QTest::newRow("zero frequency") << 0.0f << 0 << 2.0f;
    // Here the partial takes the full 100 percent and the fundamental is left with nothing. 440 Hz
    // times 120 is 52800 Hz, above the rate of 44100.
    QTest::newRow("partial above the sample rate, fundamental without share") << 440.0f << 100 << 120.0f;
    QTest::newRow("partial of zero frequency, fundamental without share") << 440.0f << 100 << 0.0f;
}

void tst_ToneGen::silentPartialsAreSkipped()
{
    QFETCH(float, tuningA);
    QFETCH(int, partialLevel);
    QFETCH(float, partialRatio);
    TWaveSystemNull system({}, {});
    TToneGen gen(nullptr, &system);
    pureTone(gen, tuningA, TToneGen::Square, 100);
    gen.setPartial(1, true, partialRatio, qint16(partialLevel), TToneGen::Square);
    gen.rebuild();
    // Skipping a partial must not shorten the tone: 100 ms still gives 4410 samples.
    QCOMPARE(gen.samples().size(), 4410);
    // QCOMPARE on floats allows a difference relative to the smaller value, so against zero only
    // an exact zero passes.
    for (float sample : gen.samples())
        QCOMPARE(sample, 0.0f);
}

// Noise spreads over the whole of its amplitude and never beyond.
void tst_ToneGen::noiseFillsItsLevel()
{
    TWaveSystemNull system({}, {});
    TToneGen gen(nullptr, &system);
    pureTone(gen, 440.0f, TToneGen::Noise, 100);
    gen.setVolume(50);
    gen.rebuild();
    // The two iterators come from separate calls and are read afterwards, so samples() has to
    // refer to the same living list both times.
    const auto [low, high] = std::minmax_element(gen.samples().begin(), gen.samples().end());
    QVERIFY(*low >= -0.5f && *high <= 0.5f);
    // The noise must reach the outer tenth of its amplitude on both sides. With 4410 evenly spread
    // samples, missing it by chance is practically impossible.
    QVERIFY(*low < -0.45f && *high > 0.45f);
}

// A full-scale square has the envelope as its magnitude.
void tst_ToneGen::envelopeSegments_data()
{
    // Attack, hold, decay and release are percentages of the tone's length, but the fourth number
    // is the sustain level. The sustain's length is whatever the other segments leave over.
    QTest::addColumn<QList<int>>("envelope"); // attack, hold, decay, sustain, release
    QTest::addColumn<QList<int>>("lengths");  // attack, hold, decay, sustain, release samples
    // 5 percent of 22050 is 1102.5, cut to 1102. The sustain gets 22050 - 4 * 1102 = 17642, so the
    // cut fractions end up in it.
    QTest::newRow("short segments") << QList<int>{5, 5, 5, 50, 5} << QList<int>{1102, 1102, 1102, 17642, 1102};
    // The four lengths add up to 160, so each is scaled to 25 percent, 5512.5 samples, and cut to
    // 5512. The 2 samples left over by the cuts form the sustain.
    QTest::newRow("sum above 100") << QList<int>{40, 40, 40, 50, 40} << QList<int>{5512, 5512, 5512, 2, 5512};
    QTest::newRow("no attack, full sustain") << QList<int>{0, 10, 20, 100, 30}
                                             << QList<int>{0, 2205, 4410, 8820, 6615};
    QTest::newRow("silent sustain") << QList<int>{10, 0, 10, 0, 10} << QList<int>{2205, 0, 2205, 15435, 2205};
}

void tst_ToneGen::envelopeSegments()
{
    QFETCH(QList<int>, envelope);
    QFETCH(QList<int>, lengths);
    TWaveSystemNull system({}, {});
    TToneGen gen(nullptr, &system);
    pureTone(gen, 441.0f, TToneGen::Square, 500);
    gen.setEnvelope(qint16(envelope[0]), qint16(envelope[1]), qint16(envelope[2]), qint16(envelope[3]),
                    qint16(envelope[4]));
    gen.setEnvelopeEnabled(true);
    gen.rebuild();

    const QList<float> &samples = gen.samples();
    QCOMPARE(samples.size(), 22050);
    // The expected magnitudes below have no volume factor, as the volume is left at its default,
    // which must be full scale.
    const double x = envelope[3] / 100.0;
    QList<double> expected;
    // The attack starts at 0 and stops one step short of 1, which the next segment supplies. A
    // segment of length 0 never enters its loop, so the divisions by a length are not reached with
    // zero.
    for (int i = 0; i < lengths[0]; ++i)
        expected.append(double(i) / lengths[0]);
    for (int i = 0; i < lengths[1]; ++i)
        expected.append(1.0);
    for (int i = 0; i < lengths[2]; ++i)
        expected.append(1.0 - i * (1.0 - x) / lengths[2]);
    for (int i = 0; i < lengths[3]; ++i)
        expected.append(x);
    // The release starts at the sustain level and ends one step above zero: from 0.5 over 1102
    // samples the last value is 0.5 / 1102.
    for (int i = 0; i < lengths[4]; ++i)
        expected.append(x * (lengths[4] - i) / lengths[4]);
    QCOMPARE(expected.size(), samples.size());
    // The square changes sign every half period, so only its magnitude can be compared with the
    // envelope.
    for (int j = 0; j < samples.size(); ++j)
        QVERIFY2(std::abs(std::abs(samples[j]) - expected[j]) < 1e-5, qPrintable(QStringLiteral("sample %1").arg(j)));
}

void tst_ToneGen::valuesAreClamped_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("messages");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("message");
    const QString duration = QStringLiteral("ToneGen: Value must be between 10 and 32767");
    const QString percent = QStringLiteral("ToneGen: Value must be between 0 and 100");
    // There is no row for a duration that is too long, because the upper limit is also the largest
    // value the qint16 parameter can hold.
    QTest::newRow("duration below") << "duration" << 5 << true << 10 << duration;
    QTest::newRow("duration inside") << "duration" << 10 << true << 10 << QString();
    QTest::newRow("duration below, quiet") << "duration" << -200 << false << 10 << QString();
    QTest::newRow("volume above") << "volume" << 101 << true << 100 << percent;
    QTest::newRow("volume below") << "volume" << -1 << true << 0 << percent;
    QTest::newRow("volume inside") << "volume" << 0 << true << 0 << QString();
    QTest::newRow("sustain above") << "sustain" << 150 << true << 100 << percent;
    QTest::newRow("release below, quiet") << "release" << -5 << false << 0 << QString();
}

void tst_ToneGen::valuesAreClamped()
{
    QFETCH(QString, setter);
    QFETCH(int, value);
    QFETCH(bool, messages);
    QFETCH(int, stored);
    QFETCH(QString, message);
    TWaveSystemNull system({}, {});
    TToneGen gen(nullptr, &system);
    gen.setShowMessages(messages);
    // The catcher has to exist before the setter is called, since that call is what raises the
    // message.
    TMessageBoxCatcher boxes;
    int result = 0;
    if (setter == "duration") {
        gen.setDurationMs(qint16(value));
        result = gen.durationMs();
    } else if (setter == "volume") {
        gen.setVolume(qint16(value));
        result = gen.volume();
    } else if (setter == "sustain") {
        // The other arguments are within their limits, so a message can only come from the value
        // under test.
        gen.setEnvelope(10, 5, 20, qint16(value), 30);
        result = gen.sustain();
    } else {
        // Any setter name not matched above ends up here, so a new name in the table needs a
        // branch of its own.
        gen.setEnvelope(10, 5, 20, 50, qint16(value));
        result = gen.release();
    }
    QCOMPARE(result, stored);
    QCOMPARE(boxes.seen, message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_ToneGen::play_data()
{
    QTest::addColumn<bool>("selectOutput");
    QTest::addColumn<QString>("openError");
    QTest::addColumn<QString>("message");
    QTest::newRow("no output") << false << QString() << "ToneGen: A sound device has not been selected.";
    QTest::newRow("output refuses to open") << true << "Device is busy"
                                            << "ToneGen: Error occurred opening the sound device. Device is busy";
    QTest::newRow("plays") << true << QString() << QString();
}

// The tone goes to the audio system as a 16-bit mono wave file of its samples, once the
// selected output is open; without an open output nothing is built or played.
void tst_ToneGen::play()
{
    QFETCH(bool, selectOutput);
    QFETCH(QString, openError);
    QFETCH(QString, message);
    TWaveSystemNull system({}, {"Speakers"});
    TAudioSystem *audio = TAudioSystem::instance();
    TWaveSystem *previous = audio->waveSystem();
    audio->setWaveSystem(&system);
    // Holding this pointer keeps the earlier extract alive, so a new one cannot reuse its address
    // and pass for it in the comparison below.
    const QSharedPointer<TPreparedExtract> before = audio->preparedExtract();
    {
        // The inner scope destroys the generator while the null system it uses still exists and is
        // still set in the audio system.
        TToneGen gen(nullptr, &system);
        auto *output = static_cast<TWaveOutputNull *>(system.outputs().first());
        // Set before the output is selected, so the error is in place by the time anything tries
        // to open the device.
        output->setOpenError(openError);
        if (selectOutput)
            gen.setOutputDevice(0);
        gen.setDurationMs(250);
        TMessageBoxCatcher boxes;
        gen.play();
        QCOMPARE(boxes.seen, message.isEmpty() ? QStringList() : QStringList{message});
        if (message.isEmpty()) {
            QVERIFY(output->isOpen());
            const QByteArray &wave = gen.waveBytes();
            // 250 ms is 11025 samples of 2 bytes each, behind a 44-byte header: 22094 bytes. The
            // offsets 22, 24 and 34 below are the header's channel count, sample rate and bits per
            // sample.
            QCOMPARE(wave.size(), 44 + 2 * 11025);
            QVERIFY(wave.startsWith("RIFF"));
            QCOMPARE(wave.mid(8, 4), QByteArray("WAVE"));
            QCOMPARE(qFromLittleEndian<quint16>(wave.constData() + 22), quint16(1));    // mono
            QCOMPARE(qFromLittleEndian<quint32>(wave.constData() + 24), quint32(kRate));
            QCOMPARE(qFromLittleEndian<quint16>(wave.constData() + 34), quint16(16));
            QVERIFY(audio->preparedExtract());
            QCOMPARE(audio->preparedExtract()->data, wave);
        } else {
            QVERIFY(gen.waveBytes().isEmpty());
            QVERIFY(gen.samples().isEmpty());
            QCOMPARE(audio->preparedExtract(), before);
        }
        audio->stopAll();
    }
    audio->setWaveSystem(previous);
}

// A device plugged in becomes the output; when the output in use is unplugged the system's
// default takes its place; other removals leave it alone.
void tst_ToneGen::outputFollowsDeviceChanges()
{
    TWaveSystemNull system({}, {"Speakers", "Line out"});
    TToneGen gen(nullptr, &system);
    // A new generator has no output even though the system offers two; one has to be selected or
    // plugged in.
    QCOMPARE(gen.output(), nullptr);
    gen.setOutputDevice(1);
    QCOMPARE(gen.deviceName(), QStringLiteral("Line out"));
    // With two outputs the valid indexes are 0 and 1. An index past either end is ignored and the
    // current output stays.
    gen.setOutputDevice(2);
    gen.setOutputDevice(-1);
    QCOMPARE(gen.deviceName(), QStringLiteral("Line out"));
    QCOMPARE(gen.output(), system.outputs().at(1));

    system.simulateArrival(false, QStringLiteral("Headset"));
    // Handles pending events, so that a change notice sent through the event loop has reached the
    // generator before the checks.
    QCoreApplication::processEvents();
    QVERIFY(gen.output());
    QCOMPARE(gen.output()->name(), QStringLiteral("Headset"));
    QCOMPARE(gen.deviceName(), QStringLiteral("Headset"));

    system.simulateRemoval(false, QStringLiteral("Line out"));
    QCoreApplication::processEvents();
    QCOMPARE(gen.deviceName(), QStringLiteral("Headset"));

    system.simulateRemoval(false, QStringLiteral("Headset"));
    QCoreApplication::processEvents();
    QVERIFY(gen.output());
    QCOMPARE(gen.output(), system.outputs().at(system.defaultOutputIndex()));
    QCOMPARE(gen.deviceName(), QStringLiteral("Speakers"));
}

void tst_ToneGen::noteNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    // The octave is the number divided by 12 with no offset, so 60 is C5 and 119 = 9 * 12 + 11 is
    // B9. Some other naming schemes call note 60 C4 or C3.
    QTest::newRow("lowest") << 0 << "C0";
    QTest::newRow("middle C") << 60 << "C5";
    QTest::newRow("sharp") << 61 << "C#5";
    QTest::newRow("A") << 69 << "A5";
    QTest::newRow("B below C10") << 119 << "B9";
    QTest::newRow("highest") << 120 << "C10";
}

void tst_ToneGen::noteNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(midiNoteName(number), name);
}

// With Qt Widgets in use this creates a QApplication, which message boxes need. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_ToneGen)
#include "tst_tone_gen.moc"
