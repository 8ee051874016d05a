#pragma once

#include "notation/transpose/transpose.h"

#include <QtCore/QJsonValue>

namespace Transpose {

// The "location" member of older stored choices named the direction. Sets the direction
// when the value is a string naming one; anything else leaves it alone.
void directionFromLocation(const QJsonValue &value, Direction &direction);

} // namespace Transpose
