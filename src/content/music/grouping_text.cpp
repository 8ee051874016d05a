/*
 * Converts beat groupings between number texts, letter texts and lists of group sizes, and tests
 * or changes such lists. The functions share no state; the two parsers clear their output list
 * before they fill it.
 */
#include "content/music/grouping_text.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>

// Tries each group as the start of a run. For 3,3,2 a length of 5 fits as 3 + 2, but 7 does not:
// the runs give 3, 6, 8, then 3, 5, then 2.
bool groupingFits(const QList<int> &groups, int length)
{
    for (qsizetype first = 0; first < groups.size(); ++first) {
        if (groups.at(first) >= length)
            return true;
        qint64 sum = 0;
        for (qsizetype last = first; last < groups.size(); ++last) {
            sum += groups.at(last);
            if (sum == length)
                return true;
        }
    }
    return false;
}

bool groupingIsAllThrees(const QList<int> &groups)
{
    return groups.size() >= 2 && std::all_of(groups.cbegin(), groups.cend(), [](int group) { return group == 3; });
}

// Groups 3,2 with a total of 7 give three, two and three letters, 8 in all, because the last run
// is not cut.
QString groupingToLetters(const QList<int> &groups, QChar character, int total)
{
    if (total <= 0)
        return QString();
    QStringList runs;
    qint64 sum = 0;
    while (true) {
        const qint64 passStart = sum;
        for (int group : groups) {
            // A negative group writes an empty run but still lowers the sum.
            runs.append(QString(std::max(group, 0), character));
            sum += group;
            if (sum >= total)
                return runs.join(QLatin1Char(' '));
        }
        // A pass that adds nothing would be repeated for ever.
        if (sum <= passStart)
            return QString();
    }
}

QString groupingToText(const QList<int> &groups)
{
    QStringList texts;
    texts.reserve(groups.size());
    for (int group : groups)
        texts.append(QString::number(group));
    return texts.join(QLatin1Char(','));
}

// On failure the list keeps the sizes read before the bad part, and TDurationPartnerFinder relies
// on that. A total of 0 or less switches off the checks against it.
bool parseGroupingText(const QString &text, int expectedTotal, QList<int> &groups)
{
    groups.clear();
    qint64 sum = 0;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int group = part.trimmed().toInt(&ok);
        if (!ok || group <= 0 || (expectedTotal > 0 && group > expectedTotal))
            return false;
        groups.append(group);
        sum += group;
    }
    return !groups.isEmpty() && (expectedTotal <= 0 || sum == expectedTotal);
}

void removeDuplicateInts(QList<int> &values)
{
    QSet<int> seen;
    values.removeIf([&seen](int value) {
        if (seen.contains(value))
            return true;
        seen.insert(value);
        return false;
    });
}

void scaleIntList(QList<int> &values, int factor)
{
    for (int &value : values)
        value *= factor;
}

bool parseGroupingLetters(const QString &text, QList<int> &lengths)
{
    lengths.clear();
    int run = 0;
    for (QChar character : text) {
        if (character == QLatin1Char(' ')) {
            // Blanks at the start or in a row add no empty groups.
            if (run > 0)
                lengths.append(run);
            run = 0;
        } else {
            ++run;
        }
    }
    // The last run has no blank behind it, so it is added here.
    if (run > 0)
        lengths.append(run);
    return !lengths.isEmpty();
}
