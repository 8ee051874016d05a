#pragma once

#include "core/user_access_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class TUser;

// What an editing user may change in a user record, checked again right before the record
// is written (the editors' limits are only the states of their controls). With levels
// applying (logins with passwords): the access level changes only on a user whose stored
// level is not above the editor's, never to a level above the editor's, and the only
// System Administrator keeps that level; a user above the editor's level changes only in
// class membership and default class. A Student or Grader writing its own record keeps
// its login name, access level and programs, and may only clear its must-change flag.
class TUserWriteRights
{
    Q_DECLARE_TR_FUNCTIONS(TUserWriteRights)

public:
    // The fields the own-details form opens, from the school's settings.
    struct TOwnDetails
    {
        bool firstName = false;
        bool lastName = false;
        bool email = false;
        bool classes = false;
        bool voice = false;
        bool instrument = false;
    };

    TUserWriteRights(TUserAccessLevel editorAccess, int editorUserNum, bool levelsApply);

    // stored: the user as last read (null for a new one); changed: what is to be written.
    // Empty when the write stays within the rights, else why it does not.
    QString check(const TUser *stored, const TUser &changed, bool onlySystemAdministrator) const;
    // A user's own details as that form writes them: only the fields it opens may differ.
    static QString checkOwnDetails(const TUser &stored, const TUser &changed, const TOwnDetails &open);

    // Whether anything but the class membership and the default class differs.
    static bool changedBeyondClasses(const TUser &stored, const TUser &changed);

private:
    TUserAccessLevel mEditorAccess;
    int mEditorUserNum;
    bool mLevelsApply;
};
