#pragma once

#include "widget/video/web_video_id.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

#include <optional>

namespace TWebVideo {

// A stretch of a video, in seconds; without times the whole video.
class Extract
{
    Q_GADGET
    Q_PROPERTY(TWebVideo::Id id MEMBER id)
    Q_PROPERTY(std::optional<float> startTime MEMBER startTime)
    Q_PROPERTY(std::optional<float> endTime MEMBER endTime)

public:
    friend bool operator==(const Extract &a, const Extract &b) = default;

    Id id;
    std::optional<float> startTime;
    std::optional<float> endTime;
};

} // namespace TWebVideo

Q_DECLARE_METATYPE(TWebVideo::Extract)
