#pragma once

#include <QtCore/QString>

class THar_DBChord;
class TNotationBarChord;
class TNotationDivision;

namespace TPartWriting {

// The Roman-numeral chord symbols of one division: one, or two for a pivot chord (the
// chord is approached through the first and judged and left through the last).
class ChordPair
{
public:
    // From the division's own widgets: its chord symbols that are not jazz symbols.
    explicit ChordPair(const TNotationDivision *division = nullptr);

    THar_DBChord *firstHarChord() const;
    int firstChordNum() const;
    QString firstSymbolText() const;
    // The same for the last symbol (the first when there is one).
    THar_DBChord *secondHarChord() const;
    int secondChordNum() const;
    QString secondSymbolText() const;

    bool hasChord = false;
    TNotationBarChord *first = nullptr;
    TNotationBarChord *second = nullptr;
    TNotationBarChord *last = nullptr;
    // One symbol that carries its own key.
    bool singleWithKey = false;
    bool isPair = false;
};

} // namespace TPartWriting
