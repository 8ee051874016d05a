#include "content/part_writing/rules/four_part/r_4p04_04.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P04_04::R_4P04_04()
{
    id = QStringLiteral("4P04.04");
    name = QStringLiteral("Doubling - 7th");
    type = Type::Doubling;
    description = QStringLiteral("Check doubling of the chordal 7th");
    options = {&option1};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P04_04", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P04_04", "The chordal 7th cannot be doubled on this chord.");
    errorTip = QCoreApplication::translate("R_4P04_04",
        "As a tendency tone, doubling the chordal 7th will commonly result in parallel 8ves with the "
        "proceeding chord.");
}

} // namespace TPartWriting
