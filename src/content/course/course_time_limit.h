#pragma once

#include <QtCore/QMetaType>

// One time limit of a course, a test or one of their entries, as the course records keep it
// in TIME_LIMIT_SECS, WARNING_TIME_SECS and TIMER_ALERT_TYPE.
struct TCourseTimeLimit
{
    // 0 or less: unlimited.
    qint32 limitSecs = 0;
    // The warning comes this many seconds before the end.
    qint32 warningSecs = 60;
    // A TCourseTypeEnumNS::TCourseTimerAlertType value.
    qint32 timerAlertType = 0;

    friend bool operator==(const TCourseTimeLimit &, const TCourseTimeLimit &) = default;
};

Q_DECLARE_METATYPE(TCourseTimeLimit)
