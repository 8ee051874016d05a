/*
 * Fills the content options from the score's parts and checks a selection range against the
 * score's size. The options are emptied first and then get an entry per part; a range has to lie
 * inside the parts, bars and bar lengths and to run forwards.
 */
#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/options/notation_content_options.h"
#include "notation/part/notation_part.h"

using Usage = TNotationContentOptions::VoiceUsage;

void TNotationScore::ContentOptionsPartsGet(TNotationContentOptions &options) const
{
    options.listsClear();
    const int count = PartCount();
    // A single part is the one the student edits; otherwise the author picks.
    const bool editSingle = options.partsUsage == TNotationContentOptions::PartsUsage::Edit && count == 1;
    for (int p = 0; p < count; ++p) {
        TNotationContentOptions::PartEntry &entry = options.partEntry(p);
        entry.voice1 = editSingle ? Usage::Editable : Usage::Active;
        // Voice 2 counts just where the part has events at voice index 1, and it then takes the
        // same usage as voice 1.
        entry.voice2 = Part(p)->HasEvents(1) ? entry.voice1 : Usage::NotActive;
        entry.percussion = false;
    }
}

bool TNotationScore::RangeValid(const TNotationSelection &range) const
{
    const int partCount = PartCount();
    const int barCount = BarCount();
    if (range.firstPart < 0 || range.firstPart >= partCount || range.lastPart < 0 || range.lastPart >= partCount)
        return false;
    if (range.firstBar < 0 || range.firstBar >= barCount || range.lastBar < 0 || range.lastBar >= barCount)
        return false;
    if (range.firstOffset < 0 || range.firstOffset >= BarAt(range.firstBar)->Length())
        return false;
    if (range.lastOffset < -1 || range.lastOffset >= BarAt(range.lastBar)->Length())
        return false;
    // The first level that differs settles the order: part 0 bar 3 to part 1 bar 2 passes, while
    // bar 3 to bar 2 within one part fails.
    if (range.lastPart != range.firstPart)
        return range.lastPart > range.firstPart;
    if (range.lastBar != range.firstBar)
        return range.lastBar > range.firstBar;
    // -1 is the end of the bar, after every offset.
    return range.lastOffset == -1 || range.lastOffset >= range.firstOffset;
}
