#include "content/part_writing/rules/four_part/r_4p23_04.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P23_04::R_4P23_04()
{
    id = QStringLiteral("4P23.04");
    name = QStringLiteral("Neapolitan Resolutions");
    type = Type::Resolution;
    description = QStringLiteral("Resolution rules for neapolitan chords");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P23_04", "♭II6 Resolution");
    errorDesc = QCoreApplication::translate("R_4P23_04", "Scale degree %1 is incorrectly resolved.");
    definition = QCoreApplication::translate("R_4P23_04",
        "bII6 chords need to be resolved in a particular manner.\n"
        "\n"
        "Moving to V\n"
        "\n"
        "Scale degree b2: Resolves down to 7, or if doubled and not in the top voice, one voice will "
        "resolve up to 2\n"
        "Scale degree 4 (If doubled with the bass): Resolves down to 2\n"
        "Scale degree (b)6: Resolves down to 5\n"
        "Moving to V7\n"
        "\n"
        "Scale degree b2: Resolves down to 7, or if doubled and not in the top voice, one voice will "
        "resolve up to 2\n"
        "Scale degree 4 (If doubled with the bass): Stays on 4\n"
        "Scale degree (b)6: Resolves down to 5\n"
        "Moving to V64\n"
        "\n"
        "Scale degree b2: Resolves down to 1, or if doubled, one voice will resolve up to 3\n"
        "Scale degree 4 (If doubled with the bass): Resolves down to 3\n"
        "Scale degree (b)6: Resolves down to 5\n"
        "Other resolutions are also possible to inversions of V7, viio7 and applied chords.");
}

} // namespace TPartWriting
