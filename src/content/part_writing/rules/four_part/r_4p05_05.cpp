#include "content/part_writing/rules/four_part/r_4p05_05.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P05_05::R_4P05_05()
{
    id = QStringLiteral("4P05.05");
    name = QStringLiteral("Doubling - Neapolitan (bII) and Aug6");
    type = Type::Doubling;
    description = QStringLiteral("Check Aug6 and bII chords for doublings");
    options = {&option1a, &option1b, &option1c, &option2a, &option3a, &notAllowedOption};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P05_05", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P05_05", "%1");
    memberNotAllowedText = QCoreApplication::translate("R_4P05_05",
        "The chordal %1 cannot be doubled on this chord.");
    doublingNotAllowedText = QCoreApplication::translate("R_4P05_05",
        "This doubling is not allowed on this chord.");
    definition = QCoreApplication::translate("R_4P05_05",
        "The following chord tone doublings are allowed: %1");
}

} // namespace TPartWriting
