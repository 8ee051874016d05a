#include "database/records/record_list_undo.h"

#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

bool TRecordListUndo::addUndoAction(TSqlQuery &query, std::function<void()> action)
{
    TSqlTransaction *transaction = TSqlTransaction::current(query.connection());
    if (!transaction)
        return false;
    // Undo actions run in reverse order, so the earlier places are filled again first.
    transaction->addUndoAction(std::move(action));
    return true;
}
