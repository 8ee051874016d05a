#pragma once

#include "notation/model/notation_note_indexes.h"

// The address of note of event in measure of part 0, voice 0.
inline TNotationNoteIndexes at(int measure, int event, int note = 0)
{
    TNotationNoteIndexes indexes;
    indexes.measureIndex = measure;
    indexes.eventIndex = event;
    indexes.noteIndex = note;
    return indexes;
}
