/*
 * Moves the fixed flag and fixed note between the level's members and a query, and picks the start
 * note of a question. Reading stores both values before judging them, so choosing can test them
 * again and fall back to the range.
 */
#include "topics/level_start_note/level_start_note_range.h"

#include "database/sql/sql_query.h"
#include "sound/midi/pitch_play_string.h"

namespace {

const QString FixedColumn = QStringLiteral("START_FIXED");
const QString NoteColumn = QStringLiteral("STARTING_NOTE");

} // namespace

void TLevelStartNoteRange::bindValues(TSqlQuery &query) const
{
    query.bindInt(FixedColumn, fixedStart ? 1 : 0);
    query.bindString(NoteColumn, TPitchPlayString::toPlayString(startNote));
}

void TLevelStartNoteRange::readValues(TSqlQuery &query)
{
    parseError = parseFixedNote(query);
}

QString TLevelStartNoteRange::parseFixedNote(TSqlQuery &query)
{
    fixedStart = query.valueInt(FixedColumn) != 0;
    const QString text = query.valueString(NoteColumn);
    startNote = TPitchPlayString::fromPlayString(text);
    // Flag 0 with unreadable text gives no message; flag 1 with the same text gives one, with
    // startNote already set to none.
    if (fixedStart && startNote.isNone())
        return tr("Unable to parse fixed starting note '%1'").arg(text);
    return QString();
}

TPitch TLevelStartNoteRange::chooseStartNote(int span, bool up, int spellingMode) const
{
    if (fixedStart && !startNote.isNone())
        return startNote;
    return randomStartNote(span, up, spellingMode);
}
