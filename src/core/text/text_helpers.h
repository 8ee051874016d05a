#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Small text and number helpers used all over the program. They keep no state.

// "true" or "false", never translated (it goes into files and SQL).
QString boolText(bool value);

// False for an empty text, "0", and "false", "f", "no", "n" in any case; true otherwise.
// Nothing is trimmed: " n" is true.
bool textToBool(const QString &text);

// Every character is a decimal digit; true for an empty text.
bool isAllDigits(const QString &text);

// "a, b or c": the last two items joined with a translated " or ".
QString joinWithOr(const QStringList &items);

// The value right-justified with '0' to width; a negative value keeps its sign in front.
QString zeroPaddedNumber(int value, int width);

// 0 when a and b differ by at most tolerance, otherwise -1 or 1 as a is smaller or larger.
int compareWithTolerance(double a, double b, double tolerance);

bool isOdd(int value);

// The integers of a comma-separated list; parts that are no integer are left out.
QList<int> parseIntList(const QString &text);

void appendIfMissing(QString &text, const QString &suffix, Qt::CaseSensitivity cs);
void prependIfMissing(QString &text, const QString &prefix, Qt::CaseSensitivity cs);
void chopIfEndsWith(QString &text, const QString &suffix, Qt::CaseSensitivity cs);
void removePrefixIfPresent(QString &text, const QString &prefix, Qt::CaseSensitivity cs);

// Imported names lose their punctuation (hyphens, underscores, backslashes and bars stay)
// and have their white space simplified.
QString stripPunctuation(const QString &text);

// The number of words (runs of Unicode word characters).
int wordCount(const QString &text);
