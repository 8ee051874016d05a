/*
 * Checks what the sources share: recognising a format from its first bytes, building the matching
 * decoder, play ranges, moving a start to a zero crossing, progress and block reading. Most tests
 * run a generated TRawSource, where every sample is known, and a WAV fixture beside it, and
 * compare both with the expected slice of samples. Ranges and adjustments are set before open,
 * which applies them; seek then goes to the start frame, and reading runs until the end is
 * reported as etEndOfData. For these uncompressed sources the end frame itself is not delivered.
 */
#include "audio_test_support.h"
#include "core/task_result.h"
#include "sound/media/audio_file_extensions.h"
#include "sound/media/compressed_audio_source.h"
#include "sound/media/ogg_vorbis_source.h"
#include "sound/media/opus_source.h"
#include "sound/media/raw_source.h"
#include "sound/media/wave_source.h"

#include <QtCore/QTemporaryFile>
#include <QtTest/QtTest>

#include <memory>

// Test data columns travel as QVariant, so the enum must be a registered metatype before addColumn
// and QFETCH use it. The macro belongs outside any namespace.
Q_DECLARE_METATYPE(TPcmSource::SourceKind)

namespace {

QByteArray oggHead(const QByteArray &packetStart)
{
    // An Ogg page header has 27 fixed bytes and, for one segment, a table of one byte, so the
    // packet starts at offset 28. That is the 4 letters plus 24 zeros. The zeros at the end only
    // fill up to 40 bytes.
    QByteArray bytes = "OggS" + QByteArray(24, '\0') + packetStart;
    return bytes.leftJustified(40, '\0');
}

// An ID3v2 tag of the given total length (header included), then two bytes.
QByteArray id3Tagged(qint64 tagLength, quint8 flags, const QByteArray &after)
{
    // The size field of an ID3v2 tag leaves out its own header of 10 bytes.
    const qint64 size = tagLength - 10;
    // The length is given because the literal holds a zero byte, at which a plain conversion would
    // stop.
    QByteArray bytes("ID3\x04\x00", 5);
    bytes.append(char(flags));
    // The size is stored with 7 bits in each of four bytes, highest first. A tag of 2048 bytes has
    // size 2038 = 15 * 128 + 118, stored as 00 00 0F 76.
    bytes.append(char((size >> 21) & 0x7F)).append(char((size >> 14) & 0x7F));
    bytes.append(char((size >> 7) & 0x7F)).append(char(size & 0x7F));
    bytes.append(QByteArray(tagLength - 10, '\0'));
    return bytes + after + QByteArray(64, '\0');
}

QList<float> ramp(int frames, int channels)
{
    QList<float> samples(qsizetype(frames) * channels);
    // The value climbs by sample and not by frame, so the channels of a frame differ and swapped
    // or shifted samples show. It starts over after 1000 samples.
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = float(i % 1000) / 1000.0f;
    return samples;
}

} // namespace

class tst_PcmSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sniffType_data();
    void sniffType();
    void sniffSequentialTagBeyondLimit();
    void createBuildsTheDecoder_data();
    void createBuildsTheDecoder();
    void playRange_data();
    void playRange();
    void zeroCrossingStart_data();
    void zeroCrossingStart();
    void zeroCrossingOnAFixture();
    void sequentialSeekMatchesRandomAccess();
    void rawSourceErrors();
    void progressAndEnd();
    void blockReadsMatchFrameReads_data();
    void blockReadsMatchFrameReads();
    void extensions();
};

void tst_PcmSource::sniffType_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TPcmSource::SourceKind>("kind");

    QTest::newRow("ogg vorbis") << oggHead("\x01vorbis") << TPcmSource::skOggVorbis;
    QTest::newRow("ogg opus") << oggHead("OpusHead") << TPcmSource::skOpus;
    QTest::newRow("ogg of another codec") << oggHead("\x80theora") << TPcmSource::skOther;
    // The explicit length of 16 keeps the zero bytes in the middle of the literal.
    QTest::newRow("wav") << QByteArray("RIFF\0\0\0\0WAVEfmt ", 16) << TPcmSource::skWave;
    QTest::newRow("riff of another kind") << QByteArray("RIFF\0\0\0\0AVI LIST", 16) << TPcmSource::skOther;
    QTest::newRow("mp3 frame") << QByteArray::fromHex("fffb9064") << TPcmSource::skMp3;
    QTest::newRow("mp3 frame with crc") << QByteArray::fromHex("fffa9064") << TPcmSource::skMp3;
    QTest::newRow("id3 of 2048 bytes, then a frame") << id3Tagged(2048, 0, "\xff\xfb") << TPcmSource::skMp3;
    // Flag 0x40 announces an extended header; such a tag is not seen past, even though a frame
    // follows it.
    QTest::newRow("id3 with an extended header") << id3Tagged(2048, 0x40, "\xff\xfb") << TPcmSource::skOther;
    QTest::newRow("id3 followed by no frame") << id3Tagged(2048, 0, "\x00\x00") << TPcmSource::skOther;
    QTest::newRow("id3 of 3 MiB, then a frame") << id3Tagged(3 << 20, 0, "\xff\xfb") << TPcmSource::skMp3;
    QTest::newRow("id3 declaring 256 MiB in a short file")
        << QByteArray::fromHex("49443304000000007f7f7f7f") << TPcmSource::skOther;
    // The literal is split after \x1c because the f of ftyp is a hex digit and would be taken into
    // the escape.
    QTest::newRow("m4a") << QByteArray("\0\0\0\x1c" "ftypM4A \0\0\0\0", 16) << TPcmSource::skMp4;
    QTest::newRow("mp42") << QByteArray("\0\0\0\x1c" "ftypmp42\0\0\0\0", 16) << TPcmSource::skMp4;
    // Only the M4A and mp42 brands in these rows count as MP4; the isom brand does not.
    QTest::newRow("isom brand") << QByteArray("\0\0\0\x1c" "ftypisom\0\0\0\0", 16) << TPcmSource::skOther;
    QTest::newRow("empty") << QByteArray() << TPcmSource::skOther;
}

void tst_PcmSource::sniffType()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TPcmSource::SourceKind, kind);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(TPcmSource::sniffType(&buffer), kind);
    // Sniffing must leave the position alone, since the decoder built afterwards reads from the
    // start.
    QCOMPARE(buffer.pos(), 0);

    TSequentialBuffer sequential(bytes);
    QVERIFY(sequential.open(QIODevice::ReadOnly));
    // A sequential device is searched less far than a random-access one. The row with a tag of 3
    // MiB is therefore MP3 in the buffer above but unknown here.
    QCOMPARE(TPcmSource::sniffType(&sequential), kind == TPcmSource::skMp3 && bytes.size() > (2 << 20)
                                                     ? TPcmSource::skOther
                                                     : kind);
    // Nothing may be used up on a device that cannot go back: after sniffing, the full content can
    // still be read.
    QCOMPARE(sequential.read(bytes.size()), bytes);
}

void tst_PcmSource::sniffSequentialTagBeyondLimit()
{
    // A sequential device is asked for at most 1 MiB: a tag just inside it is seen past,
    // one just beyond it leaves the type unknown.
    for (const auto &[tagLength, kind] : {std::pair{(1 << 20) - 2, TPcmSource::skMp3}, std::pair{(1 << 20) - 1, TPcmSource::skOther}}) {
        // The two frame bytes follow the tag. With a tag of 1,048,574 bytes they are the last two
        // of the first 1,048,576; with one byte more the second falls outside and the frame is not
        // recognised.
        TSequentialBuffer sequential(id3Tagged(tagLength, 0, "\xff\xfb"));
        QVERIFY(sequential.open(QIODevice::ReadOnly));
        QCOMPARE(TPcmSource::sniffType(&sequential), kind);
    }
}

// An empty class name marks files for which create must give null unless the catch-all decoder is
// asked for.
void tst_PcmSource::createBuildsTheDecoder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("className");
    QTest::addColumn<TPcmSource::SourceKind>("kind");

    QTest::newRow("wav") << "tone.wav" << "TWaveSource" << TPcmSource::skWave;
    QTest::newRow("vorbis") << "tone.ogg" << "TOggVorbisSource" << TPcmSource::skOggVorbis;
    QTest::newRow("opus") << "tone.opus" << "TOpusSource" << TPcmSource::skOpus;
    QTest::newRow("mp3") << "tone.mp3" << "TMediaFoundationSource" << TPcmSource::skMp3;
    QTest::newRow("mp3 with id3") << "tagged.mp3" << "TMediaFoundationSource" << TPcmSource::skMp3;
    QTest::newRow("m4a") << "tone.m4a" << "TMediaFoundationSource" << TPcmSource::skMp4;
    QTest::newRow("mp4 of brand isom") << "tone.mp4" << "" << TPcmSource::skOther;
    QTest::newRow("aac") << "tone.aac" << "" << TPcmSource::skOther;
    QTest::newRow("wma") << "tone.wma" << "" << TPcmSource::skOther;
}

void tst_PcmSource::createBuildsTheDecoder()
{
    QFETCH(QString, file);
    QFETCH(QString, className);
    QFETCH(TPcmSource::SourceKind, kind);
    QFile device(fixturePath(file));
    // Declared after the device, so it is destroyed first and takes the source along while the
    // device still exists.
    QObject parent;
    TPcmSource *source = TPcmSource::create(&device, &parent);
    if (className.isEmpty()) {
        // An unrecognised type gives null and leaves nothing to delete.
        QVERIFY(!source);
        // The catch-all decoder reads what sniffing does not recognise.
        source = TPcmSource::create(&device, &parent, true);
        QVERIFY(source);
        QCOMPARE(source->kind(), TPcmSource::skOther);
        QVERIFY(qAbs(int(source->durationMsecs()) - 2000) < 100);
        return;
    }
    QVERIFY(source);
    // The class is compared by its metaobject name, which the source carries even when handled as
    // a TPcmSource.
    QCOMPARE(source->metaObject()->className(), className.toLatin1());
    QCOMPARE(source->kind(), kind);
    QCOMPARE(source->parent(), &parent);
}

void tst_PcmSource::playRange_data()
{
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("error");

    // An end of 0 means the end of the sound. The fixture has 88,200 frames at 44,100 Hz, which is
    // 2000 ms.
    QTest::newRow("whole") << 0 << 0 << 0 << 88200 << QString();
    QTest::newRow("1000 to 2000 ms") << 1000 << 2000 << 44100 << 44100 << QString();
    // The end of 9000 ms is cut to frame 88,200, which leaves 88,200 - 22,050 = 66,150 frames.
    QTest::newRow("end beyond the file is clamped") << 500 << 9000 << 22050 << 66150 << QString();
    // A start exactly at the end is a valid range with no frames; only a later start is an error.
    QTest::newRow("start at the very end") << 2000 << 0 << 88200 << 0 << QString();
    QTest::newRow("start beyond the end") << 2500 << 0 << 0 << 0
                                          << "Start position 2500 is beyond the end of the sound file at 2000.";
    QTest::newRow("end before start") << 800 << 500 << 0 << 0 << "End position 500 precedes Start position 800.";
}

void tst_PcmSource::playRange()
{
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    QFETCH(int, firstFrame);
    QFETCH(int, frames);
    QFETCH(QString, error);
    const QList<float> samples = ramp(88200, 2);
    QFile file(fixturePath("tone.wav"));
    TWaveSource wave(&file);
    TRawSource raw(samples, 44100, 2);
    const QList<float> waveAll = rawFloats(fixtureBytes("tone.ref.f32"));
    // The same rows run over a file and over samples in memory, so both kinds of source have to
    // treat a range alike.
    for (TPcmSource *source : {static_cast<TPcmSource *>(&wave), static_cast<TPcmSource *>(&raw)}) {
        const QList<float> &all = source == &wave ? waveAll : samples;
        source->setPlayRange(startMs, endMs);
        TTaskResult result;
        // setPlayRange itself reports nothing; a range that cannot be played comes to light at
        // open.
        if (!error.isEmpty()) {
            QVERIFY(!source->open(&result));
            QCOMPARE(result.message(), error);
            QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
            continue;
        }
        QVERIFY2(source->open(&result), qPrintable(result.message()));
        QVERIFY(source->seek(&result));
        // Twice: a seek plays the range again.
        for (int pass = 0; pass < 2; ++pass) {
            const QList<float> got = readAllFrames(source, &result);
            QCOMPARE(got.size(), qsizetype(frames) * 2);
            QCOMPARE(got, all.mid(qsizetype(firstFrame) * 2, qsizetype(frames) * 2));
            // After the pass the source stands at its end, and without this seek the second pass
            // would read nothing.
            QVERIFY(source->seek(&result));
        }
    }
}

void tst_PcmSource::zeroCrossingStart_data()
{
    QTest::addColumn<QList<float>>("samples");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::addColumn<int>("startFrame");

    // 1000 Hz: the search covers 20 frames after the start.
    QList<float> nearZero(100, 0.5f);
    nearZero[10] = 0.0005f;
    // The sample at the requested start is already close enough to zero, so the start stays at 10.
    QTest::newRow("already near zero") << nearZero << 10 << 0 << 10;

    // Builds a slope from 0.2 at frame 10 down to a chosen value at 19, with a chosen negative
    // value at 20 and 0.5 again from 21 on. The crossing thus lies between frames 19 and 20.
    const auto falling = [](float lastPositive, float firstNegative) {
        QList<float> samples(100, 0.5f);
        samples[10] = 0.2f;
        for (int i = 11; i < 20; ++i)
            samples[i] = 0.2f - 0.01f * float(i - 10);
        samples[19] = lastPositive;
        samples[20] = firstNegative;
        return samples;
    };
    // The new start is the frame after whichever side of the crossing is nearer zero. Here frame
    // 19 with 0.01 beats frame 20 with -0.05, so play starts at 20.
    QTest::newRow("last positive nearer zero") << falling(0.01f, -0.05f) << 10 << 0 << 20;
    QTest::newRow("first negative nearer zero") << falling(0.05f, -0.01f) << 10 << 0 << 21;
    // On a tie the later side wins: frame 20 is taken and play starts at 21.
    QTest::newRow("both as near") << falling(0.03f, -0.03f) << 10 << 0 << 21;
    QTest::newRow("no crossing within 20 ms") << QList<float>(100, 0.5f) << 10 << 0 << 10;
    QList<float> late(100, 0.5f);
    // Frame 30 is the last one searched from a start at 10. Both sides are 0.5 away from zero, so
    // the tie rule gives 31.
    late[30] = -0.5f;
    QTest::newRow("crossing just inside the window") << late << 10 << 0 << 31;
    late[30] = 0.5f;
    late[31] = -0.5f;
    QTest::newRow("crossing just beyond the window") << late << 10 << 0 << 10;
    // The range ends at frame 15, before the crossing at 20, so the start is not moved past the
    // end.
    QTest::newRow("the end stops the search") << falling(0.01f, -0.05f) << 10 << 15 << 10;
    QList<float> fromStart(100, 0.5f);
    QTest::newRow("start 0 without a crossing") << fromStart << 0 << 0 << 0;
}

void tst_PcmSource::zeroCrossingStart()
{
    QFETCH(QList<float>, samples);
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    QFETCH(int, startFrame);
    TRawSource source(samples, 1000, 1);
    // Both settings have to be in place before open, where the search for a crossing takes place.
    source.setAdjustStartToZero(true);
    source.setPlayRange(startMs, endMs);
    TTaskResult result;
    QVERIFY2(source.open(&result), qPrintable(result.message()));
    QCOMPARE(int(source.startFrame()), startFrame);
    // No seek is made: in these rows open must already have left the source where its first read
    // gives the start frame.
    QVERIFY(source.read(&result));
    QCOMPARE(source.frame().first(), samples[startFrame]);
}

void tst_PcmSource::zeroCrossingOnAFixture()
{
    // 440 Hz on the left at half scale: 1003 ms falls mid-wave.
    const QList<float> reference = rawFloats(fixtureBytes("tone.ref.f32"));
    // Samples are interleaved in stereo, so the left one of a frame sits at twice its number.
    const auto left = [&reference](qint64 frame) { return reference[2 * frame]; };
    QFile file(fixturePath("tone.wav"));
    TWaveSource source(&file);
    source.setAdjustStartToZero(true);
    source.setPlayRange(1003, 1500);
    TTaskResult result;
    QVERIFY2(source.open(&result), qPrintable(result.message()));
    const qint64 start = source.startFrame();
    // At 44,100 Hz, 1003 ms is frame 44,232. The sample there has to be well away from zero, or
    // the start would have no reason to move.
    QVERIFY(qAbs(left(44232)) > 0.1f);
    // The search covers 20 ms, which is 882 frames at this rate.
    QVERIFY(start > 44232 && start <= 44232 + 882);
    // The frame before the new start is the one of a sign change nearer zero.
    QVERIFY(left(start - 2) * left(start - 1) <= 0.0f || left(start - 1) * left(start) <= 0.0f
            || qAbs(left(start - 1)) <= 30.0f / 32768.0f);
    // This is the steepest step between two frames of a 440 Hz sine of peak 0.5, about 0.031. The
    // nearer side of a crossing cannot lie further from zero than that.
    QVERIFY(qAbs(left(start - 1)) <= 2.0f * float(M_PI) * 440.0f / 44100.0f * 0.5f);
    const QList<float> got = readAllFrames(&source, &result);
    // The end of 1500 ms stays at frame 66,150 although the start has moved, so the range becomes
    // shorter.
    QCOMPARE(got.size(), (66150 - start) * 2);
    QCOMPARE(got.mid(0, 2), reference.mid(2 * start, 2));
}

// A seek to a later start must also work on a device that can only be read forward, and land on
// the same frame as on a buffer with random access.
void tst_PcmSource::sequentialSeekMatchesRandomAccess()
{
    const QByteArray bytes = fixtureBytes("tone.wav");
    QBuffer randomAccess;
    randomAccess.setData(bytes);
    TSequentialBuffer sequential(bytes);
    QList<QList<float>> firstFrames;
    for (QIODevice *device : {static_cast<QIODevice *>(&randomAccess), static_cast<QIODevice *>(&sequential)}) {
        TWaveSource source(device);
        source.setPlayRange(500, 0);
        TTaskResult result;
        QVERIFY2(source.open(&result), qPrintable(result.message()));
        QVERIFY(source.seek(&result));
        // 500 ms at 44,100 Hz is frame 22,050; the position counts from the start of the sound,
        // not of the range.
        QCOMPARE(source.position(), 22050u);
        QVERIFY(source.read(&result));
        firstFrames.append(source.frame());
    }
    QCOMPARE(firstFrames[1], firstFrames[0]);
    // Comparing with the reference as well catches the case where both devices are wrong in the
    // same way.
    QCOMPARE(firstFrames[0], rawFloats(fixtureBytes("tone.ref.f32")).mid(2 * 22050, 2));
}

// The constructor takes unusable values without complaint; it is open that refuses them and names
// the value.
void tst_PcmSource::rawSourceErrors()
{
    TTaskResult result;
    TRawSource noChannels({0.1f}, 44100, 0);
    QVERIFY(!noChannels.open(&result));
    QCOMPARE(result.message(), "Unable to open raw source, channels = 0.");
    TRawSource noRate({0.1f}, 0, 1);
    QVERIFY(!noRate.open(&result));
    QCOMPARE(result.message(), "Unable to open raw source, rate = 0.");
}

void tst_PcmSource::progressAndEnd()
{
    TRawSource source(QList<float>(40000, 0.25f), 8000, 1);
    QSignalSpy progress(&source, &TPcmSource::readProgress);
    TTaskResult result;
    QVERIFY(source.open(&result));
    // 40,000 frames at 8000 Hz last 5000 ms.
    QCOMPARE(source.durationMsecs(), 5000);
    QCOMPARE(readAllFrames(&source, &result).size(), 40000);
    QList<int> percents;
    for (const QList<QVariant> &call : progress)
        percents.append(call.first().toInt());
    // The values fit a report every 16,384 frames: 16,384 of 40,000 is 40.96 percent and 32,768 is
    // 81.92, both cut to whole numbers, then 100 at the end.
    QCOMPARE(percents, (QList<int>{40, 81, 100}));
    QCOMPARE(result.errorType(), TErrorTypeNS::etEndOfData);
    // The end of data is told by its type alone; a message would make it look like an error.
    QVERIFY(result.message().isEmpty());
    // After the end the current frame is silence, one zero for the single channel, and not the
    // last sample of 0.25.
    QCOMPARE(source.frame(), QList<float>{0.0f});
}

void tst_PcmSource::blockReadsMatchFrameReads_data()
{
    QTest::addColumn<bool>("wave");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("endMs");
    QTest::addColumn<int>("blockFrames");
    QTest::addColumn<quint32>("progressMask");

    // 88,200 frames: blocks of 1000 leave a partial last block, 4410 none.
    QTest::newRow("raw mono, partial last block") << false << 1 << 0 << 0 << 1000 << 0x3FFFu;
    // 88,200 frames are exactly 20 blocks of 4410, so the end shows only when a further call
    // returns 0.
    QTest::newRow("raw stereo, whole blocks") << false << 2 << 0 << 0 << 4410 << 0x3FFFu;
    QTest::newRow("raw, one frame a block") << false << 2 << 0 << 0 << 1 << 0x3FFFu;
    // A block of 100,000 holds the whole sound, so the very first call comes back short.
    QTest::newRow("raw, a block beyond the sound") << false << 1 << 0 << 0 << 100000 << 0x3FFFu;
    // The range has 44,100 frames: 56 blocks of 777 make 43,512, and the last block brings 588.
    QTest::newRow("raw, play range") << false << 2 << 250 << 1250 << 777 << 0x3FFFu;
    QTest::newRow("raw, progress every frame") << false << 1 << 0 << 1000 << 333 << 0u;
    // A mask with gaps between its bits does not give evenly spaced reports, so block reading
    // cannot get by with a fixed interval.
    QTest::newRow("raw, uneven progress mask") << false << 1 << 0 << 0 << 5000 << 0x0505u;
    QTest::newRow("wave, play range") << true << 2 << 500 << 1500 << 1000 << 0x3FFFu;
}

// Reads the same sound twice, once frame by frame and once through readFrames, and requires the
// same samples, end position and progress reports from both.
void tst_PcmSource::blockReadsMatchFrameReads()
{
    QFETCH(bool, wave);
    QFETCH(int, channels);
    QFETCH(int, startMs);
    QFETCH(int, endMs);
    QFETCH(int, blockFrames);
    QFETCH(quint32, progressMask);
    const QList<float> samples = ramp(88200, channels);
    QFile frameFile(fixturePath("tone.wav"));
    // A file object of its own for each source, since sharing one would let the two disturb each
    // other's position.
    QFile blockFile(fixturePath("tone.wav"));
    std::unique_ptr<TPcmSource> byFrame;
    std::unique_ptr<TPcmSource> byBlock;
    if (wave) {
        byFrame = std::make_unique<TWaveSource>(&frameFile);
        byBlock = std::make_unique<TWaveSource>(&blockFile);
    } else {
        byFrame = std::make_unique<TRawSource>(samples, 44100, quint32(channels));
        byBlock = std::make_unique<TRawSource>(samples, 44100, quint32(channels));
    }
    QList<QList<int>> percents;
    QList<float> frames[2];
    TTaskResult results[2];
    QList<quint32> endPositions;
    for (TPcmSource *source : {byFrame.get(), byBlock.get()}) {
        const int at = source == byBlock.get() ? 1 : 0;
        source->setProgressMask(progressMask);
        source->setPlayRange(startMs, endMs);
        QSignalSpy progress(source, &TPcmSource::readProgress);
        QVERIFY2(source->open(&results[at]), qPrintable(results[at].message()));
        QVERIFY(source->seek(&results[at]));
        // Drops what open and seek may have reported, so that only progress from reading is
        // compared.
        progress.clear();
        if (at == 0) {
            frames[0] = readAllFrames(source, &results[0]);
        } else {
            const int width = int(source->channels());
            QList<float> block(qsizetype(blockFrames) * width);
            for (;;) {
                const int got = source->readFrames(block.data(), blockFrames, &results[1]);
                QVERIFY(got >= 0 && got <= blockFrames);
                // Only the frames delivered by this call are taken; the rest of the block may hold
                // samples of the call before.
                frames[1].append(block.mid(0, qsizetype(got) * width));
                // Fewer frames than asked for, 0 included, is the sign of the end.
                if (got < blockFrames)
                    break;
                // A full block must leave the result without an error or an end mark, even when it
                // was the last one.
                QVERIFY(results[1].isOk());
            }
            // Asked again at the end: nothing more.
            QCOMPARE(source->readFrames(block.data(), blockFrames, &results[1]), 0);
        }
        QList<int> reported;
        for (const QList<QVariant> &call : progress)
            reported.append(call.first().toInt());
        percents.append(reported);
        endPositions.append(source->position());
        // The source must be left on a silent frame after block reading too, as it is after
        // reading frame by frame.
        QCOMPARE(source->frame(), QList<float>(qsizetype(source->channels()), 0.0f));
    }
    // Two empty lists would be equal and let the comparisons below pass without testing anything.
    QVERIFY(!frames[0].isEmpty());
    QCOMPARE(frames[1].size(), frames[0].size());
    QCOMPARE(frames[1], frames[0]);
    QCOMPARE(endPositions[1], endPositions[0]);
    QCOMPARE(results[1].errorType(), TErrorTypeNS::etEndOfData);
    // The block reader's extra call at the end reports 100 once more.
    QCOMPARE(percents[1].mid(0, percents[0].size()), percents[0]);
    // The whole remainder must be this one report, so the block reader may not send any others of
    // its own.
    QCOMPARE(percents[1].mid(percents[0].size()), QList<int>{100});
}

void tst_PcmSource::extensions()
{
    // The order is part of the check: the lists are compared element by element, with wav first.
    QCOMPARE(audioFileExtensions(), (QStringList{"wav", "ogg", "opus", "mp3", "mp4", "m4a", "aac", "wma"}));
    const QStringList wildcards = audioFileExtensions(true);
    QCOMPARE(wildcards.size(), 8);
    QCOMPARE(wildcards.first(), "*.wav");
    QCOMPARE(wildcards.last(), "*.wma");
    QCOMPARE(mediaFoundationExtensions(), (QStringList{"mp3", "mp4", "m4a", "aac", "wma"}));
}

QTEST_GUILESS_MAIN(tst_PcmSource)
#include "tst_pcm_source.moc"
