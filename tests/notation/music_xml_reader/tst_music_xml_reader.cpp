#include "../notation_bar/bar_metres.h"
#include "music_xml_test_file.h"

#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/music_xml/music_xml_types.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

const TKey kNoKey(TTonalityNS::tonNone, 0, true);

// A partwise document around the body, with the DOCTYPE that real files carry.
QByteArray partwise(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
           "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.1 Partwise//EN\" "
           "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
           "<score-partwise version=\"3.1\">\n"
        + body + "\n</score-partwise>\n";
}

// A part list of score parts with the given ids and names, and no parts.
QByteArray partList(const QList<QPair<QByteArray, QByteArray>> &parts)
{
    QByteArray xml = "<part-list>";
    for (const auto &[id, name] : parts)
        xml += "<score-part id=\"" + id + "\"><part-name>" + name + "</part-name></score-part>";
    return xml + "</part-list>";
}

// Parts of the ids, each holding one empty measure: the least music a document gives.
QByteArray emptyBars(const QList<QByteArray> &ids)
{
    QByteArray xml;
    for (const QByteArray &id : ids)
        xml += "<part id=\"" + id + "\"><measure number=\"1\"/></part>";
    return xml;
}

// The message of an error text, without its line, column and context.
QString message(const QString &error)
{
    return error.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

class tst_MusicXmlReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void typeTables();
    void topElement_data();
    void topElement();
    void errorsOfThePartList_data();
    void errorsOfThePartList();
    void errorTextLocatesTheCause();
    void badEncodingIsLocated_data();
    void badEncodingIsLocated();
    void partsAndNames();
    void resetsTheScore();
    void playChannelsStayFree();
    void catalogueLookups_data();
    void catalogueLookups();
    void midiInstrument_data();
    void midiInstrument();
    void drumNoteFromItsInstrument();
    void bracesForTwoStaves_data();
    void bracesForTwoStaves();
    void externalEntitiesAreNotLoaded();
    void loadDataRoads();

private:
    TBarMetres metres;
};

void tst_MusicXmlReader::initTestCase()
{
    const QString error = metres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_MusicXmlReader::typeTables()
{
    const QMap<int, QString> expected{{5, "breve"}, {1, "whole"},  {2, "half"}, {4, "quarter"},
                                      {8, "eighth"}, {16, "16th"}, {32, "32nd"}};
    QCOMPARE(musicXmlTypeNames(), expected);
    QCOMPARE(musicXmlTypeValues().size(), expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(musicXmlTypeValues().value(it.value()), it.key());
    QVERIFY(!musicXmlTypeValues().contains(QStringLiteral("64th")));
}

void tst_MusicXmlReader::topElement_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");

    // No music: nothing that a score could show or an export write.
    QTest::newRow("empty partwise") << QByteArray("<score-partwise version=\"2.0\"/>")
                                    << "The document holds no parts.";
    QTest::newRow("parts without measures")
        << partwise(partList({{"P1", "A"}, {"P2", "B"}}) + "<part id=\"P1\"/><part id=\"P2\"/>")
        << "Part 'P1' holds no measures.";
    QTest::newRow("a part list and no parts") << partwise(partList({{"P1", "A"}}))
                                              << "Part 'P1' holds no measures.";
    QTest::newRow("timewise") << QByteArray("<score-timewise version=\"2.0\"><part-list/></score-timewise>")
                              << "Missing top-level element 'score-partwise'.";
    // No XML at all: the stream's own message wins over the missing top element.
    QTest::newRow("not XML") << QByteArray("just text") << "Start tag expected.";
    QTest::newRow("no element") << QByteArray("<?xml version=\"1.0\"?>") << "Premature end of document.";
    QTest::newRow("cut short") << partwise("<part-list><score-part id=\"P1\">").chopped(20)
                               << "Premature end of document.";
}

void tst_MusicXmlReader::topElement()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    TNotationScore score;
    QCOMPARE(message(score.MusicXmlLoadData(xml, kNoKey)), error);
}

void tst_MusicXmlReader::errorsOfThePartList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("parts");

    QTest::newRow("score-part without id") << QByteArray("<part-list><score-part/></part-list>")
                                           << "Missing score-part id." << 0;
    QTest::newRow("score-part id twice") << partList({{"P1", "A"}, {"P1", "B"}}) << "Duplicate score-part id 'P1'."
                                         << 1;
    QTest::newRow("score-instrument without id")
        << QByteArray("<part-list><score-part id=\"P1\"><score-instrument/></score-part></part-list>")
        << "Missing score-instrument id." << 1;
    QTest::newRow("score-instrument id twice")
        << QByteArray("<part-list><score-part id=\"P1\"><score-instrument id=\"I1\"/>"
                      "<score-instrument id=\"I1\"/></score-part></part-list>")
        << "Duplicate score-instrument id 'I1'." << 1;
    // The same id in another part is a second declaration as well.
    QTest::newRow("score-instrument id in two parts")
        << QByteArray("<part-list><score-part id=\"P1\"><score-instrument id=\"I1\"/></score-part>"
                      "<score-part id=\"P2\"><score-instrument id=\"I1\"/></score-part></part-list>")
        << "Duplicate score-instrument id 'I1'." << 2;
    QTest::newRow("midi-instrument without id")
        << QByteArray("<part-list><score-part id=\"P1\"><midi-instrument/></score-part></part-list>")
        << "Missing midi-instrument id." << 1;
    QTest::newRow("midi-instrument id twice")
        << QByteArray("<part-list><score-part id=\"P1\"><midi-instrument id=\"I1\"/>"
                      "<midi-instrument id=\"I1\"/></score-part></part-list>")
        << "Duplicate midi-instrument id 'I1'." << 1;
    QTest::newRow("midi-channel above 16")
        << QByteArray("<part-list><score-part id=\"P1\"><midi-instrument id=\"I1\">"
                      "<midi-channel>17</midi-channel></midi-instrument></score-part></part-list>")
        << "Element midi-channel value 17 is outside the allowed range 1 to 16." << 1;
    QTest::newRow("midi-program not a number")
        << QByteArray("<part-list><score-part id=\"P1\"><midi-instrument id=\"I1\">"
                      "<midi-program>one</midi-program></midi-instrument></score-part></part-list>")
        << "Invalid number 'one' in element midi-program." << 1;
    QTest::newRow("midi-unpitched 0")
        << QByteArray("<part-list><score-part id=\"P1\"><midi-instrument id=\"I1\">"
                      "<midi-unpitched>0</midi-unpitched></midi-instrument></score-part></part-list>")
        << "Element midi-unpitched value 0 is outside the allowed range 1 to 128." << 1;
    QTest::newRow("part without id") << partList({{"P1", "A"}}) + "<part/>" << "Missing part id." << 1;
    QTest::newRow("part not in the list") << partList({{"P1", "A"}}) + "<part id=\"P2\"/>"
                                          << "Unknown part id 'P2'." << 1;
    // A second part of one id would overwrite the first's measures.
    QTest::newRow("part twice") << partList({{"P1", "A"}}) + emptyBars({"P1", "P1"})
                                << "Duplicate part id 'P1'." << 1;
    // The part list must come first.
    QTest::newRow("part before the list") << QByteArray("<part id=\"P1\"/>") + partList({{"P1", "A"}})
                                          << "Unknown part id 'P1'." << 0;
    QTest::newRow("score-instrument and midi-instrument share their id")
        << QByteArray("<part-list><score-part id=\"P1\"><score-instrument id=\"P1-I1\"/>"
                      "<midi-instrument id=\"P1-I1\"/></score-part></part-list>" + emptyBars({"P1"}))
        << QString() << 1;
}

void tst_MusicXmlReader::errorsOfThePartList()
{
    QFETCH(QByteArray, body);
    QFETCH(int, parts);
    TNotationScore score;
    QTEST(message(score.MusicXmlLoadData(partwise(body), kNoKey)), "error");
    // What was read before the failure stays.
    QCOMPARE(score.PartCount(), parts);
}

void tst_MusicXmlReader::errorTextLocatesTheCause()
{
    const QByteArray xml = "<score-partwise>\n"
                           "  <part-list>\n"
                           "    <score-part id=\"P1\">\n"
                           "      <midi-instrument id=\"I1\"><midi-channel>0</midi-channel></midi-instrument>\n"
                           "    </score-part>\n"
                           "  </part-list>\n"
                           "</score-partwise>\n";
    TNotationScore score;
    const QString error = score.MusicXmlLoadData(xml, kNoKey);
    QVERIFY2(error.startsWith(QStringLiteral("Element midi-channel value 0 is outside the allowed range 1 to 16.\n"
                                             "Line 4, column ")),
             qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("context score-partwise / part-list / score-part / midi-instrument.")),
             qPrintable(error));
}

void tst_MusicXmlReader::badEncodingIsLocated_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("place");

    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // A byte that is no UTF-8, and a sequence cut short, after text of two-byte characters
    // (a column counts characters).
    QTest::newRow("Latin-1 byte on line 3")
        << QByteArray(declaration + "<score-partwise>\n  <part-list>\xff</part-list>\n</score-partwise>\n")
        << "Line 3, column 13,";
    QTest::newRow("cut sequence after umlauts")
        << QByteArray(declaration + "<score-partwise>\n<part-list><score-part id=\"P1\"><part-name>\xc3\xbc\xc3\xbc\xe2\x82"
                      "</part-name></score-part></part-list>\n</score-partwise>\n")
        << "Line 3, column 44,";
}

// A document that is no UTF-8 where it says it is names the place of the first bad byte.
void tst_MusicXmlReader::badEncodingIsLocated()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, place);
    TNotationScore score;
    const QString error = score.MusicXmlLoadData(xml, kNoKey);
    QVERIFY2(error.startsWith(QStringLiteral("Encountered incorrectly encoded content.\n")), qPrintable(error));
    QVERIFY2(error.contains(QLatin1Char('\n') + place), qPrintable(error));
}

void tst_MusicXmlReader::partsAndNames()
{
    const QByteArray body = "<work><work-title>Sonata</work-title></work>"
                            "<identification><creator type=\"composer\">Someone</creator></identification>"
                            "<part-list>"
                            "<score-part id=\"P1\"><part-name>Melody</part-name></score-part>"
                            "<part-group type=\"start\" number=\"1\"/>"
                            // A name equal to the id is no name.
                            "<score-part id=\"P2\"><part-name>P2</part-name></score-part>"
                            // The display text replaces the name.
                            "<score-part id=\"P3\"><part-name>Vln</part-name><part-name-display>"
                            "<display-text>Violin</display-text></part-name-display></score-part>"
                            "</part-list>"
        + emptyBars({"P1", "P2", "P3"});
    TNotationScore score;
    QCOMPARE(score.MusicXmlLoadData(partwise(body), kNoKey), QString());
    QCOMPARE(score.PartCount(), 3);
    QCOMPARE(score.Part(0)->partName, QStringLiteral("Melody"));
    QCOMPARE(score.Part(1)->partName, QString());
    QCOMPARE(score.Part(2)->partName, QStringLiteral("Violin"));
    // The display name went through the catalogue.
    QCOMPARE(score.Part(2)->playInstrument, 41);
    // One staff each: no braces.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!score.Part(i)->hasBrace);
    QCOMPARE(score.justified, qint32(TNotationJustifyNS::JustifyMulti));
}

void tst_MusicXmlReader::resetsTheScore()
{
    TNotationScore score;
    for (int i = 0; i < 4; ++i)
        score.PartAdd(-1)->partName = QStringLiteral("old");
    QCOMPARE(score.MusicXmlLoadData(partwise(partList({{"P1", "New"}}) + emptyBars({"P1"})), kNoKey), QString());
    QCOMPARE(score.PartCount(), 1);
    QCOMPARE(score.Part(0)->partName, QStringLiteral("New"));
}

void tst_MusicXmlReader::playChannelsStayFree()
{
    // Eighteen melodic parts, with a drum part third, which takes the drum channel.
    QList<QPair<QByteArray, QByteArray>> parts;
    QList<QByteArray> ids;
    for (int i = 1; i <= 18; ++i) {
        ids.append("P" + QByteArray::number(i));
        parts.append({ids.last(), i == 3 ? QByteArray("Drum Kit") : QByteArray("Part ") + QByteArray::number(i)});
    }
    TNotationScore score;
    QCOMPARE(score.MusicXmlLoadData(partwise(partList(parts) + emptyBars(ids)), kNoKey), QString());
    QCOMPARE(score.PartCount(), 18);
    QList<int> channels;
    for (int i = 0; i < 18; ++i)
        channels.append(score.Part(i)->playChannel);
    // The drum part's channel is 10; the other seventeen share the fifteen melodic
    // channels: every one of them once, then again from the first.
    const QList<int> expected{1, 2, 10, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 1, 2};
    QCOMPARE(channels, expected);
}

void tst_MusicXmlReader::catalogueLookups_data()
{
    QTest::addColumn<QByteArray>("scorePart");
    QTest::addColumn<int>("instrumentNum");
    QTest::addColumn<int>("keyRangeNum");
    QTest::addColumn<int>("playChannel");
    QTest::addColumn<int>("playInstrument");

    // A part's own values until something matches: instrument 33, range 35, channel 1
    // (the first free one), play instrument 1.
    QTest::newRow("unknown name") << QByteArray("<part-name>Theremin</part-name>") << 33 << 35 << 1 << 1;
    QTest::newRow("part name") << QByteArray("<part-name>cello</part-name>") << 3 << 3 << 1 << 43;
    QTest::newRow("key range name") << QByteArray("<part-name>Clarinet in A</part-name>") << 5 << 7 << 1 << 72;
    QTest::newRow("drum kit") << QByteArray("<part-name>Drum Kit</part-name>") << 19 << 20 << 10 << 38;
    QTest::newRow("instrument name without its remarks")
        << QByteArray("<part-name>Strings</part-name><score-instrument id=\"I1\">"
                      "<instrument-name> Violin (solo) (2) </instrument-name></score-instrument>")
        << 1 << 1 << 1 << 41;
    QTest::newRow("the last instrument-name wins")
        << QByteArray("<score-instrument id=\"I1\"><instrument-name>Flute</instrument-name>"
                      "<instrument-name>Viola</instrument-name></score-instrument>")
        << 2 << 2 << 1 << 42;
    // "Violin)" has no opening parenthesis, so it stays as it is and matches nothing.
    QTest::newRow("closing parenthesis alone")
        << QByteArray("<score-instrument id=\"I1\"><instrument-name>Violin)</instrument-name></score-instrument>")
        << 33 << 35 << 1 << 1;
    QTest::newRow("empty instrument-name")
        << QByteArray("<score-instrument id=\"I1\"><instrument-name> </instrument-name></score-instrument>") << 33
        << 35 << 1 << 1;
    // The part's own name found its instrument: the score-instrument does not override.
    QTest::newRow("part name found first")
        << QByteArray("<part-name>Flute</part-name><score-instrument id=\"I1\">"
                      "<instrument-name>Violin</instrument-name></score-instrument>")
        << 4 << 4 << 1 << 74;
}

void tst_MusicXmlReader::catalogueLookups()
{
    QFETCH(QByteArray, scorePart);
    TNotationScore score;
    const QByteArray body = "<part-list><score-part id=\"P1\">" + scorePart + "</score-part></part-list>" + emptyBars({"P1"});
    QCOMPARE(score.MusicXmlLoadData(partwise(body), kNoKey), QString());
    QCOMPARE(score.PartCount(), 1);
    const TNotationPart *part = score.Part(0);
    QTEST(int(part->instrumentNum), "instrumentNum");
    QTEST(int(part->instrumentKeyRangeNum), "keyRangeNum");
    QTEST(int(part->playChannel), "playChannel");
    QTEST(int(part->playInstrument), "playInstrument");
}

void tst_MusicXmlReader::midiInstrument_data()
{
    QTest::addColumn<QByteArray>("midi");
    QTest::addColumn<int>("playChannel");
    QTest::addColumn<int>("playInstrument");

    QTest::newRow("channel and program") << QByteArray("<midi-channel>3</midi-channel><midi-program>57</midi-program>")
                                         << 3 << 57;
    QTest::newRow("drum channel and unpitched note")
        << QByteArray("<midi-channel>10</midi-channel><midi-unpitched>37</midi-unpitched>") << 10 << 0;
    // Unpitched sounds only count on the drum channel; a program then still applies.
    QTest::newRow("unpitched elsewhere, with program")
        << QByteArray("<midi-channel>4</midi-channel><midi-program>20</midi-program><midi-unpitched>37</midi-unpitched>")
        << 4 << 20;
    // A channel alone, or a program without a channel, changes nothing.
    QTest::newRow("channel only") << QByteArray("<midi-channel>7</midi-channel>") << 1 << 1;
    QTest::newRow("program only") << QByteArray("<midi-program>30</midi-program>") << 1 << 1;
}

void tst_MusicXmlReader::midiInstrument()
{
    QFETCH(QByteArray, midi);
    TNotationScore score;
    const QByteArray body = "<part-list><score-part id=\"P1\"><score-instrument id=\"P1-I1\"/>"
                            "<midi-instrument id=\"P1-I1\">"
        + midi + "</midi-instrument></score-part></part-list>" + emptyBars({"P1"});
    QCOMPARE(score.MusicXmlLoadData(partwise(body), kNoKey), QString());
    QTEST(int(score.Part(0)->playChannel), "playChannel");
    QTEST(int(score.Part(0)->playInstrument), "playInstrument");
}

void tst_MusicXmlReader::drumNoteFromItsInstrument()
{
    // midi-unpitched counts MIDI notes from 1 (as midi-program counts programs): 37 is
    // MIDI note 36, the General MIDI bass drum, the C two octaves below middle C. A note of
    // that instrument shows that note whatever its display pitch says.
    const QByteArray body = "<part-list><score-part id=\"P1\"><part-name>Drums</part-name>"
                            "<score-instrument id=\"P1-I1\"><instrument-name>Bass Drum</instrument-name>"
                            "</score-instrument><midi-instrument id=\"P1-I1\"><midi-channel>10</midi-channel>"
                            "<midi-unpitched>37</midi-unpitched></midi-instrument></score-part></part-list>"
                            "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                            "<clef><sign>percussion</sign><line>2</line></clef></attributes>"
                            "<note><unpitched><display-step>E</display-step><display-octave>4</display-octave>"
                            "</unpitched><duration>2</duration><instrument id=\"P1-I1\"/><type>half</type></note>"
                            "<note><unpitched><display-step>E</display-step><display-octave>4</display-octave>"
                            "</unpitched><duration>2</duration><type>half</type></note>"
                            "</measure></part>";
    TNotationScore score;
    QCOMPARE(score.MusicXmlLoadData(partwise(body), kNoKey), QString());
    const TNotationPart *part = score.Part(0);
    QCOMPARE(part->playChannel, 10);
    QCOMPARE(part->playInstrument, 0);
    TNotationVoice *voice = score.Part(0)->Measure(0)->Voice(0);
    QCOMPARE(voice->Count(), 2);
    // Middle C is C5 in the notation's octaves.
    QCOMPARE(voice->Event(0)->Note(0)->noteName, qint32(TNoteNameNS::nnC));
    QCOMPARE(voice->Event(0)->Note(0)->octave, 3);
    // Without the instrument the display pitch stands: E4 is E5 here.
    QCOMPARE(voice->Event(1)->Note(0)->noteName, qint32(TNoteNameNS::nnE));
    QCOMPARE(voice->Event(1)->Note(0)->octave, 5);
}

void tst_MusicXmlReader::bracesForTwoStaves_data()
{
    QTest::addColumn<int>("staves");
    QTest::addColumn<bool>("brace");
    QTest::newRow("one staff") << 1 << false;
    QTest::newRow("two staves") << 2 << true;
    QTest::newRow("three staves") << 3 << false;
}

void tst_MusicXmlReader::bracesForTwoStaves()
{
    QFETCH(int, staves);
    QFETCH(bool, brace);
    // A one-staff part before and after: only the staves of the middle part may be braced.
    const QByteArray body = partList({{"P1", "Flute"}, {"P2", "Organ"}, {"P3", "Cello"}})
        + "<part id=\"P1\"><measure number=\"1\"/></part>"
          "<part id=\"P2\"><measure number=\"1\"><attributes><staves>"
        + QByteArray::number(staves)
        + "</staves></attributes></measure></part>"
          "<part id=\"P3\"><measure number=\"1\"/></part>";
    TNotationScore score;
    QCOMPARE(score.MusicXmlLoadData(partwise(body), kNoKey), QString());
    QCOMPARE(score.PartCount(), staves + 2);
    QCOMPARE(score.Part(0)->partName, QStringLiteral("Flute"));
    QCOMPARE(score.Part(1)->partName, QStringLiteral("Organ"));
    QCOMPARE(score.Part(staves + 1)->partName, QStringLiteral("Cello"));
    for (int i = 0; i < score.PartCount(); ++i)
        QCOMPARE(score.Part(i)->hasBrace, brace && i == 1);
}

void tst_MusicXmlReader::externalEntitiesAreNotLoaded()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString secretPath = dir.filePath(QStringLiteral("secret.txt"));
    QVERIFY(testFileWrite(secretPath, "TOPSECRET"));

    const QByteArray url = QUrl::fromLocalFile(secretPath).toEncoded();
    const QByteArray xml = "<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE score-partwise [\n"
                           "  <!ENTITY xxe SYSTEM \""
        + url
        + "\">\n"
          "  <!ENTITY % remote SYSTEM \""
        + url
        + "\">\n"
          "  %remote;\n"
          "]>\n"
          "<score-partwise><part-list><score-part id=\"P1\">"
          "<part-name>A&xxe;B</part-name></score-part></part-list><part id=\"P1\"><measure number=\"1\"/></part>"
          "</score-partwise>\n";
    TNotationScore score;
    QCOMPARE(score.MusicXmlLoadData(xml, kNoKey), QString());
    QCOMPARE(score.PartCount(), 1);
    // The reference is dropped: nothing of the file arrives.
    QCOMPARE(score.Part(0)->partName, QStringLiteral("AB"));
}

void tst_MusicXmlReader::loadDataRoads()
{
    const QByteArray xml = partwise(partList({{"P1", "Flute"}, {"P2", "Cello"}}) + emptyBars({"P1", "P2"}));
    TNotationScore score;
    QString top;
    QCOMPARE(score.LoadData(xml, &top), QString());
    QCOMPARE(top, QStringLiteral("score-partwise"));
    QCOMPARE(score.PartCount(), 2);
    QCOMPARE(score.Part(1)->playInstrument, 43);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("score.musicxml"));
    QVERIFY(testFileWrite(path, xml));
    TNotationScore fromFile;
    QCOMPARE(fromFile.LoadFile(path), QString());
    QCOMPARE(fromFile.PartCount(), 2);
}

QTEST_MAIN(tst_MusicXmlReader)
#include "tst_music_xml_reader.moc"
