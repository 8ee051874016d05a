#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QSize>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

class TContentImageProperties;

// A picture shown with a question, a choice or feedback.
class TDrill::Image
{
    Q_GADGET
    Q_PROPERTY(int extractNum MEMBER extractNum)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(int width MEMBER width)
    Q_PROPERTY(int height MEMBER height)
    Q_PROPERTY(TDrill::Image::ImageAlignmentOption alignment MEMBER alignment)
    Q_PROPERTY(int zoom MEMBER zoom)
    Q_PROPERTY(bool shrink MEMBER shrink)

public:
    enum ImageAlignmentOption : int {
        AlignLeft = 1,
        AlignRight = 2,
        AlignCenter = 4
    };
    Q_ENUM(ImageAlignmentOption)

    friend bool operator==(const Image &a, const Image &b) = default;

    void setSize(const QSize &size);
    // Zoom, alignment and shrinking as a library content extract displays its image.
    void setOptions(const TContentImageProperties &properties);

    int extractNum = 0; // the image content extract
    QString url;
    int width = 0;  // pixels
    int height = 0; // pixels
    ImageAlignmentOption alignment = AlignLeft;
    int zoom = 100; // percent
    bool shrink = true; // may shrink to fit
};

Q_DECLARE_METATYPE(TDrill::Image)
