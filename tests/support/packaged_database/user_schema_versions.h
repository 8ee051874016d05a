#pragma once

#include <QtCore/QStringList>

// Statements that cut a copy of the packaged database (version 760) back to the user
// columns of older database versions, for TPackagedTestDatabase::open: 759 has OPTIONS and
// CREATED but no allowances; 749 has none of them.
namespace TUserSchemaVersions {

inline QStringList version760()
{
    return {};
}

inline QStringList version759()
{
    return {QStringLiteral("ALTER TABLE G_USER DROP ALLOWANCE_CHECKS, DROP ALLOWANCE_PLAYS, "
                           "DROP ALLOWANCE_TIME_LIMITS"),
            QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 759")};
}

inline QStringList version749()
{
    return {QStringLiteral("ALTER TABLE G_USER DROP ALLOWANCE_CHECKS, DROP ALLOWANCE_PLAYS, "
                           "DROP ALLOWANCE_TIME_LIMITS, DROP OPTIONS, DROP CREATED"),
            QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 749")};
}

} // namespace TUserSchemaVersions
