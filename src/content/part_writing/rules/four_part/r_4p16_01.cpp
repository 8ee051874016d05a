#include "content/part_writing/rules/four_part/r_4p16_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P16_01::R_4P16_01()
{
    id = QStringLiteral("4P16.01");
    name = QStringLiteral("Resolving Leading Tones");
    type = Type::Resolution;
    description = QStringLiteral("Rules for how leading tones should resolve");
    options = {&option1, &option2, &option2a, &option3, &option3b, &option3c, &option3d, &option4, &option4a,
        &option4b, &option5, &option6, &option7};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P16_01", "Unresolved LT");
    definition = QCoreApplication::translate("R_4P16_01",
        "The leading-tone, or seventh degree of the key (raised in minor keys) is a tendency tone that "
        "has a strong ascending 'pull' towards the tonic. The leading tone can resolve:%1");
}

} // namespace TPartWriting
