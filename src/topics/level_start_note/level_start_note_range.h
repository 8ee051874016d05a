#pragma once

#include "content/music/start_note_range.h"

#include <QtCore/QString>

// The start-note block of a level: questions start on the fixed note, or on a random note
// of the note range, whose kind says where the range comes from (kind 2: the signed-in
// user's singing range). A stored fixed note that could not be read leaves its message
// here, so that the level can say what is wrong with it; the level still runs, drawing
// its start notes from the range.
class TLevelStartNoteRange : public TStartNoteRange
{
public:
    TLevelStartNoteRange() = default;

    // Empty when the fixed note was read, or when there is none.
    QString parseError;
};
