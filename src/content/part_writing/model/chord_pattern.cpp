/*
 * Parses textual chord patterns and tests ChordLabel objects against them. Commas separate
 * patterns, underscores separate the groups of a pattern, and bars separate alternatives or
 * arguments within brackets. A chord must pass every group, while one true term is enough inside a
 * group.
 */
#include "content/part_writing/model/chord_pattern.h"

#include "content/harmony/har_db_chord.h"
#include "content/music/tonality.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/text_helpers.h"

#include <QtCore/QRegularExpression>

namespace TPartWriting {

ChordPatternGroup::ChordPatternGroup(const QString &piece) : text(piece)
{
    static const QRegularExpression negation(QStringLiteral("^(!?)(.+)$"));
    static const QRegularExpression named(QStringLiteral("^(.+)?\\[(.+)\\]$"));
    QString rest;
    const QRegularExpressionMatch negationMatch = negation.match(piece);
    if (negationMatch.hasMatch()) {
        negated = negationMatch.captured(1) == QLatin1String("!");
        rest = negationMatch.captured(2);
    }
    QString name = rest;
    QString content;
    const QRegularExpressionMatch namedMatch = named.match(rest);
    if (namedMatch.hasMatch()) {
        name = namedMatch.captured(1);
        content = namedMatch.captured(2);
    }
    // Brackets without a name list alternatives: "[viio|viiø]" yields two terms and no arguments.
    // With a name they hold arguments: "inversions[43|42]" yields the term "inversions" and the
    // arguments "43" and "42".
    if (!content.isEmpty() && name.isEmpty())
        terms = content.split(QLatin1Char('|'));
    else
        terms = QStringList{name};
    // Splitting empty content still yields one empty argument, so a bare "inversions" holds for a
    // chord without a figure.
    if (!name.isEmpty())
        arguments = content.split(QLatin1Char('|'));
}

ChordPattern::ChordPattern(const QString &text)
{
    for (const QString &piece : text.split(QLatin1Char('_')))
        groups.append(ChordPatternGroup(piece));
}

bool ChordPattern::matches(const ChordLabel &label) const
{
    for (const ChordPatternGroup &group : groups) {
        bool holds = false;
        for (const QString &term : group.terms) {
            if (matchesTerm(group, term, label)) {
                holds = true;
                break;
            }
        }
        // Equality covers both ways to fail: a plain group with no true term and a negated group
        // with one. "!applied" thus rejects a label whose appliedText is filled.
        if (holds == group.negated)
            return false;
    }
    return true;
}

bool ChordPattern::matchesTerm(const ChordPatternGroup &group, const QString &term, const ChordLabel &label)
{
    const THar_DBChord *chord = label.chord;
    if (term == QLatin1String("*"))
        return true;
    if (term == QLatin1String("mix")) {
        const bool diatonic = label.tonality == TTonalityNS::tonMajor ? chord && chord->majDiatonic
                                                                       : chord && chord->minDiatonic;
        // A label without a record counts as not diatonic, so "mix" holds for it, as "triad" does
        // below.
        return !diatonic;
    }
    if (term == QLatin1String("seventh"))
        return chord && chord->seventh;
    if (term == QLatin1String("triad"))
        return !(chord && chord->seventh);
    if (term == QLatin1String("applied"))
        return !label.appliedText.isEmpty();
    // The sign is part of the numeral: "III+" is uppercase and "viio" lowercase, while "VIIo"
    // would be neither.
    if (term == QLatin1String("uppercase"))
        return label.numeral == label.numeral.toUpper();
    if (term == QLatin1String("lowercase"))
        return label.numeral == label.numeral.toLower();
    // The whole figure must equal an argument, so "4" does not accept "43"; "contains" below
    // searches for a substring.
    if (term == QLatin1String("inversions"))
        return group.arguments.contains(label.figure);
    if (term == QLatin1String("contains")) {
        for (const QString &argument : group.arguments) {
            if (label.symbolText.contains(argument))
                return true;
        }
        return false;
    }
    return term == label.numeral;
}

QList<ChordPattern> chordPatternList(const QString &text)
{
    QList<ChordPattern> patterns;
    for (const QString &piece : splitCommaList(text))
        patterns.append(ChordPattern(piece));
    return patterns;
}

int firstMatchingPattern(const QList<ChordPattern> &patterns, const ChordLabel &label)
{
    // The first hit wins, so a narrow pattern must precede a broader one to be found.
    for (int n = 0; n < patterns.size(); ++n) {
        if (patterns.at(n).matches(label))
            return n;
    }
    return -1;
}

} // namespace TPartWriting
