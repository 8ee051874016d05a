/*
 * Checks that the XML and the JSON form of one element tree read back alike. The same writeTree
 * call sequence goes through both writers by way of INotationWriter, and readDocument turns each
 * result into indented text by way of INotationReader. The two texts are compared with each other
 * first, then with a literal that fixes the content itself, since both forms could agree on a
 * wrong result.
 */
#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"
#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

namespace {

// One element tree with every kind of content, written through the interface as the
// element writers do.
void writeTree(INotationWriter &writer)
{
    writer.DocumentStart(QString(), true);
    writer.ElementStart(QStringLiteral("notation"));
    writer.AttributeInt(QStringLiteral("version"), 2, 0);
    writer.Attribute(QStringLiteral("title"), QStringLiteral("Étude <1> & \"2\""));
    writer.AttributeBool(QStringLiteral("editable"), true, false);
    writer.AttributeBool(QStringLiteral("shown"), false, true);
    // The last argument is the default, and a value equal to it is left out: zoom, 100 against
    // 100, is missing from the expected text, while zero, 0 against 7, is there.
    writer.AttributeInt(QStringLiteral("zoom"), 100, 100);
    writer.AttributeInt(QStringLiteral("big"), 1234567, 0);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
    // direct literal.
    writer.AttributeInt(QStringLiteral("negative"), -2147483647 - 1, 0);
    writer.AttributeInt(QStringLiteral("zero"), 0, 7);
    writer.ElementStart(QStringLiteral("part"));
    writer.Attribute(QStringLiteral("part-name"), QStringLiteral("Violin I"));
    writer.ElementStart(QStringLiteral("measure"));
    writer.AttributeInt(QStringLiteral("offset"), 9600, 0);
    writer.ElementStart(QStringLiteral("note"));
    writer.AttributeInt(QStringLiteral("name"), 32, 35);
    writer.ElementEnd(false);
    // The element stays open for attributes until EmptyElementEnd, so color still belongs to this
    // note.
    writer.EmptyElement(QStringLiteral("note"));
    writer.Attribute(QStringLiteral("color"), QStringLiteral("#ff8000"));
    writer.EmptyElementEnd();
    writer.ElementEnd(true);
    writer.ElementStart(QStringLiteral("measure"));
    writer.ElementEnd(true);
    writer.ElementEnd(true);
    writer.TextElement(QStringLiteral("label"), QStringLiteral("Allegro, ma non troppo"));
    writer.TextElementInt(QStringLiteral("lines"), 1, 5);
    // Equal to its default, so no count element reaches the readers; lines, 1 against 5, does.
    writer.TextElementInt(QStringLiteral("count"), 3, 3);
    writer.ElementStart(QStringLiteral("script"));
    writer.CData(QStringLiteral("if (a < b) { c(); }"));
    writer.ElementEnd(false);
    // The nested element makes the skip pass over a whole subtree, and the text element after it
    // shows whether the reader stopped at the right place.
    writer.ElementStart(QStringLiteral("extra"));
    writer.ElementStart(QStringLiteral("deep"));
    writer.ElementEnd(true);
    writer.ElementEnd(true);
    writer.ElementStart(QStringLiteral("text"));
    writer.Characters(QStringLiteral("line one\nline two"));
    writer.ElementEnd(true);
    writer.ElementEnd(true);
    writer.DocumentEnd();
}

// Reads an element's attributes and content back into one text, as the element readers
// would: texts by element name, unknown elements skipped.
QString readElement(INotationReader &reader, const QString &name, int depth);

QString readChildren(INotationReader &reader, int depth)
{
    QString text;
    QString child;
    // The loop ends when the parent has no further child. Each readElement call has to consume its
    // element up to the end, or the next call would start inside it.
    while (reader.NextStartElement(child))
        text += readElement(reader, child, depth + 1);
    return text;
}

QString readElement(INotationReader &reader, const QString &name, int depth)
{
    // The map sorts by name, so the order in which a form keeps its attributes does not affect the
    // comparison.
    QMap<QString, QString> attributes;
    // Attributes are taken before the content, because the calls further down move the reader on.
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        QString attribute;
        QString value;
        reader.Attribute(i, attribute, value);
        attributes.insert(attribute, value);
    }
    // Two spaces per level: a measure at depth 2 with offset 9600 gives four spaces and "measure
    // offset=[9600]".
    QString text = QString(depth * 2, u' ') + name;
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        text += QStringLiteral(" %1=[%2]").arg(it.key(), it.value());
    if (name == QLatin1String("label") || name == QLatin1String("text") || name == QLatin1String("lines"))
        return text + QStringLiteral(" text=[%1]\n").arg(reader.ElementText());
    if (name == QLatin1String("script"))
        return text + QStringLiteral(" cdata=[%1]\n").arg(reader.CDataRead());
    if (name == QLatin1String("note")) {
        // An empty result means the element ended as required; otherwise the message goes into the
        // text and shows up in the comparison.
        const QString error = reader.ElementEndRead(name);
        return text + (error.isEmpty() ? QStringLiteral("\n") : QStringLiteral(" error=[%1]\n").arg(error));
    }
    if (name == QLatin1String("extra")) {
        reader.SkipElement();
        return text + QStringLiteral(" skipped\n");
    }
    return text + QStringLiteral("\n") + readChildren(reader, depth);
}

QString readDocument(INotationReader &reader)
{
    const QString error = reader.TopElementRead(QStringLiteral("notation"));
    // The error takes the place of the document text, so a failed start appears in the mismatch.
    if (!error.isEmpty())
        return error;
    return readElement(reader, QStringLiteral("notation"), 0) + QStringLiteral("after=") +
        QString::number(reader.AttributeCount());
}

QString readXml(const QByteArray &xml)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    // Declared after the buffer it reads from, so it is destroyed first.
    TNotationXmlReader reader(&buffer);
    return readDocument(reader);
}

QString readJson(const QJsonObject &root)
{
    TNotationJsonReader reader(root);
    return readDocument(reader);
}

} // namespace

class tst_NotationDocumentForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bothFormsReadTheSame();
};

void tst_NotationDocumentForms::bothFormsReadTheSame()
{
    QBuffer xmlBuffer;
    xmlBuffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer's lifetime before the buffer's data is read.
        TNotationXmlWriter xmlWriter(&xmlBuffer);
        writeTree(xmlWriter);
    }
    TNotationJsonWriter jsonWriter;
    writeTree(jsonWriter);
    // Through text, as stored.
    const QByteArray jsonText = QJsonDocument(jsonWriter.RootObject()).toJson();
    const QJsonObject jsonRoot = QJsonDocument::fromJson(jsonText).object();

    const QString fromXml = readXml(xmlBuffer.data());
    const QString fromJson = readJson(jsonRoot);
    QCOMPARE(fromJson, fromXml);

    // What both read: defaults left out, values unchanged, nothing lost after the
    // skipped element.
    const QString expected = QStringLiteral(
        "notation big=[1234567] editable=[yes] negative=[-2147483648] shown=[no] title=[Étude <1> & \"2\"] "
        "version=[2] zero=[0]\n"
        "  part part-name=[Violin I]\n"
        "    measure offset=[9600]\n"
        "      note name=[32]\n"
        "      note color=[#ff8000]\n"
        "    measure\n"
        "  label text=[Allegro, ma non troppo]\n"
        "  lines text=[1]\n"
        "  script cdata=[if (a < b) { c(); }]\n"
        "  extra skipped\n"
        "  text text=[line one\nline two]\n");
    // The part from "after=" on is cut off here; that attribute count is only compared between the
    // two forms above.
    QCOMPARE(fromXml.section(QStringLiteral("after="), 0, 0), expected);
}

QTEST_APPLESS_MAIN(tst_NotationDocumentForms)
#include "tst_notation_document_forms.moc"
