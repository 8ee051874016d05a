/*
 * Plain settings for one generation: length counts bars when lengthInBars is set and chords
 * otherwise, and a new object starts with figured bass labels on.
 */
#pragma once

#include "content/harmony/chord_label_options.h"
#include "content/music/time_sig.h"

// What the caller asks of one generation.
struct THar_ProgressionParams
{
    THar_ProgressionParams() { labelOptions.figuredBass = true; }

    bool advanced = false;
    bool anacrusis = false;
    bool aural = true;
    int cadences = 0;
    TChordLabelOptions labelOptions;
    bool lengthInBars = false;
    int length = 0;
    int timeSignature = TTimeSigNS::tsNone;
    bool voiceLeading = false;
    int maxAltoBelowTenor = 2;
};
