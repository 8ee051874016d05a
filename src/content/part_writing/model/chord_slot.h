#pragma once

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_pair.h"

#include <QtCore/QList>

class TNotationBar;
class TNotationBarChord;
class TNotationBarWidget;
class TNotationDivision;
class TNotationEvent;
class TNotationNote;

namespace TPartWriting {

// One time point of a four-part score that carries a chord symbol, with the notes that
// sound there in voice order (column 0 the soprano .. column 3 the bass). Borrows every
// pointer from the score.
class ChordSlot
{
public:
    // The analysis of one of the slot's chord symbols in its key.
    static ChordHarmony harmonyOf(const ChordSlot &slot, const TNotationBarChord *symbol);

    TNotationDivision *division = nullptr;
    QList<TNotationEvent *> events;
    QList<TNotationNote *> notes;
    // The first Roman-numeral symbol among the bar's widgets at the division's offset.
    TNotationBarChord *chordSymbol = nullptr;
    ChordPair pair;
    QList<TNotationNote *> slotNotes;
    QList<TNotationNote *> sortedNotes;
    int barIndex = -1;
    int barOffset = -1;
};

// The bar's widgets at the offset, in widget order.
QList<TNotationBarWidget *> barWidgetsAtOffset(const TNotationBar *bar, int offset);
// The first chord symbol at the offset that is not a jazz symbol; null for none.
TNotationBarChord *chordSymbolInBar(const TNotationBar *bar, int offset);

} // namespace TPartWriting
