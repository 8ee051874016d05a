#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

// A course or test with time slots as a student's home page lists it, due now or about to
// open: what needs attention first comes first (lessThan).
struct TCoursePriorityItem
{
    Q_DECLARE_TR_FUNCTIONS(TCoursePriorityItem)

public:
    // No attempt is left to start or continue.
    bool allAttemptsCompleted = false;
    bool openNow = false;
    // No attempt made yet.
    bool notAttempted = false;
    // The last attempt is incomplete or waits to be submitted.
    bool lastAttemptOpen = false;
    // The earliest slot that has not ended yet, and the latest end of those slots.
    QDateTime slotStart;
    QDateTime slotEnd;
    QDateTime lastSlotEnd;
    int courseNum = 0;
    QString name;
    // Compared before the name; the course and test pages leave it empty.
    QString extraText;

    // Never attempted, or the last attempt still open.
    bool needsAction() const { return notAttempted || lastAttemptOpen; }

    // The order of the home pages: open first, then needing action, then with an attempt
    // left, then by slot end and start, then by the texts in the current language's
    // collation without regard to case, then by number.
    static std::function<bool(const TCoursePriorityItem &, const TCoursePriorityItem &)> lessThan();

    // The row of a due task: the name, then when it is due, and whether no attempt is left.
    QString dueText() const;
    // The row of a task that opens later: the name, then when it starts.
    QString startsText() const;
};
