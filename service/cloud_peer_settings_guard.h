#pragma once

#include "core/user_access_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtSql/QSqlDatabase>

class TTaskResult;

// What each level may change of the school's settings, judged column by column, and the
// engine's check beneath the rule of those settings (see TCloudPeerRights). Anyone may make
// the program's locale fill of a row that is there. The security level may change only to
// user logins (2) and the two stored passwords may only be cleared, at every level. The
// report paper and the reports' login names need an Assistant, the password rules a
// System Administrator (a stored length below the least the program asks may be raised to
// it at any level), every other column, a new row and a removal an Administrator. The
// engine's privileges cannot tell these writes apart (an UPDATE OR INSERT needs the
// privileges to insert and to update every column it names), so a trigger on G_SETTINGS
// refuses the rest for the levels' database users with the service's exception, whose text
// is refusal().
class TCloudPeerSettingsGuard
{
public:
    // What the program fills from the computer's locale at its start where the school's row
    // leaves it unset: these texts while they are empty, and the choice of rhythm names
    // while it is -1, with the cadence style in the same fill.
    static QStringList localeFillColumns();
    static QString rhythmColumn();
    static QString cadenceColumn();

    // Whether a user of the level may turn the row was into now; was is empty for a new row.
    // column gets the first column refused.
    static bool admits(const QVariantMap &was, const QVariantMap &now, TUserAccessLevel level,
                       QString *column = nullptr);
    // A new row or a removal.
    static bool admitsRowChange(TUserAccessLevel level);

    static QString exceptionName();
    static QString refusal();
    // Makes the exception where it is missing and the trigger where it is missing or differs
    // from the one the table's columns call for. Applied by the owner of the database.
    static bool install(TTaskResult &result, const QSqlDatabase &owner);
};
