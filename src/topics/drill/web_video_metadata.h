#pragma once

#include "widget/video/web_video_id.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace TWebVideo {

// What the service tells about a video when it is looked up.
class Metadata
{
    Q_GADGET
    Q_PROPERTY(TWebVideo::Id id MEMBER id)
    Q_PROPERTY(int duration MEMBER duration)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool embeddable MEMBER embeddable)
    Q_PROPERTY(bool hasGeoRestrictions MEMBER hasGeoRestrictions)

public:
    friend bool operator==(const Metadata &a, const Metadata &b) = default;

    Id id;
    int duration = 0;
    QString title;
    bool embeddable = false;
    bool hasGeoRestrictions = false;
};

} // namespace TWebVideo

Q_DECLARE_METATYPE(TWebVideo::Metadata)
