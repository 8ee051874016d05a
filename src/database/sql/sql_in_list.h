#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

// Reads by a set of numbers use "in (...)" lists, and Firebird refuses lists of more than
// 1,500 values: the numbers go in sorted chunks of at most 1,000.
QList<QList<int>> sqlInListChunks(const QSet<int> &numbers);

// The numbers as the inside of an IN list: "1,2,3".
QString sqlIntList(const QList<int> &numbers);
