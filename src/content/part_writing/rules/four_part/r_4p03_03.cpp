#include "content/part_writing/rules/four_part/r_4p03_03.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P03_03::R_4P03_03()
{
    id = QStringLiteral("4P03.03");
    name = QStringLiteral("Spacing");
    type = Type::Spelling;
    description = QStringLiteral("Do not allow tritones between outer voices (soprano and bass)");
    options = {&option1};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P03_03", "Outer Voice Interval");
    errorDesc = QCoreApplication::translate("R_4P03_03",
        "The interval between the outer parts is a tritone.");
    definition = QCoreApplication::translate("R_4P03_03", "Tritones are not allowed between outer voices");
}

} // namespace TPartWriting
