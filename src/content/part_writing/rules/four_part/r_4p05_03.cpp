#include "content/part_writing/rules/four_part/r_4p05_03.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P05_03::R_4P05_03()
{
    id = QStringLiteral("4P05.03");
    name = QStringLiteral("Tripling");
    type = Type::Spelling;
    description = QStringLiteral("Check tripling of root, 3rd and 5th");
    options = {&option1, &option1a, &option2};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P05_03", "Tripling");
    errorDesc = QCoreApplication::translate("R_4P05_03", "The %1 cannot be tripled on this chord.");
    definition = QCoreApplication::translate("R_4P05_03",
        "Tripled roots are only allowed on major and minor root position chords%1");
    finalChordText = QCoreApplication::translate("R_4P05_03", " and only on the final chord");
}

} // namespace TPartWriting
