/*
 * Pairs an interval with a direction as a Qt gadget, so that both members can be read and written
 * through the meta-object system and the pair can travel in a QVariant.
 */
#pragma once

#include "content/music/direction.h"
#include "content/music/interval_name.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// An interval with the direction in which to move by it.
class TTranspositionInterval
{
    Q_GADGET
    Q_PROPERTY(TIntervalNameNS::TIntervalName interval MEMBER interval)
    Q_PROPERTY(TDirectionNS::TDirection direction MEMBER direction)

public:
    TTranspositionInterval() = default;
    TTranspositionInterval(TIntervalName interval, TDirection direction);

    friend bool operator==(const TTranspositionInterval &a, const TTranspositionInterval &b) = default;

    // A default-constructed value is a unison without movement.
    TIntervalName interval = TIntervalNameNS::intUnison;
    TDirection direction = TDirectionNS::dirStationary;
};

Q_DECLARE_METATYPE(TTranspositionInterval)
