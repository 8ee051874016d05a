#include "core/json/binary_json.h"

#include <QtCore5Compat/QBinaryJson>

#include <cstdlib>

QJsonDocument binaryJsonToDocument(const QByteArray &bytes)
{
    return QBinaryJson::fromBinaryData(bytes, QBinaryJson::Validate);
}

QByteArray documentToBinaryJson(const QJsonDocument &document)
{
    int size = 0;
    const char *raw = QBinaryJson::toRawData(document, &size);
    QByteArray bytes(raw, size);
    // toRawData hands over a malloc'ed buffer.
    std::free(const_cast<char *>(raw));
    return bytes;
}
