#pragma once

#include "content/music/pitch.h"
#include "content/music/spelling_map.h"

#include <QtCore/QMetaObject>

class TMidiHub;

// What the MIDI hub needs of an on-screen instrument (piano, piano roll, guitar, solfege
// ladder): to show the notes given on the other inputs and to hear the notes given on it.
// The instruments are widgets of an area above this one, so the hub reaches them only
// through this interface; the object behind it must be a QObject.
class TScreenInstrument
{
public:
    virtual ~TScreenInstrument();

    // Connects the instrument's own note signal to the hub's slot for this instrument.
    virtual QMetaObject::Connection connectNotesTo(TMidiHub *hub) = 0;
    // Shows a note as held down, and released again.
    virtual void pressNote(const TPitch &pitch, bool editable) = 0;
    virtual void releaseNote(const TPitch &pitch) = 0;
    // How numbers are spelled on the instrument; instruments without names ignore them.
    virtual void setExpectedSpellings(const TSpellingMap &spellings);
    virtual void setTreatAsSharp(bool on);
};
