/*
 * Builds the writing format and the reading pattern for a bracketed attribute by putting its name
 * into both templates; the numbered markers stay for a later arg().
 */
#include "core/text/attr_format_pair.h"

AttrFormatPair attrFormatPair(const QString &attrName)
{
    AttrFormatPair pair{QStringLiteral("%1 [@attr_name: %2]"), QStringLiteral("^\\s*(.*?)\\s*(\\[@attr_name:\\s*(.+)\\])?$")};
    // With the name "chord", the pattern splits "viio [chord: x]" into "viio", "[chord: x]" and
    // "x".
    pair.format.replace(attrNamePlaceholder, attrName);
    pair.pattern.replace(attrNamePlaceholder, attrName);
    return pair;
}

AttrFormatPair labelledAttrFormatPair(const QString &attrName)
{
    AttrFormatPair pair{QStringLiteral("%1: %2 [@attr_name: %3]"),
                        QStringLiteral("^(.*?):\\s*(.*?)\\s*(\\[@attr_name:\\s*(.+)\\])?$")};
    pair.format.replace(labelledAttrNamePlaceholder, attrName);
    pair.pattern.replace(labelledAttrNamePlaceholder, attrName);
    return pair;
}
