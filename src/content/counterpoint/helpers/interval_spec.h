#pragma once

#include "content/music/interval_name.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace TCounterpoint {

// A statement about melodic moves: the listed intervals in the listed directions (codes
// of PitchInterval::direction) are allowed, or forbidden.
class IntervalSpec
{
public:
    // "[ascending] [Min6] allowed".
    QString text() const;

    QList<TIntervalNameNS::TIntervalName> intervals;
    QList<qint32> directions;
    bool allowed = false;
};

} // namespace TCounterpoint
