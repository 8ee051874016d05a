/*
 * Checks the chain that carries blocks of samples from a source through relays to sinks, and the
 * stages built on it. A run is a bufferingStarted, some bufferOut calls and a bufferingFinished.
 * Plain signalling objects are driven by hand with sendRun and reach their sinks at once, while
 * the PCM stage reads a raw source and delivers through queued calls, so its tests wait before
 * they compare. The recorder and the null audio session are checked for what they keep from one
 * run or activation to the next.
 */
#include "recording_wave_sink.h"

#include "core/task_result.h"
#include "sound/media/raw_source.h"
#include "sound/wave/audio_session.h"
#include "sound/wave/pcm_buffer_source.h"
#include "sound/wave/wave_buffer_signalling.h"
#include "sound/wave/wave_recorder.h"

#include <QtCore/QThread>
#include <QtTest/QtTest>

namespace {

// Block i carries i as its first sample and 2 * i as its index, so three blocks give samples 0, 1,
// 2 and indices 0, 2, 4. An index taken for a block number, or a lost block, shows in the
// comparison.
void sendRun(TWaveBufferSignalling *source, int blocks)
{
    Q_EMIT source->bufferingStarted(8000, 4, 2);
    for (int i = 0; i < blocks; ++i)
        Q_EMIT source->bufferOut(TWaveMono{float(i), 0.5f, -0.5f, 0.25f}, int64_t(i) * 2);
    Q_EMIT source->bufferingFinished();
}

// Interleaves a rising channel 0 with its negative as channel 1: the sign tells the channel and
// the size tells the frame. Frame 1007 gives 0.01007 and -0.01007.
QList<float> stereoFrames(int frames)
{
    QList<float> samples;
    for (int i = 0; i < frames; ++i)
        samples << float(i) / 100000.0f << -float(i) / 100000.0f;
    return samples;
}

} // namespace

class tst_WaveBufferChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sinksAndRelays();
    void connectToMovesTheStage();
    void disconnectWithoutSource();
    void pcmBufferSourceAcrossThreads_data();
    void pcmBufferSourceAcrossThreads();
    void pcmBufferSourceStopsWhenNotRunning();
    void pcmBufferSourceFailingOpen();
    void recorder();
    void audioSession();
};

void tst_WaveBufferChain::sinksAndRelays()
{
    TWaveBufferSignalling source;
    TWaveBufferSignalling relay;
    TRecordingSink first;
    TRecordingSink second;
    relay.connectTo(&source);
    first.connectTo(&relay);
    second.connectTo(&relay);
    // Connecting again to the same upstream must not double the deliveries: this sink still has to
    // count 3 blocks.
    second.connectTo(&relay);
    sendRun(&source, 3);
    for (TRecordingSink *sink : {&first, &second}) {
        QCOMPARE(sink->started, (QList<int>{8000, 4, 2}));
        QCOMPARE(sink->blocks.size(), 3);
        QCOMPARE(sink->blocks[2], (TWaveMono{2.0f, 0.5f, -0.5f, 0.25f}));
        QCOMPARE(sink->indices, (QList<int64_t>{0, 2, 4}));
        QCOMPARE(sink->finished, 1);
    }
}

void tst_WaveBufferChain::connectToMovesTheStage()
{
    TWaveBufferSignalling one;
    TWaveBufferSignalling two;
    TRecordingSink moving;
    TRecordingSink staying;
    moving.connectTo(&one);
    staying.connectTo(&one);
    // A sink has one upstream at a time, so this also ends its link to one; staying keeps its own.
    moving.connectTo(&two);
    QCOMPARE(moving.upstream(), &two);
    sendRun(&one, 1);
    QCOMPARE(moving.blocks.size(), 0);
    QCOMPARE(staying.blocks.size(), 1);
    sendRun(&two, 2);
    QCOMPARE(moving.blocks.size(), 2);
    moving.disconnectSink();
    QCOMPARE(moving.upstream(), nullptr);
    sendRun(&two, 1);
    QCOMPARE(moving.blocks.size(), 2);
}

void tst_WaveBufferChain::disconnectWithoutSource()
{
    TRecordingSink sink;
    sink.disconnectSink();
    QCOMPARE(sink.upstream(), nullptr);
    {
        // Destroyed while the sink is still connected to it: upstream() has to turn null instead
        // of dangling, and the disconnect after it then has nothing to undo.
        TWaveBufferSignalling gone;
        sink.connectTo(&gone);
    }
    QCOMPARE(sink.upstream(), nullptr);
    sink.disconnectSink();
    QCOMPARE(sink.upstream(), nullptr);
}

void tst_WaveBufferChain::pcmBufferSourceAcrossThreads_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("blocks");

    // 3010 frames fill three blocks of 1000; the last 10 frames are not sent.
    QTest::newRow("three whole blocks and a part") << 3 * 1000 + 10 << 0 << 3;
    // Clamping 5 to the last channel and wrapping it by 2 both give 1, so this row does not tell
    // which is done.
    QTest::newRow("channel 5 of stereo gives channel 1") << 2000 << 5 << 2;
    // Too few frames for a block, yet the run still reports its start and its finish.
    QTest::newRow("shorter than a block") << 999 << 0 << 0;
}

void tst_WaveBufferChain::pcmBufferSourceAcrossThreads()
{
    QFETCH(int, frames);
    QFETCH(int, channel);
    QFETCH(int, blocks);
    // Declared before the stage, and so destroyed after it: the stage is handed the source's
    // address.
    TRawSource source(stereoFrames(frames), 8000, 2);
    TPCMBufferSource stage;
    TRecordingSink sink;
    sink.connectTo(&stage);
    QSignalSpy finished(&stage, &TWaveBufferSignalling::bufferingFinished);
    stage.setSource(&source);
    stage.setChannel(channel);
    stage.setBlockSize(1000);
    stage.setRunning(true);
    stage.startBuffering();
    QVERIFY(finished.wait());
    // The spy may have seen the finish before the sink's queued call has run, so the sink is
    // polled as well.
    QTRY_COMPARE(sink.finished, 1);
    QTRY_VERIFY(stage.isDone());
    QCOMPARE(sink.started, (QList<int>{8000, 1000, 0}));
    QCOMPARE(sink.blocks.size(), blocks);
    const float sign = channel == 0 ? 1.0f : -1.0f;
    for (int b = 0; b < blocks; ++b) {
        QCOMPARE(sink.indices[b], int64_t(b) * 1000);
        QCOMPARE(sink.blocks[b].size(), 1000);
        // Frame 0 is zero in both channels and would hide a wrong one, so frame 7 of the block is
        // compared: for block 2 that is frame 2007, or 0.02007 in channel 0.
        QCOMPARE(sink.blocks[b][7], sign * float(b * 1000 + 7) / 100000.0f);
    }
    // Every call reached the sink in its own thread, through queued deliveries.
    for (QThread *thread : sink.threads)
        QCOMPARE(thread, QThread::currentThread());
}

void tst_WaveBufferChain::pcmBufferSourceStopsWhenNotRunning()
{
    TRawSource source(stereoFrames(10000), 8000, 2);
    TPCMBufferSource stage;
    TRecordingSink sink;
    sink.connectTo(&stage);
    QSignalSpy finished(&stage, &TWaveBufferSignalling::bufferingFinished);
    stage.setSource(&source);
    stage.setBlockSize(1000);
    // Not raised: the run ends after its first block, which is not sent.
    stage.startBuffering();
    QVERIFY(finished.wait());
    QTRY_COMPARE(sink.finished, 1);
    // One start leaves three values in the list, so 3 here means a single start.
    QCOMPARE(sink.started.size(), 3);
    QCOMPARE(sink.blocks.size(), 0);
}

void tst_WaveBufferChain::pcmBufferSourceFailingOpen()
{
    // Zero channels make the open fail. No finish is sent then, so isDone() is what the test has
    // to wait for.
    TRawSource source({0.1f, 0.2f}, 8000, 0);
    TPCMBufferSource stage;
    QSignalSpy started(&stage, &TWaveBufferSignalling::bufferingStarted);
    QSignalSpy finished(&stage, &TWaveBufferSignalling::bufferingFinished);
    stage.setSource(&source);
    stage.setRunning(true);
    stage.startBuffering();
    QTRY_VERIFY(stage.isDone());
    QCOMPARE(started.size(), 0);
    QCOMPARE(finished.size(), 0);
}

void tst_WaveBufferChain::recorder()
{
    TWaveRecorder recorder;
    TWaveBufferSignalling input;
    recorder.connectTo(&input);
    Q_EMIT input.bufferingStarted(44100);
    QCOMPARE(recorder.recording(), nullptr);
    for (int i = 0; i < 3; ++i)
        Q_EMIT input.bufferOut(TWaveMono(4096, 0.1f * float(i)), int64_t(i) * 4096);
    Q_EMIT input.bufferingFinished();
    QVERIFY(recorder.recording());
    TTaskResult result;
    QVERIFY(recorder.recording()->open(&result));
    QCOMPARE(recorder.recording()->frameCount(), 12288u);
    QCOMPARE(recorder.recording()->sampleRate(), 44100u);
    // The first sample of the third block, 0.1 * 2, shows that the blocks were joined in order.
    QCOMPARE(recorder.recording()->samples()[8192], 0.2f);

    // The next run drops the recording until it ends.
    Q_EMIT input.bufferingStarted(22050);
    QCOMPARE(recorder.recording(), nullptr);
    // Switched off inside a run: the run still ends with a recording, but one of 0 frames.
    recorder.setKeepSamples(false);
    Q_EMIT input.bufferOut(TWaveMono(4096, 0.5f), 0);
    Q_EMIT input.bufferingFinished();
    QVERIFY(recorder.recording()->open(&result));
    QCOMPARE(recorder.recording()->frameCount(), 0u);
    recorder.clear();
    QCOMPARE(recorder.recording(), nullptr);
    QCOMPARE(recorder.sampleRate(), 22050);
}

void tst_WaveBufferChain::audioSession()
{
    TAudioSessionNull session;
    QSignalSpy available(&session, &TAudioSession::recordingAvailableChanged);
    for (const auto &[options, expected] : {std::pair{8, true}, std::pair{9, true}, std::pair{1, false}}) {
        QVERIFY(session.activate(options));
        // The signal comes with each activation, not just on a change: 9 follows 8 with the value
        // still true. 9 holds the bits of both 8 and 1, and the 8 is what makes recording
        // available.
        QCOMPARE(available.takeFirst().first().toBool(), expected);
        QCOMPARE(session.recordingAvailable(), expected);
    }
    QVERIFY(session.deactivate());
    QCOMPARE(available.takeFirst().first().toBool(), false);
    QVERIFY(!session.recordingAvailable());
}

QTEST_GUILESS_MAIN(tst_WaveBufferChain)
#include "tst_wave_buffer_chain.moc"
