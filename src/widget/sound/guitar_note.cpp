/*
 * Converts between a pitch and a place on the neck, with openString giving the pitch of each
 * string; input that fits no string and fret ends in clear, which leaves editable as it was.
 */
#include "widget/sound/guitar_note.h"

#include "content/music/note_desc.h"

int TGuitarNote::openString(int string)
{
    static constexpr int open[kStrings] = {64, 59, 55, 50, 45, 40};
    return string >= 0 && string < kStrings ? open[string] : -1;
}

void TGuitarNote::clear()
{
    string = -1;
    fret = -1;
    pitch = TPitch();
    name.clear();
}

void TGuitarNote::setFromPitch(const TPitch &value)
{
    const int midi = value.isNone() ? -1 : value.midiNote();
    if (midi < openString(kStrings - 1) || midi > openString(0) + kFrets - 1) {
        clear();
        return;
    }
    // Open strings fall in pitch, so the first match has the lowest fret: MIDI 60 is below 64 but
    // not 59, giving string 1, fret 1.
    for (int s = 0; s < kStrings; ++s) {
        if (openString(s) <= midi) {
            string = s;
            fret = midi - openString(s);
            break;
        }
    }
    pitch = value;
    name = TNoteDesc::name(pitch.noteName);
}

void TGuitarNote::respell(bool treatAsSharp, const TSpellingMap &spellings, int fretCount)
{
    if (string < 0 || string >= kStrings || fret < 0 || fret >= fretCount) {
        clear();
        return;
    }
    pitch.setFromMidi(openString(string) + fret, treatAsSharp, spellings);
    name = TNoteDesc::name(pitch.noteName);
}
