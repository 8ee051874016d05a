#pragma once

#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QString>

// The text of what write puts into a fresh document, from where start first stands (the
// element's own "<name"), so without the XML declaration.
template <typename Write>
QByteArray xmlElementWritten(const char *start, Write write, bool autoFormatting = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TNotationXmlWriter writer(&buffer);
    writer.DocumentStart(QString(), autoFormatting);
    write(writer);
    writer.DocumentEnd();
    const QByteArray data = buffer.data();
    return data.mid(data.indexOf(start)).trimmed();
}

// Finds the top element name in xml and hands the reader to read; the first error, empty
// on success.
template <typename Read>
QString xmlElementRead(const QByteArray &xml, const QString &name, Read read)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    TNotationXmlReader reader(&buffer);
    const QString top = reader.TopElementRead(name);
    if (!top.isEmpty())
        return top;
    return read(reader);
}
