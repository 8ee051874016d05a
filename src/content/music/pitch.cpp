#include "content/music/pitch.h"

TPitch::TPitch(TNoteName noteName, int octave, bool courtesyAcc)
    : noteName(noteName)
    , octave(octave)
    , courtesyAcc(courtesyAcc)
{
}
