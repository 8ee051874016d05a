#pragma once

#include <QtCore/QSet>

class TNotationScore;

namespace TCounterpoint {

class Drill;

// Replaces the score's marks with those of the drill's kept failures, the failures outside
// a non-empty selection dimmed, and lays the score out again. The score must not be null.
void markScoreFailures(const Drill &drill, TNotationScore *score, const QSet<int> &selection);

} // namespace TCounterpoint
