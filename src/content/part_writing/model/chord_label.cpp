/*
 * Turns a chord record or a bar symbol into symbol text and takes that text apart for the chord
 * patterns. ChordLabel fetches the text through chordSymbolText, cuts off the applied target,
 * splits the rest at its bars into numeral and figure, and then reads the degrees from the record
 * that effectiveChord picks. The text steps build on each other, so their order matters.
 */
#include "content/part_writing/model/chord_label.h"

#include "content/harmony/chord_label_options.h"
#include "content/harmony/har_data.h"
#include "content/harmony/har_db_chord.h"
#include "content/part_writing/model/chord_queries.h"
#include "notation/bar/widgets/notation_bar_chord.h"

#include <QtCore/QRegularExpression>

#include <cstdlib>

namespace TPartWriting {

namespace {

// Head and tail of a text split at its last "|"; the whole text and nothing without one.
std::pair<QString, QString> splitAtLastBar(const QString &text)
{
    // The greedy first group finds the last bar that has text on both sides, so "V|" or "|7" comes
    // back whole with an empty tail.
    static const QRegularExpression lastBar(QStringLiteral("^(.+)\\|(.+)$"));
    const QRegularExpressionMatch match = lastBar.match(text);
    if (!match.hasMatch())
        return {text, QString()};
    return {match.captured(1), match.captured(2)};
}

} // namespace

TKey chordSymbolKey(const TNotationBarChord *symbol)
{
    if (!symbol)
        return TKey();
    // The signature's sign travels separately from its size: -3 is passed as 3 and false, and 0
    // counts as non-negative.
    return TKey(symbol->figureKeyMinor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor,
                std::abs(symbol->figureKeySig), symbol->figureKeySig >= 0);
}

QString chordNumberText(int chordNum, bool minor, int style)
{
    return THarData::instance().chordLabel(chordNum, style == 1, TChordLabelOptions(), minor);
}

QString chordSymbolText(const THar_DBChord *chord, int tonality)
{
    if (!chord)
        return QString();
    return chordNumberText(chord->chordNum, tonality == TTonalityNS::tonHarmonicMinor, 1);
}

QString barChordText(const TNotationBarChord *symbol)
{
    return symbol ? chordNumberText(symbol->BaseChordNum(), symbol->figureKeyMinor, 0) : QString();
}

ChordLabel::ChordLabel(const THar_DBChord *chord, int tonality)
    : chord(chord), baseChord(effectiveChord(chord)), tonality(tonality)
{
    symbolText = chordSymbolText(chord, tonality);
    static const QRegularExpression bracketed(QStringLiteral("^\\[(.+)\\]$"));
    isBracketed = bracketed.match(symbolText).hasMatch();

    // The supplied symbols write the applied separator without blanks ("V|7/V"); the
    // patterns of the rule options name targets in the spaced form ("contains[/ vi]"), so
    // the text is kept in that form.
    static const QRegularExpression applied(QStringLiteral("^(.+?) ?\\/ ?(.+)$"));
    QString main = symbolText;
    const QRegularExpressionMatch appliedMatch = applied.match(symbolText);
    if (appliedMatch.hasMatch()) {
        main = appliedMatch.captured(1);
        appliedText = appliedMatch.captured(2);
        symbolText = main + QStringLiteral(" / ") + appliedText;
    }

    const auto [head, tail] = splitAtLastBar(main);
    // The second split serves texts with two bars: "vii|o4|3" gives "vii", "o4" and "3", hence
    // sign "o", numeral "viio" and figure "43". With one bar, "V|7" leaves middle empty and the
    // tail "7" becomes upper.
    const auto [numeralPart, middle] = splitAtLastBar(head);
    const QString upper = middle.isEmpty() ? tail : middle;
    const QString lower = middle.isEmpty() ? QString() : tail;

    static const QRegularExpression sign(QStringLiteral("^([o\\x{00F8}\\+])?(.*)$"));
    const QRegularExpressionMatch signMatch = sign.match(upper);
    qualitySign = signMatch.captured(1);
    numeral = numeralPart + qualitySign;
    figure = signMatch.captured(2) + lower;

    memberDegrees = chordMemberDegrees(baseChord);
    rootPositionDegrees = chordMemberDegrees(rootPositionChord(baseChord));
    // The qualified name is needed because the member bassDegree hides the free function here.
    bassDegree = TPartWriting::bassDegree(baseChord);
}

} // namespace TPartWriting
