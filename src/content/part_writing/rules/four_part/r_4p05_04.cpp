/*
 * Checks that the members of Neapolitan and augmented-sixth chords sound. The chord number selects
 * the kind, the kind selects one option that covers all its members, and each member gets its own
 * omission result. One German sixth spelling is then given a second chance before the results are
 * merged.
 */
#include "content/part_writing/rules/four_part/r_4p05_04.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_number_sets.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P05_04::R_4P05_04()
{
    id = QStringLiteral("4P05.04");
    name = QStringLiteral("Omitting pitches - Neapolitan (bII) and Aug6");
    type = Type::Omissions;
    description = QStringLiteral("Check Aug6 and bII chords for omissions");
    options = {&option1, &option2, &option3};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P05_04", "Omission");
    errorDesc = QCoreApplication::translate("R_4P05_04",
        "The chordal 5th cannot be omitted from this chord.");
}


RuleResult R_4P05_04::testChord(const ChordPosition &position) const
{
    if (!position.isValid || !position.chord->harmony)
        return notApplicableResult();
    const ChordHarmony &harmony = *position.chord->harmony;
    const int number = harmony.chordNumber;
    // French and German sixths are tested for a seventh as well; Italian sixths and Neapolitan
    // chords have three members to test.
    const bool fourMembers = frenchSixthChords.contains(number) || germanSixthChords.contains(number);
    const CheckBoxOption *option = nullptr;
    if (italianSixthChords.contains(number) || fourMembers)
        option = &option1;
    else if (neapolitanChords.contains(number))
        option = &option2;
    else
        return notApplicableResult();

    const Chord &chord = *position.chord;
    // The order is fixed: the spelling exception below reads and replaces index 2, the fifth.
    QList<RuleResult> members{omissionResult(*this, chord, harmony.rootNotes, *option),
                              omissionResult(*this, chord, harmony.thirdNotes, *option),
                              omissionResult(*this, chord, harmony.fifthNotes, *option)};
    if (fourMembers)
        members.append(omissionResult(*this, chord, harmony.seventhNotes, *option));

    // The Swiss spelling of the major key's German sixth writes the raised second degree for
    // the fifth.
    if (members.at(2).status == 2 && number == 68) {
        // The arguments 2 and 1 select the second degree raised by one step. If no such note
        // sounds, the failed fifth stands.
        const QList<const Note *> raisedSeconds = chord.notesOfDegree(TScaDeg(2, 1));
        if (!raisedSeconds.isEmpty()) {
            RuleResult swiss;
            // With option3 on, the failure (status 2) becomes a pass (status 1). With it off the
            // result still fails, but now points at the raised second instead of at a missing
            // note.
            swiss.status = option3.isOn() ? 1 : 2;
            swiss.notes = {raisedSeconds.first()->note};
            members[2] = swiss;
        }
    }
    return combinePositionItems(position, members);
}

} // namespace TPartWriting
