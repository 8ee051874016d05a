/*
 * Checks the XML reader that wraps a QXmlStreamReader and keeps the names of the open elements in
 * its context list. The tests first call readFirstStartElement, then step through the children
 * with readNextStartElement, and finish each child by reading its text or number or by skipping
 * it. Errors are raised on the wrapped stream, so failed number checks and malformed XML both end
 * the reading loops. The context is left as it was at the error, which lets errorText say where
 * reading stopped.
 */
#include "core/xml/xml_stream_reader.h"

#include <QtTest/QtTest>

class TXmlStreamReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walkKeepsContext();
    void readFromDevice();
    void attributeInt_data();
    void attributeInt();
    void elementInt_data();
    void elementInt();
    void firstErrorWins();
    void errorTextListsContext();
    void leafElementLeavesContext();
    void endElementChecks();
    void readElementTextWithChild();
    void elementIntWithChild();
    void malformedDocument();
    void badUtf8IsLocated_data();
    void badUtf8IsLocated();
    void publicIdentifier_data();
    void publicIdentifier();
};

// A start tag adds its name to the context and the matching end tag removes it.
// readNextStartElement does one or the other and returns true only for a start tag. The
// comparisons after each step check that the list stays level with the stream.
void TXmlStreamReaderTest::walkKeepsContext()
{
    TXmlStreamReader reader(QStringLiteral(
        "<?xml version=\"1.0\"?>\n"
        "<score version=\"3\">\n"
        "  <part id=\"p1\">\n"
        "    <note pitch=\"60\">4</note>\n"
        "    <note pitch=\"62\"> 2 </note>\n"
        "    <skip><x><y/></x>text</skip>\n"
        "  </part>\n"
        "  <title>Étude</title>\n"
        "</score>\n"));
    QString publicId;
    QVERIFY(reader.readFirstStartElement(QStringLiteral("score"), publicId));
    QCOMPARE(reader.context, QStringList{"score"});
    QCOMPARE(reader.attributeIntRange(QStringLiteral("version"), 1, 5), 3);

    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.context, (QStringList{"score", "part"}));
    QCOMPARE(reader.attribute(QStringLiteral("id")), QStringLiteral("p1"));
    QCOMPARE(reader.attribute(QStringLiteral("missing")), QString());

    QList<int> pitches;
    QList<int> lengths;
    // Each pass must consume its child up to the end tag, or the next call would step into that
    // child instead of moving to its sibling. The loop ends when the end tag of part is read,
    // which also takes "part" off the context.
    while (reader.readNextStartElement()) {
        if (reader.stream.name() == QLatin1StringView("note")) {
            QCOMPARE(reader.context, (QStringList{"score", "part", "note"}));
            pitches.append(reader.attributeInt(QStringLiteral("pitch"), 0, 127, QStringLiteral("pitch")));
            lengths.append(reader.elementInt(1, 8));
        } else {
            // Skipping passes over the nested x and y without adding them to the context, and
            // removes "skip" itself at the end.
            reader.skipCurrentElement();
        }
        QCOMPARE(reader.context, (QStringList{"score", "part"}));
    }
    QCOMPARE(pitches, (QList<int>{60, 62}));
    QCOMPARE(lengths, (QList<int>{4, 2}));
    QCOMPARE(reader.context, QStringList{"score"});

    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.readElementText(), QStringLiteral("Étude"));
    QCOMPARE(reader.context, QStringList{"score"});
    // False here means that the end tag of the root was read. It means the same after an error, so
    // the stream has to be asked which of the two happened.
    QVERIFY(!reader.readNextStartElement());
    QVERIFY(reader.context.isEmpty());
    QVERIFY(!reader.stream.hasError());
}

void TXmlStreamReaderTest::readFromDevice()
{
    QBuffer buffer;
    buffer.setData("<root><child>7</child></root>");
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    TXmlStreamReader reader(&buffer);
    QString publicId;
    QVERIFY(reader.readFirstStartElement(QString(), publicId));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.elementInt(0, 10), 7);
    QVERIFY(!reader.readNextStartElement());
    QVERIFY(reader.context.isEmpty());
    QVERIFY(!reader.stream.hasError());
}

// Text that is no decimal integer, a missing attribute included, gives the lower limit, here -1. A
// number outside the range is returned unchanged. Both set an error. As -1 is also a valid value
// in these rows, the result alone does not show a failure. The messages use the label "count"
// passed by the caller, not the attribute's name n.
void TXmlStreamReaderTest::attributeInt_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("in range") << "<e n=\"4\"/>" << 4 << QString();
    QTest::newRow("negative in range") << "<e n=\"-1\"/>" << -1 << QString();
    QTest::newRow("missing") << "<e/>" << -1 << "Invalid number '' in attribute count.";
    QTest::newRow("not a number") << "<e n=\"4x\"/>" << -1 << "Invalid number '4x' in attribute count.";
    QTest::newRow("hexadecimal") << "<e n=\"0x4\"/>" << -1 << "Invalid number '0x4' in attribute count.";
    QTest::newRow("above") << "<e n=\"7\"/>" << 7
                           << "Attribute count value 7 is outside the allowed range -1 to 4.";
    QTest::newRow("below") << "<e n=\"-2\"/>" << -2
                           << "Attribute count value -2 is outside the allowed range -1 to 4.";
}

void TXmlStreamReaderTest::attributeInt()
{
    QFETCH(QString, element);
    QFETCH(int, value);
    QFETCH(QString, error);
    TXmlStreamReader reader(element);
    QString publicId;
    QVERIFY(reader.readFirstStartElement(QString(), publicId));
    QCOMPARE(reader.attributeInt(QStringLiteral("n"), -1, 4, QStringLiteral("count")), value);
    QCOMPARE(reader.stream.hasError(), !error.isEmpty());
    QCOMPARE(reader.stream.errorString(), error);
}

void TXmlStreamReaderTest::elementInt_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("error");

    QTest::newRow("in range") << "<beats>3</beats>" << 3 << QString();
    // With limits 1 to 4, text that is no number falls back to 1, a value within the range, so
    // only the error tells it from a real 1.
    QTest::newRow("empty") << "<beats/>" << 1 << "Invalid number '' in element beats.";
    QTest::newRow("not a number") << "<beats>three</beats>" << 1
                                  << "Invalid number 'three' in element beats.";
    QTest::newRow("out of range") << "<beats>9</beats>" << 9
                                  << "Element beats value 9 is outside the allowed range 1 to 4.";
    // The text is what readElementText gives: its pieces joined, comments and processing
    // instructions left out, references resolved.
    QTest::newRow("pieces around a comment") << "<beats>1<!-- one -->2</beats>" << 12
                                             << "Element beats value 12 is outside the allowed range 1 to 4.";
    QTest::newRow("processing instruction") << "<beats><?tempo fast?>4</beats>" << 4 << QString();
    QTest::newRow("CDATA") << "<beats><![CDATA[3]]></beats>" << 3 << QString();
    QTest::newRow("character reference") << "<beats>&#50;</beats>" << 2 << QString();
    QTest::newRow("spaces") << "<beats>\n  2\n</beats>" << 2 << QString();
    // A hundred digits do not fit an int, so this counts as no number and not as one out of range,
    // and the message quotes the text in full.
    QTest::newRow("long") << "<beats>" + QString(100, QLatin1Char('1')) + "</beats>" << 1
                          << "Invalid number '" + QString(100, QLatin1Char('1')) + "' in element beats.";
}

void TXmlStreamReaderTest::elementInt()
{
    QFETCH(QString, element);
    QFETCH(int, value);
    QFETCH(QString, error);
    // The outer bar leaves one name on the context once the element is closed, which makes the
    // closing visible.
    TXmlStreamReader reader(QStringLiteral("<bar>") + element + QStringLiteral("</bar>"));
    QString publicId;
    QVERIFY(reader.readFirstStartElement(QString(), publicId));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.elementInt(1, 4), value);
    QCOMPARE(reader.stream.errorString(), error);
    // The element is closed even when its number is wrong.
    QCOMPARE(reader.context, QStringList{"bar"});

    // A second reader is needed because the first has already moved past the element and may hold
    // an error. elementIntNamed takes the name for the message from its caller; given "beats", it
    // must produce the same text as elementInt.
    TXmlStreamReader labelled(QStringLiteral("<bar>") + element + QStringLiteral("</bar>"));
    QVERIFY(labelled.readFirstStartElement(QString(), publicId));
    QVERIFY(labelled.readNextStartElement());
    QCOMPARE(labelled.elementIntNamed(1, 4, QStringLiteral("beats")), value);
    QCOMPARE(labelled.stream.errorString(), error);
}

void TXmlStreamReaderTest::firstErrorWins()
{
    TXmlStreamReader reader(QStringLiteral("<a x=\"7\" y=\"8\"><b/><c/></a>"));
    QString publicId;
    QVERIFY(reader.readFirstStartElement(QString(), publicId));
    QCOMPARE(reader.attributeIntRange(QStringLiteral("x"), 1, 4), 7);
    // After the error for x, this call still returns the parsed 8, but its own message is dropped.
    QCOMPARE(reader.attributeIntRange(QStringLiteral("y"), 1, 4), 8);
    // fail returns false even when an earlier error is kept, so a function returning bool can end
    // with it.
    QVERIFY(!reader.fail(QStringLiteral("own check")));
    QCOMPARE(reader.stream.errorString(),
             QStringLiteral("Attribute x value 7 is outside the allowed range 1 to 4."));
    // The stream stops at the first error, so reading loops end.
    QVERIFY(!reader.readNextStartElement());
    // No end tag was read, so "a" stays on the context. An empty context can therefore not serve
    // as the sign that reading is over.
    QCOMPARE(reader.context, QStringList{"a"});
}

void TXmlStreamReaderTest::errorTextListsContext()
{
    TXmlStreamReader reader(QStringLiteral("<a>\n <b>\n  <c n=\"x\"/>\n </b>\n</a>"));
    QString publicId;
    QVERIFY(reader.readFirstStartElement(QString(), publicId));
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.readNextStartElement());
    reader.attributeIntRange(QStringLiteral("n"), 0, 1);
    QCOMPARE(reader.stream.lineNumber(), 3);
    // The column is taken from the stream because it depends on how far the parser has read, while
    // the line and the context are fixed by the document. The context runs from the root to the
    // innermost element.
    QCOMPARE(reader.errorText(),
             QStringLiteral("Invalid number 'x' in attribute n.\nLine 3, column %1, context a / b / c.")
                 .arg(reader.stream.columnNumber()));
}

// An empty-element tag such as <b/> is reported by the stream as a start followed by an end, just
// like <c></c>. A leaf therefore needs one more call, which returns false and takes its name off
// the context, before the next sibling can be read.
void TXmlStreamReaderTest::leafElementLeavesContext()
{
    TXmlStreamReader reader(QStringLiteral("<a><b/><c></c></a>"));
    QString publicId;
    QVERIFY(reader.readFirstStartElement(QString(), publicId));
    QVERIFY(reader.readNextStartElement());
    QVERIFY(!reader.readNextStartElement());
    QCOMPARE(reader.context, QStringList{"a"});
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.context, (QStringList{"a", "c"}));
    QVERIFY(!reader.readNextStartElement());
    QCOMPARE(reader.context, QStringList{"a"});
    QVERIFY(!reader.stream.hasError());
}

void TXmlStreamReaderTest::endElementChecks()
{
    // Code that moved the stream itself and forgot the context is caught at the end tag.
    TXmlStreamReader empty(QStringLiteral("<a></a>"));
    // The first readNext gives the start of the document, the second the start tag of a. Neither
    // passes through the reader, so the context is still empty when the end tag arrives.
    empty.stream.readNext();
    empty.stream.readNext();
    QVERIFY(empty.stream.isStartElement());
    QVERIFY(!empty.readNextStartElement());
    QCOMPARE(empty.stream.errorString(), QStringLiteral("end element a: context is empty."));

    TXmlStreamReader mismatch(QStringLiteral("<a><b></b></a>"));
    QString publicId;
    QVERIFY(mismatch.readFirstStartElement(QString(), publicId));
    // This enters b behind the reader's back, leaving "a" as the last name on the context. At the
    // end tag of b the names differ, which is reported, and "a" is not removed.
    mismatch.stream.readNext();
    QVERIFY(mismatch.stream.isStartElement());
    QVERIFY(!mismatch.readNextStartElement());
    QCOMPARE(mismatch.stream.errorString(),
             QStringLiteral("end element b: does not match context a."));
    QCOMPARE(mismatch.context, QStringList{"a"});
}

// The child i is an error for a text element. The end tag of b is never reached, so "b" has to
// stay on the context, unlike after a successful read.
void TXmlStreamReaderTest::readElementTextWithChild()
{
    TXmlStreamReader reader(QStringLiteral("<a><b>text<i>x</i></b></a>"));
    QString publicId;
    QVERIFY(reader.readFirstStartElement(QString(), publicId));
    QVERIFY(reader.readNextStartElement());
    reader.readElementText();
    QVERIFY(reader.stream.hasError());
    QCOMPARE(reader.context, (QStringList{"a", "b"}));
}

void TXmlStreamReaderTest::elementIntWithChild()
{
    TXmlStreamReader reader(QStringLiteral("<a><b>3<i>x</i></b></a>"));
    QString publicId;
    QVERIFY(reader.readFirstStartElement(QString(), publicId));
    QVERIFY(reader.readNextStartElement());
    // The 3 before the child is within the range, yet it must not hide the error. elementInt also
    // must not replace the message with one of its own about the number.
    reader.elementInt(1, 4);
    // The message of readElementText, and the stream stays in the element.
    QCOMPARE(reader.stream.errorString(), QStringLiteral("Expected character data."));
    QCOMPARE(reader.context, (QStringList{"a", "b"}));
}

void TXmlStreamReaderTest::malformedDocument()
{
    TXmlStreamReader reader(QStringLiteral("<a>\n<b>\n</c>\n</a>"));
    QString publicId;
    QVERIFY(reader.readFirstStartElement(QString(), publicId));
    QVERIFY(reader.readNextStartElement());
    QVERIFY(!reader.readNextStartElement());
    QCOMPARE(reader.stream.error(), QXmlStreamReader::NotWellFormedError);
    QCOMPARE(reader.context, (QStringList{"a", "b"}));
    QVERIFY(reader.errorText().endsWith(QStringLiteral(", context a / b.")));
    QVERIFY(reader.errorText().contains(QStringLiteral("\nLine 3, column ")));

    TXmlStreamReader noElement(QStringLiteral("<?xml version=\"1.0\"?>"));
    // A document that ends before any element gives false and adds nothing to the context.
    QVERIFY(!noElement.readFirstStartElement(QString(), publicId));
    QVERIFY(noElement.context.isEmpty());
}

void TXmlStreamReaderTest::badUtf8IsLocated_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("place");

    // The stream decodes ahead of what it parses: it would name the end of the declaration.
    QTest::newRow("after the declaration") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n <b>\xe9</b></a>")
                                           << "Line 3, column 4,";
    // The column is the number of characters before the bad byte in its line: "<b>" gives 3 here,
    // and " <b>" gives 4 in the row above. The accented letters on the first line are valid
    // two-byte sequences and must not be reported.
    QTest::newRow("without a declaration") << QByteArray("<a>\xc3\xa9\xc3\xa9\n\n<b>\x80</b></a>")
                                           << "Line 3, column 3,";
    // Another encoding decodes every byte: nothing to locate, the stream's place stands.
    QTest::newRow("a document of Latin-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xe9</a>")
                                           << "";
}

// A byte that is no UTF-8 is named by its own line and column.
void TXmlStreamReaderTest::badUtf8IsLocated()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, place);
    // The bytes must come through a device, because a QString would already be decoded and could
    // not hold a bad byte.
    QBuffer buffer;
    buffer.setData(xml);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    TXmlStreamReader reader(&buffer);
    QString publicId;
    // Decoding runs ahead of parsing, so a bad byte may already stop the search for the root. A
    // false result is therefore accepted here and the error is judged below.
    if (reader.readFirstStartElement(QString(), publicId)) {
        while (reader.readNextStartElement())
            reader.skipCurrentElement();
    }
    // An empty place marks a row that must be read to its end without an error.
    if (place.isEmpty()) {
        QVERIFY2(!reader.stream.hasError(), qPrintable(reader.errorText()));
        return;
    }
    // Only the start is compared, since the context that follows depends on how far the parser had
    // come.
    QVERIFY2(reader.errorText().startsWith(QStringLiteral("Encountered incorrectly encoded content.\n") + place),
             qPrintable(reader.errorText()));
}

void TXmlStreamReaderTest::publicIdentifier_data()
{
    QTest::addColumn<QString>("dtdName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The identifier is stored only if the name in the document type declaration equals the wanted
    // one and the caller's string is still empty. The rows cover a match, a string already filled
    // and a different name.
    const QString id = QStringLiteral("-//Recordare//DTD MusicXML 3.1 Partwise//EN");
    QTest::newRow("matching name") << "score-partwise" << QString() << id;
    QTest::newRow("already set") << "score-partwise" << "kept" << "kept";
    QTest::newRow("other name") << "score-timewise" << QString() << QString();
}

void TXmlStreamReaderTest::publicIdentifier()
{
    QFETCH(QString, dtdName);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TXmlStreamReader reader(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.1 Partwise//EN\"\n"
        "  \"http://www.musicxml.org/dtds/partwise.dtd\">\n"
        "<score-partwise version=\"3.1\"/>\n"));
    QString publicId = before;
    // A different name is no failure: the call still succeeds and enters the root, and only
    // publicId stays as it was.
    QVERIFY(reader.readFirstStartElement(dtdName, publicId));
    QCOMPARE(publicId, after);
    QCOMPARE(reader.context, QStringList{"score-partwise"});
}

// No application object is created, which is enough here because reading strings and buffers needs
// no event loop.
QTEST_APPLESS_MAIN(TXmlStreamReaderTest)
#include "tst_xml_stream_reader.moc"
