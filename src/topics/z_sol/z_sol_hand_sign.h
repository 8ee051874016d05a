#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtGui/QImage>

class TSolfege;

namespace TZSolHandSign {

// The program's hand sign of the degree (its record number); null when there is none.
const TSolfege *find(int degree);
// The picture size of the degree's hand sign; empty when there is none.
QSize pictureSize(int degree);
// The hand sign's first picture, decoded by the image reader within its allocation
// limit, in the given format or, with an empty format, the one the data show; a null
// image when there is no sign, no picture, or the data cannot be read.
QImage picture(const TSolfege *sign, const QByteArray &format = {});

} // namespace TZSolHandSign
