#include "content/part_writing/rules/four_part/r_4p05_04.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P05_04::R_4P05_04()
{
    id = QStringLiteral("4P05.04");
    name = QStringLiteral("Omitting pitches - Neapolitan (bII) and Aug6");
    type = Type::Omissions;
    description = QStringLiteral("Check Aug6 and bII chords for omissions");
    options = {&option1, &option2, &option3};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P05_04", "Omission");
    errorDesc = QCoreApplication::translate("R_4P05_04",
        "The chordal 5th cannot be omitted from this chord.");
}

} // namespace TPartWriting
