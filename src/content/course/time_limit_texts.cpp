/*
 * Words the time limits and timer alerts of courses and tests. timeSpanText does the basic work of
 * turning seconds into minutes and seconds, and timeLimitsText and timeRemainingText set its
 * result into longer sentences. The texts are looked up at each call, with whole phrases for
 * singular and plural.
 */
#include "content/course/time_limit_texts.h"

#include <QtCore/QCoreApplication>

#include <cstdlib>

TIntTextList alertTypeTexts()
{
    return {{0, QCoreApplication::translate("TCourse", "None")}, {1, QCoreApplication::translate("TCourse", "Highlight timer")}, {2, QCoreApplication::translate("TCourse", "Show popup alert")}, {3, QCoreApplication::translate("TCourse", "Highlight and popup")}};
}

QString timeSpanText(int seconds, bool adjectival)
{
    // The sign is taken off both parts and put back at the end, because -30 / 60 is 0 and would
    // lose it: -30 gives "-30 seconds", -90 gives "-1 minute, 30 seconds".
    const int m = std::abs(seconds / 60);
    const int s = std::abs(seconds % 60);
    QString text;
    if (m == 0) {
        text = (s == 1 || adjectival ? QCoreApplication::translate("TCourse", "%1 second") : QCoreApplication::translate("TCourse", "%1 seconds")).arg(s);
    } else if (m == 1 || adjectival) {
        // With adjectival set, any minute count comes here: 150 gives "2 minute, 30 second".
        if (s == 0)
            text = QCoreApplication::translate("TCourse", "%1 minute").arg(m);
        else if (s == 1 || adjectival)
            text = QCoreApplication::translate("TCourse", "%1 minute, %2 second").arg(m).arg(s);
        else
            text = QCoreApplication::translate("TCourse", "1 minute, %1 seconds").arg(s);
    } else if (s == 0) {
        text = QCoreApplication::translate("TCourse", "%1 minutes").arg(m);
    } else if (s == 1) {
        text = QCoreApplication::translate("TCourse", "%1 minutes, 1 second").arg(m);
    } else {
        text = QCoreApplication::translate("TCourse", "%1 minutes, %2 seconds").arg(m).arg(s);
    }
    return seconds < 0 ? QLatin1Char('-') + text : text;
}

QString timeLimitsText(int wholeSeconds, int entriesSeconds)
{
    // A whole-task limit below the entries' limit is not shown: 300 and 600 give "Entries 10
    // minutes".
    if (wholeSeconds < 1 || wholeSeconds < entriesSeconds)
        return entriesSeconds < 1 ? QCoreApplication::translate("TCourse", "Unlimited") : QCoreApplication::translate("TCourse", "Entries %1").arg(timeSpanText(entriesSeconds));
    // Equal limits are named once, as the whole task's.
    if (entriesSeconds < 1 || entriesSeconds == wholeSeconds)
        return QCoreApplication::translate("TCourse", "Whole task %1").arg(timeSpanText(wholeSeconds));
    return QCoreApplication::translate("TCourse", "Whole task %1.  Entries %2").arg(timeSpanText(wholeSeconds), timeSpanText(entriesSeconds));
}

QString timeRemainingText(int seconds)
{
    return QCoreApplication::translate("TCourse", "You have %1 remaining!").arg(timeSpanText(seconds, false));
}
