#include "database/user_access/access_level_codes.h"

#include "core/user_access_level.h"

#include <array>
#include <utility>

namespace {

using Level = TUserAccessLevel;

// A constant table rather than maps built at start-up: it exists before any static
// initialiser that might already convert a level.
constexpr std::array<std::pair<Level, int>, 6> levelCodes{{
    {Level::Student, 0},
    {Level::Grader, 4},
    {Level::Assistant, 5},
    {Level::Teacher, 1},
    {Level::Admin, 2},
    {Level::SysAdmin, 3},
}};

} // namespace

int accessLevelFromDb(int code)
{
    for (const auto &[level, stored] : levelCodes) {
        if (stored == code)
            return int(level);
    }
    return int(Level::Student);
}

int accessLevelToDb(int level)
{
    for (const auto &[known, stored] : levelCodes) {
        if (int(known) == level)
            return stored;
    }
    return 0;
}
