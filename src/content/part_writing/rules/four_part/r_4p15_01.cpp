#include "content/part_writing/rules/four_part/r_4p15_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P15_01::R_4P15_01()
{
    id = QStringLiteral("4P15.01");
    name = QStringLiteral("Voice Overlap");
    type = Type::Preparation;
    description = QStringLiteral("Voice overlaps are not allowed");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P15_01", "Voice Overlap");
    errorDesc = QCoreApplication::translate("R_4P15_01",
        "The %1 has moved to a pitch that is %2 than the %3 in the previous chord.");
    definition = QCoreApplication::translate("R_4P15_01",
        "Voice overlap occurs when the voices of a chord maintain the order soprano-alto-tenor-bass "
        "(SATB), but a lower voice moves to a pitch above the former position of a higher voice (or vice "
        "versa)");
}

} // namespace TPartWriting
