#include "content/part_writing/rules/four_part/r_4p04_02.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P04_02::R_4P04_02()
{
    id = QStringLiteral("4P04.02");
    name = QStringLiteral("Doubling - 3rd");
    type = Type::Doubling;
    description = QStringLiteral("Check doubling of the chordal 3rd");
    options = {&option1a, &option1b, &option1c, &option2, &option2a, &option2b, &option2bi, &option2bii,
        &option3, &option3a, &option3b, &option3bi, &option4, &option5, &option5a, &option5b, &option6,
        &option6a, &option7, &option8, &option9};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P04_02", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P04_02", "The chordal 3rd cannot be doubled on this chord.");
    errorTip = QCoreApplication::translate("R_4P04_02",
        "If the chord is V(7) any inversion: As a tendency tone, doubling the leading-tone will commonly "
        "result in parallel 8ves with the proceeding chord.");
}

} // namespace TPartWriting
