#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QObject>

// How a question's video is shown.
class TDrill::Video
{
    Q_GADGET
    Q_PROPERTY(TDrill::Video::Size size MEMBER size)

public:
    enum class Size {
        Small = 0,
        Large
    };
    Q_ENUM(Size)

    friend bool operator==(const Video &a, const Video &b) = default;

    // The compact JSON form in which the content library stores a video extract's display.
    // Text that is not a JSON object gives the default video.
    static Video fromJsonText(const QByteArray &text);
    QByteArray toJsonText() const;

    Size size = Size::Small;
};

Q_DECLARE_METATYPE(TDrill::Video)
