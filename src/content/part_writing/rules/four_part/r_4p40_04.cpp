#include "content/part_writing/rules/four_part/r_4p40_04.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P40_04::R_4P40_04()
{
    id = QStringLiteral("4P40.04");
    name = QStringLiteral("Aug and Dim Leaps");
    type = Type::Resolution;
    description = QStringLiteral("Disallow augmented and diminished melodic intervals except...");
    options = {&option1, &option2, &option2a, &option3a, &option3b, &option4a, &option4b, &option5, &option6};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P40_04", "Aug/Dim Interval");
    errorDesc = QCoreApplication::translate("R_4P40_04", "%1");
    definition = QCoreApplication::translate("R_4P40_04",
        "Augmented and diminished melodic intervals are not usually allowed");
}

} // namespace TPartWriting
