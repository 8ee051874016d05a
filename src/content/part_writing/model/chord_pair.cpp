/*
 * Picks at most two non-jazz chord symbols from a division and settles which one the chord is
 * entered by and which one it is left by. The constructor fixes first, second and last; the
 * accessors then derive numbers, texts and records from them.
 */
#include "content/part_writing/model/chord_pair.h"

#include "content/harmony/har_data.h"
#include "content/part_writing/model/chord_label.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/symbols/notation_division.h"

#include <utility>

namespace TPartWriting {

ChordPair::ChordPair(const TNotationDivision *division)
{
    if (!division)
        return;
    QList<TNotationBarChord *> kept;
    for (int w = 0; w < division->widgets.Count() && kept.size() < 2; ++w) {
        auto *symbol = dynamic_cast<TNotationBarChord *>(division->widgets.At(w));
        if (symbol && symbol->WidgetType() == TNotationBarWidgetTypeNS::bwtChordSymbol && !symbol->IsJazz())
            kept.append(symbol);
    }
    if (kept.isEmpty())
        return;
    hasChord = true;
    first = last = kept.first();
    singleWithKey = first->figureKeySet;
    if (kept.size() < 2)
        return;
    singleWithKey = false;
    isPair = true;
    second = last = kept.at(1);
    // The symbol that brings the new key is the one the chord is judged and left by.
    if (first->figureKeySet && !second->figureKeySet) {
        // A key on the earlier symbol only reverses the pair: A with a key and B without become
        // first B, second A. At this moment last still points to B and has to be set again.
        std::swap(first, second);
        last = second;
    }
}

THar_DBChord *ChordPair::firstHarChord() const
{
    return THarData::instance().chord(firstChordNum());
}

int ChordPair::firstChordNum() const
{
    return first ? first->BaseChordNum() : 0;
}

QString ChordPair::firstSymbolText() const
{
    return barChordText(first);
}

THar_DBChord *ChordPair::secondHarChord() const
{
    return THarData::instance().chord(secondChordNum());
}

int ChordPair::secondChordNum() const
{
    // Reading last instead of second lets a lone symbol answer for both ends.
    return last ? last->BaseChordNum() : 0;
}

QString ChordPair::secondSymbolText() const
{
    return barChordText(last);
}

} // namespace TPartWriting
