/*
 * Prints a mapped note through pitchText, treating both kinds of missing note alike.
 */
#include "content/part_writing/model/mapped_note.h"

#include "content/part_writing/model/note_name_value.h"
#include "notation/symbols/notation_note.h"

namespace TPartWriting {

QString mappedNoteText(const MappedNote *note)
{
    // Octave -1 prints as -2.
    if (!note || !note->notationNote)
        return pitchText(TNoteNameNS::nnNone, -1);
    return pitchText(note->notationNote->noteName, note->notationNote->octave);
}

} // namespace TPartWriting
