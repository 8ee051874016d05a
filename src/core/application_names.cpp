/*
 * Looks up an application's name by its position in a fixed table.
 */
#include "core/application_names.h"

#include <iterator>

namespace {

// Indexed by application number.
const char *const applicationNames[] = {"KoldarAdmin", "Yarvela", "Zentoria", "ZZZ_Alltopics", "WebApp",
                                        "YarvelaZentoria"};
// Follows the table's length; with six names, 5 is the last number accepted and 6 gives an empty
// string.
constexpr int applicationNameCount = int(std::size(applicationNames));

} // namespace

QString applicationNameFor(int appNum)
{
    if (appNum < 0 || appNum >= applicationNameCount)
        return QString();
    return QString::fromLatin1(applicationNames[appNum]);
}
