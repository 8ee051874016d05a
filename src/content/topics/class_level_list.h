#pragma once

#include "content/topics/class_level.h"
#include "database/records/shared_data_record_list.h"

// One class's minimum levels.
class TClassLevelList : public TSharedDataRecordList<TClassLevel>
{
public:
    using TSharedDataRecordList<TClassLevel>::TSharedDataRecordList;

    // The first record for them in list order; null when there is none.
    TClassLevelPtr find(int classNum, int topicNum, int syllabusNum) const;
};
