#include "notation/io/notation_attribute_helpers.h"

#include <cmath>
#include <limits>

bool attributeColorParse(const QString &text, QColor &colour)
{
    const QColor parsed(text);
    if (!parsed.isValid())
        return false;
    colour = parsed;
    return true;
}

bool attributeIntParse(const QString &text, int &value, int min, int max)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    const double rounded = std::round(number);
    if (rounded < double(std::numeric_limits<int>::min()) || rounded > double(std::numeric_limits<int>::max()))
        return false;
    const int parsed = int(rounded);
    if (min != max && (parsed < min || parsed > max))
        return false;
    value = parsed;
    return true;
}

bool attributeYesNo(const QString &text)
{
    return text == QLatin1String("yes");
}
