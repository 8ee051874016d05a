#pragma once

#include "core/random/random.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// The records of a level not yet asked in the current round: each is handed out once, in
// random order, before a new round starts from the level's records again.
template<class Record>
class TKnowledgeBag
{
public:
    using Records = QList<QSharedPointer<Record>>;

    // The next record of the round; when the round is over the bag is refilled with the
    // records that keep passes, in their order. Null when none passes.
    template<class Keep>
    QSharedPointer<Record> take(const Records &records, Keep keep)
    {
        if (mLeft.isEmpty()) {
            for (const auto &record : records) {
                if (record && keep(*record))
                    mLeft.append(record);
            }
        }
        if (mLeft.isEmpty())
            return {};
        return mLeft.takeAt(qsizetype(TRandom::randomInt64(mLeft.size())));
    }

    QSharedPointer<Record> take(const Records &records)
    {
        return take(records, [](const Record &) { return true; });
    }

    // Starts a new round at the next take.
    void clear() { mLeft.clear(); }
    bool isEmpty() const { return mLeft.isEmpty(); }
    qsizetype size() const { return mLeft.size(); }

private:
    Records mLeft;
};
