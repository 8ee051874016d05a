/*
 * Holds a plain value copy of some user fields, with no change tracking and no link back to a
 * record. The gadget properties map straight onto the public members, so Qt's meta-object code can
 * read and write them by name without setters or signals.
 */
#pragma once

#include "core/user_access_level.h"

#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// A short summary of one user, as lists of users show and exchange it.
class TUserSummary
{
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(TUserAccessLevelNS::TUserAccessLevel access MEMBER access)
    Q_PROPERTY(QString loginName MEMBER loginName)
    Q_PROPERTY(QString firstName MEMBER firstName)
    Q_PROPERTY(QString lastName MEMBER lastName)
    Q_PROPERTY(QString formattedName MEMBER formattedName)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString externalId MEMBER externalId)
    Q_PROPERTY(QDateTime lastLogin MEMBER lastLogin)
    Q_PROPERTY(int classCount MEMBER classCount)

public:
    // Compares all ten members, so a different lastLogin alone makes two summaries unequal.
    friend bool operator==(const TUserSummary &a, const TUserSummary &b) = default;

    int id = 0; // user number
    TUserAccessLevel access = TUserAccessLevel::Student;
    QString loginName;
    QString firstName;
    QString lastName;
    QString formattedName; // the display name
    QString email;
    QString externalId;
    QDateTime lastLogin;
    int classCount = 0;
};

Q_DECLARE_METATYPE(TUserSummary)
