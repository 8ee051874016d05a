#pragma once

#include <QtCore/QString>

// Option lines carry a value in a trailing bracket ("1: Allow compound tritones [default: on]",
// "viio [chord: viio_!seventh_!applied]"). A pair holds the format that writes such a text
// (filled with QString::arg) and the regular expression that takes it apart again.
struct AttrFormatPair
{
    QString format;
    QString pattern;
};

// The placeholder of the templates below, replaced by the attribute name. Inline, so that
// it is built before any namespace-scope pair defined after this header in any source.
inline const QString attrNamePlaceholder = QStringLiteral("@attr_name");
inline const QString labelledAttrNamePlaceholder = QStringLiteral("@attr_name");

// Format "%1 [name: %2]"; pattern groups: 1 the text before the bracket (trimmed), 2 the
// whole bracket, 3 the attribute value. The bracket is optional, so any one-line text
// matches. The name is put in unescaped: attribute names are plain lower-case words.
AttrFormatPair attrFormatPair(const QString &attrName);
// Format "%1: %2 [name: %3]"; pattern groups: 1 the label (up to the first colon), 2 the
// value text (trimmed), 3 the whole bracket, 4 the attribute value. A text without a
// colon does not match.
AttrFormatPair labelledAttrFormatPair(const QString &attrName);
