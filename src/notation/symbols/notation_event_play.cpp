/*
 * Converts a notation event to and from a run of play-list entries. A chord gives one entry per
 * note, and only the last of them keeps the duration. Loading goes the other way: the run becomes
 * the notes of one event, and entries with a positive duration set its timing.
 */
#include "notation/symbols/notation_event.h"

#include "content/music/note_name.h"
#include "sound/midi/midi_play_list.h"

void TNotationEvent::PlayNotesGet(TMidiPlayList &list) const
{
    if (barOffsetMin > 0 && gapBefore > 0)
        list.addRestTicks(gapBefore);
    if (IsRest()) {
        list.append(PlayNote(0));
        return;
    }
    // Three notes of duration 8 go out with durations 0, 0 and 8.
    for (int n = 0; n < notes.Count(); ++n) {
        TMidiPlayNote entry = PlayNote(n);
        if (n + 1 < notes.Count())
            entry.duration = 0;
        list.append(entry);
    }
}

// Returns the index of the next entry to load: a run 4 to 6 returns 7, while an empty run returns
// first with only the wanted stem direction changed.
int TNotationEvent::PlayNotesLoad(const TMidiPlayList &list, int first, int last, int stemWanted)
{
    stemDirectionWanted = stemWanted;
    if (last < first)
        return first;
    for (int k = first; k <= last; ++k) {
        const TMidiPlayNote &entry = list.at(k);
        const int i = k - first;
        rest = entry.rest;
        if (entry.duration > 0) {
            duration = entry.duration;
            dotCount = entry.dotted;
            if (entry.tupletBase != -1) {
                tupletBase = entry.tupletBase;
                tupletLeft = entry.tupletLeft;
                tupletRight = entry.tupletRight;
                tupletPosition = entry.tupletPosition;
            }
        }
        if (entry.rest || entry.noteName == TNoteNameNS::nnNone)
            continue;
        // Skipped entries still use up an index, so placeholders may be needed before note i
        // exists.
        while (notes.Count() <= i)
            notes.NoteAdd(TNoteNameNS::nnC, 5, false, false);
        TNotationNote *note = notes.Item(i);
        note->noteName = entry.noteName;
        note->octave = entry.octave;
        note->courtesy = entry.courtesy;
        note->tieState = entry.tied ? 1 : 0;
    }
    return last + 1;
}

TMidiPlayNote TNotationEvent::PlayNote(int n) const
{
    TMidiPlayNote entry;
    entry.duration = duration;
    entry.rest = rest;
    entry.dotted = dotCount;
    entry.tupletBase = tupletBase;
    entry.tupletLeft = tupletLeft;
    entry.tupletRight = tupletRight;
    entry.tupletPosition = TDuration::NotationPosition(tupletPosition);
    // With no note at n, as for an event without notes, the note fields keep their defaults.
    if (n < notes.Count()) {
        const TNotationNote *note = notes.Item(n);
        entry.noteName = TNoteName(note->noteName);
        entry.octave = note->octave;
        entry.courtesy = note->courtesy;
        entry.tied = note->tieState != 0;
    }
    entry.updateNoteNum();
    return entry;
}
