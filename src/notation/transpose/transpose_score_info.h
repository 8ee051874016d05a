#pragma once

#include "content/music/clef_type.h"
#include "content/music/key.h"
#include "content/music/note_name.h"

#include <QtCore/QList>
#include <QtCore/QSet>

class TNotationBarChord;
class TNotationPart;
class TNotationScore;

namespace Transpose {

// How the clefs of a score's staves agree. Percussion staves do not count, nor do
// staves joined by a brace: a piano's treble and bass staves keep their clefs.
struct ClefSummary
{
    // The clef of the first unbraced staff; ctNone when there is none.
    TClefType clef = TClefTypeNS::ctNone;
    // Some unbraced staff has another clef than that one.
    bool mixed = false;
    // Some staff is braced to the next.
    bool braced = false;
};

// What the choices of a transposition are resolved against.
struct ScoreInfo
{
    ClefSummary clefs;
    // The jazz key when the score uses one for its chords, else its key.
    TKey key;
    // Codes (TKey::toCode) of that key, of the other keys of staves and key changes, and
    // of the keys chord symbols modulate to.
    QSet<int> keyCodes;
    // The spelled names of every note.
    QSet<int> noteNames;
    // The highest and lowest MIDI note and their spellings; 0 and nnNone without notes.
    int highestNote = 0;
    TNoteName highestNoteName = TNoteNameNS::nnNone;
    int lowestNote = 0;
    TNoteName lowestNoteName = TNoteNameNS::nnNone;
    // Per staff, in score order (0 for percussion staves).
    QList<int> partNoteCounts;
    QList<int> partMidiSums;
    // Over the unbraced staves in the common clef.
    int totalMidiSum = 0;
    int totalNotes = 0;
};

// Whether part n is braced to the next or follows a staff braced to it.
bool partInBraceGroup(const TNotationScore &score, int n);
bool partIsPercussion(const TNotationPart &part);
// The key a chord symbol below the staves modulates to (its figure key).
TKey modulationKey(const TNotationBarChord &chord);
ClefSummary clefSummary(const TNotationScore &score);
// The facts of the score that transposition choices are resolved against.
ScoreInfo availableOptions(const TNotationScore &score);

} // namespace Transpose
