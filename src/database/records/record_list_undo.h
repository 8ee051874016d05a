#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

class TSqlQuery;
class TTaskResult;

// What the record lists share when a write takes a deleted record out of the list: inside
// a transaction the record goes back to its place when the transaction rolls back, so a
// retry writes it again. The token tells whether the list still exists by then.
namespace TRecordListUndo {

// Registers action as an undo action of the transaction open on the query's connection;
// false when no transaction is open (the action is then dropped).
bool addUndoAction(TSqlQuery &query, std::function<void()> action);

// Puts item back at index of list, or at its end when the list has become shorter.
template<class List, class Item>
void reinsert(List &list, qsizetype index, const Item &item)
{
    list.insert(std::min(index, list.size()), item);
}

// Writes the records of a list of shared records (a QList of shared pointers): the deleted ones
// first, from the end, each taken out of the list and handed with its index to
// restoreOnRollback, which registers the undo action that puts it back if the transaction
// rolls back; then the others. False, with the error in result, at the first record whose
// write fails.
template<class List, class Restore>
bool writeRecords(TTaskResult &result, TSqlQuery &query, List &list, Restore restoreOnRollback)
{
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const auto record = list.at(i);
        if (!record->deletedFlag())
            continue;
        if (!record->writeDB(result, query))
            return false;
        list.removeAt(i);
        restoreOnRollback(i, record);
    }
    for (const auto &record : std::as_const(list)) {
        if (!record->writeDB(result, query))
            return false;
    }
    return true;
}

// writeRecords on a list held by a QSharedPointer (a QList of QSharedPointer): a deleted record
// goes back if the transaction rolls back while the list still exists.
template<class List>
bool writeList(TTaskResult &result, TSqlQuery &query, const QSharedPointer<List> &list)
{
    return writeRecords(result, query, *list, [&query, held = list.toWeakRef()](qsizetype i, const auto &record) {
        addUndoAction(query, [held, i, record] {
            if (const QSharedPointer<List> owner = held.toStrongRef())
                reinsert(*owner, i, record);
        });
    });
}

} // namespace TRecordListUndo
