/*
 * Maps a time signature code to one of three click settings; a signature flagged both compound and
 * irregular takes the compound one.
 */
#include "content/music/metronome_options.h"

#include "content/music/time_sig_data.h"

TMetronomeOptions::Type TMetronomeOptions::typeFor(int timeSigCode) const
{
    const TTimeSigItem &timeSig = TTimeSigData::timeSig(timeSigCode);
    if (timeSig.compound)
        return type_compound;
    if (timeSig.irregular)
        return type_other;
    return type_simple;
}
