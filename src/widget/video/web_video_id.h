#pragma once

#include "widget/video/web_video.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace TWebVideo {

// A video of a service: the service and its identifier there.
class Id
{
    Q_GADGET
    Q_PROPERTY(TWebVideo::Source source MEMBER source)
    Q_PROPERTY(QString id MEMBER id)

public:
    friend bool operator==(const Id &a, const Id &b) = default;

    Source source = Source::Unknown;
    QString id;
};

} // namespace TWebVideo

Q_DECLARE_METATYPE(TWebVideo::Id)
