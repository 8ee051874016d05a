#pragma once

#include "content/harmony/har_db_chord.h"
#include "content/music/key.h"
#include "content/music/note_name.h"
#include "sound/midi/midi_play_list.h"

#include <array>

// A chord's pure construction as ascending whole notes from middle C upwards, for showing
// or playing the chord itself. The chord records cannot build play lists (they sit below
// the sound area), so this lives with the generator that voices them.
namespace THarPureChordNotes {

// degreeNames: the note names of the degrees 1 to 7; each note adds its degree's accidental.
void pureChordNotes(const THar_DBChord &chord, const std::array<TNoteName, 7> &degreeNames,
                    TMidiPlayList &out);
// The degrees spelled in the key.
void pureChordNotes(const THar_DBChord &chord, const TKey &key, TMidiPlayList &out);

} // namespace THarPureChordNotes
