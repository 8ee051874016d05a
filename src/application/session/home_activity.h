#pragma once

#include "application/session/user_activity_type.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

// One row of a student's latest activity as the home page lists it.
struct THomeActivity
{
    QDateTime statsDate;
    TUserActivityTypeNS::TUserActivityType activityType = TUserActivityTypeNS::TUserActivityType::None;
    int timeSpentSeconds = 0;
    int topicNum = 0;
    QString topicName;
    int courseNum = 0;
    QString courseName;
    int courseAttemptNum = 0;
    int entryNumMin = 0;
    int entryNumMax = 0;
    bool attemptCompleted = false;
    int gradingStatusMax = 0; // TCourseEnumsNS::TCourseGradingStatus
};
