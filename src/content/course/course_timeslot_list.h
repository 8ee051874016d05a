#pragma once

#include "content/course/course_timeslot.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

class TSqlQuery;
class TTaskResult;

// The time slots of a course, or of a course for one class or one user. Empty, or with
// an always-available slot in it, the course is always open.
class TCourseTimeslotList : public QList<TCourseTimeslot>
{
    Q_DECLARE_TR_FUNCTIONS(TCourseTimeslotList)

public:
    using QList<TCourseTimeslot>::QList;

    enum ListType { Course = 0, User = 1, Class = 2 };

    // Which rows of the table one list is: every number set narrows them.
    struct Params
    {
        std::optional<int> courseNum;
        std::optional<int> classNum;
        std::optional<int> userNum;
    };

    bool hasRestrictions() const;
    // Whether the list is open at now (local time). nextStart and nextEnd are the window of
    // the earliest-starting slot that has not ended, lastEnd the latest end of those; all
    // three null when no such slot.
    bool isOpenAt(const QDateTime &now, QDateTime &nextStart, QDateTime &nextEnd, QDateTime &lastEnd) const;
    bool isOpenNow() const;
    // Whether a window is open at now or opens later.
    bool hasCurrentOrLaterSlot(const QDateTime &now) const;
    QString availabilityText(const QDateTime &now, bool *available = nullptr) const;
    QString availabilityText(bool *available = nullptr) const;

    // Replaces the rows of the list in the list type's table; params must set at least one
    // number, or nothing runs and the call fails.
    bool writeDB(TTaskResult &result, TSqlQuery &query, ListType type, const Params &params) const;

    // Reads the slots of every course in one statement, in course order, and appends each
    // to the list listOf gives for its course number (rows of a course it gives no list
    // for are skipped). listOf is asked once per run of rows of the same course.
    static bool readCourseSlots(TTaskResult &result, TSqlQuery &query,
                                const std::function<TCourseTimeslotList *(int courseNum)> &listOf);

    static QString tableName(ListType type);
};
