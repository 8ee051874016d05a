/*
 * Fails a seventh chord whose seventh is doubled, unless option1 permits it. Neapolitan and
 * augmented-sixth chords, and chords without a doubled seventh, give a not-applicable result
 * rather than a pass.
 */
#include "content/part_writing/rules/four_part/r_4p04_04.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/chord_queries.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P04_04::R_4P04_04()
{
    id = QStringLiteral("4P04.04");
    name = QStringLiteral("Doubling - 7th");
    type = Type::Doubling;
    description = QStringLiteral("Check doubling of the chordal 7th");
    // The list holds the address of a member, so it is valid just as long as this object stays in
    // place.
    options = {&option1};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P04_04", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P04_04", "The chordal 7th cannot be doubled on this chord.");
    errorTip = QCoreApplication::translate("R_4P04_04",
        "As a tendency tone, doubling the chordal 7th will commonly result in parallel 8ves with the "
        "proceeding chord.");
}


RuleResult R_4P04_04::testChord(const ChordPosition &position) const
{
    // The order matters: chord is followed only once the position is known to be valid, and
    // harmony is dereferenced below only after this test.
    if (!position.isValid || !position.chord->harmony)
        return notApplicableResult();
    const ChordHarmony &harmony = *position.chord->harmony;
    if (isNeapolitanOrAugmentedSixth(harmony) || !isSeventhDoubled(harmony))
        return notApplicableResult();
    return memberFindingResult(*this, option1.isOn(), harmony.seventhNotes, position);
}

bool R_4P04_04::isSeventhDoubled(const ChordHarmony &harmony)
{
    // The isSeventh test comes first so that a triad is never matched on whatever its
    // chordSeventhName holds.
    return harmony.info.isSeventh && harmony.doubledNames.contains(harmony.chordSeventhName);
}

} // namespace TPartWriting
