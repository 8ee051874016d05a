/*
 * Keeps a list of pitches free of repeats and works out the text on a keyboard's white keys.
 */
#include "widget/sound/instrument_notes_p.h"

#include "widget/sound/keyboard_tables_p.h"

namespace InstrumentNotes {

void appendUnlessListed(TPitchList &pitches, const TPitch &pitch)
{
    // Compares the spelling, not the sound, so C sharp and D flat can both be listed.
    const bool listed = std::any_of(pitches.cbegin(), pitches.cend(), [&pitch](const TPitch &p) {
        return p.noteName == pitch.noteName && p.octave == pitch.octave;
    });
    if (!listed)
        pitches.append(pitch);
}

QString whiteKeyLabel(int midi, ControllerOptions::NamesOnKeys mode, int octaveAdjust)
{
    const char letter = KeyboardTables::whiteKeyLetter(midi);
    if (!letter)
        return QString();
    // MIDI 60 with an adjustment of -1 gives 60 / 12 - 1, so "C4".
    if (letter == 'C' || mode == ControllerOptions::NamesOnKeys::NameOctave)
        return QLatin1Char(letter) + QString::number(midi / 12 + octaveAdjust);
    if (mode == ControllerOptions::NamesOnKeys::NameOnly)
        return QString(QLatin1Char(letter));
    return QString();
}

} // namespace InstrumentNotes
