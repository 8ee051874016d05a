#pragma once

#include <QtCore/QString>

// The members of the JSON form of a notation document that are not attributes: the
// element's name, its children, its text and its character data.
namespace NotationJsonKeys {
inline const QString elementNameKey = QStringLiteral("$");
inline const QString childrenKey = QStringLiteral("zzz");
inline const QString charactersKey = QStringLiteral("characters");
inline const QString cdataKey = QStringLiteral("CDATA");
} // namespace NotationJsonKeys
