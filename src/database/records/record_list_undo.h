#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

#include <algorithm>
#include <functional>
#include <memory>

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

// Writes the records of a list of shared records (a QList of QSharedPointer): the deleted ones
// first, from the end, each taken out of the list with an undo action that puts it back if the
// transaction rolls back, then the others. False, with the error in result, at the first
// record whose write fails.
template<class List>
bool writeList(TTaskResult &result, TSqlQuery &query, const QSharedPointer<List> &list)
{
    for (qsizetype i = list->size() - 1; i >= 0; --i) {
        const auto record = list->at(i);
        if (!record->deletedFlag())
            continue;
        if (!record->writeDB(result, query))
            return false;
        list->removeAt(i);
        addUndoAction(query, [held = list.toWeakRef(), i, record] {
            if (const QSharedPointer<List> owner = held.toStrongRef())
                reinsert(*owner, i, record);
        });
    }
    for (const auto &record : std::as_const(*list)) {
        if (!record->writeDB(result, query))
            return false;
    }
    return true;
}

} // namespace TRecordListUndo
