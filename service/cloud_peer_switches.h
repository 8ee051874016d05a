#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The refusals a school's data can call for at sign-in, read from a JSON file beside the
// service's database at every sign-in, so that they can be switched while the service runs:
//   {"school_disabled": true, "program_disabled": true, "student_logins_disabled": true,
//    "users_disabled": ["LOGIN"], "users_without_program": ["LOGIN"], "empty_detail": true}
// A missing file switches nothing on. With "empty_detail" the school and program refusals
// carry the marker "EMPTY" in place of their text, and the program words them itself.
struct TCloudPeerSwitches
{
    bool schoolDisabled = false;
    bool programDisabled = false;
    bool studentLoginsDisabled = false;
    QStringList usersDisabled;
    QStringList usersWithoutProgram;
    bool emptyDetail = false;

    // False with the reason in error when the file exists but does not read as switches.
    static bool read(const QString &path, TCloudPeerSwitches &switches, QString *error);
    static QString fileFor(const QString &databaseFile);

    // Login names compare in any letter case.
    static bool listed(const QStringList &names, const QString &loginName);
};
