#pragma once

#include "content/part_writing/model/analysed_chord.h"

namespace TPartWriting {

// Whether the note moves on to the next by a step or a semitone, as the hidden fifths and
// hidden octaves rules ask of a part.
inline bool movesByStep(const Note &note)
{
    return note.toNext.byStep || note.toNext.bySemitone;
}

} // namespace TPartWriting
