#pragma once

#include "content/music/key.h"
#include "content/reference/instrument.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>

#include <utility>

// An instrument of the test's own, named so, built in the major keys of these signed
// accidental counts (-2 B flat, 3 A), the one at common (-1 none) marked common.
inline QSharedPointer<TInstrument> instrumentInKeys(int number, const QByteArray &name, const QList<int> &keys,
                                                    int common)
{
    auto instrument = QSharedPointer<TInstrument>::create();
    instrument->number = number;
    instrument->name.setSourceUtf8(name, true);
    for (int i = 0; i < int(keys.size()); ++i) {
        auto range = QSharedPointer<TInstrumentKeyRange>::create();
        range->number = number * 10 + i;
        range->instrumentNum = number;
        range->key = TKey::fromSignedAccidentals(keys.at(i), TTonalityNS::tonMajor);
        range->common = i == common;
        range->instrument = instrument;
        instrument->keyRanges.append(range);
    }
    return instrument;
}
