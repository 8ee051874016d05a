/*
 * Splits sets of numbers into sorted chunks and renders them as IN list text.
 */
#include "database/sql/sql_in_list.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {

constexpr qsizetype inListChunk = 1000;

} // namespace

QList<QList<int>> sqlInListChunks(const QSet<int> &numbers)
{
    QList<int> sorted(numbers.cbegin(), numbers.cend());
    std::sort(sorted.begin(), sorted.end());
    QList<QList<int>> chunks;
    // 2,500 numbers give chunks of 1,000, 1,000 and 500. An empty set gives no chunk, so a loop
    // over the chunks runs no statement.
    for (qsizetype i = 0; i < sorted.size(); i += inListChunk)
        chunks.append(sorted.mid(i, inListChunk));
    return chunks;
}

QString sqlIntList(const QList<int> &numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (int number : numbers)
        texts.append(QString::number(number));
    return texts.join(QLatin1Char(','));
}
