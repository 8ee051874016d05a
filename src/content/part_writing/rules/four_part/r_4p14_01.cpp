#include "content/part_writing/rules/four_part/r_4p14_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P14_01::R_4P14_01()
{
    id = QStringLiteral("4P14.01");
    name = QStringLiteral("Voice Crossing");
    type = Type::Spelling;
    description = QStringLiteral("Voice crossings are not allowed");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P14_01", "Voice Crossing");
    definition = QCoreApplication::translate("R_4P14_01",
        "The voices of a chord should always maintain a soprano-alto-tenor-bass (SATB) order from high "
        "to low.");
}

} // namespace TPartWriting
