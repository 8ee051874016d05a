#pragma once

#include "notation/transpose/transpose.h"

#include <QtCore/QString>

class TTranspositionInterval;

namespace Transpose {

// The text translated in the transposition context.
QString tr(const char *text);
// "best fit", "closest", "up" or "down"; empty for any other value.
QString directionWord(Direction direction);
// A clef of a transposition choice: "Original" for ctPercussion (each part keeps its
// own clef), else the clef's name.
QString clefText(int clef);
// The interval's short name, a blank and "Up", "Down" or nothing for any other direction.
QString intervalText(const TTranspositionInterval &interval);

} // namespace Transpose
