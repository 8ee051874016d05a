/*
 * Forwards the document calls to a QXmlStreamWriter, leaves out typed values that equal their
 * default and keeps carriage returns intact in character data. ElementStart and EmptyElement empty
 * the list of attribute names that Attribute fills, so the check for duplicates covers just the
 * latest start tag.
 */
#include "notation/io/notation_xml_writer.h"

#include "notation/model/notation_logging.h"

TNotationXmlWriter::TNotationXmlWriter(QIODevice *device)
    : mWriter(device)
{
}

void TNotationXmlWriter::Attribute(const QString &name, const QString &value)
{
    // A repeated attribute name makes XML ill-formed, and a parser would then reject the document.
    if (mTagAttributes.contains(name)) {
        qCCritical(lcNotationSymbol) << "Attribute written twice, second value dropped:" << name << value;
        return;
    }
    mTagAttributes.append(name);
    mWriter.writeAttribute(name, value);
}

void TNotationXmlWriter::AttributeBool(const QString &name, bool value, bool defaultValue)
{
    // False with default true writes "no"; false with default false writes nothing, so the reading
    // side has to assume the same default.
    if (value != defaultValue)
        Attribute(name, value ? QStringLiteral("yes") : QStringLiteral("no"));
}

void TNotationXmlWriter::AttributeInt(const QString &name, int value, int defaultValue)
{
    if (value != defaultValue)
        Attribute(name, QString::number(value));
}

void TNotationXmlWriter::CData(const QString &text)
{
    mWriter.writeCDATA(text);
}

void TNotationXmlWriter::Characters(const QString &text)
{
    // A carriage return written as it is comes back from any reader as a line feed (line
    // ends are normalised); as a character reference it comes back as it was.
    if (!text.contains(QLatin1Char('\r'))) {
        mWriter.writeCharacters(text);
        return;
    }
    const QStringList pieces = text.split(QLatin1Char('\r'));
    // Each boundary between pieces stands for one carriage return. A lone return splits into two
    // empty pieces and still gives one reference.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            mWriter.writeEntityReference(QStringLiteral("#13"));
        if (!pieces.at(i).isEmpty())
            mWriter.writeCharacters(pieces.at(i));
    }
}

void TNotationXmlWriter::DocumentEnd()
{
    // Also closes the elements that are still open.
    mWriter.writeEndDocument();
}

void TNotationXmlWriter::DocumentStart(const QString &dtd, bool autoFormatting)
{
    mWriter.setAutoFormatting(autoFormatting);
    mWriter.writeStartDocument(QStringLiteral("1.0"));
    if (!dtd.isEmpty())
        mWriter.writeDTD(dtd);
}

void TNotationXmlWriter::ElementEnd(bool)
{
    mWriter.writeEndElement();
}

void TNotationXmlWriter::ElementStart(const QString &name)
{
    mTagAttributes.clear();
    mWriter.writeStartElement(name);
}

void TNotationXmlWriter::EmptyElement(const QString &name)
{
    mTagAttributes.clear();
    mWriter.writeEmptyElement(name);
}

void TNotationXmlWriter::EmptyElementEnd()
{
}

void TNotationXmlWriter::TextElement(const QString &name, const QString &text)
{
    if (!text.contains(QLatin1Char('\r'))) {
        mWriter.writeTextElement(name, text);
        return;
    }
    // Built from parts because the character reference must be written as markup; passed inside
    // the text, its ampersand would be escaped.
    mWriter.writeStartElement(name);
    Characters(text);
    mWriter.writeEndElement();
}

void TNotationXmlWriter::TextElementInt(const QString &name, int value, int defaultValue)
{
    if (value != defaultValue)
        TextElement(name, QString::number(value));
}
