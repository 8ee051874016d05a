/*
 * Checks how TWaveSource turns WAVE files into float samples, and that writeWaveFile() writes
 * files the source can read back. The inputs are mostly built in memory, from little-endian
 * numbers to chunks to a whole RIFF file, so that a row can bend one field and leave the rest
 * intact; fixtures supply the others. A decoding test hands a device to a source, calls open() and
 * then seek(), and reads until the result reports the end of the data. The rejection rows stop at
 * open() and compare its message.
 */
#include "audio_test_support.h"
#include "core/task_result.h"
#include "sound/media/wave_source.h"
#include "test_paths.h"

#include <QtCore/QtEndian>
#include <QtTest/QtTest>

namespace {

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The size field counts the data alone, never the pad byte: five bytes of data give a size of 5
// and a chunk of 14 bytes with the pad, 13 without. The id must have four characters, hence the
// trailing space in "fmt ".
QByteArray chunk(const char *id, const QByteArray &data, bool pad = true)
{
    QByteArray bytes = QByteArray(id, 4) + le32(quint32(data.size())) + data;
    if (pad && data.size() % 2)
        bytes.append('\0');
    return bytes;
}

// Gives the 16 bytes of a plain fmt block. Bits and block align are separate arguments because
// some rows need them to disagree, such as 24 bits in a 4-byte block. The byte rate is derived:
// 8000 with a block of 6 gives 48000.
QByteArray format(quint16 tag, quint16 channels, quint32 rate, quint16 bits, quint16 blockAlign)
{
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign) + le16(bits);
}

// The RIFF size covers the "WAVE" id and the chunks but not the first eight bytes, hence the 4
// added here.
QByteArray riff(const QByteArray &chunks)
{
    return "RIFF" + le32(quint32(chunks.size() + 4)) + "WAVE" + chunks;
}

QByteArray pcm16(std::initializer_list<qint16> samples)
{
    QByteArray bytes;
    // The cast to quint16 keeps the two's complement bits: -16384 becomes 0xC000, stored as 00 C0.
    for (qint16 s : samples)
        bytes += le16(quint16(s));
    return bytes;
}

QByteArray floats(std::initializer_list<float> samples)
{
    QByteArray bytes;
    for (float s : samples) {
        QByteArray four(4, '\0');
        qToLittleEndian(s, four.data());
        bytes += four;
    }
    return bytes;
}

// 24-bit stereo, far longer than one read of the data, with a chunk after the data.
constexpr int kLongFrames = 20001;

QByteArray longStereo24()
{
    QByteArray data;
    for (int i = 0; i < 2 * kLongFrames; ++i) {
        // The values run from -4194304 to 4194303, so both signs occur and the decoded samples
        // stay within -0.5 and 0.5. The largest product, 40001 * 4099, still fits an int.
        const qint32 v = (i * 4099) % 8388608 - 4194304;
        data += char(v & 0xFF);
        data += char((v >> 8) & 0xFF);
        data += char((v >> 16) & 0xFF);
    }
    return riff(chunk("fmt ", format(1, 2, 8000, 24, 6)) + chunk("data", data) + chunk("LIST", "INFOISFT\x04\0\0\0abc\0"));
}

// Repeats the formula of longStereo24() and must change with it. Frames hold two samples, so the
// index starts at twice the frame. Integers of this size fit a float exactly, so the expected
// values carry no rounding.
QList<float> longStereo24Samples(int fromFrame)
{
    QList<float> samples;
    for (int i = 2 * fromFrame; i < 2 * kLongFrames; ++i)
        samples.append(float((i * 4099) % 8388608 - 4194304) / 8388608.0f);
    return samples;
}

const QByteArray kMonoFormat = chunk("fmt ", format(1, 1, 8000, 16, 2));
// Dividing by 32768 gives 0, 0.5, -0.5 and 32767/32768, the list that several rows of
// formats_data() expect.
const QByteArray kFourSamples = chunk("data", pcm16({0, 16384, -16384, 32767}));

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the test of the same name.
class tst_WaveSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formats_data();
    void formats();
    void decodesLikeSox_data();
    void decodesLikeSox();
    void badFiles_data();
    void badFiles();
    void longDataAcrossReads_data();
    void longDataAcrossReads();
    void writeWaveFileRoundTrip();
    void writeWaveFileFailsOnUnwritableDevice();
};

void tst_WaveSource::formats_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<float>>("frames");

    const QList<float> four{0.0f, 0.5f, -0.5f, 32767.0f / 32768.0f};
    QTest::newRow("canonical 16-bit") << riff(kMonoFormat + kFourSamples) << four;
    QTest::newRow("LIST between fmt and data")
        << riff(kMonoFormat + chunk("LIST", "INFOISFT\x04\0\0\0abc\0") + kFourSamples) << four;
    // An odd chunk is followed by a pad byte; files written without the pad open too.
    QTest::newRow("odd LIST chunk with its pad") << riff(kMonoFormat + chunk("LIST", "INFOx") + kFourSamples) << four;
    QTest::newRow("odd LIST chunk without a pad")
        << riff(kMonoFormat + chunk("LIST", "INFOx", false) + kFourSamples) << four;
    QTest::newRow("format extension") << riff(chunk("fmt ", format(1, 1, 8000, 16, 2) + le16(2) + "ab") + kFourSamples)
                                      << four;
    // Unsigned 8-bit samples decode as (byte - 127) / 127. So 0x7f is silence, 0x00 gives -1, and
    // 0xff gives 128/127, slightly above full scale.
    QTest::newRow("8-bit extremes") << riff(chunk("fmt ", format(1, 1, 8000, 8, 1)) + chunk("data", QByteArray::fromHex("ff007f807f7f7f7f")))
                                    << QList<float>{128.0f / 127.0f, -1.0f, 0.0f, 1.0f / 127.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Nine bytes of data make an odd chunk, so a pad byte follows; it must not turn up as part of
    // a sample. The bytes 00 00 80 are -8388608, which gives -1.
    QTest::newRow("24-bit") << riff(chunk("fmt ", format(1, 1, 8000, 24, 3)) + chunk("data", QByteArray::fromHex("000080ffff7f000000")))
                            << QList<float>{-1.0f, 8388607.0f / 8388608.0f, 0.0f};
    QTest::newRow("32-bit float") << riff(chunk("fmt ", format(3, 1, 8000, 32, 4)) + chunk("data", floats({0.25f, -1.0f})))
                                  << QList<float>{0.25f, -1.0f};
    // Floats kept in 32-bit integer containers, scaled to +-32768.
    QTest::newRow("float in a 32-bit integer file")
        << riff(chunk("fmt ", format(1, 1, 8000, 32, 4)) + chunk("data", floats({0.0f, 16384.0f, -8192.0f})))
        << QList<float>{0.0f, 0.5f, -0.25f};
    // The header is the same as in the row of floats above, so only the sample data can tell the
    // two apart. As an integer 0x40000000 is 2^30, and divided by 2^31 it gives 0.5.
    QTest::newRow("32-bit integers") << riff(chunk("fmt ", format(1, 1, 8000, 32, 4)) + chunk("data", le32(0) + le32(1) + le32(0x40000000)))
                                     << QList<float>{0.0f, 1.0f / 2147483648.0f, 0.5f};
    QTest::newRow("24 bits in 32-bit containers are floats")
        << riff(chunk("fmt ", format(1, 1, 8000, 24, 4)) + chunk("data", floats({4194304.0f, 0.0f})))
        << QList<float>{0.5f, 0.0f};
}

void tst_WaveSource::formats()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<float>, frames);
    // The buffer is passed unopened, so open() has to open it. The row skipped for the sequential
    // device is matched by its tag, so renaming that row means changing the string below too; its
    // open() and seek() are still checked.
    for (bool sequential : {false, true}) {
        QBuffer buffer;
        buffer.setData(file);
        TSequentialBuffer stream(file);
        TWaveSource source(sequential ? static_cast<QIODevice *>(&stream) : &buffer);
        TTaskResult result;
        QVERIFY2(source.open(&result), qPrintable(result.message()));
        QVERIFY(source.seek(&result));
        // A sequential device cannot be probed for floats in integer containers.
        if (sequential && QByteArray(QTest::currentDataTag()) == "float in a 32-bit integer file")
            continue;
        QCOMPARE(readAllFrames(&source, &result), frames);
        QCOMPARE(result.errorType(), TErrorTypeNS::etEndOfData);
        QCOMPARE(result.detail(), "Tried to read data outside range");
    }
}

void tst_WaveSource::decodesLikeSox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("tolerance");

    QTest::newRow("unsigned 8-bit") << "u8" << 1.0f / 64.0f;
    QTest::newRow("signed 16-bit") << "s16" << 0.0f;
    QTest::newRow("signed 24-bit") << "s24" << 0.0f;
    // A 32-bit integer can need more than the 24 significant bits of a float, so this row allows
    // for rounding. Rows with 0 demand an exact match.
    QTest::newRow("signed 32-bit") << "s32" << 1e-7f;
    QTest::newRow("float 32-bit") << "f32" << 0.0f;
}

void tst_WaveSource::decodesLikeSox()
{
    QFETCH(QString, name);
    QFETCH(float, tolerance);
    QFile file(fixturePath(name + ".wav"));
    TWaveSource source(&file);
    TTaskResult result;
    QVERIFY2(source.open(&result), qPrintable(result.message()));
    QCOMPARE(source.sampleRate(), 8000u);
    QVERIFY(source.seek(&result));
    const QList<float> got = readAllFrames(&source, &result);
    const QList<float> expected = rawFloats(fixtureBytes(name + ".ref.f32"));
    // The fixed count keeps two empty lists from passing as equal.
    QCOMPARE(got.size(), 4000);
    QCOMPARE(got.size(), expected.size());
    QVERIFY2(maxDifference(got, expected) <= tolerance, qPrintable(QString::number(maxDifference(got, expected))));
}

void tst_WaveSource::badFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QByteArray() << "Unable to read wav RIFF header.";
    // The explicit lengths here and below are needed because the literals contain zero bytes, at
    // which a plain conversion from a C string would stop.
    QTest::newRow("not riff") << QByteArray("RIFX\x10\0\0\0WAVE", 12) << "Invalid wav RIFF header id or length.";
    QTest::newRow("riff longer than the file") << QByteArray("RIFF\xff\0\0\0WAVE", 12)
                                               << "Invalid wav RIFF header id or length.";
    QTest::newRow("no wave id") << riff(QByteArray()).left(8) << "Unable to read wav format header.";
    QTest::newRow("avi") << QByteArray("RIFF\x04\0\0\0AVI ", 12) << "Invalid wav WAV header id AVI ";
    QTest::newRow("data before fmt") << riff(kFourSamples + kMonoFormat)
                                     << "Invalid WAVE file format - could not read format block";
    QTest::newRow("no data chunk") << riff(kMonoFormat + chunk("LIST", "INFOabcd"))
                                   << "Unable to find the wav 'data' sub header.";
    QTest::newRow("chunk longer than the rest") << riff(kMonoFormat + QByteArray("data\xff\0\0\0", 8) + QByteArray(8, 0))
                                                << "Invalid wav chunk header length 255, remaining 8.";
    // The tag 0xFFFE appears in the message sign-extended from 16 to 32 bits: 0xFFFFFFFE is
    // 4294967294.
    QTest::newRow("extensible") << riff(chunk("fmt ", format(0xFFFE, 2, 8000, 16, 4)) + kFourSamples)
                                << "Unsupported Wave file format (4294967294)";
    QTest::newRow("64-bit float") << riff(chunk("fmt ", format(3, 1, 8000, 64, 8)) + kFourSamples)
                                  << "Unsupported wav bytes per sample 8.";
    QTest::newRow("no channels") << riff(chunk("fmt ", format(1, 0, 8000, 16, 2)) + kFourSamples)
                                 << "Unexpected wav number of channels 0.";
    // One byte for each of 101 channels makes a block of 101, so the header is consistent and only
    // the channel count is at fault.
    QTest::newRow("too many channels") << riff(chunk("fmt ", format(1, 101, 8000, 8, 101)) + kFourSamples)
                                       << "Unexpected wav number of channels 101.";
    QTest::newRow("sample rate 0") << riff(chunk("fmt ", format(1, 1, 0, 16, 2)) + kFourSamples)
                                   << "Unexpected wav sample rate 0.";
    // The chunk states its true length of 12, so nothing is cut off; the block itself is shorter
    // than the 16 bytes of a format.
    QTest::newRow("short fmt") << riff(chunk("fmt ", format(1, 1, 8000, 16, 2).left(12)))
                               << "Unable to read wav fmt block.";
    QTest::newRow("extensible fixture") << fixtureBytes("extensible.wav") << "Unsupported Wave file format (4294967294)";
}

void tst_WaveSource::badFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QBuffer buffer(&file);
    TWaveSource source(&buffer);
    TTaskResult result;
    QVERIFY(!source.open(&result));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
}

void tst_WaveSource::longDataAcrossReads_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("startMs");

    QTest::newRow("random access") << 0 << 0;
    QTest::newRow("random access from 1 s") << 0 << 1000;
    QTest::newRow("sequential") << 1 << 0;
    QTest::newRow("sequential from 1 s") << 1 << 1000;
    // 4,097 bytes are 682 whole frames and 5 bytes of the next.
    QTest::newRow("4,097 bytes a read from 1 s") << 2 << 1000;
}

void tst_WaveSource::longDataAcrossReads()
{
    QFETCH(int, device);
    QFETCH(int, startMs);
    const QByteArray file = longStereo24();
    QBuffer buffer;
    buffer.setData(file);
    TSequentialBuffer stream(file);
    // Pieces of 4,097 bytes end inside the 6-byte frames.
    TSequentialBuffer trickle(file, 4097);
    // The order must match the device numbers in the data rows.
    QIODevice *const devices[] = {&buffer, &stream, &trickle};
    QIODevice *input = devices[device];
    // Unbuffered, so the short reads of the trickling device reach the source as they come.
    QVERIFY(input->open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    TWaveSource source(input);
    // The range is set before open() and seek(), and seek() goes to its start. An end of 0 lets
    // the reading run to the last frame.
    source.setPlayRange(startMs, 0);
    TTaskResult result;
    QVERIFY2(source.open(&result), qPrintable(result.message()));
    QVERIFY(source.seek(&result));
    // Only the random access buffer can go back, so the second seek() is left to it. It returns to
    // the start of the play range, not to frame 0.
    if (device == 0) {
        // Back to the start after a few frames: the frames read ahead are not served again.
        for (int i = 0; i < 3; ++i)
            QVERIFY(source.read(&result));
        QVERIFY(source.seek(&result));
    }
    // At 8000 Hz a millisecond is 8 frames: a start of 1000 ms skips 8000 frames and leaves 12001.
    // The chunk after the data must add no samples.
    QCOMPARE(readAllFrames(&source, &result), longStereo24Samples(startMs * 8));
    QCOMPARE(result.detail(), "Tried to read data outside range");
}

void tst_WaveSource::writeWaveFileRoundTrip()
{
    QList<float> samples(1000);
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(float(i) * 0.05f) * 0.9f;
    // Two samples beyond full scale, to show that the writer clamps instead of wrapping round.
    samples[3] = 1.7f;
    samples[4] = -2.0f;
    QBuffer buffer;
    QVERIFY(writeWaveFile(samples, &buffer, 22050));
    const QByteArray bytes = buffer.data();
    // A header of 44 bytes and 1000 samples of two bytes; the RIFF size leaves out the first eight
    // bytes, giving 2036.
    QCOMPARE(bytes.size(), 2044);
    QCOMPARE(bytes.left(44), "RIFF" + le32(2036) + "WAVE" + chunk("fmt ", format(1, 1, 22050, 16, 2)) + "data" + le32(2000));
    QCOMPARE(qFromLittleEndian<qint16>(bytes.constData() + 44 + 6), qint16(32767));
    // The negative limit is -32767, not -32768, so clamping is symmetric.
    QCOMPARE(qFromLittleEndian<qint16>(bytes.constData() + 44 + 8), qint16(-32767));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(TPcmSource::sniffType(&buffer), TPcmSource::skWave);
    TWaveSource source(&buffer);
    TTaskResult result;
    QVERIFY(source.open(&result));
    QVERIFY(source.seek(&result));
    QList<float> clamped = samples;
    clamped[3] = 1.0f;
    clamped[4] = -1.0f;
    const QList<float> got = readAllFrames(&source, &result);
    QCOMPARE(got.size(), 1000);
    // Full scale is written as 32767 but read back divided by 32768, so a clamped sample is
    // already one step off; the second step leaves room for rounding.
    QVERIFY(maxDifference(got, clamped) <= 2.0f / 32768.0f);
}

void tst_WaveSource::writeWaveFileFailsOnUnwritableDevice()
{
    // A directory cannot be opened for writing, so the failure must come back as false.
    QFile directory(kdTestPath(KD_AUDIO_FIXTURES));
    QVERIFY(!writeWaveFile({0.1f}, &directory, 8000));
}

QTEST_GUILESS_MAIN(tst_WaveSource)
#include "tst_wave_source.moc"
