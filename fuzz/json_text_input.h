#pragma once

// What the harnesses of stored binary JSON share: an input of JSON text, stored first as the
// program stores a record's JSON (its own binary JSON writer), so that the records inside
// are reached.

#include "core/json/binary_json.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>

namespace kdfuzz {

// The JSON text of bytes as the program's binary JSON writer stores it; false, bytes as they
// were, when the text is no JSON object.
inline bool storeAsBinaryJson(QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return false;
    bytes = documentToBinaryJson(document);
    return true;
}

} // namespace kdfuzz
