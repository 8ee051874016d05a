#include "content/part_writing/rules/four_part/r_4p05_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P05_01::R_4P05_01()
{
    id = QStringLiteral("4P05.01");
    name = QStringLiteral("Omitting Pitches - Root, 3rd, 7th");
    type = Type::Omissions;
    description = QStringLiteral("Check if chordal root, third or seventh are omitted");
    options = {&option1, &option2, &option3};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P05_01", "Omission");
    errorDesc = QCoreApplication::translate("R_4P05_01", "The chordal %1 cannot be omitted from this chord.");
    definition = QCoreApplication::translate("R_4P05_01",
        "The chordal root, 3rd or 7th cannot be omitted as they are necessary to define the quality and "
        "structure of the chord.");
}

} // namespace TPartWriting
