#pragma once

#include "content/music/note_name.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"

namespace Transpose {

// Calls visit(note) for every spelled note of the measure's events that are not rests,
// voice by voice; stops and returns false as soon as visit does.
template<typename Visit>
bool measureNotesVisit(const TNotationMeasure &measure, Visit visit)
{
    for (int v = 0; v < measure.VoiceCount(); ++v) {
        const TNotationVoice *voice = measure.VoiceAt(v);
        for (int e = 0; e < voice->Count(); ++e) {
            const TNotationEvent *event = voice->Event(e);
            if (event->IsRest())
                continue;
            for (int n = 0; n < event->NoteCount(); ++n) {
                TNotationNote *note = event->NoteAt(n);
                if (note->noteName != TNoteNameNS::nnNone && !visit(note))
                    return false;
            }
        }
    }
    return true;
}

} // namespace Transpose
