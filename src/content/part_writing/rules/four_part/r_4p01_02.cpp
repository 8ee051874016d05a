/*
 * Compares the name of the bass note with the bass name of the chord's harmony, one position at a
 * time. The frame in ChordRule walks the score and calls testChord, so this rule holds no loop of
 * its own.
 */
#include "content/part_writing/rules/four_part/r_4p01_02.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P01_02::R_4P01_02()
{
    id = QStringLiteral("4P01.02");
    name = QStringLiteral("Incorrect Inversion");
    type = Type::Spelling;
    description = QStringLiteral("Check that the correct pitch is in the bass");
    resultAdapter = 2;
    errorType = QCoreApplication::translate("R_4P01_02", "Chord Inversion");
    errorDesc = QCoreApplication::translate("R_4P01_02", "Incorrect pitch in the bass.");
}

RuleResult R_4P01_02::testChord(const ChordPosition &position) const
{
    // The test for an empty chord guards the call of last() below, which needs at least one note.
    if (!position.isValid || position.chord->notes.isEmpty() || !position.chord->harmony)
        return notApplicableResult();
    // The bass is expected at the end of the notes. If that voice is missing, the last note
    // belongs to another voice and isBass turns it away, so an upper voice is not judged as the
    // bass.
    const Note &bass = position.chord->notes.last();
    if (!bass.isBass())
        return notApplicableResult();
    // For a C major chord in first inversion the expected name is E, so a C in the bass is a
    // finding.
    RuleResult result =
        findingResult(*this, bass.noteName != position.chord->harmony->bassName, {bass.note}, *position.chord);
    markFailedNotes(result, *position.map);
    result.setVoicesFromNotes(*position.map);
    return result;
}

} // namespace TPartWriting
