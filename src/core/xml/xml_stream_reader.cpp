#include "core/xml/xml_stream_reader.h"

#include <QtCore/QIODevice>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringDecoder>

Q_LOGGING_CATEGORY(lcXmlStreamReader, "kd.xml_stream_reader")

namespace {

// Where the first byte that is no UTF-8 stands: its line (from 1) and the characters
// before it on that line, as the stream counts its columns; false when all is UTF-8.
bool firstBadUtf8(QByteArrayView data, qint64 &line, qint64 &column)
{
    line = 1;
    qsizetype start = 0;
    while (start <= data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        const QByteArrayView text = data.sliced(start, end - start);
        QStringDecoder whole(QStringDecoder::Utf8);
        const QString decoded = whole.decode(text);
        if (whole.hasError()) {
            // The characters decoded before the byte that made the line fail.
            QStringDecoder decoder(QStringDecoder::Utf8);
            column = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QString piece = decoder.decode(text.sliced(i, 1));
                if (decoder.hasError())
                    return true;
                column += piece.size();
            }
            return true;
        }
        ++line;
        start = end + 1;
    }
    return false;
}

} // namespace

TXmlStreamReader::TXmlStreamReader(const QString &text)
    : stream(text)
{
}

TXmlStreamReader::TXmlStreamReader(QIODevice *device)
    : stream(device)
{
}

TXmlStreamReader::~TXmlStreamReader() = default;

QString TXmlStreamReader::attribute(const QString &name) const
{
    return stream.attributes().value(name).toString();
}

int TXmlStreamReader::attributeInt(const QString &name, int min, int max, const QString &label)
{
    // The view lies in the stream's attributes, which stay until the next token.
    const QXmlStreamAttributes attributes = stream.attributes();
    return checkedInt(attributes.value(name), min, max, label, true);
}

int TXmlStreamReader::attributeIntRange(const QString &name, int min, int max)
{
    return attributeInt(name, min, max, name);
}

int TXmlStreamReader::checkedInt(QStringView text, int min, int max, const QString &label,
                                 bool isAttribute)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) {
        raiseError(isAttribute ? tr("Invalid number '%1' in attribute %2.").arg(text, label)
                               : tr("Invalid number '%1' in element %2.").arg(text, label));
        return min;
    }
    if (value < min || value > max) {
        const QString message =
            isAttribute ? tr("Attribute %1 value %2 is outside the allowed range %3 to %4.")
                        : tr("Element %1 value %2 is outside the allowed range %3 to %4.");
        raiseError(message.arg(label, QString::number(value), QString::number(min),
                               QString::number(max)));
    }
    return value;
}

int TXmlStreamReader::textInt(QStringView text, int min, int max, const QString &label)
{
    return checkedInt(text, min, max, label, false);
}

int TXmlStreamReader::elementInt(int min, int max)
{
    // The element's start tag is the last name of the context.
    return elementIntNamed(min, max, context.isEmpty() ? stream.name().toString() : context.last());
}

int TXmlStreamReader::elementIntNamed(int min, int max, const QString &label)
{
    if (!stream.isStartElement())
        return checkedInt(readElementText(), min, max, label, false);
    QVarLengthArray<char16_t, 64> text;
    elementTextRead(text);
    // On an error the stream stops inside the element, which then stays in the context.
    pushContext();
    return checkedInt(QStringView(text.constData(), text.size()), min, max, label, false);
}

void TXmlStreamReader::elementTextRead(QVarLengthArray<char16_t, 64> &text)
{
    for (;;) {
        switch (stream.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: {
            const QStringView piece = stream.text();
            text.append(reinterpret_cast<const char16_t *>(piece.utf16()), piece.size());
            break;
        }
        case QXmlStreamReader::EndElement:
            return;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        default:
            // A child element, or the stream's own error, as readElementText reports it.
            if (!stream.hasError())
                stream.raiseError(QCoreApplication::translate("QXmlStream", "Expected character data."));
            return;
        }
    }
}

QString TXmlStreamReader::errorText() const
{
    qint64 line = stream.lineNumber();
    qint64 column = stream.columnNumber();
    encodingErrorPlace(line, column);
    return tr("%1\nLine %2, column %3, context %4.")
        .arg(stream.errorString(), QString::number(line), QString::number(column), context.join(QStringLiteral(" / ")));
}

void TXmlStreamReader::encodingErrorPlace(qint64 &line, qint64 &column) const
{
    // The stream decodes ahead of what it parses, so that it names the place it had got to
    // for a byte that is no UTF-8. The data, read again where it can be, names the byte's.
    if (stream.error() != QXmlStreamReader::NotWellFormedError
        || stream.errorString() != QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content."))
        return;
    const QStringView encoding = stream.documentEncoding();
    if (!encoding.isEmpty() && encoding.compare(QLatin1StringView("UTF-8"), Qt::CaseInsensitive) != 0)
        return;
    QIODevice *device = stream.device();
    if (!device || device->isSequential() || !device->seek(0))
        return;
    const QByteArray data = device->readAll();
    qint64 badLine = 0;
    qint64 badColumn = 0;
    if (firstBadUtf8(data, badLine, badColumn)) {
        line = badLine;
        column = badColumn;
    }
}

bool TXmlStreamReader::fail(const QString &message)
{
    raiseError(message);
    return false;
}

QString TXmlStreamReader::nameShared(QStringView name)
{
    // An element mostly has the name of the one before it at its depth: that is tried first.
    const qsizetype depth = context.size();
    if (depth < namesAtDepth.size() && namesAtDepth.at(depth) == name)
        return namesAtDepth.at(depth);
    auto found = names.find(name);
    if (found == names.end())
        found = names.insert(name.toString()).first;
    if (depth >= namesAtDepth.size())
        namesAtDepth.resize(depth + 1);
    namesAtDepth[depth] = *found;
    return *found;
}

void TXmlStreamReader::popContext()
{
    const QStringView name = stream.name();
    if (context.isEmpty()) {
        raiseError(tr("end element %1: context is empty.").arg(name));
    } else if (context.last() == name) {
        context.removeLast();
    } else {
        raiseError(tr("end element %1: does not match context %2.").arg(name, context.last()));
    }
}

QXmlStreamReader::TokenType TXmlStreamReader::pushContext()
{
    const QXmlStreamReader::TokenType token = stream.tokenType();
    if (token == QXmlStreamReader::StartElement)
        context.append(nameShared(stream.name()));
    else if (token == QXmlStreamReader::EndElement)
        popContext();
    return token;
}

void TXmlStreamReader::raiseError(const QString &message)
{
    // The first error is the cause; later ones are its consequences.
    if (!stream.hasError())
        stream.raiseError(message);
}

QString TXmlStreamReader::readElementText()
{
    const QString text = stream.readElementText();
    // On an error the stream stops inside the element, which then stays in the context.
    pushContext();
    return text;
}

bool TXmlStreamReader::readFirstStartElement(const QString &dtdName, QString &publicId)
{
    while (!stream.atEnd()) {
        const QXmlStreamReader::TokenType token = stream.readNext();
        if (token == QXmlStreamReader::StartElement) {
            pushContext();
            return true;
        }
        // A device that fails to deliver its bytes (a damaged zip entry) leaves the stream
        // short of its end, never at it: the error ends the search.
        if (token == QXmlStreamReader::Invalid)
            return false;
        if (token == QXmlStreamReader::DTD) {
            qCDebug(lcXmlStreamReader) << "DTD" << stream.dtdName() << stream.dtdPublicId()
                                       << stream.dtdSystemId();
            if (stream.dtdName() == dtdName && publicId.isEmpty())
                publicId = stream.dtdPublicId().toString();
        } else {
            qCDebug(lcXmlStreamReader) << "readFirstStartElement" << stream.tokenString()
                                       << stream.name();
        }
    }
    return false;
}

bool TXmlStreamReader::readNextStartElement()
{
    const bool found = stream.readNextStartElement();
    return pushContext() != QXmlStreamReader::Invalid && found;
}

void TXmlStreamReader::skipCurrentElement()
{
    stream.skipCurrentElement();
    pushContext();
}
