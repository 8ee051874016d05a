#pragma once

#include "content/part_writing/model/key_value.h"
#include "content/part_writing/model/note_name_value.h"
#include "content/part_writing/model/scale_degree.h"
#include "content/part_writing/model/voicing.h"

class THar_DBChord;
class TNotationBarChord;

namespace TPartWriting {

class ScoreIndex;

// The chord of a chord symbol below the staff: its harmony record, the notes standing in
// its column, the key it is spelled in (the tonicised key of an applied chord) and the note
// names its members must have there.
class SymbolChord
{
public:
    SymbolChord(TNotationBarChord *barChord, const ScoreIndex *scoreIndex, const Voicing &voicing,
                const ComplexVoicing &complexVoicing);

    // The degrees of the applied record when there is one, else of the record, without the
    // empty ones; empty for no record.
    static ScaleDegrees scaleDegrees(const THar_DBChord *chord);
    // The seventh of the spelling record of a seventh chord; invalid otherwise.
    static ScaleDegree seventhDegree(const THar_DBChord *chord);

    TNotationBarChord *barChord = nullptr;
    const ScoreIndex *scoreIndex = nullptr;
    // Null when the symbol's chord number has no harmony record.
    const THar_DBChord *harmonyChord = nullptr;
    // "null" without a record.
    QString symbolText;
    Voicing voicing;
    ComplexVoicing complexVoicing;
    Key chordKey;
    ScaleDegrees degrees;
    NoteNameList noteNames;
    ScaleDegree bassDegree;
    NoteName bassName;
    NoteName leadingToneName;
    NoteName tonicName;
    NoteName rootName;
    // The second and third members of the chord in root position.
    NoteName thirdName;
    NoteName fifthName;
    // No note for a triad.
    NoteName seventhName;
};

} // namespace TPartWriting
