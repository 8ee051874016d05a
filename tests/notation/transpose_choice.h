#pragma once

#include "notation/transpose/transpose_selected_option.h"

// A concrete transposition choice, built in one line for tables of cases.
inline Transpose::SelectedOption transposeChoice(Transpose::Type type, Transpose::Direction direction,
                                                 TIntervalName interval, const TKey &key, TClefType clef)
{
    Transpose::SelectedOption result;
    result.type = type;
    result.direction = direction;
    result.interval = interval;
    result.key = key;
    result.clef = clef;
    return result;
}
