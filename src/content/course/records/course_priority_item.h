#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

// A course or test with availability windows as a student's home page lists it: what
// needs attention first comes first (lessThan).
struct TCoursePriorityItem
{
    bool noAttemptAvailable = false;
    bool openNow = false;
    bool notStarted = false;
    bool inProgress = false;
    QDateTime windowStart;
    QDateTime windowEnd;
    QDateTime lastWindowEnd;
    int courseNum = 0;
    QString name;
    // Compared before the name; the course and test pages leave it empty.
    QString sortText;

    // The order of the home pages: open first, then not started or in progress, then with
    // an attempt available, then by window end and start, then by the texts in the current
    // language's collation without regard to case, then by number.
    static std::function<bool(const TCoursePriorityItem &, const TCoursePriorityItem &)> lessThan();
};
