#pragma once

#include <QtCore/QLoggingCategory>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <utility>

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

// A problem found while resolving or applying a transposition: an always empty first
// text and the message the user sees.
using Error = std::pair<QString, QString>;

// User texts of transposition are translated in this context.
inline constexpr char trContext[] = "Transpose";

} // namespace Transpose

Q_DECLARE_LOGGING_CATEGORY(lcTranspose)
