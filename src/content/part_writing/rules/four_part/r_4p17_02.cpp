#include "content/part_writing/rules/four_part/r_4p17_02.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P17_02::R_4P17_02()
{
    id = QStringLiteral("4P17.02");
    name = QStringLiteral("Preparing Chordal 7ths");
    type = Type::Preparation;
    description = QStringLiteral("Prepare chordal 7th by common tone where possible");
    options = {&option1a, &option1b, &option1c, &option1ci, &option1d, &option1di, &option1e, &option1ei,
        &option1eii, &option2a, &option2b, &option2c};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P17_02", "Unprepared 7th");
    definition = QCoreApplication::translate("R_4P17_02",
        "An unprepared seventh occurs when the chordal seventh is not approached in the same voice in "
        "the previous chord, in a certain way.%1");
}

} // namespace TPartWriting
