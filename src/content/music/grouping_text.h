#pragma once

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>

// Beat and beam groupings written as positive numbers joined with "," ("3,3,2").

// Reads the numbers (blanks around them allowed); false for an empty text, a part that
// is no positive number or larger than the total, or (with a total above 0) numbers
// that do not add up to it.
bool parseGroupingText(const QString &text, int expectedTotal, QList<int> &groups);
QString groupingToText(const QList<int> &groups);
// Two or more groups, all of three.
bool groupingIsAllThrees(const QList<int> &groups);
// Some group is at least the length, or some run of consecutive groups adds up to it.
bool groupingFits(const QList<int> &groups, int length);
void scaleIntList(QList<int> &values, int factor);
// Keeps the first of each value, in order.
void removeDuplicateInts(QList<int> &values);
// A grouping written in letters, one per unit and a blank between groups ("QQQ QQ QQQ").
// The lengths of the runs of characters other than the blank; false when there are none.
bool parseGroupingLetters(const QString &text, QList<int> &lengths);
// Runs of the character for the groups, repeated from the start until they reach the
// total, the last run whole, joined with blanks; empty when the total is not positive or
// the groups never reach it (an empty list among them).
QString groupingToLetters(const QList<int> &groups, QChar character, int total);
