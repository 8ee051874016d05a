/*
 * Feeds TMidiSource small MIDI files built in memory and checks the play range, the metadata and
 * the error messages. chunk() and fourQuarters() make the bytes, and a QBuffer over them takes the
 * place of a file on disk. The buffer points at the byte array without copying it, so the array is
 * declared first and outlives both the buffer and the source that reads from it.
 */
#include "core/task_result.h"
#include "sound/midi/midi_source.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

namespace {

QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray bytes(id, 4);
    const quint32 length = quint32(data.size());
    // The length goes out high byte first, as MIDI chunks require: the 36 bytes of the track
    // without a key become 00 00 00 24.
    bytes.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    return bytes + data;
}

// Division 96, no tempo (500 ms a quarter): four quarter notes, 2,000 ms; with the key,
// three flats in minor.
QByteArray fourQuarters(bool withKey)
{
    // In the key event fd is a signed byte, 253 - 256 = -3, so three flats; the 01 after it means
    // minor.
    const QByteArray key = withKey ? QByteArray::fromHex("00ff5902fd01") : QByteArray();
    const QByteArray track = key
        + QByteArray::fromHex("00903c64""60803c00""00903e64""60803e00""00904064""60804000""00904164""60804100""00ff2f00");
    return chunk("MThd", QByteArray::fromHex("000000010060")) + chunk("MTrk", track);
}

} // namespace

class tst_MidiSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playRange_data();
    void playRange();
    void metadata();
    void failures();
};

void tst_MidiSource::playRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("events");

    QTest::newRow("whole file") << 0 << 0 << 2000 << 0 << 8;
    // The events lie at 0, 500, 500, 1000, 1000, 1500, 1500 and 2000 ms. The first one not before
    // 600 ms is the note-off at 1000, index 3, and 2000 - 600 leaves 1400 ms. All eight stay
    // loaded.
    QTest::newRow("from 600 ms") << 600 << 0 << 1400 << 3 << 8;
    // The end is inclusive: both events at exactly 1000 ms are kept, so one, two and two make
    // five.
    QTest::newRow("up to 1000 ms") << 0 << 1000 << 1000 << 0 << 5;
    QTest::newRow("start past the end") << 5000 << 0 << 2000 << 0 << 8;
}

void tst_MidiSource::playRange()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, length);
    QFETCH(int, startIndex);
    QFETCH(int, events);
    QByteArray bytes = fourQuarters(false);
    QBuffer device(&bytes);
    TMidiSource source(&device);
    source.setPlayRange(start, end);
    TTaskResult result;
    QVERIFY(source.open(&result));
    QCOMPARE(source.durationMsecs(), length);
    QCOMPARE(source.startIndex(), startIndex);
    QCOMPARE(source.smf().eventCount(), events);
    QVERIFY(source.read(&result));
    QVERIFY(source.seek(&result));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(source.encode(&out, &result)); // nothing to encode
    QVERIFY(out.data().isEmpty());
}

void tst_MidiSource::metadata()
{
    QByteArray plain = fourQuarters(false);
    QBuffer plainDevice(&plain);
    TMidiSource bare(&plainDevice);
    TTaskResult result;
    QVERIFY(bare.open(&result));
    // Starts at -1 so that a 0 below proves the call wrote it.
    int value = -1;
    QVERIFY(bare.metadataInt(TMediaSource::MetaKeyTonality, &value));
    QCOMPARE(value, 0);
    QVERIFY(bare.metadataInt(TMediaSource::MetaTempo, &value));
    QCOMPARE(value, 0);
    QVERIFY(bare.metadataInt(TMediaSource::MetaTimeSig, &value));
    QCOMPARE(value, 42);
    // value still holds 42 here, so the 0 shows that a refused key clears the output as well.
    QVERIFY(!bare.metadataInt(2, &value));
    QCOMPARE(value, 0);
    QString text = QStringLiteral("x");
    QVERIFY(!bare.metadataText(6, &text));
    QVERIFY(text.isEmpty());

    QByteArray minor = fourQuarters(true);
    QBuffer minorDevice(&minor);
    TMidiSource keyed(&minorDevice);
    QVERIFY(keyed.open(&result));
    QVERIFY(keyed.metadataInt(TMediaSource::MetaKeyTonality, &value));
    QCOMPARE(value, 2);
    QVERIFY(keyed.metadataInt(TMediaSource::MetaKeySignature, &value));
    QCOMPARE(value, -3);
}

void tst_MidiSource::failures()
{
    // The declared length of 6 matches the data, so the chunk id is what open() has to refuse.
    QByteArray bytes = QByteArray("RIFF") + QByteArray::fromHex("00000006") + QByteArray(6, 'x');
    QBuffer device(&bytes);
    TMidiSource source(&device);
    TTaskResult result;
    QVERIFY(!source.open(&result));
    QCOMPARE(result.message(), QStringLiteral("Invalid MIDI header chunk - not MThd, or at least 6 bytes."));

    // A device that is gone.
    auto *gone = new QBuffer;
    TMidiSource orphan(gone);
    delete gone;
    QVERIFY(orphan.device() == nullptr);
    QVERIFY(!orphan.open(&result));
    QCOMPARE(result.message(), QStringLiteral("Unable to open midi source for reading."));
}

QTEST_GUILESS_MAIN(tst_MidiSource)
#include "tst_midi_source.moc"
