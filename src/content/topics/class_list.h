#pragma once

#include "content/topics/class.h"
#include "core/int_text_list.h"
#include "database/records/shared_data_record_list.h"

#include <QtCore/QSet>

class QSqlDatabase;
class TTaskResult;

// The classes of the main database in number order, as the session keeps them.
class TClassList : public TSharedDataRecordList<TClass>
{
public:
    using TSharedDataRecordList<TClass>::TSharedDataRecordList;

    // Every class for an empty set, else those of the set; details adds levels, syllabi
    // and topics. With single, that record is filled instead of the list. Classes without
    // a default syllabus, or whose syllabi lack it, are mended and written back at once.
    bool readDB(TTaskResult &result, const QSqlDatabase &database, bool details, const QSet<int> &classNums,
                TClass *single = nullptr);

    // Sorted by name; without all, only the classes students may see.
    TIntTextList values(bool all) const;
    // Of the listed classes among classNums.
    QSet<int> syllabi(const QSet<int> &classNums) const;
    bool usesSyllabus(int syllabusNum) const;
    void retranslate();

private:
    friend class TClass;

    // found tells whether single was read.
    bool readDB(TTaskResult &result, const QSqlDatabase &database, bool details, const QSet<int> &classNums,
                TClass *single, bool *found);
};
