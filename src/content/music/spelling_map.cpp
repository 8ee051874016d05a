/*
 * Builds maps from pitch class to note name and uses them to spell MIDI numbers. The two fixed
 * lists are function-local statics, built on first use and returned by reference.
 */
#include "content/music/spelling_map.h"

using namespace TNoteNameNS;

void addToSpellingMap(TSpellingMap &map, int noteName)
{
    const std::optional<int> semitone = noteNameSemitone(noteName);
    // Adding 12 before the remainder folds -1 to 11 and 12 to 0, so the key stays a pitch class.
    map.insert(semitone ? (*semitone + 12) % 12 : 0, TNoteName(noteName));
}

TSpellingMap buildSpellingMap(const QList<TNoteName> &noteNames)
{
    TSpellingMap map;
    for (TNoteName noteName : noteNames)
        addToSpellingMap(map, noteName);
    return map;
}

const QList<TNoteName> &plainNoteNames()
{
    static const QList<TNoteName> names = {nnC, nnD, nnEfl, nnE, nnF, nnG, nnA, nnBfl, nnB};
    return names;
}

const TSpellingMap &preferredSpellingMap()
{
    static const TSpellingMap map =
        buildSpellingMap({nnC, nnCsh, nnD, nnEfl, nnE, nnF, nnFsh, nnG, nnAfl, nnA, nnBfl, nnB});
    return map;
}

TNoteName spellingMapNoteName(const TSpellingMap &map, int midiNote, bool sharps)
{
    if (midiNote < 0)
        return nnNone;
    const auto found = map.constFind(midiNote % 12);
    if (found != map.constEnd())
        return found.value();
    // midiToNoteName needs somewhere to put the octave, which is not used here.
    int octave = 0;
    return midiToNoteName(midiNote, sharps, octave);
}
