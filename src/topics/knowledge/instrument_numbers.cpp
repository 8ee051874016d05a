#include "topics/knowledge/instrument_numbers.h"

#include "content/reference/instrument_data.h"

#include <QtCore/QStringList>

QString instrumentNumbersText(const QList<int> &numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts.append(QString::number(number));
    return parts.join(u',');
}

QList<int> catalogueInstrumentNumbers(const QString &text)
{
    QList<int> numbers;
    const TInstrumentList &all = TInstrumentData::instance().instruments;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (ok && all.findByNum(number))
            numbers.append(number);
    }
    return numbers;
}
