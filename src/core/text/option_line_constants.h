#pragma once

#include "core/text/attr_format_pair.h"

#include <QtCore/QString>

// The separators, the cell-key format and the two attribute tags that the four-part writing
// and counterpoint sources share. Each including source holds its own copies (namespace
// const objects have internal linkage); the plain texts refer to read-only literals.

const QString NEWLINE = QStringLiteral("\n");
const QString SPACE = QStringLiteral(" ");
const QString DOT = QStringLiteral(".");
const QString COMMA = QStringLiteral(",");
const QString COMMA_SPACE = COMMA + SPACE;
// A cell of an on/off table: the table key followed by this, %1 row and %2 column.
const QString CELL_INDEX_FORMAT = QStringLiteral("[%1,%2]");
// "%1 [chord: %2]": the chord description inside an option label.
const AttrFormatPair CHORD_ATTR = attrFormatPair(QStringLiteral("chord"));
// "%1: %2 [default: %3]": key, label and default value of an option line. A line with both
// tags is read with this first; CHORD_ATTR then reads the label, since the chord pattern
// on the whole line would run its value on through the default bracket.
const AttrFormatPair DEFAULT_ATTR = labelledAttrFormatPair(QStringLiteral("default"));
