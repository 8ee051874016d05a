#include "content/part_writing/rules/four_part/r_4p10_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P10_01::R_4P10_01()
{
    id = QStringLiteral("4P10.01");
    name = QStringLiteral("Parallel 5ths");
    type = Type::Resolution;
    description = QStringLiteral("Parallel 5ths are forbidden except in certain situations");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P10_01", "Parallel 5ths");
    definition = QCoreApplication::translate("R_4P10_01",
        "Parallel or consecutive fifths occur when a perfect fifth is approached in the same two parts "
        "by parallel motion ie a perfect fifth followed by another perfect fifth in the same voices.%1");
    afterGerInnerText = QCoreApplication::translate("R_4P10_01",
        " They are allowed following a Ger+6 if they include at least one inner voice");
    afterGerText = QCoreApplication::translate("R_4P10_01", "They are allowed following a Ger+6");
}

} // namespace TPartWriting
