#include "content/part_writing/rules/four_part/r_4p20_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P20_01::R_4P20_01()
{
    id = QStringLiteral("4P20.01");
    name = QStringLiteral("Parallel unison");
    type = Type::Resolution;
    description = QStringLiteral("Parallel unisons are only allowed under certain conditions");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P20_01", "Parallel unison");
    definition = QCoreApplication::translate("R_4P20_01",
        "Parallel unison occurs when two voices meet on the same note (a unison), then move in parallel "
        "motion to another unison%1");
}

} // namespace TPartWriting
