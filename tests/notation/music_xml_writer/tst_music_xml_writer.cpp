/*
 * Loads small native documents into a TNotationScore, exports them as MusicXML and compares the
 * result with expected element names, texts and attributes. Most tests build the input with
 * nativeXml(), bars() and playPart(), then go through exported(), which validates the data against
 * the schema before parsing it, and pick a measure out of the tree by part id and number. Tests of
 * raw bytes or of an empty score call MusicXmlData() directly and so skip the schema check.
 * Durations are in ticks, 2400 to the quarter, and the native octave is one higher than the
 * exported one. Each test owns its score, so test order does not matter between them.
 */
#include "../notation_bar/bar_metres.h"
#include "music_xml_native_fixture.h"
#include "../music_xml_schema/music_xml_schema.h"

#include "content/reference/instrument_data.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/music_xml/music_xml_writer.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

namespace {

// The texts of every element at path (child names separated by "/") below parent, in
// document order.
QStringList texts(const QDomElement &parent, const QString &path)
{
    // Splits off the first step and recurses with the remainder. For "key/fifths" the first call
    // walks the "key" children and each nested call collects the texts of "fifths".
    const QString first = path.section(QLatin1Char('/'), 0, 0);
    const QString rest = path.section(QLatin1Char('/'), 1);
    // A null parent has no children, so a missing element gives an empty list rather than an
    // error. Tests that expect an empty list therefore depend on a separate check that the parent
    // exists.
    QStringList found;
    for (QDomElement child = parent.firstChildElement(first); !child.isNull();
         child = child.nextSiblingElement(first))
    {
        // The last step adds one entry per element even when its text is empty, so the size of the
        // list counts empty elements such as "dot", "rest" and "chord".
        if (rest.isEmpty())
            found << child.text();
        else
            found << texts(child, rest);
    }
    return found;
}

// The values of one attribute of every element at path below parent.
QStringList attributes(const QDomElement &parent, const QString &path, const QString &name)
{
    // The path is cut before its last step: "note/notations/tuplet" gives the head
    // "note/notations" and the last step "tuplet". A single step such as "clef" gives an empty
    // head, and parent itself is then the only owner.
    const QString head = path.section(QLatin1Char('/'), 0, -2);
    const QString last = path.section(QLatin1Char('/'), -1);
    QList<QDomElement> owners;
    if (head.isEmpty()) {
        owners << parent;
    } else {
        // Walk down to the owners of the last step.
        QList<QDomElement> level = {parent};
        // Each pass replaces the level by its matching children, taken parent by parent, which
        // keeps document order. A step that matches nothing leaves the level empty, and the result
        // is empty too.
        for (const QString &step : head.split(QLatin1Char('/'))) {
            QList<QDomElement> next;
            for (const QDomElement &e : level)
                for (QDomElement c = e.firstChildElement(step); !c.isNull(); c = c.nextSiblingElement(step))
                    next << c;
            level = next;
        }
        owners = level;
    }
    QStringList values;
    // An element without the attribute still adds an entry, an empty string, so the list has as
    // many values as there are matching elements.
    for (const QDomElement &owner : owners)
        for (QDomElement c = owner.firstChildElement(last); !c.isNull(); c = c.nextSiblingElement(last))
            values << c.attribute(name);
    return values;
}

// The names of the child elements of parent, in order.
QStringList childNames(const QDomElement &parent)
{
    // Only elements are listed; text and comments between them are passed over. Comparing the
    // whole list checks the order as well as the absence of unexpected children.
    QStringList names;
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

// The export of the score; a document that is not valid MusicXML fails the test and
// comes back empty.
QDomDocument exported(TNotationScore &score)
{
    QDomDocument document;
    // The raw bytes are validated first and parsed afterwards, so the schema sees exactly what the
    // writer produced. Every call exports the score anew, and changes made to it since the last
    // call show up in the new document.
    const QByteArray data = score.MusicXmlData();
    const QString invalid = musicXmlSchemaErrors(data);
    if (!invalid.isEmpty()) {
        // qFail() is called directly because QVERIFY and QCOMPARE contain a plain return, which
        // does not compile in a function that returns a value. It records the failure but does not
        // leave the calling test, which goes on with an empty document and finds null elements
        // there.
        QTest::qFail(qPrintable(QStringLiteral("The export is not valid MusicXML: ") + invalid), __FILE__, __LINE__);
        return document;
    }
    // A parse failure only warns; the comparisons in the calling test then report what is absent.
    const auto result = document.setContent(data);
    if (!result)
        qWarning() << "exported document does not parse";
    return document;
}

// The "part" element with this id directly below the root, or a null element when there is none.
// The "score-part" entries of the part list carry the same ids but have another tag name and are
// not matched.
QDomElement partOf(const QDomDocument &document, const QString &id)
{
    for (QDomElement p = document.documentElement().firstChildElement(QStringLiteral("part")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("part")))
        if (p.attribute(QStringLiteral("id")) == id)
            return p;
    return QDomElement();
}

// The first measure of the part with this number. An unknown part gives a null element whose
// children are null as well, so the loop ends at once and the result is null.
QDomElement measureOf(const QDomDocument &document, const QString &partId, int number)
{
    const QDomElement part = partOf(document, partId);
    for (QDomElement m = part.firstChildElement(QStringLiteral("measure")); !m.isNull();
         m = m.nextSiblingElement(QStringLiteral("measure")))
        if (m.attribute(QStringLiteral("number")).toInt() == number)
            return m;
    return QDomElement();
}

// Loads the native document into score and exports it; the exported measure of that
// number in part P1, null (with a warning) when the document does not load.
QDomElement exportedMeasure(TNotationScore &score, const QByteArray &native, int number = 1)
{
    // LoadData() returns an error text that is empty on success. The caller passes in the score so
    // that it can change it afterwards and export again, as the triplet test does.
    const QString error = score.LoadData(native);
    if (!error.isEmpty()) {
        qWarning().noquote() << "native document does not load:" << error;
        return QDomElement();
    }
    // The document is a temporary, but QDom nodes are reference counted: the returned measure
    // keeps its own subtree alive after the document is gone. Do not walk from it up to its
    // parents.
    return measureOf(exported(score), QStringLiteral("P1"), number);
}

} // namespace

// QtTest runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test: it fills the table for the test of the same name, which then runs once per row.
class tst_MusicXmlWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void documentHead();
    void attributesInFirstBarOnly();
    void attributeChanges_data();
    void attributeChanges();
    void timeSymbolIsAnAttribute_data();
    void timeSymbolIsAnAttribute();
    void clefs_data();
    void clefs();
    void bracedPartsShareOneMusicXmlPart();
    void staffLines();
    void secondVoiceBacksUp();
    void notesAndRests();
    void accidentalsAsDisplayed();
    void scoreNeverLaidOut();
    void eighthTriplet();
    void tieAcrossBarLine();
    void beams();
    void stemsOnlyWhenFixed();
    void wholeBarRest_data();
    void wholeBarRest();
    void tempo_data();
    void tempo();
    void percussion();
    void instruments();
    void partNameKeepsItsCarriageReturns();
    void fileSave();

private:
    // A member rather than a local of initTestCase(), so that it lives as long as the test object
    // and spans all the tests.
    TBarMetres mMetres;
};

void tst_MusicXmlWriter::initTestCase()
{
    // QtTest calls this once before the other tests and runs none of them if it fails, so a
    // loading error is reported here with its text instead of showing up as many failed
    // comparisons.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_MusicXmlWriter::documentHead()
{
    // Exported directly and not through exported(): the MusicXML schema requires a part list and
    // at least one part, which a score without parts does not have.
    TNotationScore empty;
    const QByteArray data = empty.MusicXmlData();
    // Looked for in the raw bytes, because the declaration has to appear in exactly this spelling.
    QVERIFY(data.contains("<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 2.0 Partwise//EN\""));
    QDomDocument document;
    QVERIFY(document.setContent(data));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("score-partwise"));
    QCOMPARE(document.documentElement().attribute(QStringLiteral("version")), QStringLiteral("2.0"));
    // Without parts there is no part list.
    QVERIFY(childNames(document.documentElement()).isEmpty());
}

void tst_MusicXmlWriter::attributesInFirstBarOnly()
{
    TNotationScore score;
    // "L1" makes one whole note per measure, so each 4/4 bar holds a single note.
    QVERIFY(score.LoadData(nativeXml("", bars(2), playPart({"L1 C", "L1 D"}))).isEmpty());
    const QDomDocument document = exported(score);
    QCOMPARE(childNames(document.documentElement()), QStringList({"part-list", "part"}));
    const QDomElement first = measureOf(document, "P1", 1);
    const QDomElement attributes = first.firstChildElement("attributes");
    // Divisions count ticks per quarter. With 2400, a whole note lasts 9600, and the durations
    // expected in the other tests follow from this.
    QCOMPARE(texts(attributes, "divisions"), QStringList{"2400"});
    // The document gives no key, metre or clef, so these are the defaults: C major, 4/4 and a
    // treble clef on one staff.
    QCOMPARE(texts(attributes, "key/fifths"), QStringList{"0"});
    QCOMPARE(texts(attributes, "key/mode"), QStringList{"major"});
    QCOMPARE(texts(attributes, "time/beats"), QStringList{"4"});
    QCOMPARE(texts(attributes, "time/beat-type"), QStringList{"4"});
    QCOMPARE(texts(attributes, "staves"), QStringList{"1"});
    QCOMPARE(texts(attributes, "clef/sign"), QStringList{"G"});
    QCOMPARE(texts(attributes, "clef/line"), QStringList{"2"});
    QCOMPARE(childNames(first), QStringList({"attributes", "note"}));
    // Nothing changes in bar 2, so it has no "attributes" element at all, not an empty one.
    QCOMPARE(childNames(measureOf(document, "P1", 2)), QStringList{"note"});
}

void tst_MusicXmlWriter::attributeChanges_data()
{
    // A row changes either the bar (metre) or the measure (key, clef) and leaves the other empty.
    // The path names the one value to look up below "attributes".
    QTest::addColumn<QByteArray>("secondBar");
    QTest::addColumn<QByteArray>("secondMeasure");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("values");

    // Native attributes of bar 2 and of its measure, and what the measure's "attributes"
    // element then holds.
    QTest::newRow("three flats") << QByteArray() << QByteArray("key-sig-copy-prev=\"no\" key-sig-count=\"3\" key-sig-sharps=\"no\"")
                                 << "key/fifths" << QStringList{"-3"};
    // The key is one signed number: the count as it stands for sharps, negated for flats. A count
    // of 2 with sharps gives 2, while the 3 flats above give -3.
    QTest::newRow("two sharps") << QByteArray() << QByteArray("key-sig-copy-prev=\"no\" key-sig-count=\"2\" key-sig-sharps=\"yes\"")
                                << "key/fifths" << QStringList{"2"};
    QTest::newRow("bass clef") << QByteArray() << QByteArray("clef-copy-prev=\"no\" clef-type=\"Bass\"") << "clef/sign"
                               << QStringList{"F"};
    // No clef type is given, only a shift, so the clef stays a treble clef and its octave goes out
    // separately as -1.
    QTest::newRow("treble an octave down") << QByteArray() << QByteArray("clef-copy-prev=\"no\" clef-shift=\"-1\"")
                                           << "clef/clef-octave-change" << QStringList{"-1"};
    QTest::newRow("3/4") << QByteArray("meter-count=\"3\" meter-unit=\"4\"") << QByteArray() << "time/beats"
                         << QStringList{"3"};
    QTest::newRow("common time beats") << QByteArray("time-sig-type=\"common\"") << QByteArray() << "time/beats"
                                       << QStringList{"4"};
    // The cut-common type carries no numbers of its own, yet 2/2 has to be written: beats and beat
    // type are derived from the type.
    QTest::newRow("cut time") << QByteArray("time-sig-type=\"cut-common\"") << QByteArray() << "time/beat-type"
                              << QStringList{"2"};
}

void tst_MusicXmlWriter::attributeChanges()
{
    QFETCH(QByteArray, secondBar);
    QFETCH(QByteArray, secondMeasure);
    QFETCH(QString, path);
    QFETCH(QStringList, values);

    // Bar 1 keeps the defaults, so whatever bar 2 sets is a change from them. The single quarter
    // in bar 2 fits into every metre of the table.
    const QByteArray part = "<part><measure><voice midiplay=\"L1 C\"/></measure><measure " + secondMeasure
        + "><voice midiplay=\"L4 D\"/></measure></part>";
    TNotationScore score;
    const QString error = score.LoadData(nativeXml("", "<bar/><bar time-sig-copy-prev=\"no\" " + secondBar + "/>", part));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QDomDocument document = exported(score);
    const QDomElement attributes = measureOf(document, "P1", 2).firstChildElement("attributes");
    // Needed before the checks below: texts() gives an empty list for a null element, so they
    // would pass even if the bar had no "attributes".
    QVERIFY(!attributes.isNull());
    QCOMPARE(texts(attributes, path), values);
    // Only the first bar says how many divisions and staves there are.
    QVERIFY(texts(attributes, "divisions").isEmpty());
    QVERIFY(texts(attributes, "staves").isEmpty());
}

void tst_MusicXmlWriter::timeSymbolIsAnAttribute_data()
{
    QTest::addColumn<QByteArray>("bar");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QStringList>("beats");

    // The beats column holds the beats followed by the beat type: {"2", "2"} is 2/2.
    QTest::newRow("common") << QByteArray("time-sig-type=\"common\"") << "common" << QStringList{"4", "4"};
    QTest::newRow("cut") << QByteArray("time-sig-type=\"cut-common\"") << "cut" << QStringList{"2", "2"};
    QTest::newRow("numbers") << QByteArray("meter-count=\"3\" meter-unit=\"4\"") << "" << QStringList{"3", "4"};
}

// The time element carries the symbol as its attribute; it has no time-symbol child.
void tst_MusicXmlWriter::timeSymbolIsAnAttribute()
{
    QFETCH(QByteArray, bar);
    QFETCH(QString, symbol);
    QFETCH(QStringList, beats);

    // The measure has no voice, as playPart() writes none for an empty play string; only the
    // attributes matter here.
    TNotationScore score;
    const QDomElement measure =
        exportedMeasure(score, nativeXml("", "<bar time-sig-copy-prev=\"no\" " + bar + "/>", playPart({""})));
    const QDomElement time = measure.firstChildElement("attributes").firstChildElement("time");
    QVERIFY(!time.isNull());
    // attribute() returns an empty string when the attribute is absent, which is what the
    // "numbers" row expects for a plain 3/4.
    QCOMPARE(time.attribute("symbol"), symbol);
    QCOMPARE(childNames(time), QStringList({"beats", "beat-type"}));
    QCOMPARE(texts(time, "beats") + texts(time, "beat-type"), beats);
}

void tst_MusicXmlWriter::clefs_data()
{
    QTest::addColumn<QString>("clef");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("line");

    QTest::newRow("treble") << "Treble" << "G" << "2";
    QTest::newRow("bass") << "Bass" << "F" << "4";
    QTest::newRow("alto") << "Alto" << "C" << "3";
    QTest::newRow("tenor") << "Tenor" << "C" << "4";
    QTest::newRow("percussion") << "Percussion" << "percussion" << "2";
    QTest::newRow("none") << "None" << "G" << "2";
}

void tst_MusicXmlWriter::clefs()
{
    QFETCH(QString, clef);
    QFETCH(QString, sign);
    QFETCH(QString, line);

    TNotationScore score;
    // The clef belongs to the first measure, hence the empty part attributes before it. It stands
    // in bar 1, where the attributes are written in full.
    const QString error =
        score.LoadData(nativeXml("", bars(1), playPart({"L1 C"}, QByteArray(), "clef-type=\"" + clef.toUtf8() + "\"")));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QDomElement attributes = measureOf(exported(score), "P1", 1).firstChildElement("attributes");
    QCOMPARE(texts(attributes, "clef/sign"), QStringList{sign});
    QCOMPARE(texts(attributes, "clef/line"), QStringList{line});
}

void tst_MusicXmlWriter::bracedPartsShareOneMusicXmlPart()
{
    TNotationScore score;
    // The brace attribute stands on the upper part only, and the part after it becomes staff 2.
    // The flute follows the pair and stays a part of its own.
    const QByteArray parts = playPart({"L2 E G"}, "has-brace=\"yes\" part-name=\"Piano\"")
        + playPart({"O4 L1 C"}, QByteArray(), "clef-type=\"Bass\"") + playPart({"L1 G"}, "part-name=\"Flute\"");
    QVERIFY(score.LoadData(nativeXml("", bars(1), parts)).isEmpty());
    QCOMPARE(score.PartCount(), 3);
    const QDomDocument document = exported(score);
    const QDomElement list = document.documentElement().firstChildElement("part-list");
    // An id comes from the position of the native part, counted from 1. The second part is merged
    // into P1 and leaves a gap, so the flute is P3 and not P2.
    QCOMPARE(attributes(list, "score-part", "id"), QStringList({"P1", "P3"}));
    QCOMPARE(texts(list, "score-part/part-name"), QStringList({"Piano", "Flute"}));
    QCOMPARE(attributes(document.documentElement(), "part", "id"), QStringList({"P1", "P3"}));

    const QDomElement measure = measureOf(document, "P1", 1);
    // Not called "attributes" as in other tests: a local of that name would hide the helper
    // attributes(), which is called below.
    const QDomElement attributesElement = measure.firstChildElement("attributes");
    QCOMPARE(texts(attributesElement, "staves"), QStringList{"2"});
    // With two staves each clef needs a number to say which staff it belongs to.
    QCOMPARE(attributes(attributesElement, "clef", "number"), QStringList({"1", "2"}));
    QCOMPARE(texts(attributesElement, "clef/sign"), QStringList({"G", "F"}));
    // Two halves on staff 1, then back a whole bar for the whole note on staff 2 in the
    // next voice number.
    QCOMPARE(childNames(measure), QStringList({"attributes", "note", "note", "backup", "note"}));
    // The two halves move the position forward by 2 x 4800 = 9600 ticks, and the backup takes it
    // back to the start of the bar.
    QCOMPARE(texts(measure, "backup/duration"), QStringList{"9600"});
    QCOMPARE(texts(measure, "note/staff"), QStringList({"1", "1", "2"}));
    QCOMPARE(texts(measure, "note/voice"), QStringList({"1", "1", "2"}));
    // Native octaves 5 and 4 become 4 and 3. The "O4" of the lower part's play string sets the
    // second of these.
    QCOMPARE(texts(measure, "note/pitch/octave"), QStringList({"4", "4", "3"}));
    QCOMPARE(texts(measureOf(document, "P3", 1), "note/pitch/step"), QStringList{"G"});
}

void tst_MusicXmlWriter::staffLines()
{
    // One line in bar 1, five again in bar 2, unchanged in bar 3.
    const QByteArray part = "<part><measure staff-lines=\"1\"><voice midiplay=\"L1 C\"/></measure>"
                            "<measure staff-lines=\"5\"><voice midiplay=\"L1 C\"/></measure>"
                            "<measure><voice midiplay=\"L1 C\"/></measure></part>";
    TNotationScore score;
    // The measure comes from a first export; the document below is a second export of the same
    // loaded score and is used for bars 2 and 3.
    const QDomElement first = exportedMeasure(score, nativeXml("", bars(3), part));
    QVERIFY(!first.isNull());
    const QDomDocument document = exported(score);
    const QString path = QStringLiteral("attributes/staff-details/staff-lines");
    // Staff lines are written when they differ from the bar before. Bar 2 has to say 5 although
    // that is the usual number, since a reader would otherwise keep the one line of bar 1.
    QCOMPARE(texts(first, path), QStringList{"1"});
    QCOMPARE(texts(measureOf(document, "P1", 2), path), QStringList{"5"});
    QVERIFY(texts(measureOf(document, "P1", 3), path).isEmpty());
}

void tst_MusicXmlWriter::secondVoiceBacksUp()
{
    // Both voices fill the bar: 4 x 2400 and 2 x 4800 are 9600 ticks each. MusicXML has a single
    // running position, so the second voice has to begin with a backup of the full 9600.
    const QByteArray part = "<part><measure><voice midiplay=\"L4 E F G A\"/><voice midiplay=\"L2 C C\"/>"
                            "</measure></part>";
    TNotationScore score;
    const QDomElement measure = exportedMeasure(score, nativeXml("", bars(1), part));
    QVERIFY(!measure.isNull());
    QCOMPARE(childNames(measure), QStringList({"attributes", "note", "note", "note", "note", "backup", "note", "note"}));
    QCOMPARE(texts(measure, "backup/duration"), QStringList{"9600"});
    QCOMPARE(texts(measure, "note/voice"), QStringList({"1", "1", "1", "1", "2", "2"}));
    QCOMPARE(texts(measure, "note/duration"), QStringList({"2400", "2400", "2400", "2400", "4800", "4800"}));
}

void tst_MusicXmlWriter::notesAndRests()
{
    // A dotted quarter, an eighth, a quarter rest and a two-note quarter chord.
    const QByteArray part = "<part>" + notesRestChordMeasure() + "</part>";
    TNotationScore score;
    const QDomElement measure = exportedMeasure(score, nativeXml("", bars(1), part));
    QVERIFY(!measure.isNull());
    // The dot adds half: 2400 + 1200 = 3600. The list has five entries for four events because
    // each chord note is an element of its own with the full 2400, though the chord takes up that
    // time only once.
    QCOMPARE(texts(measure, "note/duration"), QStringList({"3600", "1200", "2400", "2400", "2400"}));
    QCOMPARE(texts(measure, "note/type"), QStringList({"quarter", "eighth", "quarter", "quarter", "quarter"}));
    QCOMPARE(texts(measure, "note/pitch/step"), QStringList({"D", "E", "C", "G"}));
    // Middle C is octave 5 in the score and 4 in MusicXML.
    QCOMPARE(texts(measure, "note/pitch/octave"), QStringList({"4", "4", "4", "4"}));
    // These elements have no text. Their number is what counts: one dotted note, one rest, and one
    // chord mark for the two-note chord.
    QCOMPARE(texts(measure, "note/dot").size(), 1);
    QCOMPARE(texts(measure, "note/rest").size(), 1);
    QCOMPARE(texts(measure, "note/chord").size(), 1);
    const QDomNodeList notes = measure.elementsByTagName("note");
    // Index 2 is the rest and index 4 the G of the chord. The chord mark stands on the second
    // note, meaning that it sounds together with the note before it, and must come ahead of the
    // pitch.
    QCOMPARE(childNames(notes.at(2).toElement()).first(), QStringLiteral("rest"));
    QCOMPARE(childNames(notes.at(4).toElement()).first(), QStringLiteral("chord"));
}

void tst_MusicXmlWriter::accidentalsAsDisplayed()
{
    // In G major: F sharp needs no sign, F natural does, and the next F sharp in the bar
    // shows its sharp again; B flat and C double sharp show theirs.
    const QByteArray part = "<part><measure key-sig-count=\"1\" key-sig-sharps=\"yes\"><voice>"
                            "<event duration=\"8\"><note note-name=\"F#\" octave=\"5\"/></event>"
                            "<event duration=\"8\"><note note-name=\"F\" octave=\"5\"/></event>"
                            "<event duration=\"8\"><note note-name=\"F#\" octave=\"5\"/></event>"
                            "<event duration=\"8\"><note note-name=\"Bb\" octave=\"5\"/></event>"
                            "<event duration=\"2\"><note note-name=\"C##\" octave=\"5\"/></event>"
                            "</voice></measure></part>";
    TNotationScore score;
    const QDomElement measure = exportedMeasure(score, nativeXml("", bars(1), part));
    QVERIFY(!measure.isNull());
    // Five notes give four values: F natural has no alteration and writes no element, not a 0. B
    // flat is -1 and C double sharp 2.
    QCOMPARE(texts(measure, "note/pitch/alter"), QStringList({"1", "1", "-1", "2"}));
    // Pitch and sign are separate things: the first F sharp is altered but shows no sign, because
    // the key already has it, so the list starts with the natural.
    QCOMPARE(texts(measure, "note/accidental"), QStringList({"natural", "sharp", "flat", "double-sharp"}));
}

void tst_MusicXmlWriter::scoreNeverLaidOut()
{
    // Built in memory, never laid out: the export lays it out first, so the accidentals
    // shown (from the layout) are written.
    TNotationScore score;
    // The order matters: the measure filled below belongs to the part and bar added here, and is
    // looked up only after the measures have been equalized.
    score.BarAdd(-1);
    score.PartAdd(-1);
    score.PartsMeasuresEqualize();
    score.Part(0)->MeasureAt(0)->VoicePlayStringLoad(QStringLiteral("L4 F# F# F F"), 0, 0, 1);
    // Confirms the starting point. With a layout already present, the test would not show that the
    // export makes one.
    QCOMPARE(score.SystemCount(), 0);
    const QDomElement measure = measureOf(exported(score), "P1", 1);
    // Only the two sharpened notes have an alteration. A sign is shown where the pitch first
    // changes, on notes 1 and 3, while notes 2 and 4 repeat it without one.
    QCOMPARE(texts(measure, "note/pitch/alter"), QStringList({"1", "1"}));
    QCOMPARE(texts(measure, "note/accidental"), QStringList({"sharp", "natural"}));
}

void tst_MusicXmlWriter::eighthTriplet()
{
    const QByteArray part = "<part><measure><voice>" + eighthTripletEvents()
        + "<event duration=\"4\" dot-count=\"1\" rest=\"yes\"/><event duration=\"2\" rest=\"yes\"/>"
          "</voice></measure></part>";
    TNotationScore score;
    const QDomElement measure = exportedMeasure(score, nativeXml("", bars(1), part));
    QVERIFY(!measure.isNull());
    // Three eighths in the time of two: 1200 x 2 / 3 = 800 each, 2400 together. The first three
    // entries are the triplet; the rests after it are left out of the comparison.
    QCOMPARE(texts(measure, "note/duration").mid(0, 3), QStringList({"800", "800", "800"}));
    QCOMPARE(texts(measure, "note/time-modification/actual-notes"), QStringList({"3", "3", "3"}));
    QCOMPARE(texts(measure, "note/time-modification/normal-notes"), QStringList({"2", "2", "2"}));
    QCOMPARE(texts(measure, "note/time-modification/normal-type"), QStringList({"eighth", "eighth", "eighth"}));
    // Only the outer notes mark the tuplet. The middle one carries the time modification but no
    // "tuplet" element.
    QCOMPARE(attributes(measure, "note/notations/tuplet", "type"), QStringList({"start", "stop"}));

    // A tuplet without a base value says no normal type rather than an empty one.
    for (int e = 0; e < 3; ++e)
        score.Part(0)->MeasureAt(0)->VoiceAt(0)->Event(e)->tupletBase = -1;
    // The score changed in memory, so it is exported again; the measure read earlier still shows
    // the old state.
    const QDomElement baseless = measureOf(exported(score), "P1", 1);
    QCOMPARE(texts(baseless, "note/time-modification/actual-notes"), QStringList({"3", "3", "3"}));
    QVERIFY(texts(baseless, "note/time-modification/normal-type").isEmpty());
}

void tst_MusicXmlWriter::tieAcrossBarLine()
{
    // Only the first G is marked as tied. The second has no attribute, so its "stop" has to be
    // derived from the note before it, across the bar line.
    const QByteArray part = "<part><measure><voice>"
                            "<event duration=\"2\" rest=\"yes\"/>"
                            "<event duration=\"2\"><note note-name=\"G\" octave=\"5\" tied=\"yes\"/></event>"
                            "</voice></measure><measure><voice>"
                            "<event duration=\"1\"><note note-name=\"G\" octave=\"5\"/></event>"
                            "</voice></measure></part>";
    TNotationScore score;
    const QString error = score.LoadData(nativeXml("", bars(2), part));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QDomDocument document = exported(score);
    const QDomElement first = measureOf(document, "P1", 1);
    const QDomElement second = measureOf(document, "P1", 2);
    // MusicXML states a tie twice: "tie" for the sound and "tied" for the drawn curve. Both have
    // to agree at each end.
    QCOMPARE(attributes(first, "note/tie", "type"), QStringList{"start"});
    QCOMPARE(attributes(first, "note/notations/tied", "type"), QStringList{"start"});
    QCOMPARE(attributes(second, "note/tie", "type"), QStringList{"stop"});
    QCOMPARE(attributes(second, "note/notations/tied", "type"), QStringList{"stop"});
}

void tst_MusicXmlWriter::beams()
{
    // Automatic beaming in 4/4: an eighth pair, then a sixteenth group of four and a half.
    TNotationScore score;
    // Two eighths, four sixteenths and a half fill the bar: 2 x 1200 + 4 x 600 + 4800 = 9600
    // ticks.
    const QDomElement measure = exportedMeasure(score, nativeXml("", bars(1), playPart({"L8 C D L16 E F G A L2 B"})));
    QVERIFY(!measure.isNull());
    const QDomNodeList notes = measure.elementsByTagName("note");
    // Must come before the loop, which runs over all the notes and would read past the end of
    // expected if there were more than seven.
    QCOMPARE(notes.size(), 7);
    // One list per note, with one entry per beam: eighths have one, sixteenths two, and the half
    // note none.
    const QStringList expected[] = {{"begin"}, {"end"}, {"begin", "begin"}, {"continue", "continue"},
                                    {"continue", "continue"}, {"end", "end"}, {}};
    for (int i = 0; i < notes.size(); ++i)
        QCOMPARE(texts(notes.at(i).toElement(), "beam"), expected[i]);
    // The two beams of a sixteenth are told apart by number, 1 being the eighth beam.
    QCOMPARE(attributes(notes.at(2).toElement(), "beam", "number"), QStringList({"1", "2"}));
}

void tst_MusicXmlWriter::stemsOnlyWhenFixed()
{
    TNotationScore score;
    // Bar 1 leaves the stem direction open. In bar 2 the voices fix it, one up and one down.
    const QByteArray part = "<part><measure><voice midiplay=\"L2 C D\"/></measure>"
                            "<measure><voice stem-dir=\"Up\" midiplay=\"L2 E F\"/>"
                            "<voice stem-dir=\"Down\" midiplay=\"L1 C\"/></measure></part>";
    const QString error = score.LoadData(nativeXml("", bars(2), part));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QDomDocument document = exported(score);
    // Stems the layout chooses are left to the reader.
    QVERIFY(texts(measureOf(document, "P1", 1), "note/stem").isEmpty());
    // The direction is written for every note of such a voice, even the whole note C, which is
    // drawn without a stem.
    QCOMPARE(texts(measureOf(document, "P1", 2), "note/stem"), QStringList({"up", "up", "down"}));
}

void tst_MusicXmlWriter::wholeBarRest_data()
{
    QTest::addColumn<QByteArray>("barAttributes");
    QTest::addColumn<QByteArray>("measure");
    QTest::addColumn<QString>("duration");

    // The bar length in ticks: 9,600 to the whole note.
    QTest::newRow("empty 4/4") << QByteArray() << QByteArray("<measure/>") << "9600";
    // The length comes from the metre: 3 x 2400 = 7200 for 3/4, and 6 x 1200 = 7200 for 6/8.
    QTest::newRow("empty 3/4") << QByteArray("meter-count=\"3\" meter-unit=\"4\"") << QByteArray("<measure/>")
                               << "7200";
    QTest::newRow("empty 6/8") << QByteArray("meter-count=\"6\" meter-unit=\"8\"") << QByteArray("<measure/>")
                               << "7200";
    // A whole rest alone in its bar stands for the bar, whatever the bar's length. It lasts 4800
    // in 2/4 and 12000 in 5/4, not the 9600 of a whole note.
    QTest::newRow("whole rest in 2/4")
        << QByteArray("meter-count=\"2\" meter-unit=\"4\"")
        << QByteArray("<measure><voice><event duration=\"1\" rest=\"yes\"/></voice></measure>") << "4800";
    QTest::newRow("whole rest in 5/4")
        << QByteArray("meter-count=\"5\" meter-unit=\"4\"")
        << QByteArray("<measure><voice><event duration=\"1\" rest=\"yes\"/></voice></measure>") << "12000";
}

void tst_MusicXmlWriter::wholeBarRest()
{
    QFETCH(QByteArray, barAttributes);
    QFETCH(QByteArray, measure);
    QFETCH(QString, duration);

    TNotationScore score;
    // With empty bar attributes bars() writes a plain bar, which takes the default 4/4.
    const QDomElement written = exportedMeasure(score, nativeXml("", bars(1, barAttributes), "<part>" + measure + "</part>"));
    QVERIFY(!written.isNull());
    // An empty measure and a lone whole rest give the same output: one rest marked as filling the
    // measure, of type "whole" in any metre, with the real length in the duration only.
    QCOMPARE(attributes(written, "note/rest", "measure"), QStringList{"yes"});
    QCOMPARE(texts(written, "note/duration"), QStringList{duration});
    QCOMPARE(texts(written, "note/type"), QStringList{"whole"});
    QCOMPARE(texts(written, "note/voice"), QStringList{"1"});
}

void tst_MusicXmlWriter::tempo_data()
{
    QTest::addColumn<QByteArray>("barAttributes");
    QTest::addColumn<int>("tempo");
    QTest::addColumn<QStringList>("perMinute");

    // Quarters per minute: tempo x 4 / beat type, three times that in a compound metre.
    QTest::newRow("90 is the default") << QByteArray() << 90 << QStringList();
    // Any tempo other than the default of 90 is written. In 4/4 the beat is a quarter, so 60 x 4 /
    // 4 leaves the number as it is.
    QTest::newRow("60 in 4/4") << QByteArray() << 60 << QStringList{"60"};
    // Compound metre: 60 x 4 / 8 = 30, times 3 gives 90. A result equal to the default number is
    // still written, since it is the score's tempo of 60 that decides.
    QTest::newRow("60 in 6/8") << QByteArray("meter-count=\"6\" meter-unit=\"8\"") << 60 << QStringList{"90"};
    // 61 x 4 / 8 x 3 = 91.5: the fraction is kept, not rounded.
    QTest::newRow("61 in 6/8") << QByteArray("meter-count=\"6\" meter-unit=\"8\"") << 61 << QStringList{"91.5"};
    QTest::newRow("100 in 2/2") << QByteArray("meter-count=\"2\" meter-unit=\"2\"") << 100 << QStringList{"200"};
    // Three eighths count as three beats and not as one group, so there is no factor of 3: 92 x 4
    // / 8 = 46.
    QTest::newRow("92 in 3/8, a simple metre") << QByteArray("meter-count=\"3\" meter-unit=\"8\"") << 92
                                               << QStringList{"46"};
    // 50 x 4 / 16 = 12.5, times 3 gives 37.5.
    QTest::newRow("50 in 12/16") << QByteArray("meter-count=\"12\" meter-unit=\"16\"") << 50
                                 << QStringList{"37.5"};
}

void tst_MusicXmlWriter::tempo()
{
    QFETCH(QByteArray, barAttributes);
    QFETCH(int, tempo);
    QFETCH(QStringList, perMinute);

    TNotationScore score;
    const QByteArray root = "play-tempo=\"" + QByteArray::number(tempo) + "\"";
    // Two bars and two separate parts, so that the checks at the end have a later bar and a later
    // part to look at.
    QVERIFY(score.LoadData(nativeXml(root, bars(2, barAttributes), playPart({"", ""}) + playPart({"", ""})))
                .isEmpty());
    // Shows that the tempo was read from the document, so a wrong mark below comes from the export
    // and not from the loading.
    QCOMPARE(score.playTempo, tempo);
    const QDomDocument document = exported(score);
    const QString path = QStringLiteral("direction/direction-type/metronome/per-minute");
    // For the default tempo the expected list is empty: no mark is written at all.
    QCOMPARE(texts(measureOf(document, "P1", 1), path), perMinute);
    QCOMPARE(texts(measureOf(document, "P1", 1), "direction/direction-type/metronome/beat-unit").size(),
             perMinute.size());
    // Only once, in the first bar of the first part.
    QVERIFY(texts(measureOf(document, "P1", 2), path).isEmpty());
    QVERIFY(texts(measureOf(document, "P2", 1), path).isEmpty());
}

void tst_MusicXmlWriter::percussion()
{
    TNotationScore score;
    const QString error = score.LoadData(
        nativeXml("", bars(1), playPart({"L2 C F#"}, "play-channel=\"10\"", "clef-type=\"Percussion\"")));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A part without instrument or program declares no instrument.
    score.Part(0)->instrumentNum = 0;
    // Set after loading and before the export, so both numbers are 0 whatever the loading
    // assigned.
    score.Part(0)->playInstrument = 0;
    const QDomElement measure = measureOf(exported(score), "P1", 1);
    // Unpitched notes give a display position instead of a pitch, one for each of the two notes.
    QCOMPARE(texts(measure, "note/unpitched/display-step").size(), 2);
    QVERIFY(texts(measure, "note/pitch").isEmpty());
    // The layout shows the sharp of F#, but an unpitched note has no alteration for an
    // accidental to agree with: none is written.
    QVERIFY(texts(measure, "note/accidental").isEmpty());
    // A reader takes a percussion clef as one line: the five lines are said.
    QCOMPARE(texts(measure.firstChildElement("attributes"), "staff-details/staff-lines"), QStringList{"5"});
    // No instrument was declared, so the notes name none.
    QVERIFY(texts(measure, "note/instrument").isEmpty());
    // A drum sound is declared as the part's instrument, and every note names it.
    score.Part(0)->playInstrument = 35;
    // A new export after the change. Both notes refer to the same id, built from the part id and
    // "-I1".
    const QDomElement declared = measureOf(exported(score), "P1", 1);
    QCOMPARE(attributes(declared, "note/instrument", "id"), QStringList({"P1-I1", "P1-I1"}));
}

void tst_MusicXmlWriter::instruments()
{
    TNotationScore score;
    // The first part gets its instrument data from the attributes; those of the second are cleared
    // after loading.
    const QByteArray parts =
        playPart({"L1 C"}, "instrument-num=\"0\" play-instrument=\"41\" play-channel=\"3\"") + playPart({"L1 C"});
    const QString error = score.LoadData(nativeXml("", bars(1), parts));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    score.Part(1)->instrumentNum = 0;
    score.Part(1)->playInstrument = 0;
    const QDomElement list = exported(score).documentElement().firstChildElement("part-list");
    // The first part plays General MIDI program 41 on channel 3 and has no catalogue
    // instrument: the MIDI name names it. The second has neither and declares nothing.
    const QString midiName = TInstrumentData::midiInstrumentName(41);
    // One entry for two parts. The expected name is taken from the same table and falls back to
    // "unknown" when that has no name for the program.
    QCOMPARE(texts(list, "score-part/score-instrument/instrument-name"),
             QStringList{midiName.isEmpty() ? QStringLiteral("unknown") : midiName});
    // The instrument and its MIDI settings are tied together by the shared id, so both lists have
    // to hold the same one.
    QCOMPARE(attributes(list, "score-part/score-instrument", "id"), QStringList{"P1-I1"});
    QCOMPARE(attributes(list, "score-part/midi-instrument", "id"), QStringList{"P1-I1"});
    QCOMPARE(texts(list, "score-part/midi-instrument/midi-channel"), QStringList{"3"});
    // The program number goes out unchanged, with nothing added or subtracted on the way.
    QCOMPARE(texts(list, "score-part/midi-instrument/midi-program"), QStringList{"41"});
}

void tst_MusicXmlWriter::partNameKeepsItsCarriageReturns()
{
    TNotationScore score;
    const QString error = score.LoadData(nativeXml("", bars(1), playPart({"L1 C"})));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Holds a lone carriage return and one followed by a line feed, the two cases that XML
    // line-end handling would turn into a single line feed.
    const QString name = QStringLiteral("Flute\r1\r\n2");
    score.Part(0)->partName = name;
    // Written raw, a reader would take each carriage return for a line feed.
    const QByteArray data = score.MusicXmlData();
    // Checked in the bytes, since a parsed document would no longer show how the character was
    // written. The line feed itself stays as it is; only the carriage returns become references.
    QVERIFY2(data.contains("<part-name>Flute&#13;1&#13;\n2</part-name>"), data.constData());
    TNotationScore again;
    // LoadData() also reads MusicXML, so the export can be loaded back into a second score.
    // Comparing with an empty string prints the error text on failure.
    QCOMPARE(again.LoadData(data), QString());
    QCOMPARE(again.Part(0)->partName, name);
}

void tst_MusicXmlWriter::fileSave()
{
    TNotationScore score;
    QVERIFY(score.LoadData(nativeXml("", bars(1), playPart({"L1 C"}))).isEmpty());
    // The folder and its contents are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("score.musicxml");
    QVERIFY(score.MusicXmlSave(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file has to match byte for byte, which also requires that exporting an unchanged score
    // twice gives the same data.
    QCOMPARE(file.readAll(), score.MusicXmlData());

    // A folder that does not exist cannot take the file: refused, nothing written.
    const QString missing = dir.filePath("missing/score.musicxml");
    // Saving must report the failure through its result and must not create the folder on its own.
    QVERIFY(!score.MusicXmlSave(missing));
    QVERIFY(!QFile::exists(missing));
}

// Creates the main function that runs the tests. The moc include has to follow the class because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_MusicXmlWriter)
#include "tst_music_xml_writer.moc"
