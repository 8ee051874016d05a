/*
 * Flags a triad in which two or more different chord members are doubled, while option1 is on.
 * Seventh chords, Neapolitan and augmented-sixth chords are left out, as are chords with no
 * recognised chord in their harmony.
 */
#include "content/part_writing/rules/four_part/r_4p04_05.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/chord_queries.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P04_05::R_4P04_05()
{
    id = QStringLiteral("4P04.05");
    name = QStringLiteral("Doubling - Occurrences");
    type = Type::Doubling;
    description = QStringLiteral("Check doubling occurences");
    options = {&option1};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P04_05", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P04_05", "This chord has doubling errors.");
    definition = QCoreApplication::translate("R_4P04_05",
        "2 chord tones cannot be doubled in a single triad, the root should be tripled instead");
}


RuleResult R_4P04_05::testChord(const ChordPosition &position) const
{
    if (!position.isValid || !position.chord->harmony)
        return notApplicableResult();
    const ChordHarmony &harmony = *position.chord->harmony;
    // The size counts doubled note names, not notes: C C E G has one doubled name and is not
    // applicable, while C C E E has two and goes on.
    if (!harmony.info.chord || harmony.info.isSeventh || isNeapolitanOrAugmentedSixth(harmony)
        || harmony.doubledNames.size() < 2)
        return notApplicableResult();
    // Notes of all the doubled names go into one list, so C C E E yields a single finding with
    // four notes.
    QList<TNotationNote *> notes;
    for (int name : harmony.doubledNames)
        notes += position.chord->notesWithNoteName(name);
    // The option is a restriction, hence the negation: the doublings pass while it is off and fail
    // while it is on.
    return memberFindingResult(*this, !option1.isOn(), notes, position);
}

} // namespace TPartWriting
