#include "content/part_writing/rules/four_part/r_4p19_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P19_01::R_4P19_01()
{
    id = QStringLiteral("4P19.01");
    name = QStringLiteral("Cross Relations");
    type = Type::Resolution;
    description = QStringLiteral("Allow cross relations only in certain circumstances");
    options = {&option1, &option1a, &option1b, &option1c, &option1d, &option1e, &option2};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P19_01", "Cross Relation");
    definition = QCoreApplication::translate("R_4P19_01",
        "Cross relations occur when two notes with the same letter name but different accidentals are "
        "featured in consecutive chords. They are allowed when:%1");
}

} // namespace TPartWriting
