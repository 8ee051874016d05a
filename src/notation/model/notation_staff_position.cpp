/*
 * Turns note names and octaves into vertical staff positions and back. A note name packs letter
 * and accidental as letter × 5 + offset, so division yields the letter and the remainder the
 * accidental. staffPosition() and staffPositionToNote() must share StepUnits and clefOffset(), or
 * a note would come back on another step.
 */
#include "notation/model/notation_staff_position.h"

namespace {

constexpr int NoNoteName = 35;
constexpr int StepUnits = 5;

// Staff position of C in octave 5 for each clef, less 5 × 35.
int clefOffset(TClefType clef)
{
    switch (keySigClef(clef)) {
    case TClefTypeNS::ctTreble:
        return 30;
    case TClefTypeNS::ctBass:
        return -30;
    case TClefTypeNS::ctTenor:
        return -10;
    default:
        return 0;
    }
}

int floorDiv(int a, int b)
{
    // Division truncates towards zero; the correction turns -1 / 7 into -1, so step -1 becomes B
    // in octave 4.
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

TClefType keySigClef(TClefType clef)
{
    return clef == TClefTypeNS::ctNone ? TClefTypeNS::ctTreble : clef;
}

int noteNameAccidentalOffset(int noteName)
{
    return noteName % 5;
}

int noteNameAccidentalType(int noteName)
{
    return noteName % 5 + 1;
}

int noteNameFromLetter(QStringView text, int shift)
{
    if (text.size() != 1 || text[0] < u'A' || text[0] > u'G')
        return NoNoteName;
    // Letters count from C: A and B are 5 and 6.
    const int letter = (text[0].unicode() - u'A' + 5) % 7;
    return letter * 5 + 2 + shift;
}

int noteNameLetter(int noteName)
{
    return noteName / 5;
}

int noteNameStep(int octave, int noteName)
{
    return octave * 7 + noteName / 5;
}

int noteNameWithAccidental(int noteName, int offset)
{
    return noteName / 5 * 5 + offset;
}

int staffPosition(int noteName, int octave, bool unpitched, TClefType clef, int side)
{
    if (unpitched)
        return side == 1 ? 20 : (side == 2 ? -20 : 0);
    // 35 would otherwise be placed as letter 7, one step above B.
    if (noteName == NoNoteName)
        return 0;
    return StepUnits * ((5 - octave) * 7 - noteNameLetter(noteName)) + clefOffset(clef);
}

void staffPositionToNote(int heightUp, TClefType clef, int &noteName, int &octave)
{
    // For the middle line in treble, 0 + 30 makes 6 steps, which is B in octave 5.
    const int height = heightUp + clefOffset(clef);
    // Steps are 5 apart, so rounding to the nearest never meets a tie.
    const int steps = floorDiv(height + 2, StepUnits);
    const int octaves = floorDiv(steps, 7);
    octave = 5 + octaves;
    int letter = steps - 7 * octaves;
    // Holding the range replaces the letter as well as the octave: C in octave 10 becomes B in
    // octave 9.
    if (octave > 9) {
        octave = 9;
        letter = 6;
    } else if (octave < 1) {
        octave = 1;
        letter = 0;
    }
    noteName = letter * 5 + 2;
}
