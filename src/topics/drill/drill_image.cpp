#include "topics/drill/drill_image.h"

#include "content/media/content_image_properties.h"

void TDrill::Image::setSize(const QSize &size)
{
    width = size.width();
    height = size.height();
}

void TDrill::Image::setOptions(const TContentImageProperties &properties)
{
    zoom = properties.zoom;
    // Only the low five bits of the stored alignment are Qt alignment flags.
    alignment = ImageAlignmentOption(properties.alignment & 0x1f);
    shrink = properties.shrinkToFit;
}
