#include "notation/transpose/transpose_selected_option.h"

#include "notation/transpose/transpose_location.h"

namespace Transpose {

QJsonValue SelectedOption::location() const
{
    return QJsonValue();
}

void SelectedOption::setLocation(const QJsonValue &value)
{
    directionFromLocation(value, direction);
}

} // namespace Transpose
