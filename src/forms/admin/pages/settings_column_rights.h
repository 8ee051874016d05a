#pragma once

#include "core/user_access_level.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

// The access level a change of one column of the school's settings row needs, as the
// service's rules judge it, so that a settings page refuses a change before it writes:
// the report paper and the reports' login names an Assistant, the password rules a System
// Administrator (a stored length below the least the program asks may be raised to it at
// any level), every other column an Administrator.
class TSettingsColumnRights
{
public:
    // The least password length the program asks for.
    static constexpr int LeastPasswordLength = 6;

    static TUserAccessLevel required(const QString &column, const QVariant &was, const QVariant &now);
};
