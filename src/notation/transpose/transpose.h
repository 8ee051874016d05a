#pragma once

#include <QtCore/QObject>

// Transposing a question's notation: the stored choices of a course entry or level,
// the concrete choice made when the entry runs, and the resolved request.
namespace Transpose {
Q_NAMESPACE

enum class Type {
    None = 0,
    Interval,
    Key,
    Instrument,
    Original
};
Q_ENUM_NS(Type)

enum class Direction {
    BestFit = 0,
    Closest,
    Up,
    Down
};
Q_ENUM_NS(Direction)

} // namespace Transpose
