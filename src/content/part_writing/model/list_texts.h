#pragma once

#include <QtCore/QString>

namespace TPartWriting {

// The texts lists are written with: "[", the items joined with ", ", "]"; an integer item
// is LIST_ITEM_FORMAT filled with the number.
extern const QString LIST_OPEN;
extern const QString LIST_CLOSE;
extern const QString LIST_SEPARATOR;
extern const QString LIST_ITEM_FORMAT;

} // namespace TPartWriting
