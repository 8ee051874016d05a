#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

#include <deque>
#include <mutex>
#include <unordered_map>

// The turns of the password checks of slowed sign-ins, one set for all workers of a
// service (in memory: a turn lasts seconds, and tries at once must not wait for one another
// on the database's row locks). A name with many failures is checked once each spacing at
// most, from every address together, and so is an address for all names; a try takes the
// later of the turns it needs. A try whose turn would be further off than the most a try
// waits, or whose name from its address holds the most turns already, gets none: so that
// waiting tries stay few, and one address's tries cannot take every turn of a name from
// the owner at another.
//
// The guards' writes of their counts go one at a time through the set as well: written at
// once, they would conflict in the database, and failures would go uncounted.
class TCloudPeerSignInTurns
{
public:
    // What a try needs a turn of: its name, its address and its name from its address, each
    // with the spacing its failures call for (0: not spaced).
    struct Subjects
    {
        QString name;
        int nameSpacingMs = 0;
        QString address;
        int addressSpacingMs = 0;
        QString pair;
    };

    // Takes a try's turn at the time now (milliseconds on the caller's clock): how long the
    // try waits for it, or -1 when it gets none.
    qint64 take(const Subjects &subjects, qint64 nowMs, qint64 maxWaitMs, int maxPairTurns);
    // Held while a guard writes its counts.
    std::mutex &countsWrite() { return mCountsWrite; }

private:
    // Forgets the turns that have passed once many subjects are kept (under mMutex).
    void forgetPast(qint64 nowMs);

    std::mutex mMutex;
    std::mutex mCountsWrite;
    // The earliest time of the next turn of a name or an address.
    std::unordered_map<QString, qint64> mNextTurn;
    // The turns to come of each name from an address.
    std::unordered_map<QString, std::deque<qint64>> mPairTurns;
};
