#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Lists of library texts (combo items, answer lines) kept in one string. Items that hold
// markup such as "<b>" may span lines, so such lists separate their items with U+001E;
// plain lists keep one item per line.

// Split at U+001E when the text holds one (empty items kept), else at line feeds (empty
// lines dropped).
QStringList libraryTextSplit(const QString &text);
// Joined with U+001E when some item, trimmed, starts with "<" and ends with ">", else with
// line feeds.
QString libraryTextJoin(const QStringList &items);
