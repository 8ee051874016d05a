#include "content/part_writing/rules/four_part/r_4p04_05.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P04_05::R_4P04_05()
{
    id = QStringLiteral("4P04.05");
    name = QStringLiteral("Doubling - Occurrences");
    type = Type::Doubling;
    description = QStringLiteral("Check doubling occurences");
    options = {&option1};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P04_05", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P04_05", "This chord has doubling errors.");
    definition = QCoreApplication::translate("R_4P04_05",
        "2 chord tones cannot be doubled in a single triad, the root should be tripled instead");
}

} // namespace TPartWriting
