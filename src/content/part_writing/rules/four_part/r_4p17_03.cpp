#include "content/part_writing/rules/four_part/r_4p17_03.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P17_03::R_4P17_03()
{
    id = QStringLiteral("4P17.03");
    name = QStringLiteral("Preparing Cadential 64s");
    type = Type::Preparation;
    description = QStringLiteral("The tonic of the key must be prepared by:");
    options = {&option1, &option2};
    resultAdapter = 2;
    errorType = QCoreApplication::translate("R_4P17_03", "Unprepared Cad64");
    definition = QCoreApplication::translate("R_4P17_03",
        "The tonic of the key in a cadential 64 must be prepared by:%1");
}

} // namespace TPartWriting
