#include "content/part_writing/rules/four_part/r_4p17_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P17_01::R_4P17_01()
{
    id = QStringLiteral("4P17.01");
    name = QStringLiteral("Resolving Chordal 7ths");
    type = Type::Resolution;
    description = QStringLiteral("Chordal 7ths need to resolve in certain ways");
    options = {&option1, &option2, &option2a, &option2ai, &option3, &option3a, &option3b};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P17_01", "Unresolved 7th");
    definition = QCoreApplication::translate("R_4P17_01",
        "The chordal 7th is a tendency tone that has a strong need to resolve down by step or "
        "half-step.%1");
}

} // namespace TPartWriting
