/*
 * Converts between note names and MIDI numbers by arithmetic on the order of the names, which run
 * letter by letter with five accidentals each.
 */
#include "sound/midi/note_spelling.h"

#include <array>

namespace {

constexpr std::array<int, 7> LetterSemitones = { 0, 2, 4, 5, 7, 9, 11 };

using namespace TNoteNameNS;
constexpr std::array<TNoteName, 12> SharpRow = { nnC, nnCsh, nnD, nnDsh, nnE, nnF, nnFsh, nnG, nnGsh, nnA, nnAsh, nnB };
constexpr std::array<TNoteName, 12> FlatRow = { nnC, nnDfl, nnD, nnEfl, nnE, nnF, nnGfl, nnG, nnAfl, nnA, nnBfl, nnB };

bool isNoteName(TNoteName name)
{
    return name >= nnCflfl && name < nnNone;
}

} // namespace

namespace NoteSpelling {

TNoteName midiToNoteName(int number, bool sharps, int &octave)
{
    if (number < 0) {
        octave = 0;
        return nnNone;
    }
    octave = number / 12;
    // With sharps, 61 gives octave 61 / 12 = 5 and row entry 1, C sharp; with flats the same entry
    // is D flat.
    return (sharps ? SharpRow : FlatRow)[number % 12];
}

int noteNameToMidi(TNoteName name, int octave)
{
    if (!isNoteName(name))
        return 0;
    // C flat in octave 5 is 0 + 1 - 2 + 60 = 59, which midiToNoteName reads back as B in octave 4.
    return LetterSemitones[name / 5] + name % 5 - 2 + 12 * octave;
}

QString noteNameText(TNoteName name)
{
    if (!isNoteName(name))
        return QString();
    static const char Letters[] = "CDEFGAB";
    static const char *const Accidentals[] = { "=", "-", "", "#", "*" };
    return QLatin1Char(Letters[name / 5]) + QLatin1String(Accidentals[name % 5]);
}

} // namespace NoteSpelling
