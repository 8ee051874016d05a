#pragma once

#include <QtCore/QString>

namespace TPartWriting {

// The parts of one option text.
struct OptionLine
{
    QString key;
    QString label;
    // The value of the trailing "[default: ...]" tag; empty without one.
    QString defaultText;
};

// "key: label [default: value]". The key ends at the first colon; the tag must close the
// text and its value runs to the last "]". A text without a colon is all key.
OptionLine parseOptionLine(const QString &text);

// A label that may end in "[chord: pattern]": the label without the tag and the pattern
// text (empty without a tag).
struct ChordTaggedLabel
{
    QString label;
    QString patternText;
};
ChordTaggedLabel parseChordTag(const QString &label);

// "key: label" of the multi-line kinds and of choice lines: leading blanks skipped, split
// at the last colon that has something after it. A text that does not match is all key.
struct KeyLabel
{
    QString key;
    QString label;
};
KeyLabel parseKeyLabel(const QString &text);

} // namespace TPartWriting
