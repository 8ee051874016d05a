#include "content/part_writing/rules/four_part/r_4p12_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P12_01::R_4P12_01()
{
    id = QStringLiteral("4P12.01");
    name = QStringLiteral("Hidden 5ths");
    type = Type::Resolution;
    description = QStringLiteral("Hidden 5ths are forbidden under certain circumstances %1");
    options = {&option1, &option1a, &option1b, &option1c, &option2, &option2a, &option2b, &option2c};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P12_01", "Hidden 5ths");
    definition = QCoreApplication::translate("R_4P12_01",
        "Hidden or direct fifths occur when a perfect fifth is approached in the same two parts by "
        "similar motion.%1");
}

} // namespace TPartWriting
