#include "content/part_writing/rules/four_part/r_4p03_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P03_01::R_4P03_01()
{
    id = QStringLiteral("4P03.01");
    name = QStringLiteral("Spacing");
    type = Type::Spelling;
    description = QStringLiteral("Check the intervals between each voice in a single chord");
    options = {&option1, &option2, &option3};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P03_01", "Spacing");
    errorDesc = QCoreApplication::translate("R_4P03_01", "The interval between these parts is too large.");
    definition = QCoreApplication::translate("R_4P03_01", "The maximum allowed interval is %1");
}

} // namespace TPartWriting
