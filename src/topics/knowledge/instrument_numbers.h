#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The instrument numbers of a lesson panel as its parameter writes them: "3,17,18".
QString instrumentNumbersText(const QList<int> &numbers);

// The numbers of such a parameter that name instruments of the catalogue, in their order;
// anything else is left out.
QList<int> catalogueInstrumentNumbers(const QString &text);
