#include "content/part_writing/rules/four_part/r_4p01_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P01_01::R_4P01_01()
{
    id = QStringLiteral("4P01.01");
    name = QStringLiteral("Chord spelling");
    type = Type::Spelling;
    description = QStringLiteral("Check that all notes entered match the chord symbol");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P01_01", "Chord Spelling");
    errorTip = QCoreApplication::translate("R_4P01_01",
        "If in a minor key with chord V(7) any inversion or viio(7) any inversion and the leading-tone "
        "scale degree is not raised, then: Remember that the leading-tone must be raised in a minor key.");
}

} // namespace TPartWriting
