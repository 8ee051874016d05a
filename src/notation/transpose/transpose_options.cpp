#include "notation/transpose/transpose_options.h"

#include "notation/transpose/transpose_location.h"

namespace Transpose {

QJsonValue Options::location() const
{
    return QJsonValue();
}

void Options::setLocation(const QJsonValue &value)
{
    directionFromLocation(value, direction);
}

} // namespace Transpose
