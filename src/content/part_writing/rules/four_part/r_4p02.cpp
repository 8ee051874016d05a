#include "content/part_writing/rules/four_part/r_4p02.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P02::R_4P02()
{
    id = QStringLiteral("4P02");
    name = QStringLiteral("Range");
    type = Type::Spelling;
    description = QStringLiteral("Check the notes in each voice are within the normal singing range");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P02", "Range");
    definition = QCoreApplication::translate("R_4P02", "The standard range of the %1 voice = %2 to %3");
}

} // namespace TPartWriting
