/*
 * Implements parsing, loading and saving separately for on/off texts and whole numbers. Both kinds
 * write their value even when it equals the default, and both tell a missing key from an unusable
 * entry when loading.
 */
#include "content/part_writing/rules/options/value_option.h"

#include "content/part_writing/rules/options/option_line.h"

#include <QtCore/QJsonValue>

#include <cmath>
#include <limits>

namespace TPartWriting {

template<>
ValueOption<CheckBoxValue>::ValueOption(const QString &optionText)
{
    const OptionLine line = parseOptionLine(optionText);
    jsonKey = line.key;
    label = line.label;
    defaultValue = offText();
    // The comparison is exact, so "[default: On]" gives "off".
    if (!line.defaultText.isEmpty() && line.defaultText == onText())
        defaultValue = onText();
    value = defaultValue;
}

template<>
void ValueOption<CheckBoxValue>::fromJson(const QJsonObject &object)
{
    // Only a missing key brings back the declared default. An entry that is present but unusable,
    // such as the JSON boolean true, gives "off" even when the default is "on".
    if (!object.contains(jsonKey)) {
        value = defaultValue;
        return;
    }
    const QJsonValue entry = object.value(jsonKey);
    const QString text = entry.isString() ? entry.toString() : offText();
    value = (text == onText() || text == offText()) ? text : offText();
}

template<>
void ValueOption<CheckBoxValue>::toJson(QJsonObject &object) const
{
    object.insert(jsonKey, value);
}

template<>
ValueOption<IntegerValue>::ValueOption(const QString &optionText)
{
    const OptionLine line = parseOptionLine(optionText);
    jsonKey = line.key;
    label = line.label;
    defaultValue = 0;
    if (!line.defaultText.isEmpty()) {
        bool ok = false;
        const int number = line.defaultText.toInt(&ok, 10);
        // The whole text must be a decimal number: "4" gives 4, "4x" gives 0.
        defaultValue = ok ? number : 0;
    }
    value = defaultValue;
}

template<>
void ValueOption<IntegerValue>::fromJson(const QJsonObject &object)
{
    if (!object.contains(jsonKey)) {
        value = defaultValue;
        return;
    }
    const QJsonValue entry = object.value(jsonKey);
    value = 0;
    if (!entry.isDouble())
        return;
    const double number = entry.toDouble();
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. 3.0 gives 3, while 2.5 leaves the 0 set above.
    if (std::trunc(number) == number && number >= double(std::numeric_limits<int>::min())
        && number <= double(std::numeric_limits<int>::max()))
        value = int(number);
}

template<>
void ValueOption<IntegerValue>::toJson(QJsonObject &object) const
{
    object.insert(jsonKey, value);
}

} // namespace TPartWriting
