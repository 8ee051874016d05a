/*
 * Plays and records through the ALSA classes against devices that exist only in a temporary
 * configuration, and compares the samples exactly or as floats. main creates the folder, writes
 * the capture data and the configuration and only then runs the tests. Played sound ends up in the
 * tap file, which the playback test reads back; recorded sound comes from a ramp that capturedLeft
 * can recompute for any frame. The format on both sides is interleaved 16-bit little-endian
 * stereo, four bytes a frame.
 */
#include "core/task_result.h"
#include "sound/media/raw_source.h"
#include "sound/wave/volume_control.h"
#include "sound/wave/wave_input_alsa.h"
#include "sound/wave/wave_output_alsa.h"
#include "sound/wave/wave_system_alsa.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>

// The ALSA devices of these tests come from their own configuration: "default" is the
// desktop's sound server, its playback tapped into a file and its capture fed from one.
namespace {

// Points at the folder on main's stack, so it is valid only while main runs.
QTemporaryDir *gAlsaFolder = nullptr;
// Five blocks of 4,096 frames, two more than the capture test looks at.
constexpr int kCaptureFrames = 5 * 4096;

QString tapPath()
{
    return gAlsaFolder->filePath(QStringLiteral("tap.raw"));
}

// Stereo capture: a ramp on the left, its negation on the right.
qint16 capturedLeft(int frame)
{
    // Runs from -15000 to 14999, so its negation fits in 16 bits too. Frame 0 gives -15000 and
    // frame 1 gives -14993; at frame 4286 the ramp wraps, 30002 % 30000 - 15000 = -14998.
    return qint16((frame * 7) % 30000 - 15000);
}

void writeAlsaConfiguration()
{
    QByteArray capture;
    for (int i = 0; i < kCaptureFrames; ++i) {
        QByteArray frame(4, '\0');
        qToLittleEndian(capturedLeft(i), frame.data());
        qToLittleEndian(qint16(-capturedLeft(i)), frame.data() + 2);
        capture += frame;
    }
    QFile in(gAlsaFolder->filePath(QStringLiteral("in.raw")));
    in.open(QIODevice::WriteOnly);
    in.write(capture);
    in.close();
    // Only default carries a hint, so it is the one device that gets listed. asym sends playback
    // and capture to separate file devices, whose null slave stands in for the hardware. Both
    // paths go into one arg call, so a percent sign in the first isn't taken for a placeholder.
    const QString configuration = QStringLiteral(R"(
pcm.default {
    type asym
    playback.pcm "ztap"
    capture.pcm "zcap"
    hint { show on description "Test sound server" }
}
pcm.ztap { type file slave.pcm "znull" file "%1" format "raw" }
pcm.zcap { type file slave.pcm "znull" file "/dev/null" infile "%2" format "raw" }
pcm.znull { type null }
)").arg(tapPath(), in.fileName());
    QFile file(gAlsaFolder->filePath(QStringLiteral("asound.conf")));
    file.open(QIODevice::WriteOnly);
    file.write(configuration.toUtf8());
    file.close();
    // Has to be set before the first ALSA call, as the library reads its configuration then.
    qputenv("ALSA_CONFIG_PATH", file.fileName().toLocal8Bit());
}

qint16 expectedPcm(float value)
{
    // Clamps before scaling and rounds half away from zero, since the cast only cuts off. -0.1
    // gives -3276.7, then -3277.2, and so -3277.
    const float scaled = std::clamp(value, -1.0f, 1.0f) * 32767.0f;
    return qint16(scaled >= 0.0f ? scaled + 0.5f : scaled - 0.5f);
}

} // namespace

class tst_WaveAlsa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void devicesFromTheHints();
    void playbackTapReceivesClampedBytes();
    void captureWithTheInputLevel();
    void unknownDeviceFailsToOpen();
};

void tst_WaveAlsa::devicesFromTheHints()
{
    TWaveSystemAlsa system;
    QCOMPARE(system.outputDeviceNames(), QStringList{"Test sound server"});
    QCOMPARE(system.inputDeviceNames(), QStringList{"Test sound server"});
    QCOMPARE(system.defaultOutputIndex(), 0);
    // The endpoint id is the PCM name that ALSA opens; the description from the hint is only the
    // name shown.
    QCOMPARE(system.outputs().first()->endpointId(), "default");
    QCOMPARE(system.enumerateOutputNames(), system.outputDeviceNames());
}

void tst_WaveAlsa::playbackTapReceivesClampedBytes()
{
    const QList<float> samples{0.3f, -0.2f, 2.5f, -3.0f, 1.0f, -1.0f, 0.0001f, -0.99f};
    QList<float> stereo;
    for (int i = 0; i < 5000; ++i)
        stereo << samples[(2 * i) % samples.size()] << samples[(2 * i + 1) % samples.size()];
    {
        // The inner scope ends the output before the tap is read, so the file is complete by then.
        TWaveOutputAlsa output(QStringLiteral("Test sound server"), QStringLiteral("default"));
        // Volume applies before the clamp: 2.5 * 0.5 = 1.25 is still cut to 32767, whereas
        // clamping first would give half of that.
        output.setVolume(0.5f);
        QCOMPARE(output.volume(), 0.5f);
        TRawSource source(stereo, 44100, 2);
        TTaskResult result;
        QVERIFY(source.open(&result));
        // Connected before play, so that the started signal isn't missed.
        QSignalSpy progress(&output, &TWaveOutput::playProgress);
        QVERIFY2(output.play(&source, result, 1.0f, false), qPrintable(result.message()));
        QTRY_VERIFY(!progress.isEmpty() && progress.last().at(1).toInt() == TWaveOutput::ptFinished);
        QCOMPARE(progress.first().at(1).toInt(), int(TWaveOutput::ptStarted));
        output.close();
    }
    QFile tap(tapPath());
    QVERIFY(tap.open(QIODevice::ReadOnly));
    const QByteArray bytes = tap.readAll();
    // Two blocks of 4,096 frames, the second padded with silence.
    QCOMPARE(bytes.size(), 2 * 4096 * 4);
    for (int i = 0; i < stereo.size(); ++i)
        QCOMPARE(qFromLittleEndian<qint16>(bytes.constData() + 2 * i), expectedPcm(stereo[i] * 0.5f));
    QCOMPARE(bytes.mid(stereo.size() * 2), QByteArray(bytes.size() - stereo.size() * 2, '\0'));
}

void tst_WaveAlsa::captureWithTheInputLevel()
{
    TWaveInputAlsa input(QStringLiteral("Test sound server"), QStringLiteral("default"));
    QVERIFY(input.volumeControl());
    input.volumeControl()->setVolume(0.5f);
    QCOMPARE(input.inputLevel(), 0.5f);
    QSignalSpy blocks(&input, &TWaveBufferSignalling::bufferOut);
    QSignalSpy started(&input, &TWaveBufferSignalling::bufferingStarted);
    QCOMPARE(input.open(), QString());
    QCOMPARE(input.start(), QString());
    // Read without waiting, so start must have emitted the signal by the time it returns.
    QCOMPARE(started.first().first().toInt(), 44100);
    QTRY_VERIFY(blocks.size() >= 3);
    input.stop();
    for (int b = 0; b < 3; ++b) {
        // The second argument is the position of the block's first frame: 0, 4096, 8192. A lost or
        // repeated block would break the count.
        QCOMPARE(blocks.at(b).at(1).value<int64_t>(), int64_t(b) * 4096);
        const TWaveMono block = blocks.at(b).at(0).value<TWaveMono>();
        QCOMPARE(block.size(), 4096);
        // Both ends and two frames between them. The expected values come from the left channel
        // alone; frame 0 is -15000 / 32767 * 0.5, about -0.229.
        for (int i : {0, 1, 1000, 4095})
            QCOMPARE(block[i], float(capturedLeft(b * 4096 + i)) / 32767.0f * 0.5f);
    }
    input.close();
}

void tst_WaveAlsa::unknownDeviceFailsToOpen()
{
    TWaveOutputAlsa output(QStringLiteral("Gone"), QStringLiteral("nosuchdevice"));
    TRawSource source({0.1f}, 44100, 1);
    TTaskResult result;
    QVERIFY(source.open(&result));
    QVERIFY(!output.play(&source, result, 1.0f, false));
    // -2 is -ENOENT, no such device in the configuration. The source opened without trouble, so
    // the failure comes from the output, which reports through the task result, while the input
    // returns its text from open.
    QVERIFY2(result.message().startsWith("snd_pcm_open returned -2, "), qPrintable(result.message()));
    TWaveInputAlsa input(QStringLiteral("Gone"), QStringLiteral("nosuchdevice"));
    QVERIFY(input.open().startsWith("snd_pcm_open returned"));
}

int main(int argc, char **argv)
{
    // The application object provides the event loop in which the QTRY checks wait for signals. A
    // main of its own is needed so that the configuration is in place before the tests start.
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    gAlsaFolder = &folder;
    writeAlsaConfiguration();
    tst_WaveAlsa test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wave_alsa.moc"
