#include "content/part_writing/rules/four_part/r_4p21_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P21_01::R_4P21_01()
{
    id = QStringLiteral("4P21.01");
    name = QStringLiteral("Hidden 8ves");
    type = Type::Resolution;
    description = QStringLiteral("Hidden 8ves are forbidden under certain circumstances");
    options = {&option1, &option1a, &option1b, &option1c, &option2, &option2a, &option2b, &option2c};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P21_01", "Hidden 8ves");
    definition = QCoreApplication::translate("R_4P21_01",
        "Hidden or direct octaves occur when a perfect octave is approached in the same two parts by "
        "similar motion.%1");
}

} // namespace TPartWriting
