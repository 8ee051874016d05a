#pragma once

#include <QtCore/QObject>

// The direction of an interval or a movement.
namespace TDirectionNS {
Q_NAMESPACE

enum TDirection : int {
    dirUp = 0,
    dirDown,
    dirStationary,
    dirUpDown = dirStationary,
    NUM_DIRECTIONS
};
Q_ENUM_NS(TDirection)

} // namespace TDirectionNS

using TDirectionNS::TDirection;
