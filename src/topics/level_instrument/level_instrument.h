#pragma once

#include "content/reference/instrument.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QSqlDatabase;
class TTaskResult;
class TTopicLevelBatch;

// The instruments of an instrument level, in the level's order, one L_INSTRUMENT row each.
// Only instruments of the instrument catalogue are read: a stored number the catalogue
// does not hold is dropped, and the next write removes its row.
class TLevelInstrument
{
    Q_DECLARE_TR_FUNCTIONS(TLevelInstrument)

public:
    // How often chooseOtherInstrument draws before it gives up.
    static constexpr int MaxTries = 1000;

    // Empty when the level has at least minimum instruments.
    QString check(int minimum) const;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum);
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const;

    // A random key range of a random instrument of the level whose key (signature and
    // tonality) differs from the excluded range's; null when the level has no instrument
    // or MaxTries draws found none.
    QSharedPointer<TInstrumentKeyRange> chooseOtherInstrument(const TInstrumentKeyRange &excluded) const;

    TInstrumentList instruments;
};
