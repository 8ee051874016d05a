#include "content/part_writing/rules/four_part/r_4p04_03.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P04_03::R_4P04_03()
{
    id = QStringLiteral("4P04.03");
    name = QStringLiteral("Doubling - 5th");
    type = Type::Doubling;
    description = QStringLiteral("Check doubling of the chordal 5th");
    options = {&option1, &option1a, &option2, &option2a, &option3, &option3a, &option3b, &option4, &option4b,
        &option5, &option6};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P04_03", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P04_03", "The chordal 5th cannot be doubled on this chord.");
    errorTip = QCoreApplication::translate("R_4P04_03",
        "If the chord is V(7) any inversion: As a tendency tone, doubling the leading-tone will commonly "
        "result in parallel 8ves with the proceeding chord.");
}

} // namespace TPartWriting
