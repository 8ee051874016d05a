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

// The same text, written only when it is read: a step's trace keeps the prefix (a literal,
// which outlives every trace) and the value, and most traces are never read.
struct TraceArg
{
    QStringView prefix;
    QString text;
    qint64 number = 0;
    bool numeric = false;

    operator QString() const { return numeric ? argText(prefix, QString::number(number)) : argText(prefix, text); }
};

inline TraceArg traceArg(QStringView prefix, const QString &value)
{
    return TraceArg{prefix, value, 0, false};
}

inline TraceArg traceArg(QStringView prefix, int value)
{
    return TraceArg{prefix, QString(), value, true};
}

inline TraceArg traceArg(QStringView prefix, qsizetype value)
{
    return TraceArg{prefix, QString(), value, true};
}

template <typename T>
TraceArg traceArg(QStringView prefix, const T &value) = delete;

} // namespace TCounterpoint
