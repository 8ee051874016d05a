#pragma once

#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/midi_play_list.h"

// What the chord drill, its form and its assessor share about a chord's notes.
namespace TZChoNotes {

// A voiced chord's upper part holds the notes above this one, its lower part those below
// LowerPartHighest.
inline constexpr int UpperPartLowest = 59;
inline constexpr int LowerPartHighest = 60;
inline constexpr int WholeNoteCode = 1;
// The chord play style of result playback: an arpeggio, then the block chord.
inline constexpr int ArpeggioThenBlock = 2;

// The first sounding note; no pitch when there is none.
inline TPitch firstPitch(const TMidiPlayList &notes)
{
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote())
            return note.pitch();
    }
    return TPitch();
}

// Marks the first note of the part's first measure as the given one, which the student
// cannot change.
inline void markFirstNoteGiven(TNotationPart *part)
{
    if (!part || part->MeasureCount() == 0)
        return;
    TNotationVoice *voice = part->MeasureAt(0)->VoiceAt(0);
    if (voice && voice->Count() > 0 && voice->Event(0)->NoteCount() > 0)
        voice->Event(0)->Note(0)->editable = false;
}

} // namespace TZChoNotes
