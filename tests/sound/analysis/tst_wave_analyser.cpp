/*
 * Drives the analysis front end with synthetic and recorded samples and checks what it forwards,
 * when it reports the end of a run and how it shuts down. The helper sendRun plays the source:
 * start, whole buffers, finish, all emitted from the test thread. The pitch and rhythm analysers
 * work on threads of their own, so their reports reach the front end only while this thread's
 * event loop turns, which the QTRY macros see to. A plain comparison before the first QTRY
 * therefore sees the state with those reports still queued.
 */
#include "analysis_corpus.h"

#include "sound/analysis/wave_analyser.h"

#include <QtCore/QMutex>
#include <QtTest/QtTest>

namespace {

// Emits one complete run in buffers of 4096 samples. A shorter tail is left out: 10000 samples go
// out as two buffers and the last 1808 are not sent. The same index goes with each buffer, so it
// can't serve as a position.
void sendRun(TWaveBufferSignalling *source, const TWaveMono &samples, int64_t madeUpIndex)
{
    Q_EMIT source->bufferingStarted(44100, 4096, 4096);
    for (qsizetype start = 0; start + 4096 <= samples.size(); start += 4096)
        Q_EMIT source->bufferOut(samples.mid(start, 4096), madeUpIndex);
    Q_EMIT source->bufferingFinished();
}

} // namespace

class tst_WaveAnalyser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void childrenSeeIndicesFromZero();
    void finishesAfterThePitchAnalyser();
    void reportsOfAnEndedRunStayInIt_data();
    void reportsOfAnEndedRunStayInIt();
    void aRunBegunOverAnUnfinishedOneIsHeard();
    void rhythmRunsOnItsOwnThread();
    void teardownJoinsThreadsFirst();
};

void tst_WaveAnalyser::childrenSeeIndicesFromZero()
{
    TWaveBufferSignalling source;
    TWaveAnalyser analyser;
    analyser.connectTo(&source);
    QSignalSpy out(&analyser, &TWaveBufferSignalling::bufferOut);
    QSignalSpy finished(&analyser, &TWaveAnalyserBase::processingFinished);
    for (int run = 0; run < 2; ++run) {
        out.clear();
        sendRun(&source, TWaveMono(3 * 4096, 0.0f), 777);
        QList<int64_t> indices;
        for (const QList<QVariant> &call : out)
            indices.append(call.at(1).value<int64_t>());
        // The source sent 777 with each buffer, so these positions are the front end's own count,
        // and they begin at 0 again in the second run.
        QCOMPARE(indices, QList<int64_t>({0, 4096, 8192}));
        QTRY_COMPARE(finished.size(), run + 1);
    }
    // After the end of a run the front end drops what still comes.
    out.clear();
    Q_EMIT source.bufferOut(TWaveMono(4096, 0.0f), 0);
    QCOMPARE(out.size(), 0);
}

void tst_WaveAnalyser::finishesAfterThePitchAnalyser()
{
    const TCorpusFile corpus = loadCorpusFile(QStringLiteral("saw_notes.wav"));
    TWaveBufferSignalling source;
    TWaveAnalyser analyser;
    QVERIFY(analyser.pitchAnalyser.thread() != QThread::currentThread());
    QCOMPARE(analyser.clapDetector.thread(), QThread::currentThread());
    QVERIFY(analyser.pitchAnalyser.isEnabled());
    QVERIFY(!analyser.clapDetector.isEnabled());
    QVERIFY(!analyser.rhythmAnalyser.isEnabled());
    analyser.connectTo(&source);
    QSignalSpy sounds(&analyser, &TWaveAnalyser::soundDetected);
    QSignalSpy notes(&analyser, &TWaveAnalyser::noteChanged);
    QSignalSpy pitchFinished(&analyser.pitchAnalyser, &TWaveAnalyserBase::processingFinished);
    QSignalSpy finished(&analyser, &TWaveAnalyserBase::processingFinished);
    const TWaveMono samples = corpus.samples.mid(0, 40 * 4096);
    sendRun(&source, samples, 0);
    // The front end's own finish does not report: the pitch analyser is still at work.
    QCOMPARE(finished.size(), 0);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(pitchFinished.size(), 1);
    // 163840 samples hold (163840 - 4096) / 2048 + 1 = 79 overlapping blocks, with one level
    // report for each. They must all be in by the time the finish is reported.
    QCOMPARE(sounds.size(), (samples.size() - 4096) / 2048 + 1);
    QVERIFY(!notes.isEmpty());
    QCOMPARE(notes.at(0).at(1).toInt(), 36);
}

void tst_WaveAnalyser::reportsOfAnEndedRunStayInIt_data()
{
    QTest::addColumn<bool>("waitForTheFirst");
    // The next run begins once everything of the first has arrived, or at once: the pitch
    // thread is then still on the first run (this thread takes in nothing it sends meanwhile).
    QTest::newRow("after the first run's reports") << true;
    QTest::newRow("while the first is being analysed") << false;
}

void tst_WaveAnalyser::reportsOfAnEndedRunStayInIt()
{
    QFETCH(bool, waitForTheFirst);
    const TCorpusFile corpus = loadCorpusFile(QStringLiteral("saw_notes.wav"));
    TWaveBufferSignalling source;
    TWaveAnalyser analyser;
    analyser.connectTo(&source);
    QSignalSpy finished(&analyser, &TWaveAnalyserBase::processingFinished);
    QSignalSpy notes(&analyser, &TWaveAnalyser::noteChanged);
    QSignalSpy sounds(&analyser, &TWaveAnalyser::soundDetected);
    QSignalSpy pitches(&analyser, &TWaveAnalyser::pitchDetected);
    sendRun(&source, corpus.samples.mid(0, 40 * 4096), 0);
    if (waitForTheFirst) {
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(notes.at(0).at(1).toInt(), 36);
        QVERIFY(!pitches.isEmpty());
        // Emptied so that the zero counts further down concern the second run alone.
        notes.clear();
        sounds.clear();
        pitches.clear();
    }
    // The second run is quiet: it has a level per block and no pitch or note.
    const TWaveMono silence(10 * 4096, 0.0f);
    sendRun(&source, silence, 0);
    // Both rows expect two finishes: a first run overtaken by the second still reports its end
    // once.
    QTRY_COMPARE(finished.size(), 2);
    // In the row that doesn't wait, the spies were not emptied, so a late note of the first run
    // would be counted here.
    QCOMPARE(notes.size(), 0);
    QCOMPARE(pitches.size(), 0);
    QList<int> times;
    for (const QList<QVariant> &call : std::as_const(sounds))
        times.append(call.at(0).toInt());
    QCOMPARE(times.size(), (silence.size() - 4096) / 2048 + 1);
    // The first time is the middle of the first block: 2048 x 1000 / 44100 = 46.4, cut to 46.
    // Times count from the start of the second run, so the last of the 19 blocks gives 38912 x
    // 1000 / 44100 = 882.
    QCOMPARE(times.constFirst(), 46);
    QCOMPARE(times.constLast(), (silence.size() - 4096 + 2048) * 1000 / 44100);
}

void tst_WaveAnalyser::aRunBegunOverAnUnfinishedOneIsHeard()
{
    // A source that begins again without ending its run: the pitch analyser never finishes
    // the first, and the second must still be heard.
    const TCorpusFile corpus = loadCorpusFile(QStringLiteral("saw_notes.wav"));
    TWaveBufferSignalling source;
    TWaveAnalyser analyser;
    analyser.connectTo(&source);
    QSignalSpy finished(&analyser, &TWaveAnalyserBase::processingFinished);
    QSignalSpy notes(&analyser, &TWaveAnalyser::noteChanged);
    Q_EMIT source.bufferingStarted(44100, 4096, 4096);
    Q_EMIT source.bufferOut(TWaveMono(4 * 4096, 0.0f), 0);
    sendRun(&source, corpus.samples.mid(0, 40 * 4096), 0);
    // Two starts but one finish: the run that was cut off reports none.
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!notes.isEmpty());
    QCOMPARE(notes.at(0).at(1).toInt(), 36);
}

void tst_WaveAnalyser::rhythmRunsOnItsOwnThread()
{
    const TCorpusFile corpus = loadCorpusFile(QStringLiteral("clicks_44100.wav"));
    TWaveBufferSignalling source;
    TWaveAnalyser analyser;
    QVERIFY(analyser.rhythmAnalyser.thread() != QThread::currentThread());
    QVERIFY(analyser.rhythmAnalyser.thread() != analyser.pitchAnalyser.thread());
    // Both are off after construction, so they are switched on before the run starts.
    analyser.rhythmAnalyser.setEnabled(true);
    analyser.clapDetector.setEnabled(true);
    analyser.connectTo(&source);
    QSignalSpy rhythm(&analyser, &TWaveAnalyser::rhythmEvent);
    QSignalSpy claps(&analyser, &TWaveAnalyser::clapEvent);
    QSignalSpy finished(&analyser, &TWaveAnalyserBase::processingFinished);
    sendRun(&source, corpus.samples, 0);
    QTRY_COMPARE(finished.size(), 1);
    // Both workers have reported by now: every forwarded event has arrived.
    QTRY_VERIFY(rhythm.size() >= 8);
    QCOMPARE(claps.size(), 8);
}

void tst_WaveAnalyser::teardownJoinsThreadsFirst()
{
    // The list and the mutex sit outside the inner scope because the callbacks still use them
    // while the analyser is being destroyed.
    QList<QString> order;
    QMutex mutex;
    // Called from both worker threads as well as this one, hence the lock around the append.
    const auto note = [&](const QString &what) {
        QMutexLocker lock(&mutex);
        order.append(what);
    };
    {
        // Declared before the analyser and so destroyed after it: the source is still there during
        // the whole teardown.
        TWaveBufferSignalling source;
        TWaveAnalyser analyser;
        analyser.rhythmAnalyser.setEnabled(true);
        analyser.connectTo(&source);
        // A thread emits finished itself, and the direct connection records it there and then. A
        // queued call would wait for this thread's event loop and miss its place in the order.
        connect(analyser.pitchAnalyser.thread(), &QThread::finished, this, [&] { note(QStringLiteral("pitch thread")); }, Qt::DirectConnection);
        connect(analyser.rhythmAnalyser.thread(), &QThread::finished, this, [&] { note(QStringLiteral("rhythm thread")); }, Qt::DirectConnection);
        for (QObject *child : {static_cast<QObject *>(&analyser.pitchAnalyser), static_cast<QObject *>(&analyser.rhythmAnalyser),
                               static_cast<QObject *>(&analyser.clapDetector)})
            connect(child, &QObject::destroyed, this, [&] { note(QStringLiteral("analyser")); }, Qt::DirectConnection);
        // Plenty still queued to both workers when the front end goes.
        Q_EMIT source.bufferingStarted(44100, 4096, 4096);
        for (int i = 0; i < 200; ++i)
            Q_EMIT source.bufferOut(TWaveMono(4096, 0.1f), 0);
    }
    // Two threads and three analysers, each recorded once.
    QCOMPARE(order.size(), 5);
    // Which of the two threads ends first is not fixed, so the first two entries are compared as a
    // set.
    QCOMPARE(QSet<QString>(order.begin(), order.begin() + 2),
             QSet<QString>({QStringLiteral("pitch thread"), QStringLiteral("rhythm thread")}));
    QCOMPARE(order.mid(2), QList<QString>(3, QStringLiteral("analyser")));
}

QTEST_MAIN(tst_WaveAnalyser)
#include "tst_wave_analyser.moc"
