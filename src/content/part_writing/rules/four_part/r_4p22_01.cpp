#include "content/part_writing/rules/four_part/r_4p22_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P22_01::R_4P22_01()
{
    id = QStringLiteral("4P22.01");
    name = QStringLiteral("Cadential 64 resolutions");
    type = Type::Resolution;
    description = QStringLiteral("Resolve cadential 64 as 64-53, 864-753 %1");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P22_01", "Cad 64 Resolution");
    errorDesc = QCoreApplication::translate("R_4P22_01", "Scale degree %1 is incorrectly resolved.");
    definition = QCoreApplication::translate("R_4P22_01",
        "Cadential 64s need to be resolved in a particular manner. Scale degree 3 should fall to 2, and "
        "scale degree 1 should fall to 7.  If moving to V7, then scale degree 5 should fall to 4.");
}

} // namespace TPartWriting
