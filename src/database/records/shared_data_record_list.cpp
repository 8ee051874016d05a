/*
 * Writes records held by shared pointers, the deleted ones first, and hands each removed record to
 * the open transaction for its return on rollback.
 */
#include "database/records/shared_data_record_list.h"

#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

TSharedDataRecordList::TSharedDataRecordList() = default;

TSharedDataRecordList::TSharedDataRecordList(const TSharedDataRecordList &other)
    : QList<std::shared_ptr<TDataRecord>>(other)
{
}

TSharedDataRecordList &TSharedDataRecordList::operator=(const TSharedDataRecordList &other)
{
    QList<std::shared_ptr<TDataRecord>>::operator=(other);
    return *this;
}

TSharedDataRecordList::~TSharedDataRecordList() = default;

bool TSharedDataRecordList::writeDB(TTaskResult &result, TSqlQuery &query)
{
    TSqlTransaction *transaction = TSqlTransaction::current(query.connection());
    // Runs from the end so that a removal does not shift the indexes still to be visited. Deleted
    // records at 1 and 3 leave as 3, then 1; a rollback inserts 1 first and then 3, so both
    // indexes fit again.
    for (qsizetype i = size() - 1; i >= 0; --i) {
        // A copy of the pointer, since removeAt drops the list's own reference.
        std::shared_ptr<TDataRecord> record = at(i);
        if (!record->deletedFlag())
            continue;
        if (!record->writeDB(result, query))
            return false;
        removeAt(i);
        if (transaction) {
            // Undo actions run in reverse order, so the earlier places are filled again first.
            transaction->addUndoAction([life = std::weak_ptr<char>(mLifeToken), list = this, i, record] {
                if (!life.expired())
                    list->insert(std::min(i, list->size()), record);
            });
        }
    }
    for (const std::shared_ptr<TDataRecord> &record : std::as_const(*this)) {
        if (!record->writeDB(result, query))
            return false;
    }
    return true;
}
