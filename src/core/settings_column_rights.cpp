/*
 * Decides the access level for changing a settings column: columnLevel() goes by the name alone,
 * while required() also looks at the old and new values.
 */
#include "core/settings_column_rights.h"

#include <QtCore/QStringList>

TUserAccessLevel TSettingsColumnRights::columnLevel(const QString &column)
{
    static const QStringList assistantColumns{QStringLiteral("REPORT_PAPER"), QStringLiteral("REPORTS_ONLY_LOGIN_NAME")};
    if (assistantColumns.contains(column))
        return TUserAccessLevel::Assistant;
    if (column.startsWith(QLatin1String("PWS_")))
        return TUserAccessLevel::SysAdmin;
    return TUserAccessLevel::Admin;
}

bool TSettingsColumnRights::isRaisableLength(const QString &column)
{
    return column == QLatin1String("PWS_LENGTH") || column == QLatin1String("PWS_LENGTH_STAFF");
}

TUserAccessLevel TSettingsColumnRights::required(const QString &column, const QVariant &was, const QVariant &now)
{
    // With the least length 6, turning 4 or null into 6 needs only Student; 4 into 8 goes past the
    // minimum and falls through to the column's own level, SysAdmin.
    if (isRaisableLength(column) && !now.isNull() && now.toInt() == LeastPasswordLength
        && (was.isNull() || was.toInt() < LeastPasswordLength))
        return TUserAccessLevel::Student;
    return columnLevel(column);
}
