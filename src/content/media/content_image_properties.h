#pragma once

#include <QtCore/QByteArray>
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
    TContentImageProperties() = default;
    // The defaults, then the properties found in the bytes when they hold a JSON object.
    explicit TContentImageProperties(const QByteArray &json);

    // The properties as compact JSON, as stored in IMAGE_PROPERTIES.
    QByteArray toJson() const;

    friend bool operator==(const TContentImageProperties &a, const TContentImageProperties &b) = default;

    bool useDefaults = true;
    int zoom = 100;    // percent
    int alignment = 1; // Qt alignment flags; only the low five bits count (1: left)
    bool shrinkToFit = true;
};

Q_DECLARE_METATYPE(TContentImageProperties)
