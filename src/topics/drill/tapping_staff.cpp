/*
 * Writes the defaults into the score first, then appends one part and loads the notes into it with
 * the same clef and meter, so score and part agree.
 */
#include "topics/drill/tapping_staff.h"

#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

void TTappingStaff::load(TNotationScore &score, const TMidiPlayList &notes) const
{
    score.barRestsDraw = false;
    // Tested for presence, not value, so a given 0 is still applied.
    if (justified)
        score.justified = *justified;
    score.defaultClefValue = clef;
    score.KeySigSet(keySignature);
    if (minimumBelow)
        score.minimumBelowDefault = *minimumBelow;
    score.defaultMeter = timeSig;
    score.defaultBeatGrouping = beatGrouping;
    score.defaultBeamGrouping = beamGrouping;
    if (timeSigDraw)
        score.timeSigDraw = *timeSigDraw;
    TNotationPart *part = score.PartAdd(-1);
    part->ClefSet(clef);
    part->PlayNotesLoadMeter(notes, timeSig, 0, TNotationStemDirectionNS::StemEither, true);
    part->StaffLinesSet(staffLines);
}
