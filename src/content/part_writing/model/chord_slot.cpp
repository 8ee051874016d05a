/*
 * Builds the harmony analysis of a slot from a chord symbol and the slot's sorted notes, and finds
 * the widgets and the chord symbol standing at an offset of a bar. The analysis reads sortedNotes,
 * so that list has to be filled before harmonyOf is called.
 */
#include "content/part_writing/model/chord_slot.h"

#include "content/harmony/har_data.h"
#include "content/part_writing/model/chord_label.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"

namespace TPartWriting {

ChordHarmony ChordSlot::harmonyOf(const ChordSlot &slot, const TNotationBarChord *symbol)
{
    // A slot keeps its chord only with a usable symbol at its offset; a division without
    // symbols of its own is analysed through that one.
    if (!symbol)
        symbol = slot.chordSymbol;
    ChordHarmony harmony;
    // With no symbol on either side the analysis still runs, on a null chord record.
    const HarmonyChordInfo info(symbol ? THarData::instance().chord(symbol->BaseChordNum()) : nullptr);
    harmony.initSpelling(chordSymbolKey(symbol), info);
    harmony.setSlotNoteNames(noteNamesOf(slot.sortedNotes));
    harmony.chordNumber = info.chordNumber;
    harmony.baseChordNumber = info.baseChordNumber;
    harmony.notes = slot.sortedNotes;
    // The four member names are not assigned in this function; they come from the set-up calls
    // above, which therefore have to stay ahead of these filters.
    harmony.rootNotes = notesWithNoteName(harmony.notes, harmony.chordRootName);
    harmony.thirdNotes = notesWithNoteName(harmony.notes, harmony.chordThirdName);
    harmony.fifthNotes = notesWithNoteName(harmony.notes, harmony.chordFifthName);
    harmony.seventhNotes = notesWithNoteName(harmony.notes, harmony.chordSeventhName);
    harmony.pairIntervals = pairIntervals(harmony.notes);
    return harmony;
}

QList<TNotationBarWidget *> barWidgetsAtOffset(const TNotationBar *bar, int offset)
{
    QList<TNotationBarWidget *> widgets;
    if (!bar)
        return widgets;
    for (int w = 0; w < bar->WidgetCount(); ++w) {
        TNotationBarWidget *widget = bar->Widget(w);
        if (widget && widget->offset == offset)
            widgets.append(widget);
    }
    return widgets;
}

TNotationBarChord *chordSymbolInBar(const TNotationBar *bar, int offset)
{
    for (TNotationBarWidget *widget : barWidgetsAtOffset(bar, offset)) {
        auto *symbol = dynamic_cast<TNotationBarChord *>(widget);
        // A jazz symbol does not end the search: if one comes first and another chord symbol
        // shares its offset, the second is returned.
        if (symbol && !symbol->IsJazz())
            return symbol;
    }
    return nullptr;
}

} // namespace TPartWriting
