#include "content/part_writing/rules/four_part/r_4p23_02.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P23_02::R_4P23_02()
{
    id = QStringLiteral("4P23.02");
    name = QStringLiteral("Fr6 Resolutions");
    type = Type::Resolution;
    description = QStringLiteral("Resolution rules for Fr6");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P23_02", "Fr+6 Resolution");
    errorDesc = QCoreApplication::translate("R_4P23_02", "Scale degree %1 is incorrectly resolved.");
    definition = QCoreApplication::translate("R_4P23_02",
        "Fr+6 chords need to be resolved in a particular manner.\n"
        "\n"
        "The bass resolves down to scale degree 5.\n"
        "\n"
        "Moving to V:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1: resolves down to 7\n"
        "Scale Degree 2: stays on 2\n"
        "Moving to V7:\n"
        "\n"
        "Scale degree #4: resolves down to 4\n"
        "Scale degree 1: resolves down to 7\n"
        "Scale Degree 2: stays on 2\n"
        "Moving to I64:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1: stays on 1\n"
        "Scale Degree 2: resolves up to 3\n"
        "Moving to It+6\n"
        "\n"
        "Scale degree #4: stays on #4\n"
        "Scale degree 1: stays on 1\n"
        "Scale Degree 2: resolves down to 1");
}

} // namespace TPartWriting
