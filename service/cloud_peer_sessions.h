#pragma once

#include "core/user_access_level.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

// The sessions of signed-in users, in memory only: a restart of the service ends them
// all. Session ids are random and never written anywhere by the service.
class TCloudPeerSessions
{
public:
    struct Session
    {
        int userNum = -2;
        TUserAccessLevel accessLevel = TUserAccessLevel::Student;
        QString schoolCode;
        QDateTime lastUse;
    };

    // A new session and its id.
    QString open(int userNum, TUserAccessLevel accessLevel, const QString &schoolCode);
    // The session of the id, when it exists and has been used within the idle time;
    // using it starts the idle time again.
    std::optional<Session> use(const QString &sessionId);

private:
    void dropIdle(const QDateTime &now);

    QHash<QString, Session> mSessions;
};
