/*
 * Checks the envelope that reduces a sound to an upper and a lower peak per point: computing it
 * from a source, packing the peaks into bytes or text, and reading them back from XML. Test
 * signals are written as WAV in memory and decoded again, and the expected peaks are worked out
 * from the decoded frames. The helpers contentXml and readInto are a pair, one wrapping the
 * content in a container element and the other stepping into it. Failed reads must leave the
 * previous peaks in place but mark the envelope as not valid.
 */
#include "core/task_result.h"
#include "sound/analysis/wave_envelope.h"
#include "sound/media/ogg_vorbis_source.h"
#include "sound/media/wave_source.h"
#include "test_paths.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <QtTest/QTest>

#include <cmath>

namespace {

// A mono 16-bit WAV of the samples, in memory.
QByteArray waveBytes(const QList<float> &samples, quint32 rate)
{
    // The QBuffer owns its bytes here, so they are returned by value before it goes out of scope.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeWaveFile(samples, &buffer, rate);
    return buffer.data();
}

// A signal whose every frame differs: a slow sine with a faster ripple.
QList<float> testSignal(int frames)
{
    QList<float> samples(frames);
    // The two amplitudes add up to at most 0.9, so the 16-bit file is never driven into clipping.
    for (int i = 0; i < frames; ++i)
        samples[i] = float(0.6 * std::sin(i * 0.013) + 0.3 * std::sin(i * 0.7));
    return samples;
}

// The frames as the source delivers them.
QList<float> decoded(const QByteArray &bytes)
{
    // Writing 16-bit samples rounds them, so expectations are taken from this decoded list and not
    // from the generated floats.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TWaveSource source(&buffer);
    TTaskResult result;
    source.open(&result);
    source.seek(&result);
    QList<float> frames;
    // Keeps the first channel of each frame, which is the entire signal for the mono files made
    // here. Errors are not looked at; a caller notices them by the number of frames.
    while (source.read(&result))
        frames.append(source.frame().first());
    return frames;
}

TWaveEnvelope computed(const QByteArray &bytes, int points, bool mix = false)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TWaveSource source(&buffer);
    TWaveEnvelope envelope(points);
    envelope.computeFromSource(source, mix);
    return envelope;
}

QByteArray contentXml(const TWaveEnvelope &envelope)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    TTaskResult result;
    // The element around the content gives readContent a parent to start in, as readInto expects.
    writer.writeStartElement(QStringLiteral("DerivedDataContentContainer"));
    envelope.writeContent(writer, result);
    writer.writeEndElement();
    return xml;
}

bool readInto(TWaveEnvelope &envelope, const QByteArray &xml, TTaskResult &result)
{
    QXmlStreamReader reader(xml);
    // Moves onto the container, so that readContent finds the envelope element as the next child.
    reader.readNextStartElement();
    return envelope.readContent(reader, result);
}

QByteArray fixture(const QString &name)
{
    QFile file(kdTestPath(KD_AUDIO_FIXTURES "/") + name);
    // A file that can't be opened gives an empty array, which the caller has to test for.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_WaveEnvelope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructed();
    void computes_data();
    void computes();
    void realFiles();
    void codes_data();
    void codes();
    void roundTrip_data();
    void roundTrip();
    void rejectedReadsRestore_data();
    void rejectedReadsRestore();
    void combinedPeaks();
    void stringToArray_data();
    void stringToArray();
    void conversions();
};

void tst_WaveEnvelope::constructed()
{
    const TWaveEnvelope envelope;
    QCOMPARE(envelope.typeLabel(), QStringLiteral("waveenv"));
    // Without an argument an envelope has 1000 points, all zero, and doesn't count as valid until
    // it is filled.
    QCOMPARE(envelope.envelopeLength(), 1000);
    QCOMPARE(envelope.upperPeaks(), QList<float>(1000, 0.0f));
    QVERIFY(!envelope.isValid());
    QVERIFY(!envelope.isSingleValued());
}

void tst_WaveEnvelope::computes_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("length");
    // The ratio of frames to points decides the form. Up to 2 the envelope keeps one value per
    // frame and its length becomes the frame count, so 1500 frames asked for in 1000 points give
    // 1500. Above 2 it keeps the requested length and holds a minimum and a maximum per point.
    QTest::newRow("factor 10") << 10000 << 1000 << false << 1000;
    QTest::newRow("factor 1.5: one point per frame") << 1500 << 1000 << true << 1500;
    QTest::newRow("factor 2 still single-valued") << 2000 << 1000 << true << 2000;
    QTest::newRow("uneven factor 3.7") << 3700 << 1000 << false << 1000;
}

void tst_WaveEnvelope::computes()
{
    QFETCH(int, frames);
    QFETCH(int, points);
    QFETCH(bool, single);
    QFETCH(int, length);
    const QByteArray bytes = waveBytes(testSignal(frames), 8000);
    const QList<float> samples = decoded(bytes);
    QCOMPARE(samples.size(), frames);
    const TWaveEnvelope envelope = computed(bytes, points);
    QCOMPARE(envelope.isSingleValued(), single);
    QCOMPARE(envelope.envelopeLength(), length);
    QCOMPARE(envelope.upperPeaks().size(), length);
    QCOMPARE(envelope.originalSignalLength(), frames);
    QCOMPARE(envelope.originalSamplingRate(), 8000u);
    // Divided in float, as the expected point borders depend on this rounded factor.
    const double factor = single ? 1.0 : double(float(frames) / float(points));
    QCOMPARE(envelope.subSamplingFactor(), float(factor));
    // Start values far outside the sample range, so the first point replaces both.
    float lowest = 1e10f;
    float highest = -1e10f;
    // First frame of the current point. Points can differ in size when the factor is uneven: with
    // 3.7 the first three end before frames 4, 7 and 11, so they cover 4, 3 and 4 frames.
    int begin = 0;
    for (int j = 0; j < length; ++j) {
        // Point j ends before frame floor((j + 1) x factor + 0.5).
        const int end = single ? j + 1 : std::min(int(std::floor((j + 1) * float(factor) + 0.5)), frames);
        const auto [low, high] = std::minmax_element(samples.begin() + begin, samples.begin() + end);
        QCOMPARE(envelope.upperAt(j), *high);
        QCOMPARE(envelope.lowerAt(j), *low);
        lowest = std::min(lowest, *low);
        highest = std::max(highest, *high);
        // The next point starts where this one ended, so no frame is skipped or counted twice.
        begin = end;
    }
    // The last point must reach the end of the signal.
    QCOMPARE(begin, frames);
    QCOMPARE(envelope.maxValue(), highest);
    QCOMPARE(envelope.minValue(), lowest);
}

void tst_WaveEnvelope::realFiles()
{
    // Two seconds of 440 Hz on the left and 660 Hz on the right at half scale, as WAV and
    // as Ogg Vorbis: the two envelopes agree within the codec's loss.
    const QByteArray wav = fixture(QStringLiteral("tone.wav"));
    const QByteArray ogg = fixture(QStringLiteral("tone.ogg"));
    // A missing fixture is caught here and not as a puzzling difference in the peaks.
    QVERIFY(!wav.isEmpty() && !ogg.isEmpty());
    const TWaveEnvelope fromWav = computed(wav, 400);
    QBuffer oggBuffer;
    oggBuffer.setData(ogg);
    oggBuffer.open(QIODevice::ReadOnly);
    TOggVorbisSource oggSource(&oggBuffer);
    TWaveEnvelope fromOgg(400);
    fromOgg.computeFromSource(oggSource, false);
    QCOMPARE(fromWav.originalSignalLength(), 88200);
    QCOMPARE(fromOgg.originalSamplingRate(), 44100u);
    // At 400 points each covers about 220 frames, more than two periods of the 440 Hz tone, so the
    // peaks come close to the half-scale amplitude.
    QVERIFY(qAbs(fromWav.maxValue() - 0.5f) < 0.02f);
    QVERIFY(qAbs(fromWav.minValue() + 0.5f) < 0.02f);
    for (int j = 0; j < 400; ++j) {
        QVERIFY2(qAbs(fromWav.upperAt(j) - fromOgg.upperAt(j)) < 0.05f, qPrintable(QString::number(j)));
        QVERIFY2(qAbs(fromWav.lowerAt(j) - fromOgg.lowerAt(j)) < 0.05f, qPrintable(QString::number(j)));
    }
    // Mixing averages the two tones: their peaks never line up fully.
    const TWaveEnvelope mixed = computed(wav, 400, true);
    QVERIFY(mixed.maxValue() < fromWav.maxValue());
    // The lower bound tells a real average from a mix in which the tones were lost.
    QVERIFY(mixed.maxValue() > 0.3f);
}

void tst_WaveEnvelope::codes_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("readBack");
    QTest::newRow("silence") << 0.0f << 1 << 0 << 0.0f;
    QTest::newRow("full scale") << 1.0f << 1 << 255 << 1.0f;
    // Magnitudes above 1 are held at the top code, so 1.2 comes back as 1.
    QTest::newRow("above full scale") << 1.2f << 1 << 255 << 1.0f;
    QTest::newRow("negative upper peak") << -0.3f << 1 << 0 << 0.0f;
    // The sign turns a lower peak into a positive magnitude before coding and is applied again on
    // reading. A peak on the wrong side of zero, like the -0.3 with sign 1 above, is stored as 0.
    QTest::newRow("lower peak -0.5") << -0.5f << -1 << 190 << -0.49695f;
    // The huge negative value of a point that received no frames must also end as 0.
    QTest::newRow("point without frames") << -1e10f << 1 << 0 << 0.0f;
}

void tst_WaveEnvelope::codes()
{
    QFETCH(float, value);
    QFETCH(int, sign);
    QFETCH(int, code);
    QFETCH(float, readBack);
    // Cast to unsigned on both sides, because char may be signed and 190 would then read as -66.
    QCOMPARE(quint8(TWaveEnvelope::encodePeakBytes({value}, sign).at(0)), quint8(code));
    const QList<float> decodedValues = TWaveEnvelope::decodePeaks(TWaveEnvelope::encodePeaks({value}, sign), sign);
    QCOMPARE(decodedValues.size(), 1);
    QVERIFY2(qAbs(decodedValues.first() - readBack) < 1e-4f, qPrintable(QString::number(decodedValues.first())));
}

void tst_WaveEnvelope::roundTrip_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("points");
    QTest::newRow("packed") << 10000 << 1000;
    QTest::newRow("single-valued text") << 1500 << 1000;
}

void tst_WaveEnvelope::roundTrip()
{
    QFETCH(int, frames);
    QFETCH(int, points);
    const TWaveEnvelope original = computed(waveBytes(testSignal(frames), 8000), points);
    const QByteArray xml = contentXml(original);
    // A single-valued envelope has the same upper and lower peaks, so the lower ones are written
    // only for the packed form.
    QCOMPARE(xml.contains("WavePeaksLower"), !original.isSingleValued());
    // The reader must be set up for the stored length, which is 1500 and not the requested 1000 in
    // the single-valued case.
    TWaveEnvelope copy(original.envelopeLength());
    TTaskResult result;
    QVERIFY2(readInto(copy, xml, result), qPrintable(result.fullMessage()));
    QVERIFY(copy.isValid());
    QCOMPARE(copy.isSingleValued(), original.isSingleValued());
    QCOMPARE(copy.originalSignalLength(), frames);
    QCOMPARE(copy.originalSamplingRate(), 8000u);
    // The factor goes with the stored length: 10000 / 1000 = 10 for the packed row and 1500 / 1500
    // = 1 for the text row.
    QCOMPARE(copy.subSamplingFactor(), float(frames) / float(original.envelopeLength()));
    // Text keeps two decimals of the value x 1000; a code keeps the magnitude to one step
    // of the logarithmic scale (about 1 % of full scale at the top), and an upper peak
    // below zero or a lower peak above zero packs as 0.
    const bool packed = !original.isSingleValued();
    auto expected = [packed](float value, int sign) { return packed && sign * value < 0 ? 0.0f : value; };
    // For text, two decimals of the value x 1000 round by at most 0.000005, within the 0.00001
    // allowed. For a packed peak of 0.9 the allowance is 0.0011 + 0.0104 x 0.9, about 0.0105.
    auto tolerance = [packed](float value) { return packed ? 0.0011f + 0.0104f * qAbs(value) : 1e-5f; };
    for (int j = 0; j < original.envelopeLength(); ++j) {
        const float upper = expected(original.upperAt(j), 1);
        const float lower = expected(original.lowerAt(j), -1);
        QVERIFY2(qAbs(copy.upperAt(j) - upper) <= tolerance(upper), qPrintable(QString::number(j)));
        QVERIFY2(qAbs(copy.lowerAt(j) - lower) <= tolerance(lower), qPrintable(QString::number(j)));
    }
    if (original.isSingleValued())
        QCOMPARE(copy.lowerPeaks(), copy.upperPeaks());
    // The maximum has to fit the peaks as read, which may differ slightly from those of the
    // original.
    QCOMPARE(copy.maxValue(), *std::max_element(copy.upperPeaks().begin(), copy.upperPeaks().end()));
}

void tst_WaveEnvelope::rejectedReadsRestore_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QString>("message");
    QTest::newRow("version 3") << QByteArray("version=\"4\"") << QByteArray("version=\"3\"") << 1000
                               << "cached wave envelope data is incompatible version.";
    QTest::newRow("another element") << QByteArray("<WaveEnvelope ") << QByteArray("<WaveShape ") << 1000
                                     << "Missing content element WaveEnvelope";
    // The XML is left as it is; the mismatch comes from a target of 999 points meeting 1000 stored
    // ones.
    QTest::newRow("length differs") << QByteArray() << QByteArray() << 999
                                    << "cached wave envelope data not of required length";
    // The replacement hits the opening and the closing tag, so the XML stays well formed and only
    // the expected element is absent.
    QTest::newRow("peaks missing") << QByteArray("WavePeaksUpper") << QByteArray("WavePeaksOther") << 1000
                                   << "No Wave Envelope Data of required length 1000 found";
    // The stored entry has 1500 points, one per frame, while the target has 1000. The minus sign
    // is only a marker for this case.
    QTest::newRow("single-valued entry read for fewer points") << QByteArray() << QByteArray() << -1500
                                                               << "cached wave envelope data not of required length";
}

void tst_WaveEnvelope::rejectedReadsRestore()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(int, requested);
    QFETCH(QString, message);
    // A negative request: the stored entry is the single-valued one of 1500 frames, read
    // back for 1000 points.
    const bool single = requested < 0;
    const TWaveEnvelope stored = computed(waveBytes(testSignal(single ? 1500 : 10000), 8000), 1000);
    QByteArray xml = contentXml(stored);
    if (!from.isEmpty())
        xml.replace(from, to);
    // The target differs from the stored entry in frames and rate as well (4000 frames at 4000
    // Hz), so a field left over from the failed read would show in the comparisons.
    TWaveEnvelope target = computed(waveBytes(testSignal(4000), 4000), single ? 1000 : requested);
    target.setOriginalContentUuid(QStringLiteral("kept"));
    target.setValid(true);
    // A copy taken before the read, as the reference for what has to be restored.
    const TWaveEnvelope before = target;
    TTaskResult result;
    QVERIFY(!readInto(target, xml, result));
    QCOMPARE(result.message(), message);
    // Validity is the exception to the restoring: it was set to true above and must be false after
    // a failed read.
    QVERIFY(!target.isValid());
    QCOMPARE(target.upperPeaks(), before.upperPeaks());
    QCOMPARE(target.lowerPeaks(), before.lowerPeaks());
    QCOMPARE(target.envelopeLength(), before.envelopeLength());
    QCOMPARE(target.originalSignalLength(), before.originalSignalLength());
    QCOMPARE(target.originalSamplingRate(), before.originalSamplingRate());
    QCOMPARE(target.maxValue(), before.maxValue());
    QCOMPARE(target.originalContentUuid(), QStringLiteral("kept"));
}

void tst_WaveEnvelope::combinedPeaks()
{
    QByteArray pairs;
    // Upper and lower codes alternate, point by point: (255, 190) gives 1 and about -0.497, and
    // (0, 255) gives 0 and -1.
    pairs.append(char(255)).append(char(190)).append(char(0)).append(char(255));
    // The bytes are compressed by qCompress and then written as Base64, which makes them fit into
    // XML text.
    const QString text = QString::fromLatin1(qCompress(pairs, 9).toBase64());
    const QByteArray xml = "<C><WaveEnvelope version=\"4\"><OriginalSamplingRate>8000</OriginalSamplingRate>"
                           "<OriginalSignalLength>20</OriginalSignalLength><SubSamplingFactor>3</SubSamplingFactor>"
                           "<EnvelopeLength>2</EnvelopeLength><WavePeaksCombined><![CDATA["
                           + text.toLatin1() + "]]></WavePeaksCombined></WaveEnvelope></C>";
    TWaveEnvelope envelope(2);
    TTaskResult result;
    QVERIFY2(readInto(envelope, xml, result), qPrintable(result.fullMessage()));
    QVERIFY(!envelope.isSingleValued());
    // 20 frames in 2 points make 10.
    QCOMPARE(envelope.subSamplingFactor(), 10.0f); // recomputed, the stored 3 ignored
    QCOMPARE(envelope.upperAt(0), 1.0f);
    QVERIFY(qAbs(envelope.lowerAt(0) + 0.49695f) < 1e-4f);
    QCOMPARE(envelope.upperAt(1), 0.0f);
    QCOMPARE(envelope.lowerAt(1), -1.0f);
    QCOMPARE(envelope.minValue(), -1.0f);
    QCOMPARE(envelope.maxValue(), 1.0f);

    // Packed data that claims a huge size is not unpacked.
    QByteArray claim = qCompress(pairs, 9);
    // Data from qCompress begins with the unpacked size as four big-endian bytes. Changing the
    // first to 0x7f claims more than two billion bytes for the four that are really there, and the
    // decoder must answer with an empty list.
    claim[0] = char(0x7f);
    QVERIFY(TWaveEnvelope::decodePeaks(QString::fromLatin1(claim.toBase64()), 1).isEmpty());
}

void tst_WaveEnvelope::stringToArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<float>>("values");
    // Each number is divided by 1000 and is complete only at its comma, so -250.50 becomes
    // -0.2505.
    QTest::newRow("as written") << "1500.00,-250.50,0.00," << QList<float>{1.5f, -0.2505f, 0.0f};
    // The 2000.00 has no comma after it and is left out, which suits the writer's habit of ending
    // each value with one.
    QTest::newRow("no trailing comma drops the last") << "1000.00,2000.00" << QList<float>{1.0f};
    QTest::newRow("empty") << "" << QList<float>{};
}

void tst_WaveEnvelope::stringToArray()
{
    QFETCH(QString, text);
    QFETCH(QList<float>, values);
    QCOMPARE(TWaveEnvelope::stringToArray(text), values);
}

void tst_WaveEnvelope::conversions()
{
    // 10 000 frames at 8 kHz in 1000 points: 10 frames, 1.25 ms a point.
    const TWaveEnvelope envelope = computed(waveBytes(testSignal(10000), 8000), 1000);
    // Point 100 starts at frame 1000, and 1000 frames at 8000 Hz last 125 ms.
    QCOMPARE(envelope.pointToMsecs(100), 125);
    QCOMPARE(envelope.pointToSample(100), 1000);
    QCOMPARE(envelope.pointToSample(5000), 10000); // capped at the signal length
    QCOMPARE(envelope.msecsToSample(125), 1000);
    // 5000 ms would be frame 40000, so this too is held at the signal length.
    QCOMPARE(envelope.msecsToSample(5000), 10000);
    // Frames within a point round down: 1009 / 10 = 100.9 gives point 100.
    QCOMPARE(envelope.sampleToPoint(1009), 100);
    // The cap is the number of points, one past the last index. Reading a peak there gives 0, as
    // the check of lowerAt(1000) shows.
    QCOMPARE(envelope.sampleToPoint(99999), 1000);
    QCOMPARE(envelope.sampleToMsecs(1000), 125);
    QCOMPARE(envelope.upperAt(-1), 0.0f);
    QCOMPARE(envelope.lowerAt(1000), 0.0f);
    // An empty range, with the end at or before the start, gives the neutral start value of the
    // search: the overall minimum for a maximum, and the overall maximum for a minimum.
    QCOMPARE(envelope.upperMaximum(5, 5), envelope.minValue());
    QCOMPARE(envelope.lowerMinimum(7, 3), envelope.maxValue());
    // The end is exclusive and the start is clipped to 0, so -10 to 3 covers the points 0, 1 and
    // 2.
    QCOMPARE(envelope.upperMaximum(-10, 3), std::max({envelope.upperAt(0), envelope.upperAt(1), envelope.upperAt(2)}));
    // An end beyond the envelope is clipped as well, which leaves the last two points.
    QCOMPARE(envelope.lowerMinimum(998, 5000), std::min(envelope.lowerAt(998), envelope.lowerAt(999)));
    const TWaveEnvelope empty;
    // With no signal there is neither a rate nor a factor to calculate with, and the conversions
    // answer 0.
    QCOMPARE(empty.sampleToPoint(500), 0);
    QCOMPARE(empty.pointToMsecs(10), 0);
}

QTEST_MAIN(tst_WaveEnvelope)
#include "tst_wave_envelope.moc"
