#include "content/part_writing/rules/four_part/r_4p04_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P04_01::R_4P04_01()
{
    id = QStringLiteral("4P04.01");
    name = QStringLiteral("Doubling - Root");
    type = Type::Doubling;
    description = QStringLiteral("Check doubling of the chordal root");
    options = {&option1, &option2, &option3, &option4, &option5, &option6, &option7, &option7a_v2, &option7ai,
        &option7b, &option8, &option9, &option10, &option10a, &option11, &option12a, &option12b,
        &option12c, &option13a, &option13ai, &option13b, &option14, &option15a, &option15b, &option16};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P04_01", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P04_01", "The chordal root cannot be doubled on this chord.");
    errorTip = QCoreApplication::translate("R_4P04_01",
        "If the chord is viio(7) any inversion: As a tendency tone, doubling the leading-tone will "
        "commonly result in parallel 8ves with the proceeding chord.");
}

} // namespace TPartWriting
