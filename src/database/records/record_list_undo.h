#pragma once

#include <QtCore/QList>

#include <algorithm>
#include <functional>
#include <memory>

class TSqlQuery;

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

} // namespace TRecordListUndo
