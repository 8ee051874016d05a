/*
 * Fails a voice leap wider than an octave unless the option allows it, leaving the missing-note
 * case and the building of the result to leapSizeResult.
 */
#include "content/part_writing/rules/four_part/r_4p40_08.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/rules/melodic_checks.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P40_08::R_4P40_08()
{
    id = QStringLiteral("4P40.08");
    name = QStringLiteral("> 8ve");
    type = Type::Resolution;
    description = QStringLiteral("Leaps greater than an octave are not allowed");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P40_08", "Melodic Interval >8ve");
    definition = QCoreApplication::translate("R_4P40_08",
        "Melodic intervals of greater than an octave are not allowed in either direction");
}


RuleResult R_4P40_08::checkVoice(const Note &note, const ChordPosition &position) const
{
    // An octave is 7 steps and stays outside the rule, while C up to the D a ninth above is 8 and
    // is judged.
    return leapSizeResult(*this, note, position, note.toNext.steps > 7, option1.isOn());
}

} // namespace TPartWriting
