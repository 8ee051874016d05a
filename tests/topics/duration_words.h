#pragma once

#include "content/music/duration_list.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>

// Note values written as short words, as the tests of the duration topics give them: the
// note value, a dot per dot, "r" for a rest ("4", "2.", "16r", "4.r").
inline TDurationList durationsOf(const QString &text)
{
    TDurationList list;
    for (QString word : text.split(u' ', Qt::SkipEmptyParts)) {
        const bool rest = word.endsWith(u'r');
        if (rest)
            word.chop(1);
        const int dots = int(word.count(u'.'));
        word.remove(u'.');
        list.append(TDuration(word.toInt(), dots, rest));
    }
    return list;
}

inline QString durationWord(const TDuration &value)
{
    return QString::number(value.duration) + QString(value.dotted, u'.') + (value.rest ? QStringLiteral("r") : QString());
}

inline QStringList durationWords(const QList<TDuration> &list)
{
    QStringList words;
    for (const TDuration &value : list)
        words.append(durationWord(value));
    return words;
}

// The words in the list's order.
inline QString durationsText(const QList<TDuration> &list)
{
    return durationWords(list).join(u' ');
}

// The words sorted, as a batch gives the rows back in an order of its own.
inline QString sortedWords(const QList<TDuration> &list)
{
    QStringList words = durationWords(list);
    std::sort(words.begin(), words.end());
    return words.join(u' ');
}
