#pragma once

#include "database/records/data_record.h"

#include <QtCore/QList>

#include <memory>

class TSqlQuery;
class TTaskResult;

// Records held through shared pointers, so that editors can keep the one they show while
// the list is reloaded. Writing removes the records marked deleted from the list; inside a
// transaction that is rolled back they come back at their places, with their flags.
class TSharedDataRecordList : public QList<std::shared_ptr<TDataRecord>>
{
public:
    TSharedDataRecordList();
    TSharedDataRecordList(const TSharedDataRecordList &other);
    TSharedDataRecordList &operator=(const TSharedDataRecordList &other);
    ~TSharedDataRecordList();

    // The deleted records first (from the last to the first), then the others in order;
    // false at the first failure.
    bool writeDB(TTaskResult &result, TSqlQuery &query);

private:
    std::shared_ptr<char> mLifeToken = std::make_shared<char>();
};
