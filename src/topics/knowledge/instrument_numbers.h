#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TInstrumentList;
class TListWidget;

// The instrument numbers of a lesson panel as its parameter writes them: "3,17,18".
QString instrumentNumbersText(const QList<int> &numbers);

// The numbers of such a parameter that name instruments of the catalogue, in their order;
// anything else is left out.
QList<int> catalogueInstrumentNumbers(const QString &text);

// The instruments of a panel's numbers, in their order, or where it names none those of the
// catalogue that the selector (such as TInstrumentList::withKeyRanges) picks.
using TInstrumentSelector = void (TInstrumentList::*)(TInstrumentList &) const;

// Fills the panel's list with those instruments by name, each holding its number, sorted,
// with the list's signals blocked and its drawing held while it fills.
void fillInstrumentList(TListWidget &list, const QList<int> &numbers, TInstrumentSelector catalogueShare);
