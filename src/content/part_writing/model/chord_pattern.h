#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace TPartWriting {

class ChordLabel;

// One "_"-separated piece of a chord pattern: alternatives ("[viio|viiø]"), a plain term
// ("V", "seventh"), or a named term with arguments ("inversions[43|42]"), possibly negated
// by a leading "!".
class ChordPatternGroup
{
public:
    explicit ChordPatternGroup(const QString &piece = QString());

    QString text;
    bool negated = false;
    QStringList arguments;
    // Never empty.
    QStringList terms;
};

// A chord pattern of the rule options ("[viio|viiø]_seventh_!applied"): a chord matches
// when it passes every group. Any text parses.
class ChordPattern
{
public:
    explicit ChordPattern(const QString &text = QString());

    bool matches(const ChordLabel &label) const;
    // One term of a group, tested against the chord; "inversions" and "contains" read the
    // group's arguments.
    static bool matchesTerm(const ChordPatternGroup &group, const QString &term, const ChordLabel &label);

    QList<ChordPatternGroup> groups;
};

// The patterns of a tag that lists several, split at each comma and the blanks after it.
QList<ChordPattern> chordPatternList(const QString &text);
// The index of the first pattern the chord matches; -1 for none.
int firstMatchingPattern(const QList<ChordPattern> &patterns, const ChordLabel &label);

} // namespace TPartWriting
