#include "content/counterpoint/analysis/position.h"

#include "content/counterpoint/marks/counterpoint_bar_beat.h"
#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_ticks.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"

namespace TCounterpoint {

namespace {

constexpr int QuarterTicks = NotationWholeTicks / 4;

bool noteTiedOut(const TNotationEvent *event)
{
    for (int n = 0; n < event->NoteCount(); ++n) {
        if (event->NoteAt(n)->tieState != 0)
            return true;
    }
    return false;
}

// A note of the earlier event is tied and the later event holds its pitch.
bool tiedInto(const TNotationEvent *earlier, const TNotationEvent *later)
{
    for (int n = 0; n < earlier->NoteCount(); ++n) {
        const TNotationNote *note = earlier->NoteAt(n);
        if (note->tieState == 0)
            continue;
        for (int k = 0; k < later->NoteCount(); ++k) {
            const TNotationNote *candidate = later->NoteAt(k);
            if (candidate->noteName == note->noteName && candidate->octave == note->octave)
                return true;
        }
    }
    return false;
}

// The event before in the same voice of the part, reaching back into the measure before.
const TNotationEvent *previousEvent(const Position &position)
{
    const TNotationNoteIndexes &at = position.indexes;
    if (at.eventIndex > 0)
        return position.refs.voice->Event(at.eventIndex - 1);
    if (at.measureIndex == 0 || !position.refs.part)
        return nullptr;
    const TNotationMeasure *measure = position.refs.part->MeasureAt(at.measureIndex - 1);
    if (!measure || at.voiceIndex >= measure->VoiceCount())
        return nullptr;
    const TNotationVoice *voice = measure->VoiceAt(at.voiceIndex);
    return voice->Count() > 0 ? voice->Event(voice->Count() - 1) : nullptr;
}

} // namespace

Position::Position(TNotationScore *score, int part, int measure, int voice, int event, int note)
    : score(score)
{
    indexes.partIndex = part;
    indexes.measureIndex = measure;
    indexes.voiceIndex = voice;
    indexes.eventIndex = event;
    indexes.noteIndex = note;
    if (score)
        refs = score->NoteIndexesResolve(indexes);
}

bool Position::sameNote(const Position &a, const Position &b)
{
    return a.indexes == b.indexes;
}

int Position::barNumber() const
{
    return indexes.measureIndex + 1;
}

int Position::beat() const
{
    if (!refs.event)
        return -1;
    const int meter = refs.bar ? refs.bar->meterCode : TTimeSigNS::ts44;
    // The beat of 2/2 is a half note: counted that way, the four quarters of a bar would
    // share two beats. Counting quarters gives each a beat of its own and leaves half
    // notes on 1 and 3.
    const int beatTicks = meter == TTimeSigNS::ts22 ? QuarterTicks : meterBeatTicks(meter);
    return beatTicks > 0 ? refs.event->offset / beatTicks + 1 : 1;
}

BarBeat Position::barBeat() const
{
    return BarBeat{barNumber(), beat()};
}

bool Position::inFirstBar() const
{
    return score && indexes.measureIndex == 0 && score->BarCount() >= 3;
}

bool Position::inMiddleBar() const
{
    return score && indexes.measureIndex != 0 && !inPenultimateBar() && !inLastBar();
}

bool Position::inPenultimateBar() const
{
    return score && score->BarCount() == indexes.measureIndex + 2;
}

bool Position::inLastBar() const
{
    return score && score->BarCount() == indexes.measureIndex + 1;
}

bool Position::isWholeNote() const
{
    return refs.event && refs.event->duration == 1;
}

bool Position::isHalfNote() const
{
    return refs.event && refs.event->duration == 2;
}

bool Position::isPlainWholeNote() const
{
    return isWholeNote() && isNote() && !isTiedToNext() && !isTiedFromPrevious();
}

bool Position::isPlainHalfNote() const
{
    return isHalfNote() && isNote() && !isTiedToNext() && !isTiedFromPrevious();
}

bool Position::isHalfRest() const
{
    return isRest() && refs.event->duration == 2;
}

bool Position::isRest() const
{
    return refs.event && refs.event->rest;
}

bool Position::isNote() const
{
    return refs.event && !refs.event->rest;
}

bool Position::isTiedToNext() const
{
    // The written tie of a note, so that an answer reads the same laid out or not.
    return refs.event && !refs.event->rest && noteTiedOut(refs.event);
}

bool Position::isTiedFromPrevious() const
{
    // From the written ties, as isTiedToNext, so that layout makes no difference.
    if (!refs.event || refs.event->rest)
        return false;
    const TNotationEvent *previous = previousEvent(*this);
    return previous && !previous->rest && tiedInto(previous, refs.event);
}

bool Position::isEditable() const
{
    return refs.event && refs.event->editable;
}

int Position::barOffset() const
{
    return refs.event ? refs.event->offset : 0;
}

TPitch Position::pitch() const
{
    return refs.note ? refs.note->Pitch() : TPitch();
}

TPitch pitchAt(const TNotationScore *score, const TNotationNoteIndexes &indexes)
{
    return score->Part(indexes.partIndex)
        ->MeasureAt(indexes.measureIndex)
        ->VoiceAt(indexes.voiceIndex)
        ->Event(indexes.eventIndex)
        ->NoteAt(indexes.noteIndex)
        ->Pitch();
}

} // namespace TCounterpoint
