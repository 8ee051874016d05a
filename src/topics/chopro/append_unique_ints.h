#pragma once

#include <QtCore/QList>

// Appends the numbers of more that list does not hold yet, in their order, each once.
inline void appendUniqueInts(QList<int> &list, const QList<int> &more)
{
    for (const int n : more) {
        if (!list.contains(n))
            list.append(n);
    }
}
