/*
 * Copies a drill's metronome settings into the options type of the music code.
 */
#include "content/drill_metronome.h"

#include "content/drill_options.h"

TMetronomeOptions metronomeOptionsOf(const TDrillOptions &options)
{
    TMetronomeOptions metronome;
    // The options hold the types as plain integers, and the casts pass them on without a range
    // check.
    metronome.type_simple = TMetronomeOptions::Type(options.metronomeTypeSimple);
    metronome.type_compound = TMetronomeOptions::Type(options.metronomeTypeComp);
    metronome.type_other = TMetronomeOptions::Type(options.metronomeTypeOther);
    metronome.start = options.metronomeStart;
    metronome.beat = options.metronomeBeat;
    return metronome;
}
