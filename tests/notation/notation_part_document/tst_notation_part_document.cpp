/*
 * Checks that a notation part survives being written to and read from its `part` element, in XML
 * and in JSON, and that bad input is reported with exact messages. Two helpers carry most of the
 * work: one reads XML bytes into a part and returns the error text, the other turns a part into
 * bytes that can be compared literally. An empty error string means success, which is why so many
 * comparisons are against QString(). Both round trips start from the same richly filled part.
 * Tests share no state, as each one builds its own parts.
 */
#include "../notation_measure_label/notation_xml_test_translator.h"
#include "../notation_xml_text.h"
#include "../notation_voice/voice_text.h"

#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"
#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"

#include <QtTest/QtTest>

using namespace TNotationStemDirectionNS;

class tst_NotationPartDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newPartIsABareElement();
    void settingsRoundTrip();
    void jsonFormKeepsTheElement();
    void attributeValues();
    void partNameTranslated();
    void nameSettingsOnlyWithAName();
    // Qt Test pairs this slot with the one of the same name without the _data suffix and runs that
    // test once per row, so the two names must change together.
    void clefWrittenAgainstItsDefaults_data();
    void clefWrittenAgainstItsDefaults();
    void eventColorsReachVoicesAndMeasures();
    void keySignatureStoredAfterTheAttributes();
    void attributeErrors_data();
    void attributeErrors();
    void unexpectedChildStopsReading();
};

namespace {

// Fills the given part in place and returns the reader's message. After a failure the part is not
// rolled back: values stored before the faulty attribute or child remain, and several tests rely
// on that.
QString readPart(TNotationPart &part, const QByteArray &xml)
{
    return xmlElementRead(xml, QStringLiteral("part"), [&](TNotationXmlReader &reader) {
        return part.Read(reader, nullptr);
    });
}

// The element alone, without the XML declaration.
QByteArray writePart(const TNotationPart &part)
{
    // The result is compared byte for byte, so attribute order and the leaving out of default
    // values both count as expected behaviour.
    return xmlElementWritten("<part", [&](TNotationXmlWriter &writer) {
        part.Write(writer, nullptr);
    });
}

// Every setting away from its default and two measures, the second with a clef change
// and hand-made beams.
void fillRich(TNotationPart &part)
{
    part.backgroundColor = QColor(0x11, 0x22, 0x33);
    part.clefDraw = false;
    part.editable = true;
    part.hasBrace = true;
    part.instrumentNum = 7;
    // Zero is a real setting here, not the unset state: it is written as
    // instrument-key-range-num="0", while a new part writes no such attribute.
    part.instrumentKeyRangeNum = 0;
    part.keySigDraw = false;
    part.partGroup = 3;
    part.partName = QStringLiteral("Clarinet in A");
    part.partNameColor = QColor(0x80, 0, 0x80);
    part.partNameDraw = false;
    part.partNameFont = TNotationFontRoleNS::FontUser + 2;
    part.playChannel = 12;
    part.playChannelVolume = 90;
    part.playInstrument = 72;
    part.playable = false;
    part.timeSigDraw = false;
    part.beamAuto = false;
    part.ClefSet(TClefTypeNS::ctTenor);
    // Only the first voice gets a colour. The written list still has an entry for the second,
    // giving "#ff0000 #000000".
    part.EventColorSet(0, Qt::red);
    part.KeySigSet(TKeySignature(4, true));
    // Voice indexes start at 0 in code but at 1 in attribute names, so these two become
    // voice-1-stem-dir and voice-2-stem-dir.
    part.StemDirSet(0, StemUp);
    part.StemDirSet(1, StemDown);
    part.tupletAuto = false;
    part.MeasureAdd(-1);
    part.MeasureAdd(-1);
    voiceFromText(*part.MeasureAt(0)->Voice(0), QStringLiteral("2=C 8=D 8=E 4=F"));
    // Events 1 and 2 are the eighths D and E. The beam between them is set from both ends, with
    // first index 1 on the D and 0 on the E.
    part.MeasureAt(0)->VoiceAt(0)->Event(1)->beams[1][0].style = TNotationBeamStyleNS::BeamFull;
    part.MeasureAt(0)->VoiceAt(0)->Event(2)->beams[0][0].style = TNotationBeamStyleNS::BeamFull;
    // This clef for the second measure also becomes the part's own: the expected text has
    // clef-type="Bass", not the tenor set earlier. Moving this call before ClefSet could change
    // that result.
    part.ClefSetAt(TClefTypeNS::ctBass, 0, 1);
    part.clefShift = -1;
    voiceFromText(*part.MeasureAt(1)->Voice(1), QStringLiteral("1r"));
}

} // namespace

void tst_NotationPartDocument::newPartIsABareElement()
{
    TNotationPart part;
    QCOMPARE(writePart(part), QByteArray("<part/>"));
    part.MeasureAdd(-1);
    // The part tag closes straight after its name, so adding a measure must not bring any part
    // attribute with it.
    QVERIFY(writePart(part).startsWith("<part><measure "));
}

void tst_NotationPartDocument::settingsRoundTrip()
{
    TNotationPart part;
    fillRich(part);
    const QByteArray written = writePart(part);
    QVERIFY(written.startsWith("<part background-color=\"#112233\" clef-draw=\"no\" editable=\"yes\" has-brace=\"yes\" "
                               "instrument-num=\"7\" instrument-key-range-num=\"0\" key-sig-draw=\"no\" part-group=\"3\" "
                               "part-name=\"Clarinet in A\" part-name-color=\"#800080\" part-name-draw=\"no\" "
                               "part-name-font=\"USER2\" play-channel=\"12\" play-channel-volume=\"90\" "
                               "play-instrument=\"72\" playable=\"no\" time-sig-draw=\"no\" beam-auto=\"no\" "
                               "clef-type=\"Bass\" clef-shift=\"-1\" event-colors=\"#ff0000 #000000\" "
                               "key-sig-count=\"4\" key-sig-sharps=\"yes\" voice-1-stem-dir=\"Up\" "
                               "voice-2-stem-dir=\"Down\" tuplet-auto=\"no\"><measure"));

    TNotationPart read;
    QCOMPARE(readPart(read, written), QString());
    // Writing the part again covers everything the writer emits. The field checks below add what
    // this cannot show, namely that the values landed in the right members.
    QCOMPARE(writePart(read), written);
    QCOMPARE(read.MeasureCount(), 2);
    QCOMPARE(read.partName, QStringLiteral("Clarinet in A"));
    QCOMPARE(read.partNameFont, int(TNotationFontRoleNS::FontUser) + 2);
    QCOMPARE(read.clefType, int(TClefTypeNS::ctBass));
    // No staff-lines attribute was written, so the 5 comes from the default of a new part.
    QCOMPARE(read.staffLines, 5);
    QCOMPARE(read.KeySigGet(), TKeySignature(4, true));
    QCOMPARE(read.voiceOptions[1].stemDir, int(StemDown));
    // The clef change must come back as the second measure's own clef instead of one taken over
    // from the measure before.
    QVERIFY(!read.MeasureAt(1)->clefCopyPrev);
    // Beams written by hand come back because the part is not beamed automatically.
    QCOMPARE(read.MeasureAt(0)->VoiceAt(0)->Event(1)->beams[1][0].style, int(TNotationBeamStyleNS::BeamFull));
}

void tst_NotationPartDocument::jsonFormKeepsTheElement()
{
    TNotationPart part;
    fillRich(part);
    TNotationJsonWriter writer;
    writer.DocumentStart(QString(), false);
    part.Write(writer, nullptr);
    writer.DocumentEnd();

    // The reader takes the writer's root object directly, so no JSON text is produced or parsed.
    // The top element has to be entered before the part can read itself.
    TNotationJsonReader reader(writer.RootObject());
    QCOMPARE(reader.TopElementRead(QStringLiteral("part")), QString());
    TNotationPart read;
    QCOMPARE(read.Read(reader, nullptr), QString());
    // Both parts are compared through their XML form, so a setting lost on the way through JSON
    // shows up as a difference in the bytes.
    QCOMPARE(writePart(read), writePart(part));
}

void tst_NotationPartDocument::attributeValues()
{
    TNotationPart part;
    // All of these are accepted without an error, though some are adjusted: instrument 0 is raised
    // to 1, 12.6 is rounded to 13, and "maybe" reads as no. The two edit- attributes are tolerated
    // whatever their value.
    QCOMPARE(readPart(part, "<part play-instrument=\"0\" play-channel-volume=\"-1\" instrument-num=\"12.6\" "
                            "part-group=\"5000\" edit-note-name=\"x\" edit-octave=\"y\" staff-lines=\"0\" "
                            "clef-type=\"Percussion\" voice-3-stem-dir=\"Up\" playable=\"maybe\"/>"),
             QString());
    QCOMPARE(part.playInstrument, 1);
    QCOMPARE(part.playChannelVolume, -1);
    QCOMPARE(part.instrumentNum, 13);
    // Part groups beyond what layout handles are clamped.
    QCOMPARE(part.partGroup, NotationMaxPartGroup);
    QCOMPARE(part.staffLines, 0);
    QCOMPARE(part.clefType, int(TClefTypeNS::ctPercussion));
    QVERIFY(!part.playable);
    // Voices 3 and 4 have no settings block; their direction goes to the measures.
    QCOMPARE(part.voiceOptions[0].stemDir, int(StemEither));
    // The measure has to exist before reading, since the direction is handed to the measures
    // present at that time. Voice 3 is index 2 in stemDirs.
    TNotationPart withMeasure;
    withMeasure.MeasureAdd(-1);
    QCOMPARE(readPart(withMeasure, "<part voice-3-stem-dir=\"Up\"/>"), QString());
    QCOMPARE(withMeasure.MeasureAt(0)->stemDirs[2], int(StemUp));
}

void tst_NotationPartDocument::partNameTranslated()
{
    // Nothing below refers to this object; it takes effect by being alive while the parts are
    // read, so it must be declared before them.
    const TNotationXmlTestTranslator translator({{QStringLiteral("Soprano"), QStringLiteral("Sopran")}});
    TNotationPart part;
    QCOMPARE(readPart(part, "<part part-name=\"Soprano\"/>"), QString());
    QCOMPARE(part.partName, QStringLiteral("Sopran"));
    // A name without a translation is kept as stored.
    TNotationPart other;
    QCOMPARE(readPart(other, "<part part-name=\"Alto 1\"/>"), QString());
    QCOMPARE(other.partName, QStringLiteral("Alto 1"));
}

void tst_NotationPartDocument::nameSettingsOnlyWithAName()
{
    TNotationPart part;
    part.partNameColor = Qt::red;
    part.partNameDraw = false;
    part.partNameFont = TNotationFontRoleNS::FontPartLabel;
    // Settings of a name nobody sees are not worth keeping.
    QCOMPARE(writePart(part), QByteArray("<part/>"));
    part.partName = QStringLiteral("Bass");
    const QByteArray named = writePart(part);
    // A built-in font is written by its name, whereas the user font in the rich part is written as
    // USER2.
    QCOMPARE(named, QByteArray("<part part-name=\"Bass\" part-name-color=\"#ff0000\" part-name-draw=\"no\" "
                               "part-name-font=\"PartLabel\"/>"));
    TNotationPart back;
    QCOMPARE(readPart(back, named), QString());
    QCOMPARE(back.partNameColor, QColor(Qt::red));
    QVERIFY(!back.partNameDraw);
    QCOMPARE(back.partNameFont, int(TNotationFontRoleNS::FontPartLabel));
}

void tst_NotationPartDocument::clefWrittenAgainstItsDefaults_data()
{
    QTest::addColumn<int>("clefType");
    QTest::addColumn<int>("clefShift");
    QTest::addColumn<QByteArray>("written");
    // Type and shift are each compared with their own default, treble and 0, so either can be
    // written without the other.
    QTest::newRow("treble") << int(TClefTypeNS::ctTreble) << 0 << QByteArray("<part/>");
    QTest::newRow("treble an octave down") << int(TClefTypeNS::ctTreble) << -1
                                           << QByteArray("<part clef-shift=\"-1\"/>");
    QTest::newRow("bass") << int(TClefTypeNS::ctBass) << 0 << QByteArray("<part clef-type=\"Bass\"/>");
    QTest::newRow("alto shifted") << int(TClefTypeNS::ctAlto) << 2
                                  << QByteArray("<part clef-type=\"Alto\" clef-shift=\"2\"/>");
}

void tst_NotationPartDocument::clefWrittenAgainstItsDefaults()
{
    QFETCH(int, clefType);
    QFETCH(int, clefShift);
    QFETCH(QByteArray, written);
    TNotationPart part;
    // The members are set directly, which keeps the clef-setting methods out of this test.
    part.clefType = clefType;
    part.clefShift = clefShift;
    QCOMPARE(writePart(part), written);
    // Reading into a new part matters for the treble rows: the omitted type must be supplied by
    // the defaults.
    TNotationPart back;
    QCOMPARE(readPart(back, written), QString());
    QCOMPARE(back.clefType, clefType);
    QCOMPARE(back.clefShift, clefShift);
}

void tst_NotationPartDocument::eventColorsReachVoicesAndMeasures()
{
    TNotationPart part;
    part.MeasureAdd(-1);
    // The double space must not count as an empty colour. The part keeps settings for two voices,
    // so the third colour shows up only in the measure's list.
    QCOMPARE(readPart(part, "<part event-colors=\"#ff0000  #00ff00 #0000ff\"/>"), QString());
    QCOMPARE(part.voiceOptions[0].eventColor, QColor(Qt::red));
    QCOMPARE(part.voiceOptions[1].eventColor, QColor(Qt::green));
    QCOMPARE(part.MeasureAt(0)->eventColors, (QList<QColor>{Qt::red, Qt::green, Qt::blue}));

    TNotationPart bad;
    // The index in the message counts from 0, so the second colour is index 1.
    QCOMPARE(readPart(bad, "<part event-colors=\"#ff0000 nocolour\"/>"),
             QStringLiteral("Unrecognised part event-color nocolour at index 1"));
}

void tst_NotationPartDocument::keySignatureStoredAfterTheAttributes()
{
    // No key attributes: the "no key" kind becomes flats with no accidentals, which
    // writes as nothing again.
    TNotationPart plain;
    QCOMPARE(plain.keySigFlats, 2);
    QCOMPARE(readPart(plain, "<part/>"), QString());
    QCOMPARE(plain.keySigCount, 0);
    QCOMPARE(plain.keySigFlats, 1);
    QCOMPARE(writePart(plain), QByteArray("<part/>"));

    TNotationPart sharps;
    // The sharps flag comes before the count here, so the key must not depend on the order of the
    // two attributes.
    QCOMPARE(readPart(sharps, "<part key-sig-sharps=\"yes\" key-sig-count=\"3\"/>"), QString());
    QCOMPARE(sharps.KeySigGet(), TKeySignature(3, true));

    // A failure after the count leaves the key as it was.
    TNotationPart failed;
    // The count of 3 is valid, but staff-lines="6" ends the reading before the key is stored.
    // Other attributes, such as has-brace, are stored as they are met.
    QVERIFY(!readPart(failed, "<part key-sig-count=\"3\" staff-lines=\"6\"/>").isEmpty());
    QCOMPARE(failed.keySigCount, 0);
    QCOMPARE(failed.keySigFlats, 2);

    // The measures carry their own keys.
    TNotationPart withMeasure;
    withMeasure.MeasureAdd(-1);
    QCOMPARE(readPart(withMeasure, "<part key-sig-count=\"5\"/>"), QString());
    // Unlike event colours and the stem directions of voice 3, a key read on the part is not
    // passed on to its measures.
    QCOMPARE(withMeasure.MeasureAt(0)->keySigCount, 0);
}

void tst_NotationPartDocument::attributeErrors_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("message");

    QTest::newRow("background-color") << QByteArray("background-color=\"#12\"")
                                      << "Unrecognised part background-color #12";
    QTest::newRow("instrument-num") << QByteArray("instrument-num=\"flute\"") << "Unexpected part instrument-num flute";
    // The value is empty, so the expected message ends in a space that must not be trimmed.
    QTest::newRow("instrument-key-range-num")
        << QByteArray("instrument-key-range-num=\"\"") << "Unexpected part instrument-key-range-num ";
    QTest::newRow("part-group") << QByteArray("part-group=\"many\"") << "Unexpected part part-group many";
    // The messages for part-name-color and part-name-font lack the extra word "part" that the
    // others carry before the attribute name.
    QTest::newRow("part-name-color") << QByteArray("part-name-color=\"blurple\"") << "Unrecognised part-name-color blurple";
    QTest::newRow("part-name-font") << QByteArray("part-name-font=\"Huge\"") << "Unrecognised part-name-font Huge";
    QTest::newRow("play-channel 0") << QByteArray("play-channel=\"0\"") << "Unexpected part play-channel 0";
    QTest::newRow("play-channel 257") << QByteArray("play-channel=\"257\"") << "Unexpected part play-channel 257";
    QTest::newRow("play-channel-volume") << QByteArray("play-channel-volume=\"128\"")
                                         << "Unexpected part play-channel-volume 128";
    QTest::newRow("play-instrument") << QByteArray("play-instrument=\"-1\"") << "Unexpected part play-instrument -1";
    // Clef names are case-sensitive: lower-case treble is refused, while names such as Bass and
    // Percussion are accepted.
    QTest::newRow("clef-type") << QByteArray("clef-type=\"treble\"") << "Unrecognised part clef-type treble";
    QTest::newRow("clef-shift") << QByteArray("clef-shift=\"-4\"") << "Unexpected part clef-shift -4";
    QTest::newRow("key-sig-count") << QByteArray("key-sig-count=\"8\"") << "Unexpected part key-sig-count 8";
    QTest::newRow("staff-lines") << QByteArray("staff-lines=\"6\"") << "Unexpected part staff-lines 6";
    QTest::newRow("stem direction") << QByteArray("voice-2-stem-dir=\"Sideways\"")
                                    << "Unrecognised part voice-2-stem-dir Sideways";
    // Voice 3 is accepted, but 5 is reported as an unknown attribute, not as a bad stem direction.
    QTest::newRow("voice 5") << QByteArray("voice-5-stem-dir=\"Up\"")
                             << "Unrecognised part attribute name=voice-5-stem-dir value=Up";
    QTest::newRow("unknown") << QByteArray("colour=\"red\"") << "Unrecognised part attribute name=colour value=red";
}

void tst_NotationPartDocument::attributeErrors()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, message);

    TNotationPart part;
    // The attribute before the bad one is read; the one after it is not.
    QCOMPARE(readPart(part, "<part has-brace=\"yes\" " + attributes + " editable=\"yes\"/>"), message);
    QVERIFY(part.hasBrace);
    QVERIFY(!part.editable);
}

void tst_NotationPartDocument::unexpectedChildStopsReading()
{
    TNotationPart part;
    QCOMPARE(readPart(part, "<part><measure/><bar/><measure/></part>"), QStringLiteral("Unexpected part element name bar"));
    // The measure before the unknown child stays in the part, and the one after it is never
    // reached.
    QCOMPARE(part.MeasureCount(), 1);

    TNotationPart badMeasure;
    // A measure's error is passed up unchanged, so the message names the measure and not the part.
    QCOMPARE(readPart(badMeasure, "<part><measure staff-lines=\"9\"/></part>"),
             QStringLiteral("Unexpected measure staff-lines 9"));
}

// Supplies main(), which runs the private slots. The moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(tst_NotationPartDocument)
#include "tst_notation_part_document.moc"
