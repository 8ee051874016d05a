/*
 * Keeps the number, pitch and name of a held key in step: a value in range sets all three, any
 * other clears them. editable and velocity are left alone throughout.
 */
#include "sound/instruments/pressed_key.h"

#include "content/music/note_desc.h"

void TPressedKey::clear()
{
    midiNum = -1;
    pitch = TPitch();
    name.clear();
}

void TPressedKey::setFromPitch(const TPitch &value)
{
    // No pitch becomes -1, which fails the range test below.
    const int midi = value.isNone() ? -1 : value.midiNote();
    if (midi < kLowestMidi || midi > kHighestMidi) {
        clear();
        return;
    }
    midiNum = midi;
    pitch = value;
    name = TNoteDesc::name(pitch.noteName);
}

void TPressedKey::setFromMidi(int midi, bool treatAsSharp, const TSpellingMap &spellings)
{
    if (midi < kLowestMidi || midi > kHighestMidi) {
        clear();
        return;
    }
    midiNum = midi;
    pitch.setFromMidi(midi, treatAsSharp, spellings);
    name = TNoteDesc::name(pitch.noteName);
}
