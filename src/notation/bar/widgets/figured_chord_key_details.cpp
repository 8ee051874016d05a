/*
 * Copies the ten key fields one by one between a chord and a plain value that can be passed around
 * and compared, so a field added to the struct needs a line in both functions.
 */
#include "notation/bar/widgets/figured_chord_key_details.h"

#include "notation/bar/widgets/notation_bar_chord.h"

TFiguredChordKeyDetails figuredKeyDetails(const TNotationBarChord &chord)
{
    TFiguredChordKeyDetails details;
    details.tonMinor = chord.figureKeyMinor;
    details.keySig = chord.figureKeySig;
    details.inPivot = chord.inPivot;
    details.tonMinorAnswered = chord.figureKeyMinorAnswered;
    details.keySigAnswered = chord.figureKeySigAnswered;
    details.isSet = chord.figureKeySet;
    details.pivotChords = chord.figureKeyPivot;
    details.enabled = chord.figureKeyEnabled;
    details.editable = chord.figureKeyEditable;
    details.visible = chord.figureKeyVisible;
    return details;
}

// Changes the fields only: the chord's shown text follows at its next EditorUpdate, which reads
// the new key.
void figuredKeyDetailsSet(TNotationBarChord &chord, const TFiguredChordKeyDetails &details)
{
    chord.figureKeyMinor = details.tonMinor;
    chord.figureKeySig = details.keySig;
    chord.inPivot = details.inPivot;
    chord.figureKeyMinorAnswered = details.tonMinorAnswered;
    chord.figureKeySigAnswered = details.keySigAnswered;
    chord.figureKeySet = details.isSet;
    chord.figureKeyPivot = details.pivotChords;
    chord.figureKeyEnabled = details.enabled;
    chord.figureKeyEditable = details.editable;
    chord.figureKeyVisible = details.visible;
}
