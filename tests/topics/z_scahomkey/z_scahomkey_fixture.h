/*
 * Loads the shared scale data for this topic's tests and converts between lists of scale numbers
 * and texts such as "5,8".
 */
#pragma once

#include "content/theory_reference/scale.h"
#include "content/theory_reference/scale_home_key.h"
#include "core/task_result.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

// The scale library and the home keys as the database holds them, read into the program's
// shared data.
inline bool readScaleHomeKeys(const QSqlDatabase &database)
{
    TTaskResult result;
    // Scales come first, as home keys refer to them; if they fail, the home keys are not read.
    const bool read =
        TScaleData::instance()->readDB(result, database) && TScaleHomeKeyData::instance()->readDB(result, database);
    if (!read)
        qWarning().noquote() << result.fullMessage();
    return read;
}

inline QString numbersText(const QList<int> &numbers)
{
    QStringList items;
    for (const int number : numbers)
        items.append(QString::number(number));
    return items.join(u',');
}

inline QList<int> numbersOf(const QString &text)
{
    QList<int> numbers;
    // Skipping empty parts turns an empty text into an empty list instead of a single 0.
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        numbers.append(item.toInt());
    return numbers;
}
