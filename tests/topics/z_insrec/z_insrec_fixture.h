#pragma once

#include "content/reference/instrument.h"
#include "content/reference/instrument_data.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The catalogue's instruments with these numbers, in the order given; a number the
// catalogue does not hold gives nothing.
inline TInstrumentList instrumentsNumbered(const QList<int> &numbers)
{
    TInstrumentList list;
    TInstrumentData::instance().instrumentsByNumbers(numbers, list);
    return list;
}

inline QList<int> numbersOf(const QString &text)
{
    QList<int> list;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        list.append(item.toInt());
    return list;
}

inline QString numbersText(const TInstrumentList &instruments)
{
    QStringList texts;
    for (const auto &instrument : instruments)
        texts.append(instrument ? QString::number(instrument->number) : QStringLiteral("-"));
    return texts.join(u',');
}

inline QString namesText(const TInstrumentList &instruments)
{
    QStringList texts;
    for (const auto &instrument : instruments)
        texts.append(instrument->name.text());
    return texts.join(u',');
}

// A copy of a catalogue instrument, to change without touching the catalogue.
inline QSharedPointer<TInstrument> instrumentCopy(int number)
{
    return QSharedPointer<TInstrument>::create(*TInstrumentData::instance().instruments.findByNum(number));
}
