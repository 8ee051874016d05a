/*
 * Reads the fragment table into one owned list and sorts it by note lengths. Loading derives the
 * notes of each fragment before the sort, because lessThan compares what setRhythm worked out.
 */
#include "content/rhythm_gen/rhy_db_fragment_list.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <algorithm>

namespace {

QList<int> noteLengths(const TMidiPlayList &notes)
{
    QList<int> lengths;
    lengths.reserve(notes.size());
    for (const TMidiPlayNote &note : notes)
        lengths.append(note.effectiveTicks());
    return lengths;
}

} // namespace

// The base list would free only its pointers, so the fragments have to be deleted here.
TRhy_DBFragmentList::~TRhy_DBFragmentList()
{
    clear();
}

// Hides the clear of QList, which is not virtual: called through a reference to the base class,
// clear would drop the pointers without deleting the fragments.
void TRhy_DBFragmentList::clear()
{
    while (!isEmpty())
        delete takeLast();
}

// Searches by fragment number and returns the position in the sorted list, or -1 when no fragment
// has that number.
int TRhy_DBFragmentList::indexOf(int rhythmNum) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i)->rhythmNum == rhythmNum)
            return int(i);
    }
    return -1;
}

TRhy_DBFragmentList &TRhy_DBFragmentList::instance()
{
    static TRhy_DBFragmentList list;
    return list;
}

// Both comparisons are lexicographic, so a list that is the beginning of another comes first:
// lengths 128 sort before 128, 256. The number settles what is left, which keeps the order the
// same from one load to the next.
bool TRhy_DBFragmentList::lessThan(const TRhy_DBFragment *a, const TRhy_DBFragment *b)
{
    if (a->distinctLengths != b->distinctLengths)
        return std::lexicographical_compare(a->distinctLengths.cbegin(), a->distinctLengths.cend(),
                                            b->distinctLengths.cbegin(), b->distinctLengths.cend());
    const QList<int> lengthsA = noteLengths(a->notes);
    const QList<int> lengthsB = noteLengths(b->notes);
    if (lengthsA != lengthsB)
        return std::lexicographical_compare(lengthsA.cbegin(), lengthsA.cend(), lengthsB.cbegin(), lengthsB.cend());
    return a->rhythmNum < b->rhythmNum;
}

bool TRhy_DBFragmentList::loadRhythmData(TTaskResult &result, const QSqlDatabase &database)
{
    // Pointers taken from the list before this call, such as those in a generator's pool, are dead
    // afterwards, and a failed query leaves the list empty.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_RHYTHM_FRAGMENT ORDER BY RHYTHM_NUM")))
        return false;
    while (query.next()) {
        auto *fragment = new TRhy_DBFragment;
        fragment->rhythmNum = query.valueInt(QStringLiteral("RHYTHM_NUM"));
        fragment->tie = query.valueBool(QStringLiteral("TIE"));
        fragment->syncopated = query.valueBool(QStringLiteral("SYNCOPATED"));
        fragment->length2Simp = query.valueInt(QStringLiteral("LENGTH_2_SIMP"));
        fragment->length4Simp = query.valueInt(QStringLiteral("LENGTH_4_SIMP"));
        fragment->length8Simp = query.valueInt(QStringLiteral("LENGTH_8_SIMP"));
        fragment->length16Simp = query.valueInt(QStringLiteral("LENGTH_16_SIMP"));
        fragment->length2Comp = query.valueInt(QStringLiteral("LENGTH_2_COMP"));
        fragment->length4Comp = query.valueInt(QStringLiteral("LENGTH_4_COMP"));
        fragment->length8Comp = query.valueInt(QStringLiteral("LENGTH_8_COMP"));
        fragment->length16Comp = query.valueInt(QStringLiteral("LENGTH_16_COMP"));
        fragment->defaultGrouping = query.valueString(QStringLiteral("DEFAULT_GROUPING"));
        fragment->setRhythm(query.valueString(QStringLiteral("RHYTHM")));
        append(fragment);
    }
    std::stable_sort(begin(), end(), lessThan);
    return true;
}
