/*
 * Looks a direction up by its enum key through Qt's meta-object; the match is case-sensitive, so
 * "Up" works and "up" changes nothing.
 */
#include "notation/transpose/transpose_location_p.h"

#include <QtCore/QMetaEnum>

namespace Transpose {

void directionFromLocation(const QJsonValue &value, Direction &direction)
{
    if (!value.isString())
        return;
    bool ok = false;
    const int found = QMetaEnum::fromType<Direction>().keyToValue(value.toString().toLatin1().constData(), &ok);
    if (ok)
        direction = Direction(found);
}

} // namespace Transpose
