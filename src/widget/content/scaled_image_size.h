#pragma once

#include <QtCore/QSize>

class QByteArray;
class TContentImageProperties;
class TLabelWidget;

// Loads the image bytes into the label and sizes them by the label's screen scale times
// the zoom of the image settings: returns the natural size times that factor, rounded
// half away from zero, or an invalid size when the bytes are no image. The label shows the
// image at that scale (no fitting to its space), aligned top and by the settings'
// horizontal alignment.
QSize scaledImageSize(TLabelWidget *label, const QByteArray &bytes, const TContentImageProperties &options);
