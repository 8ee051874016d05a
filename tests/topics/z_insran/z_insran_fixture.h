#pragma once

#include "content/reference/instrument.h"
#include "content/reference/instrument_data.h"
#include "content/music/pitch_range.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The catalogue's instruments with these numbers, in the catalogue's order.
inline TInstrumentList insRanInstruments(const QList<int> &numbers)
{
    TInstrumentList list;
    TInstrumentData::instance().instrumentsByNumbers(numbers, list);
    return list;
}

inline QString insRanNumbersText(const TInstrumentList &instruments)
{
    QStringList texts;
    for (const auto &instrument : instruments)
        texts.append(QString::number(instrument->number));
    return texts.join(u',');
}

// "low-high" by note text and octave, the way ranges are compared.
inline QString insRanRangeText(const TPitchRange &range)
{
    return range.low.toString() + u'-' + range.high.toString();
}

// A new instrument of one key range with the four range texts, owned by the instrument.
inline QSharedPointer<TInstrument> insRanMadeInstrument(int number, const QString &name, const QString &regStart,
                                                        const QString &regFinish, const QString &proStart,
                                                        const QString &proFinish, bool common = true)
{
    auto instrument = QSharedPointer<TInstrument>::create();
    instrument->number = number;
    instrument->name.setText(name);
    auto range = QSharedPointer<TInstrumentKeyRange>::create();
    range->number = number;
    range->instrumentNum = number;
    range->common = common;
    range->clefTreble = true;
    range->rangeRegStart = regStart;
    range->rangeRegFinish = regFinish;
    range->rangeProStart = proStart;
    range->rangeProFinish = proFinish;
    range->key = TKey::fromTonic(TTonalityNS::tonMajor, int(TNoteNameNS::nnC));
    range->instrument = instrument;
    instrument->keyRanges.append(range);
    return instrument;
}
