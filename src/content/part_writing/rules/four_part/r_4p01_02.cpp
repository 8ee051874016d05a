#include "content/part_writing/rules/four_part/r_4p01_02.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P01_02::R_4P01_02()
{
    id = QStringLiteral("4P01.02");
    name = QStringLiteral("Incorrect Inversion");
    type = Type::Spelling;
    description = QStringLiteral("Check that the correct pitch is in the bass");
    resultAdapter = 2;
    errorType = QCoreApplication::translate("R_4P01_02", "Chord Inversion");
    errorDesc = QCoreApplication::translate("R_4P01_02", "Incorrect pitch in the bass.");
}

} // namespace TPartWriting
