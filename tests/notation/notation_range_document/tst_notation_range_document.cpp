/*
 * Checks how the ranges of a score are stored in its "phrases" element and read back, in XML and
 * in JSON. Small helpers wrap the list's own write and read calls in the enclosing element, and a
 * third turns a list into text that includes side and kind, so that whole lists can be compared at
 * once. Reading returns a message, empty on success, and puts the ranges into the score's list, so
 * the tests look at both results. The score must have its parts and bars before the read, because
 * ranges that point outside them are dropped.
 */
#include "../notation_range/range_text.h"
#include "../notation_xml_text.h"

#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"

#include <QtTest/QtTest>

using Notation::Range;
using Notation::RangeList;
using Notation::RangeType;
using namespace RangeText;

// The "phrases" element: each range as one empty "phrase", read back with the messages of
// every bad value, and ranges that name parts or bars the score lacks left out.
class tst_NotationRangeDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writeLeavesOutDefaults_data();
    void writeLeavesOutDefaults();
    void read_data();
    void read();
    void secondElementRefused();
    void outsideTheScoreDropped_data();
    void outsideTheScoreDropped();
    void jsonFormRoundTrip();
};

namespace {

// Two parts of three empty bars: every range below names bars and parts that exist
// unless a row says otherwise.
void scoreOfTwoParts(TNotationScore &score)
{
    // An empty text still creates its bar but puts no notes in it. That is enough here: reading
    // checks that parts and bars exist, not that the ends fall on notes.
    const QStringList bars = {QString(), QString(), QString()};
    scoreFill(score, {bars, bars});
}

// The range text with its side and kind: "p1 0:0-1:0 above Crescendo".
QString describe(const RangeList &list)
{
    // The kind is shown by its enum key, the same name that the stored form uses.
    const QMetaEnum meta = QMetaEnum::fromType<RangeType>();
    QStringList texts;
    for (int i = 0; i < list.rangesCount(); ++i) {
        const Range &r = list.rangesAt(i);
        // rangesToText works on a whole list, so each range goes into a list of its own to get its
        // text before side and kind are added.
        RangeList one;
        one.rangesAppend(r);
        texts << QStringLiteral("%1 %2 %3")
                     .arg(rangesToText(one), r.above ? QStringLiteral("above") : QStringLiteral("below"),
                          QString::fromLatin1(meta.valueToKey(int(r.rangeType))));
    }
    return texts.join(QStringLiteral("; "));
}

// The list writes only the "phrase" children. The caller has to open and close the "phrases"
// element around them, as done here.
QByteArray phrasesWritten(const RangeList &list)
{
    return xmlElementWritten("<phrases", [&](TNotationXmlWriter &writer) {
        writer.ElementStart(QStringLiteral("phrases"));
        list.rangesWrite(writer);
        writer.ElementEnd(true);
    });
}

// Returns the reader's message, empty on success. Ranges are added to the score passed in, so a
// test that needs a clean read has to bring a fresh score.
QString phrasesRead(TNotationScore &score, const QByteArray &children)
{
    const QByteArray xml = "<phrases>" + children + "</phrases>";
    return xmlElementRead(xml, QStringLiteral("phrases"),
                          [&](TNotationXmlReader &reader) { return score.phrases.rangesRead(reader); });
}

} // namespace

// The expected XML is compared byte for byte, so the order of the attributes is fixed too. A value
// equal to its default (part, bar or offset 0, side below, kind Phrase) is not written.
void tst_NotationRangeDocument::writeLeavesOutDefaults_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("above");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("xml");

    // Part 0, both bar indexes and the start offset are all 0 and the side is below, which leaves
    // just the end offset and the kind.
    QTest::newRow("crescendo below part 0 in bar 0")
        << "p0 0:0-0:4800" << false << int(RangeType::Crescendo)
        << QByteArray("<phrases><phrase end-bar-offset=\"4800\" range-type=\"Crescendo\"/></phrases>");
    QTest::newRow("slur above: every number, no kind")
        << "p1 2:1200-3:2400" << true << int(RangeType::Phrase)
        << QByteArray("<phrases><phrase above=\"yes\" part-index=\"1\" start-bar-index=\"2\" "
                      "start-bar-offset=\"1200\" end-bar-index=\"3\" end-bar-offset=\"2400\"/></phrases>");
    // The end 1:0 writes its bar index but not its offset, as each number is left out on its own
    // and not as a pair.
    QTest::newRow("decrescendo over a bar line")
        << "p0 0:7200-1:0" << false << int(RangeType::Decrescendo)
        << QByteArray("<phrases><phrase start-bar-offset=\"7200\" end-bar-index=\"1\" "
                      "range-type=\"Decrescendo\"/></phrases>");
}

// Writes one range, compares the XML, then reads that XML into a score. The second half shows that
// each value left out comes back as the same default.
void tst_NotationRangeDocument::writeLeavesOutDefaults()
{
    QFETCH(QString, range);
    QFETCH(bool, above);
    QFETCH(int, type);
    QFETCH(QByteArray, xml);
    RangeList list;
    Range r = rangeFromText(range);
    r.above = above;
    r.rangeType = RangeType(type);
    list.rangesAppend(r);
    QCOMPARE(phrasesWritten(list), xml);

    // And back: the same range, side and kind.
    TNotationScore score;
    // The rows go up to part 1 and bar 3. With fewer parts or bars the range would be dropped on
    // reading and the round trip would fail.
    scoreFill(score, {{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")},
                      {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}});
    // phrasesRead adds the outer element itself, so it is cut off here: 9 characters in front and
    // 19 in all, counting the closing tag.
    const QByteArray children = xml.mid(int(qstrlen("<phrases>")), xml.size() - int(qstrlen("<phrases></phrases>")));
    QCOMPARE(phrasesRead(score, children), QString());
    QCOMPARE(describe(score.phrases), describe(list));
}

// Each row gives the children of the element, the expected message (empty for success) and the
// ranges in the score afterwards. After an error, those are the ranges completed before it.
void tst_NotationRangeDocument::read_data()
{
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("ranges");

    QTest::newRow("every attribute")
        << QByteArray("<phrase above=\"yes\" part-index=\"1\" start-bar-index=\"1\" start-bar-offset=\"1200\" "
                      "end-bar-index=\"2\" end-bar-offset=\"2400\" range-type=\"Decrescendo\"/>")
        << QString() << "p1 1:1200-2:2400 above Decrescendo";
    // Missing attributes are no error. The result starts and ends at 0:0, and reading keeps such
    // an empty range although a layout would drop it.
    QTest::newRow("defaults") << QByteArray("<phrase/>") << QString() << "p0 0:0-0:0 below Phrase";
    // Any text other than "yes" means below and gives no message, unlike the other attributes,
    // where a bad value ends the read.
    QTest::newRow("above is yes exactly")
        << QByteArray("<phrase above=\"Yes\" range-type=\"Crescendo\"/><phrase above=\"yes\"/>") << QString()
        << "p0 0:0-0:0 below Crescendo; p0 0:0-0:0 above Phrase";
    // The part index 0.5 becomes 1 and the offset 2399.5 becomes 2400. Part 1 exists, so the
    // rounded range is kept.
    QTest::newRow("numbers are rounded half away from zero")
        << QByteArray("<phrase part-index=\"0.5\" end-bar-offset=\"2399.5\"/>") << QString()
        << "p1 0:0-0:2400 below Phrase";
    QTest::newRow("part-index") << QByteArray("<phrase part-index=\"x\"/>")
                                << "Unrecognised phrase part-index x" << QString();
    // The whole text has to be a number; leading digits are not enough.
    QTest::newRow("start-bar-index") << QByteArray("<phrase start-bar-index=\"1a\"/>")
                                     << "Invalid phrase start bar index 1a" << QString();
    // An attribute that is present but empty is an error, not the default 0. The message then ends
    // in a space, with no value after it.
    QTest::newRow("start-bar-offset") << QByteArray("<phrase start-bar-offset=\"\"/>")
                                      << "Invalid phrase start bar offset " << QString();
    // The text is a valid number but far too large for an int, so it is refused instead of being
    // cut down.
    QTest::newRow("end-bar-index") << QByteArray("<phrase end-bar-index=\"9e99\"/>")
                                   << "Invalid phrase end bar index 9e99" << QString();
    QTest::newRow("end-bar-offset") << QByteArray("<phrase end-bar-offset=\"half\"/>")
                                    << "Invalid phrase end bar offset half" << QString();
    // A kind is accepted only as its exact key name. Another case, a scope in front or the enum's
    // number is refused, as this row and the next two show.
    QTest::newRow("range-type in lower case") << QByteArray("<phrase range-type=\"crescendo\"/>")
                                              << "Unexpected range-type crescendo" << QString();
    QTest::newRow("range-type with its scope") << QByteArray("<phrase range-type=\"RangeType::Crescendo\"/>")
                                               << "Unexpected range-type RangeType::Crescendo" << QString();
    QTest::newRow("range-type as a number") << QByteArray("<phrase range-type=\"1\"/>")
                                            << "Unexpected range-type 1" << QString();
    QTest::newRow("other attribute") << QByteArray("<phrase colour=\"red\"/>")
                                     << "Unrecognised phrase attribute name=colour value=red" << QString();
    // Reading stops at the unknown element: the phrase before it stays and the one after it is
    // never reached, so one range is left.
    QTest::newRow("other element") << QByteArray("<phrase/><slur/><phrase/>")
                                   << "Unexpected phrases element name slur" << "p0 0:0-0:0 below Phrase";
    // The range is taken before the end of its element is checked.
    QTest::newRow("phrase with a child")
        << QByteArray("<phrase end-bar-offset=\"2400\"><phrase/></phrase>") << "*"
        << "p0 0:0-0:2400 below Phrase";
    // A phrase with a bad value is not added at all, even though its part index had been read
    // correctly.
    QTest::newRow("ranges before an error stay")
        << QByteArray("<phrase end-bar-index=\"1\"/><phrase part-index=\"1\" end-bar-offset=\"-\"/>")
        << "Invalid phrase end bar offset -" << "p0 0:0-1:0 below Phrase";
}

// The ranges are compared whether or not the read failed, so each error row also fixes what is
// left in the score.
void tst_NotationRangeDocument::read()
{
    QFETCH(QByteArray, children);
    QFETCH(QString, message);
    QFETCH(QString, ranges);
    TNotationScore score;
    scoreOfTwoParts(score);
    const QString error = phrasesRead(score, children);
    // "*" stands for any message: the row needs the read to fail but does not fix the wording.
    if (message == QLatin1String("*"))
        QVERIFY(!error.isEmpty());
    else
        QCOMPARE(error, message);
    QCOMPARE(describe(score.phrases), ranges);
}

// A second read into the same score gives a message and leaves the list as the first read made it:
// the end stays in bar 1.
void tst_NotationRangeDocument::secondElementRefused()
{
    TNotationScore score;
    scoreOfTwoParts(score);
    QCOMPARE(phrasesRead(score, "<phrase end-bar-index=\"1\"/>"), QString());
    QCOMPARE(phrasesRead(score, "<phrase end-bar-index=\"2\"/>"),
             QStringLiteral("More than one phrases element encountered"));
    QCOMPARE(rangesToText(score.phrases), QStringLiteral("p0 0:0-1:0"));
}

// The first index that does not exist equals the count: part 2 of two parts, bar 3 of three bars.
// Each dropped row has one bad index and keeps the others valid.
void tst_NotationRangeDocument::outsideTheScoreDropped_data()
{
    QTest::addColumn<QByteArray>("phrase");
    QTest::addColumn<bool>("kept");

    // The score has parts 0 and 1 and bars 0 to 2.
    QTest::newRow("last part and bar") << QByteArray("<phrase part-index=\"1\" end-bar-index=\"2\"/>") << true;
    QTest::newRow("part beyond the last") << QByteArray("<phrase part-index=\"2\" end-bar-index=\"1\"/>") << false;
    QTest::newRow("negative part") << QByteArray("<phrase part-index=\"-1\" end-bar-index=\"1\"/>") << false;
    QTest::newRow("start bar beyond the last") << QByteArray("<phrase start-bar-index=\"3\" end-bar-index=\"1\"/>")
                                               << false;
    QTest::newRow("end bar beyond the last") << QByteArray("<phrase end-bar-index=\"3\"/>") << false;
    QTest::newRow("negative start bar") << QByteArray("<phrase start-bar-index=\"-1\" end-bar-index=\"1\"/>")
                                        << false;
    QTest::newRow("negative end bar") << QByteArray("<phrase end-bar-index=\"-2\"/>") << false;
}

// A range outside the score is not a read error. It is dropped with a warning, the message stays
// empty and reading goes on with the next phrase.
void tst_NotationRangeDocument::outsideTheScoreDropped()
{
    QFETCH(QByteArray, phrase);
    QFETCH(bool, kept);
    TNotationScore score;
    scoreOfTwoParts(score);
    // This has to be set before the read. Qt Test also fails a test whose expected message never
    // comes, so the dropped rows prove the warning as well.
    if (!kept)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Phrase dropped: part")));
    // The phrases around the one tested are read either way.
    const QByteArray children = "<phrase end-bar-offset=\"1\"/>" + phrase + "<phrase end-bar-offset=\"2\"/>";
    QCOMPARE(phrasesRead(score, children), QString());
    // The neighbours carry end offsets 1 and 2, which tell them apart from the phrase between
    // them. The last is found through the count, since its index is 2 or 1.
    QCOMPARE(score.phrases.rangesCount(), kept ? 3 : 2);
    QCOMPARE(score.phrases.rangesAt(0).endOffset, 1);
    QCOMPARE(score.phrases.rangesAt(score.phrases.rangesCount() - 1).endOffset, 2);
}

// The same rangesWrite and rangesRead calls work with the JSON writer and reader, so only the
// surrounding document calls differ from XML.
void tst_NotationRangeDocument::jsonFormRoundTrip()
{
    TNotationScore source;
    scoreOfTwoParts(source);
    rangesFromText(source.phrases, QStringLiteral("p1 0:1200-2:4800; p0 1:0-1:2400"));
    // Each range gets one non-default value, the first its side and the second its kind, so both
    // default and changed values make the trip.
    source.phrases.rangesAt(0).above = true;
    source.phrases.rangesAt(1).rangeType = RangeType::Decrescendo;

    TNotationJsonWriter writer;
    writer.DocumentStart(QString(), false);
    writer.ElementStart(QStringLiteral("phrases"));
    source.phrases.rangesWrite(writer);
    writer.ElementEnd(true);
    writer.DocumentEnd();
    // Numbers travel as JSON numbers, the side as a boolean.
    const QJsonObject first = writer.RootObject().value(QStringLiteral("zzz")).toArray().at(0).toObject();
    QCOMPARE(first.value(QStringLiteral("start-bar-offset")), QJsonValue(1200));
    QCOMPARE(first.value(QStringLiteral("above")), QJsonValue(true));

    TNotationJsonReader reader(writer.RootObject());
    // The reader has to be moved onto the "phrases" element before the list can read its children.
    QCOMPARE(reader.TopElementRead(QStringLiteral("phrases")), QString());
    TNotationScore target;
    scoreOfTwoParts(target);
    QCOMPARE(target.phrases.rangesRead(reader), QString());
    QCOMPARE(describe(target.phrases), describe(source.phrases));
    // Comparing with a fixed text as well makes sure that the source itself held the intended
    // ranges.
    QCOMPARE(describe(target.phrases), QStringLiteral("p1 0:1200-2:4800 above Phrase; p0 1:0-1:2400 below Decrescendo"));
}

QTEST_MAIN(tst_NotationRangeDocument)
#include "tst_notation_range_document.moc"
