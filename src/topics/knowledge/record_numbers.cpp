/*
 * Joins the numbers with commas, without spaces; an empty list gives empty text.
 */
#include "topics/knowledge/record_numbers.h"

#include <QtCore/QStringList>

QString recordNumbersText(const QList<int> &numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts.append(QString::number(number));
    return parts.join(u',');
}
