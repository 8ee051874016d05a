/*
 * Converts mixer settings and MIDI files to JSON and back through variantToJson and jsonToValue,
 * and checks the exact form. Mixer types become objects, while a shared TSMF becomes a string with
 * a data URL prefix and the file in base64. Empty optionals and null pointers turn into JSON null,
 * and bytes that can't be read turn into a null pointer with a warning. tinyFile supplies the
 * small MIDI file that the reading, writing and damage tests start from.
 */
#include "core/json/json_registry.h"
#include "core/json/json_value.h"
#include "sound/midi/midi_mixer_params.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

namespace {

const QString DataUrlPrefix = QStringLiteral("data:audio/midi;base64,");

QByteArray compact(const QJsonValue &value)
{
    // toObject gives an empty object for any other kind of value, so a wrong type prints as {} and
    // fails the comparison.
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Division 96, one track: C5 held for a quarter.
QByteArray tinyFile()
{
    // The track length 0c covers three events of four bytes. The note-off comes 0x60 = 96 ticks
    // after the note-on, one quarter at this division.
    return QByteArray::fromHex("4d546864""00000006""0000""0001""0060"
                               "4d54726b""0000000c""00903c64""60803c40""00ff2f00");
}

} // namespace

class tst_SoundJsonTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mixerDefaults();
    void mixerRoundTrip();
    void playListHasNameOnly();
    void midiFileAsDataUrl();
    void midiFileReadBack();
    void unreadableMidiFile_data();
    void unreadableMidiFile();
};

void tst_SoundJsonTypes::mixerDefaults()
{
    // QJsonObject keeps its keys in alphabetical order, so the expected text lists them that way
    // whatever the order of the members.
    QCOMPARE(compact(variantToJson(QVariant::fromValue(MidiMixer::Channel()))),
             QByteArray(R"({"channelNum":1,"name":"","volume":100})"));
    QCOMPARE(compact(variantToJson(QVariant::fromValue(MidiMixer::Params()))),
             QByteArray(R"({"channels":[],"minVolume":50,"mode":"NotAvailable"})"));
}

void tst_SoundJsonTypes::mixerRoundTrip()
{
    MidiMixer::Params params;
    params.mode = MidiMixer::Params::Mode::MultipleMute;
    params.minVolume = 20;
    // The last member, a bool, is not among the JSON keys, so a round trip doesn't carry it and
    // both channels leave it false.
    params.channels = { MidiMixer::Channel{ 1, QStringLiteral("Soprano"), 110, false },
                        MidiMixer::Channel{ 4, QStringLiteral("Bass"), 70, false } };
    const QJsonValue written = variantToJson(QVariant::fromValue(params));
    QCOMPARE(written.toObject().value(QStringLiteral("mode")).toString(), QStringLiteral("MultipleMute"));
    QCOMPARE(jsonToValue<MidiMixer::Params>(written), params);

    const std::optional<MidiMixer::Params> absent;
    QCOMPARE(variantToJson(QVariant::fromValue(absent)), QJsonValue());
    // A filled optional has the same JSON as the plain value, so text written from one reads into
    // the other.
    QCOMPARE(jsonToValue<std::optional<MidiMixer::Params>>(written), std::optional<MidiMixer::Params>(params));
}

void tst_SoundJsonTypes::playListHasNameOnly()
{
    const QMetaType type = QMetaType::fromName("TMidiPlayList");
    QCOMPARE(type, QMetaType::fromType<TMidiPlayList>());
    // The type can be found by name, yet has no converter to or from QJsonValue in either
    // direction.
    QVERIFY(!QMetaType::hasRegisteredConverterFunction(type, QMetaType::fromType<QJsonValue>()));
    QVERIFY(!QMetaType::hasRegisteredConverterFunction(QMetaType::fromType<QJsonValue>(), type));
}

void tst_SoundJsonTypes::midiFileAsDataUrl()
{
    auto smf = QSharedPointer<TSMF>::create(0);
    QCOMPARE(smf->loadFromBlob(tinyFile(), -1), QString());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    smf->write(&buffer);

    const QJsonValue written = variantToJson(QVariant::fromValue(smf));
    QVERIFY(written.isString());
    QVERIFY(written.toString().startsWith(DataUrlPrefix));
    // Compared with what write produces, not with tinyFile, so the writer may lay out the same
    // song in its own way.
    QCOMPARE(QByteArray::fromBase64(written.toString().mid(DataUrlPrefix.size()).toLatin1()), buffer.data());

    QCOMPARE(variantToJson(QVariant::fromValue(QSharedPointer<TSMF>())), QJsonValue());
}

void tst_SoundJsonTypes::midiFileReadBack()
{
    const QJsonValue text(DataUrlPrefix + QString::fromLatin1(tinyFile().toBase64()));
    const QSharedPointer<TSMF> smf = jsonToValue<QSharedPointer<TSMF>>(text);
    QVERIFY(smf);
    QCOMPARE(smf->division(), 96);
    QCOMPARE(smf->eventCount(), 2);
    // 96 file ticks at division 96 are one quarter, 256 internal ticks. The end-of-track event
    // isn't counted, which leaves two events.
    QCOMPARE(smf->eventAt(1).tick, 256);
    QCOMPARE(smf->eventAt(1).type, int(TSMF::NoteOff));
}

void tst_SoundJsonTypes::unreadableMidiFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("prefix only") << QByteArray() << QStringLiteral("Unable to read MIDI header chunk.");
    QTest::newRow("not MIDI") << QByteArray::fromHex("52494646""00000006""57415645666d") << QStringLiteral("Invalid MIDI header chunk - not MThd, or at least 6 bytes.");
    // Without its last three bytes the track has 9 of the 12 that its header promises.
    QTest::newRow("track cut short") << tinyFile().left(tinyFile().size() - 3) << QStringLiteral("Unable to read MIDI track 0 chunk.");
}

// A damaged file reads as null with one warning that carries the reader's error.
void tst_SoundJsonTypes::unreadableMidiFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // escape makes the dots of the message match literally. The text may stand anywhere in the
    // warning, and the test fails if no such warning comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(error)));
    const QJsonValue text(DataUrlPrefix + QString::fromLatin1(bytes.toBase64()));
    QVERIFY(!jsonToValue<QSharedPointer<TSMF>>(text));
}

QTEST_GUILESS_MAIN(tst_SoundJsonTypes)
#include "tst_sound_json_types.moc"
