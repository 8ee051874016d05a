/*
 * Resolves part, measure, voice, event and note indexes into references from the outermost level
 * inwards, stopping at the first index out of range, so the result may be filled only in part and
 * the caller has to test what it uses.
 */
#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"

TNotationNoteRefs TNotationScore::NoteIndexesResolve(const TNotationNoteIndexes &indexes) const
{
    // The references name the system and staff too.
    GeometryEnsure();
    TNotationNoteRefs refs;
    if (indexes.partIndex < 0 || indexes.partIndex >= parts.Count() || indexes.measureIndex < 0
        || indexes.measureIndex >= bars.Count())
        return refs;
    refs.part = parts.Part(indexes.partIndex);
    refs.bar = static_cast<TNotationBar *>(bars.At(indexes.measureIndex));
    refs.system = refs.bar->System();
    // The part index doubles as the staff index; a bar without a system leaves the staff unset.
    if (refs.system && indexes.partIndex < refs.system->StaffCount())
        refs.staff = refs.system->Staff(indexes.partIndex);
    // The bar count was checked above, but this part may hold fewer measures than the score has
    // bars.
    if (indexes.measureIndex >= refs.part->MeasureCount())
        return refs;
    refs.measure = refs.part->MeasureAt(indexes.measureIndex);
    if (indexes.voiceIndex < 0 || indexes.voiceIndex >= refs.measure->VoiceCount())
        return refs;
    refs.voice = refs.measure->VoiceAt(indexes.voiceIndex);
    if (indexes.eventIndex < 0 || indexes.eventIndex >= refs.voice->Count())
        return refs;
    refs.event = refs.voice->Event(indexes.eventIndex);
    if (indexes.noteIndex >= 0 && indexes.noteIndex < refs.event->NoteCount())
        refs.note = refs.event->NoteAt(indexes.noteIndex);
    return refs;
}
