#include "content/counterpoint/helpers/pitch_interval.h"

namespace TCounterpoint {

PitchInterval::PitchInterval(const TPitch &first, const TPitch &second)
    : firstPitch(first)
    , secondPitch(second)
{
}

QString PitchInterval::intervalKey() const
{
    return {};
}

bool isContraryMotion(int firstDirection, int secondDirection)
{
    return (firstDirection == Ascending && secondDirection == Descending)
        || (firstDirection == Descending && secondDirection == Ascending);
}

bool isSimilarMotion(int firstDirection, int secondDirection)
{
    return (firstDirection == Ascending || firstDirection == Descending) && firstDirection == secondDirection;
}

} // namespace TCounterpoint
