#include "content/part_writing/rules/four_part/r_4p40_06.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P40_06::R_4P40_06()
{
    id = QStringLiteral("4P40.06");
    name = QStringLiteral("7ths");
    type = Type::Resolution;
    description = QStringLiteral("Leaps of a 7th are not allowed");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P40_06", "Melodic 7ths");
    definition = QCoreApplication::translate("R_4P40_06",
        "Melodic intervals of a 7th are not allowed in either direction");
}

} // namespace TPartWriting
