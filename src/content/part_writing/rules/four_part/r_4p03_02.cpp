#include "content/part_writing/rules/four_part/r_4p03_02.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P03_02::R_4P03_02()
{
    id = QStringLiteral("4P03.02");
    name = QStringLiteral("Spacing");
    type = Type::Spelling;
    description = QStringLiteral("Check that tenor - bass is larger than soprano - alto or alto - tenor");
    for (JsonOption *child : root.children())
        options.append(child);
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P03_02", "Spacing");
    errorDesc = QCoreApplication::translate("R_4P03_02",
        "The largest interval between voices in a single chord must occur between the bass and "
        "tenor.");
    definition = QCoreApplication::translate("R_4P03_02",
        "The largest interval between voices in a single chord must occur between the bass and "
        "tenor.");
}

} // namespace TPartWriting
