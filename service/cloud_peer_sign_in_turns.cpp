/*
 * Gives out waiting times so that checks of one name or one address stay a spacing apart. A call
 * finds the later next turn of its spaced subjects, then moves each of them on from that turn, all
 * under one mutex. Refusals return before a turn is booked, so they push nobody else back.
 */
#include "cloud_peer_sign_in_turns.h"

#include <algorithm>

namespace {

// The subjects kept before the turns that have passed are forgotten.
constexpr size_t KeptSubjects = 4096;

} // namespace

qint64 TCloudPeerSignInTurns::take(const Subjects &subjects, qint64 nowMs, qint64 maxWaitMs, int maxPairTurns)
{
    if (subjects.nameSpacingMs <= 0 && subjects.addressSpacingMs <= 0)
        return 0;
    const std::lock_guard lock(mMutex);
    forgetPast(nowMs);
    // Taken only after forgetPast, which may erase this very entry and would leave the reference
    // dangling.
    std::deque<qint64> &pairTurns = mPairTurns[subjects.pair];
    while (!pairTurns.empty() && pairTurns.front() <= nowMs)
        pairTurns.pop_front();
    if (int(pairTurns.size()) >= maxPairTurns)
        return -1;
    qint64 turn = nowMs;
    const auto later = [&](const QString &subject, int spacingMs) {
        if (spacingMs <= 0)
            return;
        const auto next = mNextTurn.find(subject);
        if (next != mNextTurn.end())
            turn = std::max(turn, next->second);
    };
    later(subjects.name, subjects.nameSpacingMs);
    later(subjects.address, subjects.addressSpacingMs);
    if (turn - nowMs > maxWaitMs)
        return -1;
    // With now 1000, a name next free at 3000 and a spacing of 2000, the try waits 2000 and the
    // name is next free at 5000.
    if (subjects.nameSpacingMs > 0)
        mNextTurn[subjects.name] = turn + subjects.nameSpacingMs;
    if (subjects.addressSpacingMs > 0)
        mNextTurn[subjects.address] = turn + subjects.addressSpacingMs;
    pairTurns.push_back(turn);
    return turn - nowMs;
}

void TCloudPeerSignInTurns::forgetPast(qint64 nowMs)
{
    if (mNextTurn.size() + mPairTurns.size() < KeptSubjects)
        return;
    std::erase_if(mNextTurn, [nowMs](const auto &entry) { return entry.second <= nowMs; });
    std::erase_if(mPairTurns, [nowMs](const auto &entry) { return entry.second.empty() || entry.second.back() <= nowMs; });
}
