/*
 * Holds the loaded note sets and picks candidates from them by tonality and degree numbers. The
 * list owns the sets, and the functions hand out plain pointers into it, which stay good only as
 * long as those sets remain in the list.
 */
#include "content/melody/mel_note_set_list.h"

#include "core/random/random.h"

#include <QtCore/QSet>

namespace {

// Octaves and accidentals fall away: a set with 1, 3, 5 and the upper 1 yields just {1, 3, 5}.
QSet<int> degreeNumbers(const TMel_NoteSet &set)
{
    QSet<int> numbers;
    for (const TMel_ScaDeg &degree : set.degrees)
        numbers.insert(degree.scaleDegree);
    return numbers;
}

} // namespace

TMel_NoteSetList &TMel_NoteSetList::instance()
{
    static TMel_NoteSetList list;
    return list;
}

const TMel_NoteSet *TMel_NoteSetList::find(int noteSetNum) const
{
    for (const auto &set : *this) {
        if (set->noteSetNum == noteSetNum)
            return set.get();
    }
    return nullptr;
}

// Both sides are compared as sets, so the order of the given degrees and any repeats among them
// make no difference.
QList<const TMel_NoteSet *> noteSetsWith(const TMel_NoteSetList &list, int tonality, const QList<int> &degrees)
{
    const QSet<int> wanted(degrees.cbegin(), degrees.cend());
    QList<const TMel_NoteSet *> sets;
    for (const auto &set : list) {
        if (set->tonality == tonality && degreeNumbers(*set) == wanted)
            sets.append(set.get());
    }
    return sets;
}

QList<const TMel_NoteSet *> noteSetsWithin(const TMel_NoteSetList &list, int tonality, const QList<int> &degrees)
{
    const QSet<int> allowed(degrees.cbegin(), degrees.cend());
    QList<const TMel_NoteSet *> sets;
    for (const auto &set : list) {
        // Given a whole set, contains is a subset test: {1, 3} passes for 1, 3, 5, but {1, 2} does
        // not. A note set without degrees passes for any list.
        if (set->tonality == tonality && allowed.contains(degreeNumbers(*set)))
            sets.append(set.get());
    }
    return sets;
}

int randomNoteSetNumber(const QList<const TMel_NoteSet *> &sets)
{
    if (sets.isEmpty())
        return -1;
    return sets.at(TRandom::randomInt(int(sets.size())))->noteSetNum;
}
