#include "content/part_writing/rules/four_part/r_4p13_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P13_01::R_4P13_01()
{
    id = QStringLiteral("4P13.01");
    name = QStringLiteral("Unequal 5ths");
    type = Type::Resolution;
    description = QStringLiteral("Unequal 5ths are not allowed under certain circumstances %1");
    options = {&option1, &option1a, &option1ai, &option1b, &option1bi, &option1c, &option1ci, &option1d,
        &option1di, &option1f, &option1fi, &option2, &option2a, &option2ai, &option3};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P13_01", "Unequal 5ths");
    definition = QCoreApplication::translate("R_4P13_01", "Unequal 5th occur when...%1");
}

} // namespace TPartWriting
