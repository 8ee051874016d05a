/*
 * Matches scale degrees against the four note slots of a voicing and makes random draws among
 * voicings and slots. Checks for several degrees carry an array of used flags, so that one slot
 * can't answer twice, while single-degree checks look at the slots afresh. The list queries pass
 * over voicings not marked valid; randomBestConstruction goes by ranking alone.
 */
#include "content/harmony/har_db_construction.h"

#include "core/random/random.h"

#include <algorithm>

THar_DBConstruction::THar_DBConstruction() = default;

bool THar_DBConstruction::containsAll(const QList<TScaDeg> &degrees) const
{
    std::array<bool, 4> used{};
    for (const TScaDeg &degree : degrees) {
        // If degree 1 is asked for twice, notes 1, 3, 5, 1 give slot 0 and then slot 3; with notes
        // 1, 3, 5, 5 the second search returns -1 and the check fails.
        const int index = isScaDegInConstructionAdvanced(degree, used);
        if (index < 0)
            return false;
        used[index] = true;
    }
    return true;
}

int THar_DBConstruction::countOf(const TScaDeg &degree) const
{
    return int(std::count(notes.begin(), notes.end(), degree));
}

int THar_DBConstruction::indexOf(const TScaDeg &degree) const
{
    for (int i = 0; i < 4; ++i) {
        if (notes[i] == degree)
            return i;
    }
    return -1;
}

int THar_DBConstruction::isScaDegInConstructionAdvanced(const TScaDeg &degree, const std::array<bool, 4> &used) const
{
    for (int i = 0; i < 4; ++i) {
        if (!used[i] && notes[i] == degree)
            return i;
    }
    return -1;
}

QString THar_DBConstruction::toString() const
{
    QString text;
    for (const TScaDeg &note : notes)
        text += note.toString();
    return text;
}

int THar_DBConstruction::voiceCount() const
{
    return int(std::count_if(notes.begin(), notes.end(), [](const TScaDeg &note) { return note.scaleDegree != 0; }));
}

bool THar_DBConstructionList::anyValidConstructionHas(const TScaDeg &degree) const
{
    return std::any_of(cbegin(), cend(), [&](const THar_DBConstruction *construction) {
        return construction->valid && construction->indexOf(degree) >= 0;
    });
}

bool THar_DBConstructionList::anyValidConstructionHasAll(const QList<TScaDeg> &degrees) const
{
    return std::any_of(cbegin(), cend(), [&](const THar_DBConstruction *construction) {
        return construction->valid && construction->containsAll(degrees);
    });
}

THar_DBConstruction *randomBestConstruction(const QList<THar_DBConstruction *> &constructions)
{
    // The best ranking present, then one of its constructions drawn by its place among them.
    int best = 5;
    int count = 0;
    for (const THar_DBConstruction *construction : constructions) {
        if (construction->ranking < 1 || construction->ranking > 4 || construction->ranking > best)
            continue;
        // A better ranking restarts the count: rankings 3, 2, 2 give count 1 at best 3, then count
        // 1 at best 2, then count 2.
        count = construction->ranking == best ? count + 1 : 1;
        best = construction->ranking;
    }
    if (count == 0)
        return nullptr;
    int index = TRandom::randomInt(count);
    for (THar_DBConstruction *construction : constructions) {
        // The ranking is tested first, so index drops only on candidates: with rankings 3, 2, 2,
        // index 1 passes the first 2 and picks the second.
        if (construction->ranking == best && index-- == 0)
            return construction;
    }
    return nullptr;
}

int randomFreeSlot(const std::array<bool, 4> &used)
{
    const int freeCount = int(std::count(used.begin(), used.end(), false));
    if (freeCount == 0)
        return -1;
    int k = TRandom::randomRange(1, freeCount);
    for (int i = 0; i < 4; ++i) {
        // k drops only on clear flags: with slots 0 and 2 set, k = 2 passes slot 1 and returns
        // slot 3.
        if (!used[i] && --k == 0)
            return i;
    }
    return -1;
}
