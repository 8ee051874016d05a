#include "content/part_writing/rules/four_part/r_4p06_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P06_01::R_4P06_01()
{
    id = QStringLiteral("4P06.01");
    name = QStringLiteral("Number of pitches per voice");
    type = Type::Spelling;
    description = QStringLiteral("Check there are 4 pitches per chord, with 1 in each voice");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P06_01", "Chord Spelling");
    errorDesc = QCoreApplication::translate("R_4P06_01",
        "This chord does not have 4 notes, with 1 in each voice.");
    definition = QCoreApplication::translate("R_4P06_01",
        "EACH CHORD NEEDS TO HAVE 4 NOTES, WITH ONE IN EACH VOICE");
}

} // namespace TPartWriting
