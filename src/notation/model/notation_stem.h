#pragma once

#include "notation/model/notation_enums.h"

// Staff positions of the notes of one event: count, highest value (the lowest note on
// the staff, positions grow downwards), lowest value and sum.
struct TNotationPositionStats
{
    void add(int value);
    void reset();

    int count = 0;
    int highest = 0;
    int lowest = 0;
    int sum = 0;
};

// The stem direction and length (35 units is an octave) of an event from its notes'
// positions, the requested direction, beaming and the room a flag needs.
void stemDirectionAndLength(TNotationStemDirectionNS::TNotationStemDirection requested,
                            const TNotationPositionStats &stats, bool beamed, bool preferUp, int code,
                            bool flagRoom, TNotationStemDirectionNS::TNotationStemDirection &direction,
                            int &length);
