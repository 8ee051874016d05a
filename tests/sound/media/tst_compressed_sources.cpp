/*
 * Decodes compressed fixtures and compares them with what other decoders made of the same files,
 * or with the original tone where no such reference is kept. The tests get their sources from
 * openedSource, which opens and seeks, so reading can start at once. They then read to the end and
 * check both the samples and the reason reading stopped: etEndOfData for a normal end,
 * etGeneralError for a refused section. To change the range of an open source the calls must run
 * in order: setPlayRange, applyPlayRange, seek, read.
 */
#include "audio_test_support.h"
#include "core/task_result.h"
#include "sound/media/compressed_audio_source.h"
#include "sound/media/ogg_vorbis_source.h"
#include "sound/media/opus_source.h"

#include <QtTest/QtTest>

#include <cmath>

namespace {

// Gives null when opening or seeking fails, with the reason left in result. Any name other than
// vorbis or opus selects the Media Foundation decoder. The source works on the caller's device,
// which has to stay alive as long as the source is read.
std::unique_ptr<TPcmSource> openedSource(const QString &className, QIODevice *device, TTaskResult &result)
{
    std::unique_ptr<TPcmSource> source;
    if (className == "vorbis")
        source = std::make_unique<TOggVorbisSource>(device);
    else if (className == "opus")
        source = std::make_unique<TOpusSource>(device);
    else
        source = std::make_unique<TMediaFoundationSource>(device, TPcmSource::skOther);
    if (!source->open(&result) || !source->seek(&result))
        return nullptr;
    return source;
}

// Root mean square of every sample.
double rms(const QList<float> &samples)
{
    double sum = 0.0;
    for (float s : samples)
        sum += double(s) * s;
    // An empty list counts as silence, which also avoids a division by zero.
    return samples.isEmpty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

} // namespace

class tst_CompressedSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesLikeThePeers_data();
    void decodesLikeThePeers();
    void decodesTheOtherFormats_data();
    void decodesTheOtherFormats();
    void playRangeEndsAfterTheEndFrame_data();
    void playRangeEndsAfterTheEndFrame();
    void chainedVorbis();
    void chainedVorbisRefusedAgainAfterASeek();
    void monoOpusIsStereo();
    void badFiles_data();
    void badFiles();
    void sequentialDevicesRefused();
};

// A reference is headerless 16-bit data or a WAV file whose first 44 bytes are skipped. The
// decoded samples are multiplied by scale before comparing, and a tolerance of 3 / 32768 is three
// steps of a 16-bit sample. The tolerance after a seek is separate because Opus needs a wider one
// there.
void tst_CompressedSources::decodesLikeThePeers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("decoder");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("referenceHeader");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<float>("scale");
    QTest::addColumn<float>("tolerance");
    QTest::addColumn<float>("seekTolerance");

    QTest::newRow("vorbis and oggdec") << "tone.ogg" << "vorbis" << "tone.ogg.ref.s16" << 0 << 44100 << 2 << 1.0f
                                       << 3.0f / 32768.0f << 3.0f / 32768.0f;
    // The source plays 2 dB below the header gain that opusdec applies.
    QTest::newRow("opus and opusdec") << "tone.opus" << "opus" << "tone.opus.ref.wav" << 44 << 48000 << 2
                                      << float(std::pow(10.0, 2.0 / 20.0)) << 3.0f / 32768.0f << 0.005f;
    QTest::newRow("mp3 and mpg123") << "tone.mp3" << "compressed" << "tone.mp3.ref.s16" << 0 << 44100 << 2 << 1.0f
                                    << 0.002f << 0.002f;
}

void tst_CompressedSources::decodesLikeThePeers()
{
    QFETCH(QString, file);
    QFETCH(QString, decoder);
    QFETCH(QString, reference);
    QFETCH(int, referenceHeader);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(float, scale);
    QFETCH(float, tolerance);
    QFETCH(float, seekTolerance);
    QFile device(fixturePath(file));
    TTaskResult result;
    const auto source = openedSource(decoder, &device, result);
    QVERIFY2(source, qPrintable(result.message()));
    QCOMPARE(int(source->sampleRate()), rate);
    QCOMPARE(int(source->channels()), channels);
    const QList<float> got = readAllFrames(source.get(), &result);
    QCOMPARE(result.errorType(), TErrorTypeNS::etEndOfData);
    const QList<float> expected = rawShorts(fixtureBytes(reference), referenceHeader);
    // The sizes must agree exactly, since maxDifference would pass over a missing or surplus tail.
    QCOMPARE(got.size(), expected.size());
    // The announced length may be off by a twentieth of a second from what was delivered: 2,205
    // frames at 44,100 Hz, 2,400 at 48,000 Hz.
    QCOMPARE(qAbs(int(source->frameCount()) - int(got.size() / channels)) <= rate / 20, true);
    const float difference = maxDifference(got, expected, scale);
    QVERIFY2(difference <= tolerance, qPrintable(QString::number(difference)));

    // A seek after reading delivers the frame asked for, not one left in a decoded block
    // (Opus converges after its pre-roll, close to the linear decoding).
    source->setPlayRange(1000, 0);
    // The source is already open, so the new range has to be applied by hand before the seek can
    // use it.
    QVERIFY(source->applyPlayRange(&result));
    QVERIFY(source->seek(&result));
    QVERIFY(source->read(&result));
    // One second in is frame number rate, and the list is interleaved: at 44,100 Hz in stereo the
    // frame starts at sample 88,200.
    const qsizetype at = qsizetype(rate) * channels;
    QVERIFY2(maxDifference(source->frame(), expected.mid(at, channels), scale) <= seekTolerance,
             qPrintable(QString::number(maxDifference(source->frame(), expected.mid(at, channels), scale))));
}

void tst_CompressedSources::decodesTheOtherFormats_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("m4a") << "tone.m4a";
    QTest::newRow("mp4") << "tone.mp4";
    QTest::newRow("aac") << "tone.aac";
    QTest::newRow("wma") << "tone.wma";
    QTest::newRow("mp3 with id3") << "tagged.mp3";
}

// These formats are checked for length and loudness, not sample by sample, so a delay added by an
// encoder does not fail them.
void tst_CompressedSources::decodesTheOtherFormats()
{
    QFETCH(QString, file);
    QFile device(fixturePath(file));
    TTaskResult result;
    const auto source = openedSource("compressed", &device, result);
    QVERIFY2(source, qPrintable(result.message()));
    QCOMPARE(source->sampleRate(), 44100u);
    QCOMPARE(source->channels(), 2u);
    QVERIFY2(qAbs(source->durationMsecs() - 2000) <= 100, qPrintable(QString::number(source->durationMsecs())));
    const QList<float> got = readAllFrames(source.get(), &result);
    QCOMPARE(result.errorType(), TErrorTypeNS::etEndOfData);
    // Two seconds are 88,200 frames; up to 4,096 frames more or fewer are accepted.
    QVERIFY2(qAbs(got.size() / 2 - 88200) <= 4096, qPrintable(QString::number(got.size() / 2)));
    // The two tones at -6 dB: a sine's RMS is its peak / sqrt(2).
    const QList<float> original = rawFloats(fixtureBytes("tone.ref.f32"));
    // At a peak of 0.5 the RMS is about 0.354, so 0.02 allows a deviation of roughly 6 percent.
    // Silence or a doubled level would fail.
    QVERIFY2(qAbs(rms(got) - rms(original)) < 0.02, qPrintable(QString::number(rms(got))));
}

void tst_CompressedSources::playRangeEndsAfterTheEndFrame_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("decoder");
    QTest::newRow("vorbis") << "tone.ogg" << "vorbis";
    QTest::newRow("opus") << "tone.opus" << "opus";
    QTest::newRow("mp3") << "tone.mp3" << "compressed";
}

void tst_CompressedSources::playRangeEndsAfterTheEndFrame()
{
    QFETCH(QString, file);
    QFETCH(QString, decoder);
    QFile device(fixturePath(file));
    TTaskResult result;
    const auto source = openedSource(decoder, &device, result);
    QVERIFY(source);
    // 500 ms to 1000 ms: the compressed sources deliver the end frame too.
    source->setPlayRange(500, 1000);
    QVERIFY(source->applyPlayRange(&result));
    QVERIFY(source->seek(&result));
    const quint32 rate = source->sampleRate();
    // The end of 1000 ms falls on the frame whose number equals the rate.
    QCOMPARE(source->endFrame(), rate);
    const QList<float> got = readAllFrames(source.get(), &result);
    // Both ends count: at 44,100 Hz frames 22,050 to 44,100 are 22,051 frames, or 44,102 samples
    // in stereo.
    QCOMPARE(got.size(), qsizetype(rate / 2 + 1) * 2);
    QCOMPARE(result.errorType(), TErrorTypeNS::etEndOfData);
}

void tst_CompressedSources::chainedVorbis()
{
    QFile agreeing(fixturePath("chained.ogg"));
    TTaskResult result;
    auto source = openedSource("vorbis", &agreeing, result);
    QVERIFY(source);
    // Sections that agree in rate and channels play as one sound: 88,200 frames, then 22,050 more.
    QCOMPARE(readAllFrames(source.get(), &result).size(), qsizetype(88200 + 22050) * 2);
    QCOMPARE(result.errorType(), TErrorTypeNS::etEndOfData);

    QFile twoRates(fixturePath("chained-rates.ogg"));
    // The result still holds the end of data from the first file and is emptied before it serves
    // the second.
    result.clear();
    source = openedSource("vorbis", &twoRates, result);
    QVERIFY(source);
    // The first section is delivered in full; only the read that reaches the second one fails.
    QCOMPARE(readAllFrames(source.get(), &result).size(), qsizetype(88200) * 2);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.message(),
             "OggVorbis: section 1 has 2 channels at 22050 Hz, but the sound began with 2 channels at 44100 Hz.");
}

// A section of another rate or channel count is refused at every read that reaches it: a
// seek back to a start inside it reads it again, and its block is refused again rather
// than played with the channels the sound began with.
void tst_CompressedSources::chainedVorbisRefusedAgainAfterASeek()
{
    QFile twoRates(fixturePath("chained-rates.ogg"));
    TTaskResult result;
    const auto source = openedSource("vorbis", &twoRates, result);
    QVERIFY(source);
    // From 2.1 s on, inside the second section.
    source->setPlayRange(2100, 0);
    QVERIFY(source->applyPlayRange(&result));
    // The second round shows that a refusal is not forgotten after a seek, and that the seek
    // itself still succeeds.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVERIFY2(source->seek(&result), qPrintable(result.message()));
        // Cleared between seek and read so that the message checked below can only come from the
        // read.
        result.clear();
        QVERIFY2(!source->read(&result), qPrintable(QString::number(attempt)));
        QCOMPARE(result.message(),
                 "OggVorbis: section 1 has 2 channels at 22050 Hz, but the sound began with 2 channels at 44100 Hz.");
    }
}

void tst_CompressedSources::monoOpusIsStereo()
{
    QFile device(fixturePath("mono.opus"));
    TTaskResult result;
    const auto source = openedSource("opus", &device, result);
    QVERIFY(source);
    QCOMPARE(source->channels(), 2u);
    QCOMPARE(source->sampleRate(), 48000u);
    const QList<float> got = readAllFrames(source.get(), &result);
    const QList<float> reference = rawShorts(fixtureBytes("mono.opus.ref.wav"), 44);
    // The reference is mono while the source delivers two channels, hence twice as many samples.
    QCOMPARE(got.size(), reference.size() * 2);
    float worst = 0.0f;
    for (qsizetype i = 0; i < reference.size(); ++i) {
        // Left and right must be the same value, not merely close, as both stem from one channel.
        QCOMPARE(got[2 * i], got[2 * i + 1]);
        // The factor of about 1.259 makes up the 2 dB by which the source plays below the
        // reference decoder.
        worst = std::max(worst, std::fabs(got[2 * i] * float(std::pow(10.0, 2.0 / 20.0)) - reference[i]));
    }
    QVERIFY2(worst <= 3.0f / 32768.0f, qPrintable(QString::number(worst)));
}

// The messages are compared in full, so a change to a decoder's wording or error number has to be
// made here as well.
void tst_CompressedSources::badFiles_data()
{
    QTest::addColumn<QString>("decoder");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::newRow("vorbis of noise") << "vorbis" << QByteArray(4000, 'x')
                                     << "Input does not appear to be an Ogg bitstream;  error -132.";
    QTest::newRow("opus of a vorbis file") << "opus" << fixtureBytes("tone.ogg")
                                           << "Input does not appear to be a valid Opus file;  error -132.";
    QTest::newRow("compressed of noise") << "compressed" << QByteArray(4000, 'x')
                                         << "Media Foundation: Failed to create source.  Error: -41444e49";
    // A WAV file is not among the formats of the compressed decoder.
    QTest::newRow("compressed of a wav") << "compressed" << fixtureBytes("tone.wav")
                                         << "Media Foundation: Failed to create source.  Error: -16";
}

void tst_CompressedSources::badFiles()
{
    QFETCH(QString, decoder);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // The buffer works directly on bytes, which therefore has to outlive it.
    QBuffer buffer(&bytes);
    TTaskResult result;
    // The failed source is already destroyed when this returns null, yet the reason must have
    // reached result.
    QVERIFY(!openedSource(decoder, &buffer, result));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
}

// Both decoders need the length of the stream, which a sequential device cannot tell, so opening
// must fail even though the bytes are valid.
void tst_CompressedSources::sequentialDevicesRefused()
{
    TSequentialBuffer vorbis(fixtureBytes("tone.ogg"));
    TTaskResult result;
    QVERIFY(!openedSource("vorbis", &vorbis, result));
    QCOMPARE(result.message(), "OggVorbis: Sequential devices are supported, but cannot get length.");
    TSequentialBuffer opus(fixtureBytes("tone.opus"));
    // The result is reused without clearing; the second failure must replace the first message.
    QVERIFY(!openedSource("opus", &opus, result));
    QCOMPARE(result.message(), "Sequential Opus devices are supported, but cannot get length.");
}

QTEST_GUILESS_MAIN(tst_CompressedSources)
#include "tst_compressed_sources.moc"
