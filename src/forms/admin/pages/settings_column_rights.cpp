/*
 * Tests the column against the narrower rules first, so their order matters: the length exception
 * has to precede the general PWS_ prefix.
 */
#include "forms/admin/pages/settings_column_rights.h"

#include <QtCore/QStringList>

TUserAccessLevel TSettingsColumnRights::required(const QString &column, const QVariant &was, const QVariant &now)
{
    static const QStringList assistantColumns{QStringLiteral("REPORT_PAPER"), QStringLiteral("REPORTS_ONLY_LOGIN_NAME")};
    static const QStringList lengthColumns{QStringLiteral("PWS_LENGTH"), QStringLiteral("PWS_LENGTH_STAFF")};
    if (assistantColumns.contains(column))
        return TUserAccessLevel::Assistant;
    // Raising 4 to 6 needs only Student, but 4 to 8 falls through to SysAdmin. A null old value
    // counts as too short.
    if (lengthColumns.contains(column) && now.toInt() == LeastPasswordLength
        && (was.isNull() || was.toInt() < LeastPasswordLength))
        return TUserAccessLevel::Student;
    if (column.startsWith(QLatin1String("PWS_")))
        return TUserAccessLevel::SysAdmin;
    return TUserAccessLevel::Admin;
}
