#include "content/harmony/har_db_construction.h"

#include "core/random/random.h"

#include <algorithm>

THar_DBConstruction::THar_DBConstruction() = default;

bool THar_DBConstruction::containsAll(const QList<TScaDeg> &degrees) const
{
    std::array<bool, 4> used{};
    for (const TScaDeg &degree : degrees) {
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
    for (int ranking = 1; ranking <= 4; ++ranking) {
        QList<THar_DBConstruction *> best;
        for (THar_DBConstruction *construction : constructions) {
            if (construction->ranking == ranking)
                best.append(construction);
        }
        if (!best.isEmpty())
            return best.at(TRandom::randomInt(int(best.size())));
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
        if (!used[i] && --k == 0)
            return i;
    }
    return -1;
}
