/*
 * Turns a chord's degrees into a play list of rising notes. Both public overloads share
 * appendAscending and differ only in how a degree becomes a note name: from a table of seven
 * names, or from the key.
 */
#include "content/progression/har_pure_chord_notes.h"

namespace THarPureChordNotes {
namespace {

// The degree's name with its accidental; no note when the accidental runs off the letter.
TNoteName alteredName(TNoteName name, int accidental)
{
    if (name == TNoteNameNS::nnNone)
        return name;
    const int accidentalIndex = noteNameAccidental(name) + accidental;
    if (accidentalIndex < 0 || accidentalIndex > 4)
        return TNoteNameNS::nnNone;
    // Adding to the enum value relies on the accidentals of one letter lying next to each other,
    // in the order of indexes 0 to 4.
    return TNoteName(name + accidental);
}

template<typename NameOf>
void appendAscending(const THar_DBChord &chord, NameOf nameOf, TMidiPlayList &out)
{
    out.clear();
    int previousMidi = -1;
    for (const TScaDeg &degree : chord.pureConstruction.notes) {
        if (degree.scaleDegree == 0)
            continue;
        const TNoteName name = nameOf(degree);
        int octave = 5;
        // A note that would fall below its predecessor moves up an octave: for G, B, D the MIDI
        // numbers 67, 71, 62 become 67, 71, 74.
        if (previousMidi >= 0 && noteNameToMidi(name, 5) < previousMidi)
            octave = 6;
        out.addNote(name, octave, 1);
        previousMidi = noteNameToMidi(name, octave);
    }
}

} // namespace

void pureChordNotes(const THar_DBChord &chord, const std::array<TNoteName, 7> &degreeNames,
                    TMidiPlayList &out)
{
    appendAscending(chord, [&](const TScaDeg &degree) {
        if (degree.scaleDegree < 1 || degree.scaleDegree > 7)
            return TNoteNameNS::nnNone;
        return alteredName(degreeNames[degree.scaleDegree - 1], degree.accidental);
    }, out);
}

void pureChordNotes(const THar_DBChord &chord, const TKey &key, TMidiPlayList &out)
{
    appendAscending(chord, [&](const TScaDeg &degree) { return key.noteNameOf(degree); }, out);
}

} // namespace THarPureChordNotes
