/*
 * Pulls XML tokens up to the first start element and returns its name without the namespace
 * prefix.
 */
#include "core/xml/xml_root_name.h"

#include <QtCore/QBuffer>
#include <QtCore/QXmlStreamReader>

QString xmlRootName(const QByteArray &data, bool &ok)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return xmlRootNameOf(&buffer, ok);
}

QString xmlRootNameOf(QIODevice *device, bool &ok)
{
    QXmlStreamReader reader(device);
    QString name;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            name = reader.name().toString();
            break;
        }
    }
    // Input that ends before a start element is a stream error: ok is false, the name empty.
    ok = !reader.hasError();
    return name;
}
