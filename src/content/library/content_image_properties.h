#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// How an image of a content file or extract is displayed.
class TContentImageProperties
{
    Q_GADGET
    Q_PROPERTY(bool useDefaults MEMBER useDefaults)
    Q_PROPERTY(int zoom MEMBER zoom)
    Q_PROPERTY(int alignment MEMBER alignment)
    Q_PROPERTY(bool shrinkToFit MEMBER shrinkToFit)

public:
    friend bool operator==(const TContentImageProperties &a, const TContentImageProperties &b) = default;

    bool useDefaults = true;
    int zoom = 100;    // percent
    int alignment = 1; // Qt alignment flags; only the low five bits count (1: left)
    bool shrinkToFit = true;
};

Q_DECLARE_METATYPE(TContentImageProperties)
