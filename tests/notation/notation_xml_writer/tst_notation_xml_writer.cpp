/*
 * Writes short documents through TNotationXmlWriter into a memory buffer and compares the exact
 * bytes, so attribute order, escaping and the closing newline all count. One test follows the
 * sequence from DocumentStart to DocumentEnd, the other a repeated attribute name. In both, the
 * writer lives in an inner scope and is gone before the buffer is read.
 */
#include "notation/io/notation_xml_writer.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

class tst_NotationXmlWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void document();
    void attributeWrittenTwice();
};

void tst_NotationXmlWriter::document()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TNotationXmlWriter writer(&buffer);
        writer.DocumentStart(QStringLiteral("<!DOCTYPE notation>"), false);
        writer.ElementStart(QStringLiteral("notation"));
        // The last argument is the default, and a value equal to it is left out: version 2 against
        // 0 is written, zoom 100 against 100 is not. AttributeBool follows the same rule.
        writer.AttributeInt(QStringLiteral("version"), 2, 0);
        writer.AttributeInt(QStringLiteral("zoom"), 100, 100);
        writer.AttributeBool(QStringLiteral("editable"), false, true);
        writer.AttributeBool(QStringLiteral("hidden"), false, false);
        // The tag stays open for attributes until EmptyElementEnd closes it with "/>".
        writer.EmptyElement(QStringLiteral("clef"));
        writer.Attribute(QStringLiteral("type"), QStringLiteral("Bass"));
        writer.EmptyElementEnd();
        // Elements have defaults too: 1 against 5 gives <lines>1</lines>, while count, 0 against
        // 0, leaves no trace.
        writer.TextElementInt(QStringLiteral("lines"), 1, 5);
        writer.TextElementInt(QStringLiteral("count"), 0, 0);
        writer.ElementStart(QStringLiteral("script"));
        writer.CData(QStringLiteral("a < b"));
        writer.ElementEnd(false);
        writer.ElementStart(QStringLiteral("text"));
        writer.Characters(QStringLiteral("x & y"));
        writer.ElementEnd(true);
        writer.DocumentEnd();
    }
    QCOMPARE(buffer.data(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE notation>"
                                       "<notation version=\"2\" editable=\"no\"><clef type=\"Bass\"/><lines>1</lines>"
                                       "<script><![CDATA[a < b]]></script><text>x &amp; y</text></notation>\n"));
}

void tst_NotationXmlWriter::attributeWrittenTwice()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TNotationXmlWriter writer(&buffer);
        writer.ElementStart(QStringLiteral("e"));
        writer.Attribute(QStringLiteral("color"), QStringLiteral("#ff0000"));
        // Must come before the call that logs; the test also fails if the message does not arrive.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Attribute written twice.*color"));
        // The first value stays, so "#ff0000" is in the output and 5 is not.
        writer.AttributeInt(QStringLiteral("color"), 5, 0);
        // The same name on the next element is its own attribute.
        writer.EmptyElement(QStringLiteral("child"));
        writer.Attribute(QStringLiteral("color"), QStringLiteral("#00ff00"));
        writer.EmptyElementEnd();
        writer.ElementEnd(true);
        writer.DocumentEnd();
    }
    QCOMPARE(buffer.data(), QByteArray("<e color=\"#ff0000\"><child color=\"#00ff00\"/></e>\n"));
}

QTEST_APPLESS_MAIN(tst_NotationXmlWriter)
#include "tst_notation_xml_writer.moc"
