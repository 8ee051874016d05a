#include "notation/transpose/transpose_selected_option.h"

#include "content/music/interval.h"
#include "notation/transpose/transpose_location_p.h"
#include "notation/transpose/transpose_texts_p.h"

namespace Transpose {

bool SelectedOption::isValid() const
{
    switch (type) {
    case Type::Interval:
        return interval != TIntervalNameNS::intNone && (direction == Direction::Up || direction == Direction::Down);
    case Type::Key:
        return key.isValid();
    case Type::Original:
        return true;
    default:
        return false;
    }
}

QJsonValue SelectedOption::location() const
{
    return QJsonValue();
}

void SelectedOption::setLocation(const QJsonValue &value)
{
    directionFromLocation(value, direction);
}

QString SelectedOption::toText() const
{
    if (!isValid())
        return QString();
    if (type == Type::Original)
        return tr("Original");
    const QString what = type == Type::Interval ? tr("Interval %1").arg(intervalName(interval))
                                                : tr("Key %1").arg(key.name());
    return what + QLatin1Char(' ') + directionWord(direction) + QStringLiteral("; ") + tr("Clef") + QLatin1Char(' ')
        + clefText(clef);
}

} // namespace Transpose
