/*
 * Stores count and side as given, without checking the range.
 */
#include "content/music/key_signature.h"

TKeySignature::TKeySignature(int accidentals, bool sharps)
    : accidentals(accidentals)
    , sharps(sharps)
{
}
