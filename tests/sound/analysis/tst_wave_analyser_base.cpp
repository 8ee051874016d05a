/*
 * Checks the base of the analyser chain: how a stream is cut into overlapping blocks, how it is
 * passed on, and when an analyser reports that it and its children are done. The helper sendRamp
 * feeds samples whose value equals their position, so a block's content shows where it was taken
 * from. A recording sink at the end of the chain keeps what arrives. Except for the child moved to
 * its own thread, everything runs directly inside the emit calls, and results can be compared
 * right after them.
 */
#include "recording_wave_sink.h"

#include "sound/analysis/wave_analyser_base.h"
#include "sound/analysis/wave_overlap_buffer.h"

#include <QtCore/QThread>
#include <QtTest/QtTest>

namespace {

// Sends a run of a ramp (sample i has the value i) in buffers of the given lengths, with
// made-up source indices.
void sendRamp(TWaveBufferSignalling *source, const QList<int> &lengths)
{
    // The announced 999 and 333 match no buffer length, so passing them on can be told from
    // announcing one's own geometry.
    Q_EMIT source->bufferingStarted(44100, 999, 333);
    int value = 0;
    for (int length : lengths) {
        TWaveMono buffer;
        // The value runs on across buffers: lengths {3, 2} give {0, 1, 2} and {3, 4}.
        for (int i = 0; i < length; ++i)
            buffer.append(float(value++));
        Q_EMIT source->bufferOut(buffer, 123456);
    }
    Q_EMIT source->bufferingFinished();
}

// Counts its steps, on the thread they ran in.
class TCountingAnalyser : public TWaveAnalyserBase
{
public:
    // Plain integers without a lock: the test that reads them keeps the child on its own thread.
    int starts = 0;
    int buffers = 0;
    int finishes = 0;

protected:
    void startProcessing() override
    {
        ++starts;
        // Each override goes on to the base step, so counting doesn't replace the normal
        // processing.
        TWaveAnalyserBase::startProcessing();
    }
    void processBuffer(TFloat32Vect buffer, Int32 index) override
    {
        ++buffers;
        TWaveAnalyserBase::processBuffer(buffer, index);
    }
    void finishProcessing() override
    {
        ++finishes;
        TWaveAnalyserBase::finishProcessing();
    }
};

} // namespace

class tst_WaveAnalyserBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overlapBlocks_data();
    void overlapBlocks();
    void overlapGeometryChecks();
    void bareAnalyserPassesTheStreamOn();
    void disabledAnalyserIsNotWaitedFor();
    void parentWaitsForAChildInAnotherThread();
    void bufferedAnalyserReceivesBlocks();
};

void tst_WaveAnalyserBase::overlapBlocks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("stepping");
    QTest::addColumn<QList<int>>("buffers");
    QTest::addColumn<QList<int64_t>>("starts");
    // The block at 700 ends before sample 1724. The next would start at 1050 and need 2074
    // samples, but there are 2000.
    QTest::newRow("defaults") << 1024 << 350 << QList<int>{2000} << QList<int64_t>{0, 350, 700};
    QTest::newRow("tiling, the partial block left out") << 256 << 256 << QList<int>{1000} << QList<int64_t>{0, 256, 512};
    // Blocks may span buffers: five times 100 samples fill 0 to 255 and 128 to 383, while a block
    // at 256 would need 512.
    QTest::newRow("short buffers collected") << 256 << 128 << QList<int>(5, 100) << QList<int64_t>{0, 128};
    QTest::newRow("less than one block") << 4096 << 2048 << QList<int>{4095} << QList<int64_t>{};
    // The last block ends exactly with the input, 8192 + 4096 = 12288, and still counts.
    QTest::newRow("pitch geometry") << 4096 << 2048 << QList<int>(3, 4096) << QList<int64_t>{0, 2048, 4096, 6144, 8192};
}

void tst_WaveAnalyserBase::overlapBlocks()
{
    QFETCH(int, size);
    QFETCH(int, stepping);
    QFETCH(QList<int>, buffers);
    QFETCH(QList<int64_t>, starts);
    TWaveBufferSignalling source;
    TWaveOverlapBuffer overlap;
    overlap.setBufferBlocks(size, stepping);
    overlap.connectTo(&source);
    TRecordingSink sink;
    sink.connectTo(&overlap);
    // The second run shows that samples left over from the first are dropped; otherwise its first
    // block would begin with old values.
    for (int run = 0; run < 2; ++run) {
        sink.blocks.clear();
        sink.indices.clear();
        sendRamp(&source, buffers);
        QCOMPARE(sink.started, QList<int>({44100, size, stepping}));
        QCOMPARE(sink.indices, starts); // from 0 again in the second run
        for (qsizetype b = 0; b < sink.blocks.size(); ++b) {
            QCOMPARE(sink.blocks.at(b).size(), size);
            // With the ramp, the block at 350 of size 1024 must run from 350 to 1373.
            QCOMPARE(sink.blocks.at(b).constFirst(), float(starts.at(b)));
            QCOMPARE(sink.blocks.at(b).constLast(), float(starts.at(b) + size - 1));
        }
        QCOMPARE(sink.finished, run + 1);
    }
}

void tst_WaveAnalyserBase::overlapGeometryChecks()
{
    TWaveOverlapBuffer overlap;
    // The expected warning has to be registered before the call that prints it, and the test fails
    // if it doesn't come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("blockStepping > blockSize, resetting to blocksize 2048 4096")));
    overlap.setBufferBlocks(2048, 4096);
    QCOMPARE(overlap.blockSize(), 2048);
    QCOMPARE(overlap.blockStepping(), 2048);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("must be positive")));
    overlap.setBufferBlocks(512, 0);
    // A stepping of 0 is refused and the earlier 2048 stays in force.
    QCOMPARE(overlap.blockStepping(), 2048);
}

void tst_WaveAnalyserBase::bareAnalyserPassesTheStreamOn()
{
    TWaveBufferSignalling source;
    TWaveAnalyserBase analyser;
    analyser.connectTo(&source);
    TRecordingSink sink;
    sink.connectTo(&analyser);
    QSignalSpy finished(&analyser, &TWaveAnalyserBase::processingFinished);
    // Runs while the end of the stream is being passed on, and checks that the analyser's own
    // report comes only after that.
    connect(&analyser, &TWaveBufferSignalling::bufferingFinished, this, [&] { QCOMPARE(finished.size(), 0); });
    sendRamp(&source, {3, 2});
    QCOMPARE(sink.started, QList<int>({44100, 999, 333}));
    QCOMPARE(sink.blocks, QList<TWaveMono>({{0, 1, 2}, {3, 4}}));
    // Indices go through unaltered here, unlike in the overlap buffer, which counts its own.
    QCOMPARE(sink.indices, QList<int64_t>({123456, 123456}));
    QCOMPARE(sink.finished, 1);
    QCOMPARE(finished.size(), 1);
    const auto event = finished.at(0).at(0).value<ProcessingFinishedEvent>();
    QCOMPARE(event.sender, &analyser);
    QCOMPARE(event.result, 0);
    // A buffer after the end is still processed.
    Q_EMIT source.bufferOut(TWaveMono{9}, 0);
    QCOMPARE(sink.blocks.size(), 3);
}

void tst_WaveAnalyserBase::disabledAnalyserIsNotWaitedFor()
{
    TWaveBufferSignalling source;
    TWaveAnalyserBase parent;
    parent.connectTo(&source);
    TCountingAnalyser child;
    child.setEnabled(false);
    parent.addChild(&child, true, true);
    QSignalSpy finished(&parent, &TWaveAnalyserBase::processingFinished);
    sendRamp(&source, {4, 4});
    // The counters only grow, so a sum of zero means that no step ran.
    QCOMPARE(child.starts + child.buffers + child.finishes, 0);
    QCOMPARE(finished.size(), 1);
    // Enabled, the same child is waited for and runs every step.
    child.setEnabled(true);
    sendRamp(&source, {4, 4});
    QCOMPARE(child.starts, 1);
    QCOMPARE(child.buffers, 2);
    QCOMPARE(child.finishes, 1);
    QCOMPARE(finished.size(), 2);
}

void tst_WaveAnalyserBase::parentWaitsForAChildInAnotherThread()
{
    TWaveBufferSignalling source;
    TWaveAnalyserBase parent;
    parent.connectTo(&source);
    QThread thread;
    // Created without a parent, since an object with one can't be moved to another thread. Its
    // deletion is tied to the end of the thread.
    auto *child = new TCountingAnalyser;
    child->moveToThread(&thread);
    connect(&thread, &QThread::finished, child, &QObject::deleteLater);
    parent.addChild(child, true, true);
    QList<QString> order;
    connect(child, &TWaveAnalyserBase::processingFinished, this, [&] { order.append(QStringLiteral("child")); }, Qt::DirectConnection);
    connect(&parent, &TWaveAnalyserBase::processingFinished, this, [&] { order.append(QStringLiteral("parent")); });
    QSignalSpy finished(&parent, &TWaveAnalyserBase::processingFinished);
    thread.start();
    sendRamp(&source, {64, 64});
    // The parent's own finish does not report: the child's report is still queued.
    QCOMPARE(finished.size(), 0);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(order, QList<QString>({QStringLiteral("child"), QStringLiteral("parent")}));
    // A QThread must not be destroyed while it runs. Waiting also lets the deferred deletion of
    // the child take place.
    thread.quit();
    thread.wait();
}

void tst_WaveAnalyserBase::bufferedAnalyserReceivesBlocks()
{
    TWaveBufferSignalling source;
    TBufferedWaveAnalyser analyser;
    analyser.setBufferBlocks(8, 4);
    analyser.connectTo(&source);
    TRecordingSink sink;
    sink.connectTo(&analyser);
    sendRamp(&source, {5, 5, 5});
    QCOMPARE(sink.started, QList<int>({44100, 8, 4}));
    // 15 samples give the blocks 0 to 7 and 4 to 11; a third, starting at 8, would need 16.
    QCOMPARE(sink.indices, QList<int64_t>({0, 4}));
    QCOMPARE(sink.blocks.at(1), TWaveMono({4, 5, 6, 7, 8, 9, 10, 11}));
    // Detached, it hears nothing more.
    analyser.disconnectSink();
    // These 16 samples would fill further blocks if the analyser were still connected, so an
    // unchanged count proves the detachment.
    sendRamp(&source, {16});
    QCOMPARE(sink.indices.size(), 2);
}

QTEST_GUILESS_MAIN(tst_WaveAnalyserBase)
#include "tst_wave_analyser_base.moc"
