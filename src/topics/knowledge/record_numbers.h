#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The record numbers of a lesson panel as its parameter writes them: "3,17,18".
QString recordNumbersText(const QList<int> &numbers);
