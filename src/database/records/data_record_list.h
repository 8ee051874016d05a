#pragma once

#include "database/records/owned_pointer_list.h"
#include "database/records/record_list_undo.h"
#include "database/records/record_number_lookup.h"

#include <memory>

class TSqlQuery;
class TTaskResult;

// Records (classes derived from TDataRecord) held by plain pointers, with lookups by the
// record's number (recordNum()) and by its two keys (recordNum() and recordKey2()), and a
// write of the whole list. Writing takes the deleted records out of the list; inside a
// transaction they come back at their places when it rolls back, and an owning list
// deletes them only when the transaction commits (at once when none is open).
template<class T>
class TDataRecordList : public TOwnedPointerList<T>
{
public:
    using TOwnedPointerList<T>::TOwnedPointerList;

    T *findByNum(int num) const { return findRecordByNum(*this, num); }

    T *findByKeyPair(int key1, int key2) const
    {
        for (T *item : *this) {
            if (item->recordNum() == key1 && item->recordKey2() == key2)
                return item;
        }
        return nullptr;
    }

    // The deleted records first (from the last to the first), then every record in order;
    // false at the first failure, which result describes.
    bool writeDB(TTaskResult &result, TSqlQuery &query)
    {
        for (qsizetype i = this->size() - 1; i >= 0; --i) {
            T *record = this->at(i);
            if (!record->deletedFlag())
                continue;
            if (!record->writeDB(result, query))
                return false;
            this->removeAt(i);
            releaseRemoved(query, i, record);
        }
        for (T *record : std::as_const(*this)) {
            if (!record->writeDB(result, query))
                return false;
        }
        return true;
    }

private:
    // The removed record waits in the undo action: put back on rollback, deleted (when the
    // list owns it) when the action is dropped unused, or when the list is gone by then.
    struct Removed
    {
        T *record = nullptr;
        bool owned = false;
        bool restored = false;
        ~Removed()
        {
            if (owned && !restored)
                delete record;
        }
    };

    void releaseRemoved(TSqlQuery &query, qsizetype index, T *record)
    {
        auto removed = std::make_shared<Removed>();
        removed->record = record;
        removed->owned = this->ownsItems();
        const bool registered = TRecordListUndo::addUndoAction(
            query, [life = std::weak_ptr<char>(mLifeToken), list = this, index, removed] {
                if (life.expired())
                    return;
                TRecordListUndo::reinsert(*list, index, removed->record);
                removed->restored = true;
            });
        if (!registered)
            removed.reset();
    }

    std::shared_ptr<char> mLifeToken = std::make_shared<char>();
};
