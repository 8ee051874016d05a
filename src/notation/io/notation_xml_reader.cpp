/*
 * Wraps Qt's pull parser in the steps that walk a notation document. TopElementRead comes first
 * and leaves the reader on the top element's start tag. Attributes are read while a start tag is
 * the current token; NextStartElement then enters the children, and each child is finished by
 * reading its text or end, or by skipping it. Where a method returns a message, an empty string
 * means success.
 */
#include "notation/io/notation_xml_reader.h"

#include "notation/model/notation_logging.h"

#include <QtCore/QCoreApplication>

TNotationXmlReader::TNotationXmlReader(QIODevice *device)
    : QXmlStreamReader(device)
{
}

// A parse error leaves the reader on an Invalid token for good, so the loops below have to stop on
// it as well as on the regular end.
bool TNotationXmlReader::AtInputEnd() const
{
    return tokenType() == EndDocument || tokenType() == Invalid;
}

void TNotationXmlReader::Attribute(int index, QString &name, QString &value)
{
    const QXmlStreamAttributes list = attributes();
    if (index < 0 || index >= list.size()) {
        name.clear();
        value.clear();
        return;
    }
    name = list.at(index).name().toString();
    value = list.at(index).value().toString();
}

int TNotationXmlReader::AttributeCount()
{
    return int(attributes().size());
}

// Starts from the element's start tag. Sections are joined in order, so content split over several
// comes back whole. Broken input ends the loop too and returns what was gathered, without a
// message.
QString TNotationXmlReader::CDataRead()
{
    QString text;
    NextSignificantToken();
    while (!isEndElement() && !AtInputEnd()) {
        if (isCDATA())
            text += this->text();
        else
            qCDebug(lcNotationSymbol) << "Skipping while looking for CDATA" << tokenString();
        NextSignificantToken();
    }
    return text;
}

QString TNotationXmlReader::ElementEndRead(const QString &name)
{
    NextSignificantToken();
    while (!AtInputEnd()) {
        if (isEndElement()) {
            if (this->name() == name)
                return {};
            return tr("Unexpected %1 end element, name=%2").arg(name, this->name().toString());
        }
        // A child element is an error here, not something to skip, and its start tag is already
        // consumed when the message returns.
        if (isStartElement())
            return tr("Unexpected %1 sub element name %2").arg(name, this->name().toString());
        qCDebug(lcNotationSymbol) << "Skipping while looking for" << name << "sub element" << tokenString();
        NextSignificantToken();
    }
    return tr("Missing %1 end element, token=%2").arg(name, tokenString());
}

QString TNotationXmlReader::ElementText()
{
    return readElementText();
}

bool TNotationXmlReader::NextStartElement(QString &name)
{
    const bool started = readNextStartElement();
    name = started ? this->name().toString() : QString();
    return started;
}

void TNotationXmlReader::NextSignificantToken()
{
    // A CDATA section of only whitespace counts as whitespace too.
    do {
        readNext();
    } while (isCharacters() && text().trimmed().isEmpty());
}

// Passes over the children as well, so the next NextStartElement call looks for the following
// sibling.
void TNotationXmlReader::SkipElement()
{
    skipCurrentElement();
}

QString TNotationXmlReader::TopElementRead(const QString &expectedName)
{
    while (tokenType() != StartDocument) {
        NextSignificantToken();
        if (AtInputEnd())
            return tr("Start of document missing, token is %1").arg(tokenString());
        if (tokenType() != StartDocument)
            qCDebug(lcNotationSymbol) << "Skipping top level token while looking for start document" << tokenString();
    }
    while (!isStartElement()) {
        NextSignificantToken();
        if (AtInputEnd())
            return tr("Start of top element missing, token is %1").arg(tokenString());
        if (!isStartElement())
            qCDebug(lcNotationSymbol) << "Skipping top level token while looking for top element" << tokenString();
    }
    if (name() != expectedName)
        return tr("Top element is not %1, but %2").arg(expectedName, name().toString());
    return {};
}
