#pragma once

#include "content/music/duration.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <algorithm>

// Duration lists written as words: the note value code, a dot per dot, "r" for a rest
// ("4 8. 2r").
inline QList<TDuration> durationsOf(const QString &text)
{
    QList<TDuration> list;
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

// The words sorted, as a batch gives the rows back in an order of its own.
inline QString sortedWords(const QList<TDuration> &list)
{
    QStringList words;
    for (const TDuration &value : list)
        words.append(durationWord(value));
    std::sort(words.begin(), words.end());
    return words.join(u' ');
}
