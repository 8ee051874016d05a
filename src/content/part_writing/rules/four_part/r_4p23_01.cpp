#include "content/part_writing/rules/four_part/r_4p23_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P23_01::R_4P23_01()
{
    id = QStringLiteral("4P23.01");
    name = QStringLiteral("It6 Resolutions");
    type = Type::Resolution;
    description = QStringLiteral("Resolution rules for It6");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P23_01", "It+6 Resolution");
    errorDesc = QCoreApplication::translate("R_4P23_01", "Scale degree %1 is incorrectly resolved.");
    definition = QCoreApplication::translate("R_4P23_01",
        "It+6 chords need to be resolved in a particular manner.\n"
        "\n"
        "The bass resolves down to scale degree 5.\n"
        "\n"
        "Moving to V:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1 (Doubled): one note resolves up to 2, the other resolves down to 7\n"
        "Moving to V7:\n"
        "\n"
        "Scale degree #4: resolves down to 4\n"
        "Scale degree 1 (Doubled): one note resolves up to 2, the other resolves down to 7\n"
        "Moving to I64:\n"
        "\n"
        "Scale degree #4: resolves up to 5\n"
        "Scale degree 1 (Doubled): one note resolves up to 3, the other stays on 1");
}

} // namespace TPartWriting
