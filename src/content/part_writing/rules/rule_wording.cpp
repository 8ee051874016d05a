/*
 * Turns enumeration values, flags and direction codes into short English texts. Each function is
 * free of state and depends on its arguments alone; the list text is built from the single
 * direction texts.
 */
#include "content/part_writing/rules/rule_wording.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QStringList>

namespace TPartWriting {

QString intervalEnumKey(TIntervalNameNS::TIntervalName interval, int n)
{
    // The count that closes the enumeration names no interval.
    if (interval >= TIntervalNameNS::NUM_INTERVALS)
        return {};
    // valueToKey() gives null for a value without a key, which ends as an empty string. With
    // "intMaj6" an n of 3 gives "Maj6", a negative n counts as 0, and an n past the end gives an
    // empty string.
    const char *key = QMetaEnum::fromType<TIntervalNameNS::TIntervalName>().valueToKey(int(interval));
    return key ? QString::fromLatin1(key).mid(qMax(n, 0)) : QString();
}

QString allowedText(bool allowed)
{
    return allowed ? QStringLiteral("allowed") : QStringLiteral("not allowed");
}

QString directionText(int direction)
{
    switch (direction) {
    case 0:
        return QStringLiteral("ascending");
    case 1:
        return QStringLiteral("descending");
    default:
        return QStringLiteral("stationary");
    }
}

QString intervalListText(QList<int> directions)
{
    // An empty list gives "[]".
    QStringList words;
    words.reserve(directions.size());
    for (const int direction : directions)
        words.append(directionText(direction));
    return u'[' + words.join(QStringLiteral(", ")) + u']';
}

QString matchText(bool matches)
{
    return matches ? QStringLiteral("match") : QStringLiteral("do not match");
}

QString passFailText(bool passed)
{
    return passed ? QStringLiteral("pass") : QStringLiteral("fail");
}

} // namespace TPartWriting
