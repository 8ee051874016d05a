/*
 * Runs the rhythm analyser over click trains and rendered claps and compares its events with the
 * known onset times. A helper records the analyser's signal and splits the events by the sign of
 * their strength, so the tests can look at onsets, ends or both in order. One test holds onsets
 * and ends to time limits. The other reuses one analyser and one spy for three runs, so its steps
 * depend on their order.
 */
#include "analysis_corpus.h"

#include "sound/analysis/rhythm_analyser.h"

#include <QtCore/QJsonArray>
#include <QtTest/QtTest>

namespace {

// Times are in milliseconds. A strength above 0 counts as an onset and a strength of 0 or below as
// an end; the combined list keeps both kinds in the order they were signalled.
struct TRhythmEvents
{
    QList<int> onsets;
    QList<int> ends;
    QList<QPair<int, float>> all;
};

TRhythmEvents analyse(const TWaveMono &samples, int rate)
{
    CRhythmAnalyser analyser;
    // The spy has to exist before the stream runs, because it records only what is signalled after
    // it connects.
    QSignalSpy events(&analyser, &CRhythmAnalyser::rhythmEvent);
    runStream(&analyser, samples, rate);
    TRhythmEvents result;
    for (const QList<QVariant> &event : events) {
        const int time = event.at(0).toInt();
        const float strength = event.at(1).toFloat();
        result.all.append({time, strength});
        (strength > 0 ? result.onsets : result.ends).append(time);
    }
    return result;
}

} // namespace

class tst_RhythmAnalyser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onsetsAndEnds_data();
    void onsetsAndEnds();
    void switchedOffOrTooSoon();
};

void tst_RhythmAnalyser::onsetsAndEnds_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("click train") << QStringLiteral("clicks_44100.wav");
    QTest::newRow("click train at 48 kHz") << QStringLiteral("clicks_48000.wav");
    QTest::newRow("clicks 80 ms apart") << QStringLiteral("clicks_close.wav");
    QTest::newRow("rendered claps") << QStringLiteral("claps");
}

void tst_RhythmAnalyser::onsetsAndEnds()
{
    QFETCH(QString, source);
    TWaveMono samples;
    int rate = 0;
    QList<double> onsets;
    if (source == QLatin1String("claps")) {
        onsets = {0.5, 1.0, 1.4, 2.0};
        QList<TDrumHit> hits;
        for (double onset : onsets)
            hits.append({onset, 39});
        samples = renderDrums(hits, 3.0, &rate);
    } else {
        const TCorpusFile corpus = loadCorpusFile(source);
        samples = corpus.samples;
        rate = corpus.rate;
        for (const QJsonValue &onset : corpus.truth.value(QStringLiteral("onsets")).toArray())
            onsets.append(onset.toDouble());
    }
    QVERIFY(!samples.isEmpty());
    const TRhythmEvents events = analyse(samples, rate);
    qInfo() << "events (ms, strength):" << events.all;
    if (source != QLatin1String("claps"))
        qInfo() << "aubioonset (s):" << aubioLines({QStringLiteral("aubioonset"), QStringLiteral("-B"), QStringLiteral("2048"),
                                                    QStringLiteral("-H"), QStringLiteral("512")},
                                                   source);
    // Onsets are peaks of slopes that passed the rise threshold of 1; the smoothing and the
    // centred slope make them lag the sound by two to five blocks of 11.6 ms.
    QList<int> strong;
    // Weaker onsets, with a strength above 0 and up to 1, are not counted here, but they stay in
    // the onset list and may precede an end below.
    for (const auto &[time, strength] : events.all) {
        if (strength > 1)
            strong.append(time);
    }
    // A mismatch leaves the test here, which keeps the index into the strong onsets in range
    // below.
    QCOMPARE(strong.size(), onsets.size());
    for (qsizetype i = 0; i < onsets.size(); ++i) {
        // An onset at 0.5 s becomes 500 ms, so its event must lie from 510 to 560 ms.
        const int lag = strong.at(i) - int(onsets.at(i) * 1000);
        QVERIFY2(lag >= 10 && lag <= 60, qPrintable(QStringLiteral("onset %1 lags %2 ms").arg(i).arg(lag)));
    }
    // Each end follows an onset within 150 ms, and the last sound's end is reported.
    QVERIFY(!events.ends.isEmpty());
    QVERIFY(events.ends.constLast() > strong.constLast());
    for (int end : events.ends) {
        // Searching from the back finds the latest onset strictly before the end. The check
        // against the list's end must come before the dereference.
        const auto before = std::find_if(events.onsets.crbegin(), events.onsets.crend(), [end](int onset) { return onset < end; });
        QVERIFY(before != events.onsets.crend());
        QVERIFY2(end - *before <= 150, qPrintable(QString::number(end - *before)));
    }
}

void tst_RhythmAnalyser::switchedOffOrTooSoon()
{
    const TCorpusFile corpus = loadCorpusFile(QStringLiteral("clicks_44100.wav"));
    CRhythmAnalyser analyser;
    QSignalSpy events(&analyser, &CRhythmAnalyser::rhythmEvent);
    // The first blocks after the start never give an event, however loud.
    runStream(&analyser, corpus.samples.mid(22050 - 4 * 512, 4096), 44100);
    QCOMPARE(events.size(), 0);
    // Switched off, the analyser ignores the stream.
    analyser.setEnabled(false);
    runStream(&analyser, corpus.samples, 44100);
    // The spy was not cleared, so a count of 0 covers this run and the one before it.
    QCOMPARE(events.size(), 0);
    analyser.setEnabled(true);
    // The earlier runs left the count at 0, so all events counted below come from this run.
    runStream(&analyser, corpus.samples, 44100);
    QVERIFY(events.size() >= 8);
}

QTEST_MAIN(tst_RhythmAnalyser)
#include "tst_rhythm_analyser.moc"
