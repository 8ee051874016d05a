#include "content/part_writing/rules/four_part/r_4p03_03.h"

#include "content/music/interval_name.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P03_03::R_4P03_03()
{
    id = QStringLiteral("4P03.03");
    name = QStringLiteral("Spacing");
    type = Type::Spelling;
    description = QStringLiteral("Do not allow tritones between outer voices (soprano and bass)");
    options = {&option1};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P03_03", "Outer Voice Interval");
    errorDesc = QCoreApplication::translate("R_4P03_03",
        "The interval between the outer parts is a tritone.");
    definition = QCoreApplication::translate("R_4P03_03", "Tritones are not allowed between outer voices");
}

RuleResult R_4P03_03::testChord(const ChordPosition &position) const
{
    if (!position.isValid)
        return notApplicableResult();
    const Chord &chord = *position.chord;
    const Note *soprano = chord.sopranoNote();
    const Note *bass = chord.bassNote();
    if (!soprano || !bass)
        return notApplicableResult();
    // Octave-reduced, so the option speaks for compound tritones as well.
    if (!NoteInterval(soprano->note, bass->note).sameSizeAs(TIntervalNameNS::intTritone))
        return notApplicableResult();

    RuleResult result = findingResult(*this, !option1.isOn(), {soprano->note, bass->note}, chord);
    markFailedNotes(result, *position.map);
    result.setVoicesFromNotes(*position.map);
    return result;
}

} // namespace TPartWriting
