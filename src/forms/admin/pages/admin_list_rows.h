#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TIntTextList;
class TListWidget;

// The list side of the administration pages' show and scrape cycle: which record a list
// shows, refilling it and putting a row back after a rejected edit, without the selection
// signals that would start the cycle again.
namespace TAdminListRows {

// The record to show: the current row's value when it is selected, else the last selected
// value, else 0. selected receives the selected values.
int shownValue(const TListWidget *list, QList<int> &selected);
// Refills the list with its signals blocked, the row of value current; that row (0 when
// the value is not listed).
int refill(TListWidget *list, const TIntTextList &values, int value);
// Clears the selection without signals; the row of value, 0 when it is no longer listed.
int clearSelection(TListWidget *list, int value);
// Makes the row current, which shows it through the list's signal; false when the row was
// current already or lies beyond the list, so that the caller shows the record itself.
bool makeCurrent(TListWidget *list, int row);
// A name as typed, where "^" marks a wrap point, as it is listed unwrapped.
QString unwrapped(const QString &formatted);

} // namespace TAdminListRows
