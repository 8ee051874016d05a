#pragma once

#include "content/music/mel_sca_deg.h"

class TMel_Params;

// The voice-leading rules a melody note must keep after the notes before it, and the rule
// that ends a melody on the tonic.
class TMel_MotionRules
{
public:
    // Whether the candidate may follow previous, which followed beforePrevious (null when
    // previous is the first sounding note). A candidate that will be followed only by the
    // closing tonic must also reach that tonic within the maximum interval.
    static bool allows(const TMel_Params &params, const TMel_ScaDeg *beforePrevious, const TMel_ScaDeg &previous,
                       const TMel_ScaDeg &candidate, bool beforeLast = false);
    // The tonic nearest previous in the note set (null: the first sounding note), in octave 5
    // when the set offers neither neighbouring tonic.
    static TMel_ScaDeg lastNote(const TMel_Params &params, const TMel_ScaDeg *previous);
    // Whether the step from one note to the next makes the augmented second of the harmonic
    // minor (6 up to 7, or 7 down to 6), which the minor key's motion forbids.
    static bool makesAugmentedSecond(const TMel_Params &params, const TMel_ScaDeg &from, const TMel_ScaDeg &to);

private:
    static bool allowsHarmonicMinor(const TMel_Params &params, const TMel_ScaDeg *w, const TMel_ScaDeg &x,
                                    const TMel_ScaDeg &n);
    static bool allowsMajor(const TMel_Params &params, const TMel_ScaDeg *w, const TMel_ScaDeg &x, const TMel_ScaDeg &n);
    static bool sameDirectionAllowed(const TMel_Params &params, const TMel_ScaDeg &w, const TMel_ScaDeg &x,
                                     const TMel_ScaDeg &n);
};
