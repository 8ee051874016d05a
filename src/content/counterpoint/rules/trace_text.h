#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <algorithm>

namespace TCounterpoint {

// The text of QStringLiteral("<prefix>%1").arg(value) without scanning for the place
// holder: every step of every rule writes such texts into its trace.
inline QString argText(QStringView prefix, const QString &value)
{
    // Sized once and filled: cheaper than a reserve followed by two appends.
    QString text(prefix.size() + value.size(), Qt::Uninitialized);
    QChar *out = text.data();
    std::copy(prefix.begin(), prefix.end(), out);
    std::copy(value.cbegin(), value.cend(), out + prefix.size());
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
