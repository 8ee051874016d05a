/*
 * Drives the outputs and inputs of the null wave system and checks their reports, their samples
 * and the device list. A play goes from a raw source through an output to bytes the test reads
 * back; a recording goes from a generator through an input to a recorder. With a manual clock,
 * device time moves when the test advances it, so progress can be followed block by block; without
 * one a play runs straight to its end. Progress reports arrive through the event loop, so the
 * tests poll for them before they compare or move the clock on.
 */
#include "core/task_result.h"
#include "sound/media/raw_source.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_output_null.h"
#include "sound/wave/wave_recorder.h"
#include "sound/wave/wave_system_null.h"

#include <QtCore/QtEndian>
#include <QtTest/QtTest>

#include <cmath>

namespace {

constexpr int kRate = 44100;
// The devices are expected to work in blocks of this many frames. At 44100 Hz a block lasts 4096 *
// 1000 / 44100 = 92 whole milliseconds.
constexpr int kBlock = 4096;

// Takes the type from the second argument of playProgress; the first is the position in
// milliseconds. In the number lists of the tests 0 is started, 1 playing, 4 finished and 5
// stopped, while 2 and 3 answer a pause and a resume.
QList<int> progressTypes(const QSignalSpy &spy)
{
    QList<int> types;
    for (const QList<QVariant> &call : spy)
        types.append(call.at(1).toInt());
    return types;
}

// A sawtooth from -0.5 up to 0.495 that repeats every 200 samples, counted across the interleaved
// channels. A block is not a multiple of 200 samples, so a block played twice or left out shifts
// the pattern and shows.
QList<float> ramp(int frames, int channels = 1)
{
    QList<float> samples(qsizetype(frames) * channels);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = float(i % 200) / 200.0f - 0.5f;
    return samples;
}

} // namespace

class tst_WaveDevices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void progressOfAPlayThatEnds();
    void progressOfAStoppedPlay();
    void reportsOfAStoppedPlayStillQueued();
    void pauseAndResume_data();
    void pauseAndResume();
    void formatChangeReopensAndPrepareOnly();
    void secondary();
    void fadeIn_data();
    void fadeIn();
    void recordingOfThreeBlocks();
    void removalAndArrival();
    void equalCountsReportNothing();
    void sameNameArrivalIsNotReported();
};

void tst_WaveDevices::progressOfAPlayThatEnds()
{
    TManualWaveClock clock;
    TWaveSystemNull system({}, {"Speakers"}, &clock);
    auto *output = static_cast<TWaveOutputNull *>(system.outputs().first());
    QSignalSpy progress(output, &TWaveOutput::playProgress);
    // Three blocks and a part: the last block is padded with silence.
    TRawSource source(ramp(3 * kBlock + 100), kRate, 1);
    TTaskResult result;
    QVERIFY(source.open(&result));
    output->setVolume(0.5f);
    QVERIFY(output->play(&source, result, 1.0f, false));
    QVERIFY(output->isOpen());
    // The start has to be in before the clock moves, so that the counts below begin from one
    // report.
    QTRY_COMPARE(progressTypes(progress), QList<int>{TWaveOutput::ptStarted});
    for (int block = 1; block <= 3; ++block) {
        clock.advanceFrames(kBlock, kRate);
        QTRY_COMPARE(progress.size(), block + 1);
        QCOMPARE(progress.last().at(1).toInt(), int(TWaveOutput::ptPlaying));
        // The position is cut to whole milliseconds: 92, 185 and 278 for the three blocks.
        QCOMPARE(progress.last().at(0).toUInt(), uint(qint64(block) * kBlock * 1000 / kRate));
    }
    clock.advanceFrames(kBlock, kRate);
    QTRY_COMPARE(progress.size(), 5);
    QCOMPARE(progressTypes(progress), (QList<int>{0, 1, 1, 1, 4}));
    // The final position counts the source's 12388 frames, 280 ms, and not the padded 16384, which
    // would give 371.
    QCOMPARE(progress.last().at(0).toUInt(), uint(qint64(3 * kBlock + 100) * 1000 / kRate));
    QVERIFY(!output->isPlaying());

    // The device heard the samples at the output's level, then silence to the block's end.
    const QByteArray played = output->playedBytes();
    QCOMPARE(played.size(), 4 * kBlock * 2);
    const QList<float> samples = ramp(3 * kBlock + 100);
    for (int i : {0, 1, 77, 3 * kBlock + 99}) {
        const float scaled = samples[i] * 0.5f * 32767.0f;
        // Rounds half away from zero, since the cast alone cuts towards zero. Sample 0 is -0.5 *
        // 0.5 * 32767 = -8191.75; less 0.5 it is -8192.25, which is cut to -8192.
        QCOMPARE(qFromLittleEndian<qint16>(played.constData() + 2 * i), qint16(scaled >= 0 ? scaled + 0.5f : scaled - 0.5f));
    }
    // The source ends 100 frames into the fourth block, so the other 3996 frames, two bytes each,
    // have to be zero.
    QCOMPARE(played.mid(2 * (3 * kBlock + 100)), QByteArray(2 * (kBlock - 100), '\0'));
}

void tst_WaveDevices::progressOfAStoppedPlay()
{
    TManualWaveClock clock;
    TWaveSystemNull system({}, {"Speakers"}, &clock);
    TWaveOutput *output = system.outputs().first();
    QSignalSpy progress(output, &TWaveOutput::playProgress);
    TRawSource source(ramp(20 * kBlock), kRate, 1);
    TTaskResult result;
    QVERIFY(source.open(&result));
    QVERIFY(output->play(&source, result, 1.0f, false));
    clock.advanceFrames(kBlock, kRate);
    QTRY_COMPARE(progress.size(), 2);
    output->stop(true);
    // The device's remaining blocks give no further progress.
    clock.advanceFrames(5 * kBlock, kRate);
    QCoreApplication::processEvents();
    // The stop gives its own report, and the five blocks of clock time after it add none.
    QCOMPARE(progressTypes(progress), (QList<int>{0, 1, 5}));
    // With the play stopped there is nothing to pause, and pause() says so by returning false.
    QVERIFY(!output->pause(false));
}

// A play stopped before the output's thread could report its start: the start that was
// still queued is no report of the next play's, nor of a play under way.
void tst_WaveDevices::reportsOfAStoppedPlayStillQueued()
{
    TManualWaveClock clock;
    TWaveSystemNull system({}, {"Speakers"}, &clock);
    TWaveOutput *output = system.outputs().first();
    QSignalSpy progress(output, &TWaveOutput::playProgress);
    TRawSource first(ramp(20 * kBlock), kRate, 1);
    TRawSource second(ramp(20 * kBlock), kRate, 1);
    TTaskResult result;
    QVERIFY(first.open(&result));
    QVERIFY(second.open(&result));
    QVERIFY(output->play(&first, result, 1.0f, false));
    output->stop(true);
    QCoreApplication::processEvents();
    QCOMPARE(progressTypes(progress), QList<int>{TWaveOutput::ptStopped});
    QVERIFY(!output->isPlaying());

    // The next play starts without a report of a stop.
    progress.clear();
    QVERIFY(output->play(&second, result, 1.0f, false));
    QTRY_COMPARE(progressTypes(progress), QList<int>{TWaveOutput::ptStarted});
    QVERIFY(output->isPlaying());
    // The sources are declared after the system and so are destroyed before it; the play is
    // stopped while second still exists.
    output->stop(true);
}

void tst_WaveDevices::pauseAndResume_data()
{
    QTest::addColumn<bool>("deviceCanPause");
    QTest::newRow("the device pauses") << true;
    QTest::newRow("dropped and written again") << false;
}

void tst_WaveDevices::pauseAndResume()
{
    QFETCH(bool, deviceCanPause);
    TManualWaveClock clock;
    TWaveSystemNull system({}, {"Speakers"}, &clock);
    auto *output = static_cast<TWaveOutputNull *>(system.outputs().first());
    // Without a pausing device, the blocks already handed over are dropped and written again at
    // the resume. The samples heard before the pause must then be neither repeated nor skipped, so
    // both rows share the same expectations.
    output->setCanPause(deviceCanPause);
    QSignalSpy progress(output, &TWaveOutput::playProgress);
    const QList<float> samples = ramp(12 * kBlock);
    TRawSource source(samples, kRate, 1);
    TTaskResult result;
    QVERIFY(source.open(&result));
    QVERIFY(output->play(&source, result, 1.0f, false));
    // Stops 10 frames into the second block, so that the resume has to go on from the middle of a
    // block.
    clock.advanceFrames(kBlock + 10, kRate);
    QTRY_COMPARE(progress.size(), 2);
    QVERIFY(output->pause(false));
    // A second pause is refused, as the output is already paused.
    QVERIFY(!output->pause(false));
    clock.advanceFrames(5 * kBlock, kRate);
    // Five blocks of clock time pass, but the device has still heard just 4106 frames, or 8212
    // bytes.
    QCOMPARE(output->playedBytes().size(), (kBlock + 10) * 2);
    QVERIFY(output->resume());
    // The clock runs on a block at a time until the end has been heard.
    QTRY_VERIFY([&] {
        // The whole lambda runs again at each poll, so every retry moves the clock on by another
        // block and then looks at the latest report.
        clock.advanceFrames(kBlock, kRate);
        return progress.last().at(1).toInt() == TWaveOutput::ptFinished;
    }());
    QCOMPARE(progressTypes(progress).mid(0, 4), (QList<int>{0, 1, 2, 3}));
    // Every sample was heard once, in order, whatever the device could do; the source ends
    // on a block's end, so its end comes with a block of silence.
    const QByteArray played = output->playedBytes();
    QCOMPARE(played.size(), 13 * kBlock * 2);
    QCOMPARE(played.mid(12 * kBlock * 2), QByteArray(kBlock * 2, '\0'));
    // 997 shares no factor with the ramp's 200 or the block's 4096, so the samples compared fall
    // at changing places in both.
    for (int i = 0; i < samples.size(); i += 997) {
        const float scaled = samples[i] * 32767.0f;
        QCOMPARE(qFromLittleEndian<qint16>(played.constData() + 2 * i), qint16(scaled >= 0 ? scaled + 0.5f : scaled - 0.5f));
    }
}

void tst_WaveDevices::formatChangeReopensAndPrepareOnly()
{
    TWaveSystemNull system({}, {"Speakers"});
    TWaveOutput *output = system.outputs().first();
    TRawSource stereo(ramp(1000, 2), 44100, 2);
    TRawSource mono(ramp(1000), 22050, 1);
    TTaskResult result;
    QVERIFY(stereo.open(&result) && mono.open(&result));
    // The last argument asks for preparation alone: the device opens in the source's format, but
    // nothing plays.
    QVERIFY(output->play(&stereo, result, 1.0f, true));
    QVERIFY(output->isOpen());
    QCOMPARE(output->channels(), 2);
    QVERIFY(!output->isPlaying());
    // Both the rate and the channel count differ from the prepared format, so the device cannot be
    // kept open as it was.
    QVERIFY(output->play(&mono, result, 1.0f, false));
    QCOMPARE(output->channels(), 1);
    QCOMPARE(output->sampleRate(), 22050u);
    // Made after the play was started, and still in time for its first report, because reports
    // wait for the event loop.
    QSignalSpy progress(output, &TWaveOutput::playProgress);
    // Without a clock the device hears everything at once.
    QTRY_COMPARE(progressTypes(progress), (QList<int>{0, 4}));
}

void tst_WaveDevices::secondary()
{
    TWaveSystemNull system({}, {"Speakers"});
    TWaveOutput *output = system.outputs().first();
    TRawSource source(ramp(1000), 44100, 1);
    TTaskResult result;
    QVERIFY(source.open(&result));
    // Refused with a message until prepareSecondary() has been called; the same call succeeds
    // after it.
    QVERIFY(!output->playOnSecondary(&source, result, 1.0f));
    QCOMPARE(result.message(), "Secondary has not been prepared.");
    output->prepareSecondary();
    QVERIFY(output->secondary());
    // The secondary is an output with signals of its own, so the spy has to watch it and not the
    // main output.
    QSignalSpy progress(output->secondary(), &TWaveOutput::playProgress);
    QVERIFY(output->playOnSecondary(&source, result, 1.0f));
    QTRY_COMPARE(progressTypes(progress), (QList<int>{0, 4}));
}

void tst_WaveDevices::fadeIn_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("firstFull");
    QTest::newRow("0 ms plays at full gain") << 0 << 0;
    // 10 ms at 44100 Hz is 441 steps. The gain grows from 0.001 by the factor 1000^(1/441), about
    // 1.0158, at each step, so step 441, which is frame 440 counted from 0, reaches 1. Float
    // rounding can leave it just short there, hence the one frame of slack.
    QTest::newRow("10 ms reaches full gain at frame 441 or 442") << 10 << 440;
}

void tst_WaveDevices::fadeIn()
{
    QFETCH(int, ms);
    QFETCH(int, firstFull);
    TWaveSystemNull system({}, {"Speakers"});
    TWaveOutput *output = system.outputs().first();
    output->setFadeUp(true, ms);
    output->resetFadeIn();
    float previous = 0.0f;
    int full = -1;
    // The 600 frames are more than the fade needs. If full gain is not reached by then, full stays
    // -1 and the check after the loop fails with that number.
    for (int frame = 0; frame < 600 && full < 0; ++frame) {
        const float gain = output->fadeInStep();
        QVERIFY(gain >= previous);
        // The first step already includes one growth factor: the gain is about 0.001016 and not
        // 0.001.
        if (frame == 0 && ms > 0)
            QVERIFY(qAbs(gain - 0.001f * float(std::pow(1000.0, 1.0 / 441.0))) < 1e-6f);
        if (gain >= 1.0f)
            full = frame;
        previous = gain;
    }
    QVERIFY2(full == firstFull || full == firstFull + 1, qPrintable(QString::number(full)));
}

void tst_WaveDevices::recordingOfThreeBlocks()
{
    TManualWaveClock clock;
    TWaveSystemNull system({"Microphone"}, {}, &clock);
    auto *input = static_cast<TWaveInputNull *>(system.inputs().first());
    // The value depends on the sample's index alone, so any recorded sample can be worked out
    // again from its place.
    input->setGenerator([](qint64 index) { return float(index % 100) / 100.0f; });
    TWaveRecorder recorder;
    recorder.connectTo(input);
    QSignalSpy blocks(input, &TWaveBufferSignalling::bufferOut);
    QCOMPARE(input->start(), QString());
    // The 500 frames past the third block do not fill another one; they are neither sent as a
    // block nor found in the recording.
    clock.advanceFrames(3 * kBlock + 500, kRate);
    QTRY_COMPARE(blocks.size(), 3);
    input->stop();
    // The recording appears when the run's end reaches the recorder, which may be after stop() has
    // returned.
    QTRY_VERIFY(recorder.recording());
    QList<qint64> indices;
    for (const QList<QVariant> &call : blocks)
        indices.append(call.at(1).value<int64_t>());
    QCOMPARE(indices, (QList<qint64>{0, 4096, 8192}));
    TRawSource *recording = recorder.recording();
    TTaskResult result;
    QVERIFY(recording->open(&result));
    QCOMPARE(recording->frameCount(), 12288u);
    QCOMPARE(recording->sampleRate(), 44100u);
    // Captured as 16-bit samples and scaled back by 32767.
    const float generated = float((4096 + 37) % 100) / 100.0f;
    // Index 4133 lies in the second block and generates 0.33. As 16 bits that is 0.33 * 32767 +
    // 0.5 = 10813.6, cut to 10813, which scales back to about 0.329997; comparing with 0.33 itself
    // would fail.
    QCOMPARE(recording->samples()[4096 + 37], float(qint16(generated * 32767.0f + 0.5f)) / 32767.0f);
}

void tst_WaveDevices::removalAndArrival()
{
    TWaveSystemNull system({"Microphone"}, {"Speakers", "Headphones"});
    QSignalSpy outputs(&system, &TWaveSystem::waveOutDeviceChanged);
    QSignalSpy inputs(&system, &TWaveSystem::waveInDeviceChanged);
    QList<QStringList> namesAtSignal;
    // Notes the device names at the moment of each signal; asking for them afterwards would show
    // just the final list.
    connect(&system, &TWaveSystem::waveOutDeviceChanged, this,
            [&] { namesAtSignal.append(system.outputDeviceNames()); });
    auto *microphone = static_cast<TWaveInputNull *>(system.inputs().first());
    microphone->setSamples(QList<float>(100, 0.1f));
    QSignalSpy finished(microphone, &TWaveBufferSignalling::bufferingFinished);
    // A run is under way when the microphone goes, so that its end can be seen.
    QCOMPARE(microphone->start(), QString());

    // The first argument picks the side: true for inputs, false for outputs.
    system.simulateRemoval(true, "Microphone");
    // Marked removed at once: the run ends.
    QCOMPARE(finished.size(), 1);
    QTRY_COMPARE(inputs.size(), 2);
    QCOMPARE(inputs.at(0), (QList<QVariant>{QString(), false}));
    QCOMPARE(inputs.at(1), (QList<QVariant>{"Microphone", false}));
    QVERIFY(system.inputs().isEmpty());
    QCOMPARE(system.defaultInputIndex(), -1);

    system.simulateRemoval(false, "Speakers");
    QTRY_COMPARE(outputs.size(), 2);
    QCOMPARE(outputs.at(0), (QList<QVariant>{QString(), false}));
    QCOMPARE(outputs.at(1), (QList<QVariant>{"Speakers", false}));
    // The empty-name signal comes before the rebuild, the named one after it.
    QCOMPARE(namesAtSignal, (QList<QStringList>{{"Speakers", "Headphones"}, {"Headphones"}}));

    system.simulateArrival(false, "USB speakers");
    // The spy is not cleared between the steps. Each reported change adds two signals, so the
    // totals go 2, 4, 6, 8 and the last named signal is at 7.
    QTRY_COMPARE(outputs.size(), 4);
    QCOMPARE(outputs.at(2), (QList<QVariant>{QString(), true}));
    QCOMPARE(outputs.at(3), (QList<QVariant>{"USB speakers", true}));
    QCOMPARE(system.outputDeviceNames(), (QStringList{"Headphones", "USB speakers"}));

    system.simulateRemoval(false, "Headphones");
    QTRY_COMPARE(outputs.size(), 6);
    system.simulateRemoval(false, "USB speakers");
    QTRY_COMPARE(outputs.size(), 8);
    QCOMPARE(outputs.at(7), (QList<QVariant>{"USB speakers", false}));
    QVERIFY(system.outputs().isEmpty());
    QCOMPARE(system.defaultOutputIndex(), -1);
}

void tst_WaveDevices::equalCountsReportNothing()
{
    TWaveSystemNull system({}, {"Speakers"});
    QSignalSpy outputs(&system, &TWaveSystem::waveOutDeviceChanged);
    TWaveOutput *before = system.outputs().first();
    system.simulateRemoval(false, "Speakers");
    // Both changes are made before the event loop runs, so the system goes from one output to one
    // output and reports nothing, although the name differs.
    system.simulateArrival(false, "Headphones");
    QCoreApplication::processEvents();
    QCOMPARE(outputs.size(), 0);
    // The same object, not just an equal count: the list was not rebuilt.
    QCOMPARE(system.outputs().first(), before);
}

void tst_WaveDevices::sameNameArrivalIsNotReported()
{
    TWaveSystemNull system({}, {"Speakers"});
    QSignalSpy outputs(&system, &TWaveSystem::waveOutDeviceChanged);
    system.simulateArrival(false, "Speakers");
    // Lets queued work run first; a count of 0 taken before that would prove nothing.
    QCoreApplication::processEvents();
    QCOMPARE(outputs.size(), 0);
    QCOMPARE(system.outputs().size(), 1);
}

QTEST_GUILESS_MAIN(tst_WaveDevices)
#include "tst_wave_devices.moc"
