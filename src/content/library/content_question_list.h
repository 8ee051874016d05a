#pragma once

#include "content/library/content_question.h"
#include "database/records/shared_data_record_list.h"

#include <QtCore/QSet>

// Library questions held through shared pointers.
class TContentQuestionList : public TSharedDataRecordList<TContentQuestion>
{
public:
    using TSharedDataRecordList<TContentQuestion>::TSharedDataRecordList;

    // By the current text of the names, ascending, ignoring case, in the current language.
    void sortByName();
    // The numbers of the questions whose answers a teacher assesses.
    QSet<int> teacherAssessedNums() const;
    // The questions whose numbers are in the set, in list order.
    TContentQuestionList questionsIn(const QSet<int> &questionNums) const;
};
