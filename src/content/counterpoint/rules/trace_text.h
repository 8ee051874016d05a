#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace TCounterpoint {

// The text of QStringLiteral("<prefix>%1").arg(value) without scanning for the place
// holder: every step of every rule writes such texts into its trace.
inline QString argText(QStringView prefix, const QString &value)
{
    QString text;
    text.reserve(prefix.size() + value.size());
    text.append(prefix).append(value);
    return text;
}

inline QString argText(QStringView prefix, int value)
{
    return argText(prefix, QString::number(value));
}

inline QString argText(QStringView prefix, qsizetype value)
{
    return argText(prefix, QString::number(value));
}

// Any other kind of value is written by QString::arg in its own way.
template <typename T>
QString argText(QStringView prefix, const T &value) = delete;

} // namespace TCounterpoint
