#pragma once

#include "content/music/pitch.h"

#include <QtCore/QString>

// One pitch written in, and read back from, the note-string language. The theory values
// cannot reach the play list, so these conversions of a single pitch live beside it.
namespace TPitchPlayString {

// The pitch as a note string holding just its first note; the none pitch when the text
// yields no note.
TPitch fromPlayString(const QString &text, bool preferSharps = false);
// The pitch as one note without a length; empty for the none pitch.
QString toPlayString(const TPitch &pitch);
// The pitch as one note with the given note value; empty for the none pitch.
QString toNoteString(const TPitch &pitch, int durationCode);

} // namespace TPitchPlayString
