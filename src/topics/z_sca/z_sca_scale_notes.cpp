/*
 * Writes a scale into the caller's list and then transposes it there; what the list held before is
 * lost.
 */
#include "topics/z_sca/z_sca_scale_notes.h"

#include "content/theory_reference/scale.h"
#include "sound/midi/midi_play_list.h"

namespace ScaleNotes {

TKeySignature onStartPitch(const TScale &scale, int direction, const TPitch &start, TMidiPlayList &list)
{
    list.clear();
    scale.toNotation(list, direction);
    return list.transposeToDegreeStart(start, 1);
}

} // namespace ScaleNotes
