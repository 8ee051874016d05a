#pragma once

#include "content/rhythm_gen/rhy_db_fragment.h"

#include <QtCore/QList>

class QSqlDatabase;
class TTaskResult;

// The supplied rhythm fragments, owned, in the order in which the generator and the level
// editors offer them: by their distinct note lengths, then by the lengths of their notes,
// then by number. One process-wide list, read at start-up and only read afterwards.
class TRhy_DBFragmentList : public QList<TRhy_DBFragment *>
{
public:
    TRhy_DBFragmentList() = default;
    ~TRhy_DBFragmentList();
    TRhy_DBFragmentList(const TRhy_DBFragmentList &) = delete;
    TRhy_DBFragmentList &operator=(const TRhy_DBFragmentList &) = delete;

    // Deletes every fragment, the last first.
    void clear();
    int indexOf(int rhythmNum) const;
    static TRhy_DBFragmentList &instance();
    static bool lessThan(const TRhy_DBFragment *a, const TRhy_DBFragment *b);
    // Replaces the fragments by the table's rows; false only when the query fails.
    bool loadRhythmData(TTaskResult &result, const QSqlDatabase &database);
};
