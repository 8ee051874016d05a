#include "core/json/binary_json.h"

#include <QtCore5Compat/QBinaryJson>
#include <QtCore/QtEndian>

#include <cstdlib>

namespace {

// Qt 6 writes nothing for an empty object or array, which would read back as a null
// document; write the header and an empty root value instead (tag "qbjs", version 1,
// then the value's size, its object flag with length 0 and its table offset).
QByteArray emptyDocumentBytes(bool isObject)
{
    const quint32 words[] = {qToLittleEndian<quint32>(0x736a6271), qToLittleEndian<quint32>(1),
                             qToLittleEndian<quint32>(12), qToLittleEndian<quint32>(isObject ? 1 : 0),
                             qToLittleEndian<quint32>(12)};
    return QByteArray(reinterpret_cast<const char *>(words), sizeof(words));
}

} // namespace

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
    if (bytes.isEmpty() && !document.isNull())
        return emptyDocumentBytes(document.isObject());
    return bytes;
}
