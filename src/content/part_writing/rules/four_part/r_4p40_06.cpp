/*
 * Fails a voice that leaps a seventh into the next chord unless the option allows it; checkVoice
 * supplies the size test and leapSizeResult does the rest.
 */
#include "content/part_writing/rules/four_part/r_4p40_06.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/rules/melodic_checks.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P40_06::R_4P40_06()
{
    id = QStringLiteral("4P40.06");
    name = QStringLiteral("7ths");
    type = Type::Resolution;
    description = QStringLiteral("Leaps of a 7th are not allowed");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P40_06", "Melodic 7ths");
    definition = QCoreApplication::translate("R_4P40_06",
        "Melodic intervals of a 7th are not allowed in either direction");
}


RuleResult R_4P40_06::checkVoice(const Note &note, const ChordPosition &position) const
{
    // A seventh spans six letter steps, C up to B for example, so an octave (7) or a fourteenth
    // (13) is not judged here.
    return leapSizeResult(*this, note, position, note.toNext.steps == 6, option1.isOn());
}

} // namespace TPartWriting
