/*
 * Runs TNotationXmlReader over small in-memory documents in the order its callers use:
 * TopElementRead first, then NextStartElement for a child, which must be consumed before the next
 * child is asked for. Two tests are table-driven and compare the returned error text, where an
 * empty string means success. The others check attribute order, the skipping of subtrees, and the
 * reading of CDATA and plain text. Each test function builds its own XmlSource, so no read
 * position carries over from one to the next.
 */
#include "notation/io/notation_xml_reader.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

namespace {

// A reader over its own copy of the text.
struct XmlSource
{
    // The comma expression opens the buffer before the reader receives its address, so the reader
    // starts on a device that can already be read.
    explicit XmlSource(const QByteArray &xml)
        : bytes(xml)
        , buffer(&bytes)
        , reader((buffer.open(QIODevice::ReadOnly), &buffer))
    {
    }

    // Members are initialized in declaration order: buffer points at bytes and reader at buffer.
    // Reordering them would open the buffer before it is constructed.
    QByteArray bytes;
    QBuffer buffer;
    TNotationXmlReader reader;
};

} // namespace

class tst_NotationXmlReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void topElement_data();
    void topElement();
    void elementEnd_data();
    void elementEnd();
    void attributesInDocumentOrder();
    void childrenAndSkipping();
    void cdata();
};

void tst_NotationXmlReader::topElement_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");

    QTest::newRow("found") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE notation>\n<!-- made -->\n<notation/>")
                           << QString();
    QTest::newRow("without declaration") << QByteArray("<notation version=\"2\"/>") << QString();
    QTest::newRow("other top element") << QByteArray("<score-partwise/>")
                                       << "Top element is not notation, but score-partwise";
    // With no input even the start of the document fails. With a declaration alone that step
    // succeeds and the error moves on to the top element, hence the two messages.
    QTest::newRow("empty input") << QByteArray() << "Start of document missing, token is Invalid";
    QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\"?>")
                                      << "Start of top element missing, token is Invalid";
}

void tst_NotationXmlReader::topElement()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    XmlSource source(xml);
    QCOMPARE(source.reader.TopElementRead(QStringLiteral("notation")), error);
}

void tst_NotationXmlReader::elementEnd_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty element") << QByteArray("<a><note/></a>") << QString();
    QTest::newRow("whitespace, comment and instruction") << QByteArray("<a><note>\n  <!-- c --><?pi x?> </note></a>")
                                                         << QString();
    QTest::newRow("child element") << QByteArray("<a><note><accidental/></note></a>")
                                   << "Unexpected note sub element name accidental";
    // The input stops inside note, so the next token is neither a child nor an end tag, and the
    // message names the token instead.
    QTest::newRow("cut off") << QByteArray("<a><note>") << "Missing note end element, token=Invalid";
}

void tst_NotationXmlReader::elementEnd()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);

    XmlSource source(xml);
    QCOMPARE(source.reader.TopElementRead(QStringLiteral("a")), QString());
    QString name;
    // ElementEndRead works from the current element, so the reader must stand on the start of note
    // first.
    QVERIFY(source.reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("note"));
    QCOMPARE(source.reader.ElementEndRead(name), error);
    if (error.isEmpty()) {
        // The parent's children end after it.
        QVERIFY(!source.reader.NextStartElement(name));
    }
}

void tst_NotationXmlReader::attributesInDocumentOrder()
{
    // The names are in neither alphabetical nor reverse order, so a sorted list could not pass for
    // document order.
    XmlSource source("<notation zeta=\"1\" alpha=\"yes\" mid=\"#ff0000\"/>");
    QCOMPARE(source.reader.TopElementRead(QStringLiteral("notation")), QString());
    QCOMPARE(source.reader.AttributeCount(), 3);
    QStringList names;
    QStringList values;
    for (int i = 0; i < source.reader.AttributeCount(); ++i) {
        QString name;
        QString value;
        source.reader.Attribute(i, name, value);
        names.append(name);
        values.append(value);
    }
    QCOMPARE(names, (QStringList{"zeta", "alpha", "mid"}));
    QCOMPARE(values, (QStringList{"1", "yes", "#ff0000"}));
}

void tst_NotationXmlReader::childrenAndSkipping()
{
    // Both part and unknown hold nested elements. A skip that stopped at the first inner end tag
    // would let names such as measure or deeper into seen.
    XmlSource source("<notation><!-- parts --><part><measure/><measure/></part>"
                     "<?pi?><unknown><deep><deeper/></deep></unknown><bars/></notation>");
    QCOMPARE(source.reader.TopElementRead(QStringLiteral("notation")), QString());
    QString name;
    QStringList seen;
    // The loop ends at the end of the parent, so the body has to consume the child it was given,
    // by ElementEndRead for bars and by SkipElement for the rest.
    while (source.reader.NextStartElement(name)) {
        seen.append(name);
        if (name == QLatin1String("bars"))
            QCOMPARE(source.reader.ElementEndRead(name), QString());
        else
            source.reader.SkipElement();
    }
    QCOMPARE(seen, (QStringList{"part", "unknown", "bars"}));
    QVERIFY(!source.reader.hasError());
}

void tst_NotationXmlReader::cdata()
{
    // The expected text is "one <two>" plus " three". The blank between the sections is dropped as
    // well; the single space in the result comes from inside the last section.
    XmlSource source("<a><script><![CDATA[one <two>]]> <![CDATA[   ]]><!-- x --><![CDATA[ three]]></script>"
                     "<text>plain &amp; simple</text></a>");
    QCOMPARE(source.reader.TopElementRead(QStringLiteral("a")), QString());
    QString name;
    QVERIFY(source.reader.NextStartElement(name));
    // Whitespace-only sections add nothing.
    QCOMPARE(source.reader.CDataRead(), QStringLiteral("one <two> three"));
    // Finds text because CDataRead has already passed the end tag of script. ElementText does the
    // same for text, so the last call meets the end of the parent.
    QVERIFY(source.reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("text"));
    QCOMPARE(source.reader.ElementText(), QStringLiteral("plain & simple"));
    QVERIFY(!source.reader.NextStartElement(name));
}

QTEST_APPLESS_MAIN(tst_NotationXmlReader)
#include "tst_notation_xml_reader.moc"
