#pragma once

// The address of one note of a score: part, measure, voice, event and note index.
struct TNotationNoteIndexes
{
    friend bool operator==(const TNotationNoteIndexes &, const TNotationNoteIndexes &) = default;

    int part = 0;
    int measure = 0;
    int voice = 0;
    int event = 0;
    int note = 0;
};
