/*
 * Converts a single pitch by passing it through a temporary play list, so the list's own parser
 * and writer define the text.
 */
#include "sound/midi/pitch_play_string.h"

#include "sound/midi/midi_play_list.h"

namespace TPitchPlayString {

TPitch fromPlayString(const QString &text, bool preferSharps)
{
    TMidiPlayList list;
    list.setNoteString(text, preferSharps);
    // Later entries are ignored, and a rest in first place gives the none pitch as well.
    return list.isEmpty() ? TPitch() : list.first().pitch();
}

QString toPlayString(const TPitch &pitch)
{
    if (pitch.isNone())
        return QString();
    TMidiPlayList list;
    list.addPitch(pitch, 4);
    return list.toPitchString(false);
}

QString toNoteString(const TPitch &pitch, int durationCode)
{
    if (pitch.isNone())
        return QString();
    TMidiPlayList list;
    list.addPitch(pitch, durationCode);
    return list.toNoteString(false);
}

} // namespace TPitchPlayString
