/*
 * Converts between a panel's comma-separated instrument numbers and catalogue entries, and shows
 * those entries in a list widget. Parsing and filling both look numbers up in the shared catalogue
 * and drop the ones it does not know.
 */
#include "topics/knowledge/instrument_numbers.h"

#include "content/reference/instrument_data.h"
#include "topics/knowledge/record_numbers.h"
#include "widget/value/list_widget.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtCore/QSignalBlocker>

#include <QtCore/QStringList>

QString instrumentNumbersText(const QList<int> &numbers)
{
    return recordNumbersText(numbers);
}

QList<int> catalogueInstrumentNumbers(const QString &text)
{
    QList<int> numbers;
    const TInstrumentList &all = TInstrumentData::instance().instruments;
    // With "3,,x,17" the empty part is skipped and "x" fails toInt, which leaves 3 and 17 if the
    // catalogue has both.
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (ok && all.findByNum(number))
            numbers.append(number);
    }
    return numbers;
}

void fillInstrumentList(TListWidget &list, const QList<int> &numbers, TInstrumentSelector catalogueShare)
{
    const TWidgetRefreshGuard guard(&list);
    const QSignalBlocker blocker(&list);
    list.clear();
    const TInstrumentList &all = TInstrumentData::instance().instruments;
    TInstrumentList shown;
    // Only an empty number list brings in the selector; numbers that are all unknown leave the
    // widget empty.
    if (numbers.isEmpty()) {
        (all.*catalogueShare)(shown);
    } else {
        for (const int number : numbers) {
            if (const auto instrument = all.findByNum(number))
                shown.append(instrument);
        }
    }
    for (const auto &instrument : std::as_const(shown))
        list.addValue(instrument->name.text(), instrument->number);
    list.sortItems(Qt::AscendingOrder);
}
