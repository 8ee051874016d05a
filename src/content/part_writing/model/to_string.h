#pragma once

#include <QtCore/QString>
#include <QtCore/QTextStream>

#include <typeindex>
#include <typeinfo>

namespace TPartWriting {

// The base of every value of the part-writing engine: each value describes itself as text
// for diagnostics and for the texts of rule results. Nothing parses these texts back.
class ToString
{
public:
    constexpr ToString() = default;
    constexpr ToString(const ToString &) = default;
    ToString &operator=(const ToString &) = default;
    virtual ~ToString();

    // "<type> undefined toString() method" unless a class says better.
    virtual QString toString() const;
    // The first three characters of toString.
    virtual QString toShortString() const;
};

// A type as a key of the engine's maps, ordered as std::type_index orders.
class TypeIndex : public std::type_index, public ToString
{
public:
    TypeIndex(const std::type_info &info) : std::type_index(info) {}

    // "<readable type name> (<hash code>)".
    QString toString() const override;
};

QTextStream &operator<<(QTextStream &stream, const ToString &value);

// The text of one element, key or value: what a text stream writes for it (decimal numbers,
// texts unchanged, "0x..." addresses, the engine's values through their toString).
template<typename T>
QString valueText(const T &value)
{
    QString text;
    QTextStream stream(&text);
    stream << value;
    stream.flush();
    return text;
}

} // namespace TPartWriting
