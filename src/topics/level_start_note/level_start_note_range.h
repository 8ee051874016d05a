#pragma once

#include "content/music/start_note_range.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class TSqlQuery;

// The start-note block of a level: questions start on the fixed note, or on a random note
// of the note range, whose kind says where the range comes from (kind 2: the signed-in
// user's singing range). The level row keeps the fixed flag in START_FIXED and the fixed
// note as note-string text in STARTING_NOTE. A stored fixed note that could not be read
// leaves its message here, so that the level can say what is wrong with it; the level
// still runs, drawing its start notes from the range.
class TLevelStartNoteRange : public TStartNoteRange
{
    Q_DECLARE_TR_FUNCTIONS(TLevelStartNoteRange)

public:
    TLevelStartNoteRange() = default;

    // Binds :START_FIXED (0 or 1) and :STARTING_NOTE (empty for no note).
    void bindValues(TSqlQuery &query) const;
    // Reads both columns; parseError takes what parseFixedNote answers.
    void readValues(TSqlQuery &query);
    // Takes START_FIXED and STARTING_NOTE from the current row; the message when the level
    // fixes its start note but the text holds no note, else empty.
    QString parseFixedNote(TSqlQuery &query);
    // The fixed note when the level fixes one that was read, else a random note of the
    // range (see TStartNoteRange::randomStartNote).
    TPitch chooseStartNote(int span, bool up, int spellingMode) const;

    // Empty when the fixed note was read, or when there is none.
    QString parseError;
};
