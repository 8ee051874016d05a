#pragma once

#include <QtCore/QString>

// The resource of an element's picture, which the build draws from the element table.
inline QString rhythmElementPicturePath(int index)
{
    return QStringLiteral(":/topics/y_rhyele/element_%1.svg").arg(index);
}
