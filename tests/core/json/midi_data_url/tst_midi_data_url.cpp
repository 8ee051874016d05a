/*
 * Checks that a MIDI file held in JSON as a base64 data URL becomes a shared TSMF and turns back
 * into the same kind of text. Helpers build the file bytes chunk by chunk, wrap them in the URL
 * and send them through the QVariant conversions. One test takes a good file through reading,
 * writing and reading again, and the other feeds damaged bytes and expects a null pointer together
 * with a warning.
 */
#include "core/json/json_registry.h"
#include "sound/midi/smf.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

using TSmfPtr = QSharedPointer<TSMF>;

namespace {

const QString prefix = QStringLiteral("data:audio/midi;base64,");

// The length is passed apart from the data so that a test can declare more bytes than follow. It
// is stored high byte first, as MIDI files require: 6 becomes 00 00 00 06.
QByteArray chunk(const char *id, const QByteArray &data, quint32 length)
{
    QByteArray bytes(id, 4);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((length >> shift) & 0xFF));
    return bytes + data;
}

QByteArray chunk(const char *id, const QByteArray &data)
{
    return chunk(id, data, quint32(data.size()));
}

// Format 0, one track, 96 ticks per quarter note.
const QByteArray header = chunk("MThd", QByteArray::fromHex("000000010060"));

// Middle C for a quarter note, then the end of the track.
const QByteArray track = chunk("MTrk", QByteArray::fromHex("00903c64"
                                                           "60803c40"
                                                           "00ff2f00"));

QJsonValue dataUrl(const QByteArray &bytes)
{
    return QJsonValue(prefix + QString::fromLatin1(bytes.toBase64()));
}

// Type, time and message of each event.
QList<QList<qint64>> notes(const TSmfPtr &smf)
{
    QList<QList<qint64>> list;
    for (const TSMF::Event &event : smf->events())
        list.append({event.type, event.tick, event.message});
    return list;
}

TSmfPtr fromJson(const QJsonValue &json)
{
    // value() also gives a null pointer when no converter is registered, so a null result shows a
    // refused file only together with the expected warning.
    return QVariant::fromValue(json).value<TSmfPtr>();
}

QJsonValue toJson(const TSmfPtr &smf)
{
    return variantToJson(QVariant::fromValue(smf));
}

} // namespace

class tst_MidiDataUrl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFileAndWritesWhatTheFileWrites();
    void damagedFileReadsAsNull_data();
    void damagedFileReadsAsNull();
};

void tst_MidiDataUrl::readsFileAndWritesWhatTheFileWrites()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const TSmfPtr read = fromJson(dataUrl(header + track));
    QVERIFY(read);
    const auto noteOn = std::find_if(read->events().cbegin(), read->events().cend(),
                                     [](const TSMF::Event &event) { return event.type == TSMF::NoteOn; });
    QVERIFY(noteOn != read->events().cend());
    // The status byte is the lowest: 0x90 for note on, then 0x3C for the key and 0x64 for the
    // velocity.
    QCOMPARE(noteOn->message, quint32(0x643C90));

    // The data URL holds exactly the bytes that the file writes of itself.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(read->write(&buffer));
    buffer.close();
    const QJsonValue written = toJson(read);
    QCOMPARE(written, dataUrl(buffer.data()));

    const TSmfPtr again = fromJson(written);
    QVERIFY(again);
    // The file writes its notes after a track of its own for tempo and metre, so only
    // the track numbers move.
    QCOMPARE(notes(again), notes(read));
    // The text is stable from the first writing on, even where it differs from the URL first read.
    QCOMPARE(toJson(again), written);

    QVERIFY(toJson(TSmfPtr()).isNull());
}

void tst_MidiDataUrl::damagedFileReadsAsNull_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("warning");

    const QString anyText = QStringLiteral(".+");
    QTest::newRow("nothing") << QByteArray() << QStringLiteral("Unable to read MIDI header chunk.");
    // The whole header takes 14 bytes, so 10 leave only two of its six data bytes.
    QTest::newRow("short header") << header.left(10) << anyText;
    QTest::newRow("not a header") << chunk("RIFF", QByteArray(6, '\0')) + track
                                  << QStringLiteral("Invalid MIDI header chunk - not MThd, or at least 6 bytes.");
    QTest::newRow("header length past the end") << chunk("MThd", QByteArray::fromHex("000000010060"), 0xFFFFFFF0)
                                                << anyText;
    QTest::newRow("not a track") << header + chunk("MTxx", QByteArray::fromHex("00ff2f00"))
                                 << QStringLiteral("Invalid MIDI track 0 chunk - not MTrk.");
    QTest::newRow("track length past the end") << header + chunk("MTrk", QByteArray::fromHex("00903c64"), 100)
                                               << anyText;
    // Nine of the twelve declared data bytes remain, ending in a delta time without its event.
    QTest::newRow("truncated track") << header + track.left(track.size() - 3) << anyText;
    QTest::newRow("second track missing")
        << chunk("MThd", QByteArray::fromHex("000100020060")) + track << anyText;
}

void tst_MidiDataUrl::damagedFileReadsAsNull()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, warning);
    // A leading dot marks the warning as a pattern; any other text is escaped and must match
    // literally.
    const QString pattern = warning.startsWith(QLatin1Char('.')) ? warning : QRegularExpression::escape(warning);
    // This must come before the conversion. It also fails the test if the warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\*\\*\\*") + pattern + QLatin1Char('$')));
    QVERIFY(fromJson(dataUrl(bytes)).isNull());
}

QTEST_MAIN(tst_MidiDataUrl)
#include "tst_midi_data_url.moc"
