#pragma once

#include "content/music/interval_name.h"
#include "content/music/key.h"

class TInstrumentKeyRange;
class TMidiPlayList;

// The interval from the concert key's tonic up to the tonic of the key the part is written
// in: as many semitones as the key range's own transposition, on the written key's letters
// (a diminished third from C sharp to E flat where the range moves a major second). The
// key range's own interval when the written key has no tonic of its own.
TIntervalName insTraWrittenInterval(const TInstrumentKeyRange &range, const TKey &concertKey, const TKey &writtenKey);

// The concert part as the instrument's part is written: moved up by the interval above,
// so that every degree is spelled in the written key, then by the range's octaves.
TMidiPlayList insTraWrittenPart(const TMidiPlayList &concert, const TInstrumentKeyRange &range,
                                const TKey &concertKey, const TKey &writtenKey);
