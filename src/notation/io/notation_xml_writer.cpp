#include "notation/io/notation_xml_writer.h"

#include "notation/model/notation_logging.h"

TNotationXmlWriter::TNotationXmlWriter(QIODevice *device)
    : mWriter(device)
{
}

void TNotationXmlWriter::Attribute(const QString &name, const QString &value)
{
    if (mTagAttributes.contains(name)) {
        qCCritical(lcNotationSymbol) << "Attribute written twice, second value dropped:" << name << value;
        return;
    }
    mTagAttributes.append(name);
    mWriter.writeAttribute(name, value);
}

void TNotationXmlWriter::AttributeBool(const QString &name, bool value, bool defaultValue)
{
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
    mWriter.writeCharacters(text);
}

void TNotationXmlWriter::DocumentEnd()
{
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
    mWriter.writeTextElement(name, text);
}

void TNotationXmlWriter::TextElementInt(const QString &name, int value, int defaultValue)
{
    if (value != defaultValue)
        TextElement(name, QString::number(value));
}
