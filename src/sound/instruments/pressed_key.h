#pragma once

#include "content/music/pitch.h"
#include "content/music/spelling_map.h"

#include <QtCore/QString>

// One key held on the on-screen piano or piano roll (also an entry of the MIDI hub's
// sticky notes). Only MIDI numbers 21 to 105 make a key; otherwise the record holds none.
struct TPressedKey
{
    static constexpr int kLowestMidi = 21;
    static constexpr int kHighestMidi = 105;

    bool holdsKey() const { return midiNum >= 0; }
    void clear();
    void setFromPitch(const TPitch &pitch);
    void setFromMidi(int midi, bool treatAsSharp, const TSpellingMap &spellings);

    bool editable = true;
    int midiNum = -1;
    TPitch pitch;
    int velocity = 0;
    QString name;
};
