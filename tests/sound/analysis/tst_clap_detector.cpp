#include "analysis_corpus.h"

#include "sound/analysis/clap_detector.h"

#include <QtCore/QJsonArray>
#include <QtTest/QtTest>

#include <cmath>

namespace {

QList<int> clapTimes(const TWaveMono &samples, int rate)
{
    CClapAlg detector;
    QSignalSpy claps(&detector, &CClapAlg::clapEvent);
    runStream(&detector, samples, rate);
    QList<int> times;
    for (const QList<QVariant> &clap : claps)
        times.append(clap.at(0).toInt());
    return times;
}

// Decaying bursts of noise, 5 ms long and peaking near 0.3, at the given samples, over a
// noise floor at -60 dB.
TWaveMono bursts(const QList<int> &starts, int length)
{
    TWaveMono samples(length, 0.0f);
    quint32 seed = 12345;
    for (float &x : samples) {
        seed = seed * 1664525u + 1013904223u;
        x = 0.001f * (float(seed >> 8) / float(1 << 24) * 2 - 1);
    }
    for (int start : starts) {
        for (int i = 0; i < 220 && start + i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const float noise = float(seed >> 8) / float(1 << 24) * 2 - 1;
            samples[start + i] += 0.3f * std::exp(-i / 44.0f) * noise;
        }
    }
    return samples;
}

} // namespace

class tst_ClapDetector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renderedHitsAtTheirTimes_data();
    void renderedHitsAtTheirTimes();
    void refractoryInterval_data();
    void refractoryInterval();
    void timesFollowTheRate();
    void steadySoundsAreNoClaps();
};

void tst_ClapDetector::renderedHitsAtTheirTimes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("velocity");
    QTest::newRow("hand clap") << 39 << 100;
    QTest::newRow("hand clap at -20 dBFS") << 39 << 60;
    QTest::newRow("side stick") << 37 << 100;
    QTest::newRow("woodblock") << 76 << 100;
}

void tst_ClapDetector::renderedHitsAtTheirTimes()
{
    QFETCH(int, key);
    QFETCH(int, velocity);
    const QList<double> onsets{0.5, 0.9, 1.4, 1.6, 2.2};
    QList<TDrumHit> hits;
    for (double onset : onsets)
        hits.append({onset, key, velocity});
    int rate = 0;
    const TWaveMono samples = renderDrums(hits, 3.0, &rate);
    QVERIFY2(!samples.isEmpty(), "the synthesizer did not open");
    float peak = 0;
    for (float x : samples)
        peak = qMax(peak, std::abs(x));
    const QList<int> times = clapTimes(samples, rate);
    qInfo() << "peak" << 20 * std::log10(peak) << "dBFS; found (ms):" << times;
    QCOMPARE(times.size(), onsets.size());
    for (qsizetype i = 0; i < onsets.size(); ++i) {
        const int error = times.at(i) - int(onsets.at(i) * 1000);
        QVERIFY2(error >= 0 && error <= 15, qPrintable(QString::number(error)));
    }
}

void tst_ClapDetector::refractoryInterval_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("claps");
    // A clap is placed on the frame grid of 16 samples where its rise peaks, a frame or two
    // into the burst: the gaps keep six frames from 100 ms on either side.
    QTest::newRow("44.1 kHz, inside 100 ms") << 44100 << 4320 << 1;
    QTest::newRow("44.1 kHz, after 100 ms") << 44100 << 4512 << 2;
    QTest::newRow("48 kHz, inside 100 ms") << 48000 << 4704 << 1;
    QTest::newRow("48 kHz, after 100 ms") << 48000 << 4896 << 2;
}

void tst_ClapDetector::refractoryInterval()
{
    QFETCH(int, rate);
    QFETCH(int, gap);
    QFETCH(int, claps);
    const TWaveMono samples = bursts({20000, 20000 + gap}, 8 * 4096);
    const QList<int> times = clapTimes(samples, rate);
    QCOMPARE(times.size(), claps);
    QVERIFY(std::abs(times.constFirst() - 20000 * 1000 / rate) <= 2);
}

void tst_ClapDetector::timesFollowTheRate()
{
    QList<QList<int>> perRate;
    for (const char *name : {"clicks_44100.wav", "clicks_48000.wav"}) {
        const TCorpusFile corpus = loadCorpusFile(QString::fromLatin1(name));
        QVERIFY(!corpus.samples.isEmpty());
        perRate.append(clapTimes(corpus.samples, corpus.rate));
        const QJsonArray onsets = corpus.truth.value(QStringLiteral("onsets")).toArray();
        QCOMPARE(perRate.constLast().size(), onsets.size());
        for (qsizetype i = 0; i < onsets.size(); ++i) {
            const int error = perRate.constLast().at(i) - int(onsets.at(i).toDouble() * 1000);
            QVERIFY2(error >= -1 && error <= 2, qPrintable(QString::number(error)));
        }
    }
    // Within one frame of 16 samples (0.4 ms) of each other: the same whole milliseconds,
    // or one apart.
    for (qsizetype i = 0; i < perRate.at(0).size(); ++i)
        QVERIFY(std::abs(perRate.at(0).at(i) - perRate.at(1).at(i)) <= 1);
}

void tst_ClapDetector::steadySoundsAreNoClaps()
{
    // A tone at -30 dBFS fading in over 50 ms, then steady for four seconds.
    TWaveMono tone(48 * 4096);
    for (int i = 0; i < tone.size(); ++i)
        tone[i] = 0.03f * std::min(1.0f, i / 2205.0f) * float(std::sin(2 * M_PI * 440.0 * i / 44100));
    QCOMPARE(clapTimes(tone, 44100), QList<int>());
    // A level switched on that stays: the largest rise of all, but no decay after it.
    TWaveMono step(16 * 4096, 0.0f);
    std::fill(step.begin() + 20000, step.end(), 0.3f);
    QCOMPARE(clapTimes(step, 44100), QList<int>());
    // The same rise falling back within a frame or two is a clap.
    std::fill(step.begin() + 20040, step.end(), 0.0f);
    QCOMPARE(clapTimes(step, 44100).size(), 1);
}

QTEST_MAIN(tst_ClapDetector)
#include "tst_clap_detector.moc"
