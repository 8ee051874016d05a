#include "content/part_writing/rules/four_part/r_4p05_02.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P05_02::R_4P05_02()
{
    id = QStringLiteral("4P05.02");
    name = QStringLiteral("Omitting Pitches - 5th");
    type = Type::Omissions;
    description = QStringLiteral("Check if chordal root, third or seventh are omitted");
    options = {&option1, &option1a, &option1ai, &option1aii, &option1b, &option1bi, &option1bii, &option1c,
        &option1d, &option1e, &option1fi, &option1fii, &option1g, &option1h};
    resultAdapter = 2;
    errorType = QCoreApplication::translate("R_4P05_02", "Omission");
    errorDesc = QCoreApplication::translate("R_4P05_02", "No chord tones can be omitted from this chord.");
}

} // namespace TPartWriting
