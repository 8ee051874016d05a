#include "content/part_writing/rules/four_part/r_4p11_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P11_01::R_4P11_01()
{
    id = QStringLiteral("4P11.01");
    name = QStringLiteral("Parallel 8ves");
    type = Type::Resolution;
    description = QStringLiteral("Parallel 8ves are forbidden");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P11_01", "Parallel 8ves");
    definition = QCoreApplication::translate("R_4P11_01",
        "Parallel or consecutive octaves occur when a perfect octave is approached in the same two parts "
        "by parallel motion ie a perfect octave followed by another perfect octave in the same voices");
}

} // namespace TPartWriting
