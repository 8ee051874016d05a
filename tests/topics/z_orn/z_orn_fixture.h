#pragma once

#include "content/reference/ornament.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The ornaments of the list with these numbers, in the order given; a number not in the
// list gives nothing.
inline QList<QSharedPointer<TOrnament>> ornamentsNumbered(const QList<int> &numbers)
{
    QList<QSharedPointer<TOrnament>> ornaments;
    TOrnamentData::instance().ornamentsByNumbers(numbers, ornaments);
    return ornaments;
}

inline QList<int> numbersOf(const QString &text)
{
    QList<int> list;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        list.append(item.toInt());
    return list;
}

inline QString numbersText(const QList<QSharedPointer<TOrnament>> &ornaments)
{
    QStringList texts;
    for (const auto &ornament : ornaments)
        texts.append(ornament ? QString::number(ornament->number) : QStringLiteral("-"));
    return texts.join(u',');
}
