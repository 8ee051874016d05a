/*
 * Splits option texts into key, label and tag value with regular expressions that are built once
 * and reused; a text that does not match comes back whole in the first field.
 */
#include "content/part_writing/rules/options/option_line.h"

#include "core/text/option_line_constants.h"

#include <QtCore/QRegularExpression>

namespace TPartWriting {

OptionLine parseOptionLine(const QString &text)
{
    static const QRegularExpression pattern(DEFAULT_ATTR.pattern);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {text, QString(), QString()};
    return {match.captured(1), match.captured(2), match.captured(4)};
}

ChordTaggedLabel parseChordTag(const QString &label)
{
    static const QRegularExpression pattern(CHORD_ATTR.pattern);
    const QRegularExpressionMatch match = pattern.match(label);
    if (!match.hasMatch())
        return {label, QString()};
    return {match.captured(1), match.captured(3)};
}

KeyLabel parseKeyLabel(const QString &text)
{
    // The first group is greedy, so "a: b: c" gives key "a: b" and label "c". "a:" has nothing
    // after the colon and stays all key.
    static const QRegularExpression pattern(QStringLiteral("\\s*(.+):\\s*(.+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {text, QString()};
    return {match.captured(1), match.captured(2)};
}

} // namespace TPartWriting
