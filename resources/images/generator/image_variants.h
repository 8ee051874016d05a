#pragma once

#include <QtGui/QImage>

// The state variants of a button image, made from its normal picture so that every
// image has them and they always match.
namespace ImageVariants {

// Grey and faded: the button cannot be used.
QImage disabled(const QImage &normal);
// A soft blue glow around the picture: the mouse is over the button.
QImage hovered(const QImage &normal, qreal scale);
// Darker: the button is held down or checked.
QImage pressed(const QImage &normal);
// A white silhouette, readable on the highlight of a selected row.
QImage white(const QImage &normal);

} // namespace ImageVariants
