#include "content/part_writing/rules/four_part/r_4p23_03.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P23_03::R_4P23_03()
{
    id = QStringLiteral("4P23.03");
    name = QStringLiteral("Gr6 Resolutions");
    type = Type::Resolution;
    description = QStringLiteral("Resolution rules for Gr6");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P23_03", "Ger+6 Resolution");
    errorDesc = QCoreApplication::translate("R_4P23_03", "Scale degree %1 is incorrectly resolved.");
    definition = QCoreApplication::translate("R_4P23_03",
        "Ger+6 chords need to be resolved in a particular manner.\n"
        "\n"
        "The bass resolves down to scale degree 5.\n"
        "\n"
        "Moving to V:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1: resolves down to 7\n"
        "Scale Degree (b)3: resolves down to 2\n"
        "Moving to V7:\n"
        "\n"
        "Scale degree #4: resolves down to 4\n"
        "Scale degree 1: resolves down to 7\n"
        "Scale Degree (b)3: resolves down to 2\n"
        "Moving to I64:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1: stays on 1\n"
        "Scale Degree (b)3: stays on 3 in minor and resolves up to 3 in major\n"
        "Moving to It+6\n"
        "\n"
        "Scale degree #4: stays on #4\n"
        "Scale degree 1: stays on 1\n"
        "Scale Degree (b)3: resolves down to 1\n"
        "Moving to Fr+6\n"
        "\n"
        "Scale degree #4: stays on #4\n"
        "Scale degree 1: stays on 1\n"
        "Scale Degree (b)3: resolves down to 2");
}

} // namespace TPartWriting
