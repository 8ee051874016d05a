/*
 * Encodes sound to Opus and MP3 in memory, decodes it again and checks length, format and tone,
 * then drives the encoders into their failures. Sources come from a recorder, from generated
 * samples or from fixture files, and go through encode or encodeMp3 into a buffer. The two
 * conversions differ in one rule the tests pin down: encode reads on from the source's current
 * position, while encodeMp3 seeks to the start of the play range first. Failures are judged by the
 * task result's message and type and by a progress signal that still ends at 100.
 */
#include "audio_test_support.h"
#include "core/task_result.h"
#include "sound/media/compressed_audio_source.h"
#include "sound/media/opus_source.h"
#include "sound/media/raw_source.h"
#include "sound/media/wave_source.h"
#include "sound/wave/wave_recorder.h"
#include "test_paths.h"

#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

// Every channel gets the same value, with a peak of 0.5, so a stereo result holds two equal tones.
QList<float> sine(int frames, int channels, float frequency, quint32 rate)
{
    QList<float> samples(qsizetype(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[qsizetype(i) * channels + c] = 0.5f * std::sin(2.0f * float(M_PI) * frequency * float(i) / float(rate));
    return samples;
}

// A device that takes a given number of bytes and then refuses every write.
class TShortDevice : public QBuffer
{
public:
    explicit TShortDevice(qint64 room)
        : mRoom(room)
    {
    }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        // A write that would pass the limit is refused whole: with room 2000 and 1990 bytes
        // stored, a write of 20 stores nothing and returns -1.
        if (size() + length > mRoom)
            return -1;
        return QBuffer::writeData(data, length);
    }

private:
    qint64 mRoom;
};

} // namespace

class tst_AudioEncoders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordingEncodesAndDecodesBack();
    void wavSourceToOpus();
    void compressedSourcesAreNotEncodedAgain();
    void failures_data();
    void failures();
    void unreadableSourceFailsTheOpusConversion_data();
    void unreadableSourceFailsTheOpusConversion();
    void mp3SeeksBeforeItsFirstRead();
};

void tst_AudioEncoders::recordingEncodesAndDecodesBack()
{
    TWaveRecorder recorder;
    recorder.onBufferingStarted(44100);
    const QList<float> samples = sine(3 * 4096, 1, 440.0f, 44100);
    // The second argument is the block's first frame: 0, 4096 and 8192, which makes 12,288 frames
    // in all.
    for (int block = 0; block < 3; ++block)
        recorder.onBufferIn(samples.mid(block * 4096, 4096), block * 4096);
    recorder.onBufferingFinished();
    TRawSource *recording = recorder.recording();
    QVERIFY(recording);
    TTaskResult result;
    QVERIFY(recording->open(&result));
    QCOMPARE(recording->frameCount(), 12288u);
    QCOMPARE(recording->sampleRate(), 44100u);

    QSignalSpy progress(recording, &TPcmSource::encodingProgress);
    QBuffer opus;
    QVERIFY2(recording->encode(&opus, &result), qPrintable(result.message()));
    QCOMPARE(progress.last().first().toInt(), 100);
    QVERIFY(opus.data().contains("ENCODER=Koldar Software Opus Encoder"));
    // Opening puts the position at 0, so sniffing and decoding begin with the first byte of the
    // stream.
    QVERIFY(opus.open(QIODevice::ReadOnly));
    QCOMPARE(TPcmSource::sniffType(&opus), TPcmSource::skOpus);
    TOpusSource opusBack(&opus);
    QVERIFY2(opusBack.open(&result), qPrintable(result.message()));
    QVERIFY(opusBack.seek(&result));
    // Resampled to 48 kHz: 12,288 frames at 44.1 kHz are 13,374 there.
    QVERIFY2(qAbs(int(opusBack.frameCount()) - 13374) <= 2, qPrintable(QString::number(opusBack.frameCount())));
    // Opus decodes to two channels even from this mono recording: about 13,374 frames give 26,748
    // samples, a count that mono output could not reach.
    QVERIFY(readAllFrames(&opusBack).size() > 26000);

    QBuffer mp3;
    // The Opus pass has already read the recording to its end; this works without a seek here
    // because encodeMp3 seeks itself.
    QVERIFY2(recording->encodeMp3(&mp3, &result), qPrintable(result.message()));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    QCOMPARE(TPcmSource::sniffType(&mp3), TPcmSource::skMp3);
    TMediaFoundationSource mp3Back(&mp3, TPcmSource::skMp3);
    QVERIFY2(mp3Back.open(&result), qPrintable(result.message()));
    QCOMPARE(mp3Back.sampleRate(), 44100u);
    QCOMPARE(mp3Back.channels(), 1u);
    QVERIFY(mp3Back.seek(&result));
    const QList<float> decoded = readAllFrames(&mp3Back);
    // Without a LAME tag the decoder keeps the encoder's delay and padding: whole frames of
    // 1,152 samples, at most three more than the recording.
    QCOMPARE(decoded.size() % 1152, 0);
    QVERIFY2(decoded.size() >= 12288 && decoded.size() <= 12288 + 3 * 1152, qPrintable(QString::number(decoded.size())));
    // The tone survives: past the delay the decoded sound follows the original.
    float best = 1.0f;
    // Tries each shift the padding allows and keeps the smallest worst-case error. The inner loop
    // stops once a shift is no better than the best so far, which keeps some 3,457 passes over
    // 8,000 samples cheap.
    for (int delay = 0; delay <= 3 * 1152; ++delay) {
        float worst = 0.0f;
        // The index can reach 9999 + 3456 = 13455, past the shortest accepted decoding of 12,288
        // samples; value() then gives 0 where operator[] would be out of range.
        for (int i = 2000; i < 10000 && worst < best; ++i)
            worst = std::max(worst, std::fabs(decoded.value(i + delay) - samples[i]));
        best = std::min(best, worst);
    }
    // The tone peaks at 0.5, so this allows an error of a tenth of the peak.
    QVERIFY2(best < 0.05f, qPrintable(QString::number(best)));
}

void tst_AudioEncoders::wavSourceToOpus()
{
    QFile file(fixturePath("tone.wav"));
    TWaveSource source(&file);
    TTaskResult result;
    QVERIFY(source.open(&result));
    QBuffer opus;
    QVERIFY2(source.encode(&opus, &result), qPrintable(result.message()));
    QVERIFY(opus.open(QIODevice::ReadOnly));
    TOpusSource back(&opus);
    QVERIFY(back.open(&result));
    // The two seconds of the fixture must survive the change of rate to within a millisecond.
    QVERIFY2(qAbs(back.durationMsecs() - 2000) <= 1, qPrintable(QString::number(back.durationMsecs())));
}

void tst_AudioEncoders::compressedSourcesAreNotEncodedAgain()
{
    QFile file(fixturePath("tone.ogg"));
    TPcmSource *source = TPcmSource::create(&file, this);
    QVERIFY(source);
    TTaskResult result;
    QVERIFY(source->open(&result));
    QSignalSpy progress(source, &TPcmSource::encodingProgress);
    QBuffer output;
    // Encoding a sound that is already compressed counts as success, yet writes nothing and
    // reports 100 once. A caller therefore can't take true to mean that output was produced.
    QVERIFY(source->encode(&output, &result));
    QCOMPARE(progress.size(), 1);
    QCOMPARE(progress.first().first().toInt(), 100);
    QVERIFY(output.data().isEmpty());
    // Forced, MP3 takes any source.
    QVERIFY2(source->encodeMp3(&output, &result, true), qPrintable(result.message()));
    QVERIFY(output.data().size() > 1000);
    // Deleted here and not left to the parent, because the file it reads from ends with this
    // function.
    delete source;
}

// A room of -1 is a marker that selects the output that cannot be opened; other values are the
// bytes the device accepts.
void tst_AudioEncoders::failures_data()
{
    QTest::addColumn<bool>("mp3");
    QTest::addColumn<int>("channels");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<QString>("message");

    QTest::newRow("opus, output cannot open") << false << 1 << qint64(-1) << "Encoder: could not open output file";
    QTest::newRow("mp3, output cannot open") << true << 1 << qint64(-1) << "Encoder: could not open output file";
    // The room of 1 MiB is ample here, so the channel count and not a full device must cause the
    // failure.
    QTest::newRow("mp3 of three channels") << true << 3 << qint64(1 << 20)
                                           << "MP3 encoding supports at most two channels; this sound has 3.";
    QTest::newRow("opus, output full") << false << 2 << qint64(2000) << "failed to encode: write failed";
    QTest::newRow("mp3, output full") << true << 2 << qint64(2000) << "failed to write the MP3 stream: Unknown error";
}

void tst_AudioEncoders::failures()
{
    QFETCH(bool, mp3);
    QFETCH(int, channels);
    QFETCH(qint64, room);
    QFETCH(QString, message);
    TRawSource source(sine(44100, channels, 330.0f, 44100), 44100, quint32(channels));
    TTaskResult result;
    QVERIFY(source.open(&result));
    QSignalSpy progress(&source, &TPcmSource::encodingProgress);
    // This path is the fixture directory itself, which QFile cannot open as a file.
    QFile unopenable(kdTestPath(KD_AUDIO_FIXTURES));
    TShortDevice full(room);
    QIODevice *output = room < 0 ? static_cast<QIODevice *>(&unopenable) : &full;
    QVERIFY(!(mp3 ? source.encodeMp3(output, &result) : source.encode(output, &result)));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    // Progress reaches 100 on failure too, so a listener waiting for the end is not left hanging.
    QCOMPARE(progress.last().first().toInt(), 100);
}

void tst_AudioEncoders::unreadableSourceFailsTheOpusConversion_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("readingError");

    // Reaching the end of the range carries no message, hence the empty detail; the other two rows
    // expect the device's own error.
    QTest::newRow("positioned at the end of its range") << "range end" << QString();
    QTest::newRow("file closed after opening") << "closed" << "No more data bytes to read";
    QTest::newRow("file gone after opening") << "gone" << "Source device has disappeared.";
}

void tst_AudioEncoders::unreadableSourceFailsTheOpusConversion()
{
    QFETCH(QString, how);
    QFETCH(QString, readingError);
    TRawSource raw(QList<float>(100, 0.1f), 8000, 1);
    // Held by pointer so that the test can destroy the file while the source still refers to it.
    auto file = std::make_unique<QFile>(fixturePath("tone.wav"));
    TWaveSource wave(file.get());
    TPcmSource *source = how == QLatin1String("range end") ? static_cast<TPcmSource *>(&raw) : &wave;
    TTaskResult result;
    if (source == &raw)
        raw.setPlayRange(5, 10);
    QVERIFY2(source->open(&result), qPrintable(result.message()));
    if (source == &raw) {
        // Opening left the source at frame 0 and not at the range's start, so 80 reads bring it
        // exactly to the end frame.
        for (int i = 0; i < 80; ++i)
            QVERIFY(source->read(&result));
    } else if (how == QLatin1String("closed")) {
        file->close();
    } else {
        file.reset();
    }
    QSignalSpy progress(source, &TPcmSource::encodingProgress);
    QBuffer opus;
    QVERIFY(!source->encode(&opus, &result));
    // The message is the same for every cause; what the reader reported is kept apart in the
    // detail.
    QCOMPARE(result.message(), QStringLiteral("Unable to read the sound to convert."));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.detail(), readingError);
    // The source is found unreadable before any byte of the stream is written.
    QVERIFY(opus.data().isEmpty());
    QCOMPARE(progress.last().first().toInt(), 100);
}

void tst_AudioEncoders::mp3SeeksBeforeItsFirstRead()
{
    TRawSource source(QList<float>(100, 0.1f), 8000, 1);
    source.setPlayRange(5, 10);
    TTaskResult result;
    QVERIFY(source.open(&result));
    for (int i = 0; i < 80; ++i)
        QVERIFY(source.read(&result));
    // Positioned at the range's end, yet the MP3 conversion seeks first and gets the range's
    // 40 frames.
    QBuffer mp3;
    QVERIFY2(source.encodeMp3(&mp3, &result), qPrintable(result.message()));
    QVERIFY(mp3.data().size() > 0);
}

// The tests need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(tst_AudioEncoders)
#include "tst_audio_encoders.moc"
