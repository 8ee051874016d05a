#pragma once

// Counterpoint event records made by hand, as the analysis fills them for the helpers:
// the pitches, the vertical interval, bar and beat, and the address of the cantus-firmus
// note of the bar (one whole note per bar, so its measure is the bar).

#include "content/counterpoint/analysis/note_analysis.h"
#include "content/counterpoint/helpers/pitch_interval.h"

namespace CounterpointRecords {

// Octave 5 holds middle C, so C4 in the usual naming is pitch(nnC, 4).
inline TPitch pitch(TNoteName name, int usualOctave)
{
    return TPitch(name, usualOctave + 1);
}

inline TCounterpoint::NoteAnalysis note(const TPitch &cp, const TPitch &cf, int bar = 1, int beat = 1, bool cpUpper = true)
{
    TCounterpoint::NoteAnalysis record;
    record.cpPitch = cp;
    record.cpMidi = cp.midiNote();
    record.cfPitch = cf;
    record.cfMidi = cf.midiNote();
    record.cpUpper = cpUpper;
    record.voicesCrossed = cpUpper ? record.cpMidi < record.cfMidi : record.cfMidi < record.cpMidi;
    record.vertical = TCounterpoint::PitchInterval(cf, cp);
    record.bar = bar;
    record.beat = beat;
    record.cpPosition.indexes.partIndex = cpUpper ? 0 : 1;
    record.cpPosition.indexes.measureIndex = bar - 1;
    record.cfPosition.indexes.partIndex = cpUpper ? 1 : 0;
    record.cfPosition.indexes.measureIndex = bar - 1;
    return record;
}

inline TCounterpoint::NoteAnalysis rest(const TPitch &cf, int bar = 1, int beat = 1)
{
    TCounterpoint::NoteAnalysis record = note(TPitch(), cf, bar, beat);
    record.isRest = true;
    record.cpMidi = 0;
    record.voicesCrossed = false;
    record.vertical = TCounterpoint::PitchInterval();
    return record;
}

inline TCounterpoint::NoteAnalysis tied(TCounterpoint::NoteAnalysis record)
{
    record.tiedFromPrevious = true;
    return record;
}

} // namespace CounterpointRecords
