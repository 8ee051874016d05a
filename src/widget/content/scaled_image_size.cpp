/*
 * Combines screen scale and zoom into one factor, used both for the returned size and for the
 * label's own scaling.
 */
#include "widget/content/scaled_image_size.h"

#include "content/media/content_image_properties.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

QSize scaledImageSize(TLabelWidget *label, const QByteArray &bytes, const TContentImageProperties &options)
{
    const double factor = dpiScaleForDevice(label) * options.zoom / 100.0;
    const QSize natural = label->setImageData(bytes);
    QSize result;
    if (natural.isValid())
        result = QSize(int(std::round(natural.width() * factor)), int(std::round(natural.height() * factor)));
    // The mask drops vertical flags from the settings, so none can compete with the top alignment.
    label->setAlignment(Qt::Alignment(options.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    label->setScale(factor);
    label->setResizeImageToFit(false);
    return result;
}
