#pragma once

#include "database/records/record_list_undo.h"
#include "database/records/record_number_lookup.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

#include <memory>

class TSqlQuery;
class TTaskResult;

// Records held through shared pointers, so that editors can keep the one they show while
// the list is reloaded. T derives from TDataRecord and names its number with recordNum().
// Writing removes the records marked deleted from the list; inside a transaction that is
// rolled back they come back at their places, with their flags.
template<class T, class Pointer = QSharedPointer<T>>
class TSharedDataRecordList : public QList<Pointer>
{
public:
    TSharedDataRecordList() = default;
    TSharedDataRecordList(std::initializer_list<Pointer> items)
        : QList<Pointer>(items)
    {
    }
    // A copy shares the records, not the pending undo registrations of the original.
    TSharedDataRecordList(const TSharedDataRecordList &other)
        : QList<Pointer>(other)
    {
    }
    TSharedDataRecordList &operator=(const TSharedDataRecordList &other)
    {
        QList<Pointer>::operator=(other);
        return *this;
    }
    virtual ~TSharedDataRecordList() = default;

    // The first record with that number; null when there is none.
    Pointer findByNum(int num) const { return findRecordByNum(*this, num); }

    bool isModified() const
    {
        for (const Pointer &item : *this) {
            if (item->modified())
                return true;
        }
        return false;
    }

    // The deleted records first (from the last to the first), then every record in order;
    // false at the first failure, which result describes.
    virtual bool writeDB(TTaskResult &result, TSqlQuery &query)
    {
        return TRecordListUndo::writeRecords(result, query, *this, [this, &query](qsizetype i, const Pointer &record) {
            restoreOnRollback(query, i, record);
        });
    }

protected:
    // Puts a record taken out at index back there when the transaction rolls back.
    void restoreOnRollback(TSqlQuery &query, qsizetype index, const Pointer &record)
    {
        TRecordListUndo::addUndoAction(query, [life = std::weak_ptr<char>(mLifeToken), list = this, index, record] {
            if (!life.expired())
                TRecordListUndo::reinsert(*list, index, record);
        });
    }

private:
    std::shared_ptr<char> mLifeToken = std::make_shared<char>();
};
