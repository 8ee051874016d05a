/*
 * Builds the pair from a given interval and direction.
 */
#include "content/music/transposition_interval.h"

TTranspositionInterval::TTranspositionInterval(TIntervalName interval, TDirection direction)
    : interval(interval)
    , direction(direction)
{
}
