#pragma once

#include <QtCore/QObject>

// What a user may do, from the least to the most. The database keeps its own codes for
// these (see the stored access-level conversions); the numbers here are the program's.
namespace TUserAccessLevelNS {
Q_NAMESPACE

enum class TUserAccessLevel {
    Student = 0,
    Grader,
    Assistant,
    Teacher,
    Admin,
    SysAdmin,
    MAX_USER_ACCESS_LEVEL = SysAdmin
};
Q_ENUM_NS(TUserAccessLevel)

} // namespace TUserAccessLevelNS

using TUserAccessLevelNS::TUserAccessLevel;
