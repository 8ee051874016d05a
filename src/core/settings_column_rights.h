#pragma once

#include "core/user_access_level.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

// The access level a change of one column of the school's settings row needs: the report
// paper and the reports' login names an Assistant, the password rules a System
// Administrator (a stored length below the least the program asks may be raised to it at
// any level), every other column an Administrator. The service judges writes by it, and a
// settings page refuses a change by it before it writes.
class TSettingsColumnRights
{
public:
    // The least password length the program asks for.
    static constexpr int LeastPasswordLength = 6;

    // The level a change of the column needs, whatever its values.
    static TUserAccessLevel columnLevel(const QString &column);
    // A password length, which may be raised to the least length at any level.
    static bool isRaisableLength(const QString &column);
    // The level turning was into now needs.
    static TUserAccessLevel required(const QString &column, const QVariant &was, const QVariant &now);
};
