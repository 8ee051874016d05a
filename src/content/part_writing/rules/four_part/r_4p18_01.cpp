#include "content/part_writing/rules/four_part/r_4p18_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P18_01::R_4P18_01()
{
    id = QStringLiteral("4P18.01");
    name = QStringLiteral("Contrary 8ves");
    type = Type::Resolution;
    description = QStringLiteral("Contrary 8ves not usually allowed");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P18_01", "Contrary 8ves");
    definition = QCoreApplication::translate("R_4P18_01",
        "Contrary octaves or parallel octaves by contrary motion, occur when two voices are separated by "
        "an octave (or equivalent interval) and move in contrary motion to notes that are also separated "
        "by an octave (or equivalent interval)");
}

} // namespace TPartWriting
