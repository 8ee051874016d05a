#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

class TTaskResult;

// The engine's check beneath the rule of the school's settings (see TCloudPeerRights): a
// level below the teacher's may only make the program's locale fill of a settings row that
// is there. The engine's privileges cannot tell that fill from any other write (an UPDATE OR
// INSERT needs the privileges to insert and to update every column it names), so a trigger
// on G_SETTINGS refuses the rest for those levels' database users with the service's
// exception, whose text is refusal().
class TCloudPeerSettingsGuard
{
public:
    // What the program fills from the computer's locale at its start where the school's row
    // leaves it unset: these texts while they are empty, and the choice of rhythm names
    // while it is -1, with the cadence style in the same fill.
    static QStringList localeFillColumns();
    static QString rhythmColumn();
    static QString cadenceColumn();

    static QString exceptionName();
    static QString refusal();
    // Makes the exception where it is missing and the trigger where it is missing or differs
    // from the one the table's columns call for. Applied by the owner of the database.
    static bool install(TTaskResult &result, const QSqlDatabase &owner);
};
