#pragma once

#include "database/database/database.h"

#include <QtCore/QString>

// What happened to a graded attempt, for the cloud service: sent while the main database is
// the cloud service.
class TGradingEvent : public TDatabase::Event
{
    Q_OBJECT
    // The login token the cloud session was opened with; empty after a sign-in by name.
    Q_PROPERTY(QString reporter_token MEMBER reporter_token)
    Q_PROPERTY(int course_user_num MEMBER course_user_num)
    Q_PROPERTY(int course_attempt_num MEMBER course_attempt_num)
    // 0 its grading or result changed, 1 a grader opened it, 2 the grader finished with it.
    Q_PROPERTY(int status MEMBER status)

public:
    TGradingEvent() = default;

    int eventType() const override { return 0; }

    QString reporter_token;
    int course_user_num = 0;
    int course_attempt_num = 0;
    int status = 0;
};

// Asks the cloud service to send the results of an LTI task to the learning management
// system again.
class TResubmitResultRequestEvent : public TDatabase::Event
{
    Q_OBJECT
    Q_PROPERTY(QString resource_link_id MEMBER resource_link_id)

public:
    TResubmitResultRequestEvent() = default;

    int eventType() const override { return 1; }

    QString resource_link_id;
};
