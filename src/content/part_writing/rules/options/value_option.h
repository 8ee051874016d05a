#pragma once

#include "content/part_writing/rules/options/option_interface.h"

#include <QtCore/QString>

#include <type_traits>

namespace TPartWriting {

// The value kinds of ValueOption: an on/off text ("on" or "off") and a whole number.
struct CheckBoxValue
{
    using Type = QString;
};
struct IntegerValue
{
    using Type = int;
};

// A single value declared by one option text, "key: label [default: value]". On/off values
// fall back to "off", whole numbers to 0. Copyable: the check-box kinds hold lists of them.
template<class Kind>
class ValueOption : public OptionInterface
{
public:
    using Value = typename Kind::Type;

    ValueOption() = default;
    explicit ValueOption(const QString &optionText);

    // True when the value is exactly "on".
    bool isOn() const
        requires std::is_same_v<Kind, CheckBoxValue>
    {
        return value == onText();
    }

    QString key() const override { return jsonKey; }
    void reset() override { value = defaultValue; }
    void fromJson(const QJsonObject &object) override;
    void toJson(QJsonObject &object) const override;

    static QString onText() { return QStringLiteral("on"); }
    static QString offText() { return QStringLiteral("off"); }

    QString jsonKey;
    QString label;
    Value defaultValue{};
    Value value{};
};

using CheckBoxOption = ValueOption<CheckBoxValue>;
using IntegerOption = ValueOption<IntegerValue>;

template<>
ValueOption<CheckBoxValue>::ValueOption(const QString &optionText);
template<>
void ValueOption<CheckBoxValue>::fromJson(const QJsonObject &object);
template<>
void ValueOption<CheckBoxValue>::toJson(QJsonObject &object) const;
template<>
ValueOption<IntegerValue>::ValueOption(const QString &optionText);
template<>
void ValueOption<IntegerValue>::fromJson(const QJsonObject &object);
template<>
void ValueOption<IntegerValue>::toJson(QJsonObject &object) const;

} // namespace TPartWriting
