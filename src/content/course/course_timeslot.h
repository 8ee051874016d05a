#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QString>

// One window in which a course or test is open, entered in a time zone of the time-zone
// list (0: whatever the student's own local time is). Both times null: always open.
struct TCourseTimeslot
{
    Q_DECLARE_TR_FUNCTIONS(TCourseTimeslot)

public:
    QDateTime START_DATE_TIME;
    QDateTime END_DATE_TIME;
    int TIME_ZONE_NUM = 0;
    bool DAYLIGHT_SAVING = false;
    int COURSE_NUM = 0;
    int CLASS_NUM = 0;
    int USER_NUM = 0;

    bool isAlwaysAvailable() const { return START_DATE_TIME.isNull() && END_DATE_TIME.isNull(); }
    // Empty when the slot can be stored, else what is wrong with it.
    QString check(bool allowEmpty) const;
    QString startText() const;
    QString endText() const;

    // The start and end as the student's local times (a null time stays null).
    QDateTime localStart() const;
    QDateTime localEnd() const;

    bool operator==(const TCourseTimeslot &other) const;
    bool operator!=(const TCourseTimeslot &other) const { return !(*this == other); }
    // The editor's order: course, class, user, start, end, time zone.
    bool operator<(const TCourseTimeslot &other) const;
};
