#pragma once

#include "content/music/key.h"
#include "content/music/sca_deg.h"

#include <QtCore/QList>
#include <QtCore/QString>

class THar_DBChord;
class TNotationBarChord;

namespace TPartWriting {

// The key a chord symbol stands in: its own key fields ("figure-key-minor",
// "figure-key-sig").
TKey chordSymbolKey(const TNotationBarChord *symbol);
// The record's first symbol text of the mode with its "|" separators (minor for tonality
// 2); "[n]" without a record or text, empty for a number of 0 or less.
QString chordSymbolText(const THar_DBChord *chord, int tonality);
// The symbol text of a chord number; style 1 keeps the "|" separators, style 0 drops the
// first and turns the others into "/".
QString chordNumberText(int chordNum, bool minor, int style);
// The display text (style 0) of a chord symbol's chord, in its minor form when the symbol's
// key is minor.
QString barChordText(const TNotationBarChord *symbol);

// A chord's symbol text split into numeral (with its quality sign), figure and applied
// target, as the chord patterns read it, with the degrees of its base record.
class ChordLabel
{
public:
    ChordLabel(const THar_DBChord *chord = nullptr, int tonality = 1);

    const THar_DBChord *chord = nullptr;
    // The linked base record of an applied chord, else the chord.
    const THar_DBChord *baseChord = nullptr;
    int tonality = 1;
    // chordSymbolText, an applied chord's target after " / ".
    QString symbolText;
    // The text is "[n]": a chord number without a record.
    bool isBracketed = false;
    QString appliedText;
    QString qualitySign;
    QString numeral;
    QString figure;
    QList<TScaDeg> memberDegrees;
    QList<TScaDeg> rootPositionDegrees;
    TScaDeg bassDegree;
};

} // namespace TPartWriting
