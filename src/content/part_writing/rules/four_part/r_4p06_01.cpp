/*
 * Counts the notes that each voice has in a chord and fails the chord when a voice has none or
 * several. testChord makes one result per voice, merges them with combinePositionItems, and then
 * compares the chord's total with 4 to catch surplus notes that the voice counts cannot see.
 */
#include "content/part_writing/rules/four_part/r_4p06_01.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P06_01::R_4P06_01()
{
    id = QStringLiteral("4P06.01");
    name = QStringLiteral("Number of pitches per voice");
    type = Type::Spelling;
    description = QStringLiteral("Check there are 4 pitches per chord, with 1 in each voice");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P06_01", "Chord Spelling");
    errorDesc = QCoreApplication::translate("R_4P06_01",
        "This chord does not have 4 notes, with 1 in each voice.");
    definition = QCoreApplication::translate("R_4P06_01",
        "EACH CHORD NEEDS TO HAVE 4 NOTES, WITH ONE IN EACH VOICE");
}

RuleResult R_4P06_01::testChord(const ChordPosition &position) const
{
    if (!position.isValid) {
        RuleResult invalid;
        invalid.message = position.toString();
        return invalid;
    }
    const Chord &chord = *position.chord;
    // A chord without harmony gives an empty list, so each voice below counts 0 notes and is
    // reported, and the null pointer is not followed.
    const QList<TNotationNote *> slotNotes = chord.harmony ? chord.harmony->notes : QList<TNotationNote *>();

    QList<RuleResult> voices;
    for (const VoiceID &voice : fourPartVoiceIds()) {
        const QList<TNotationNote *> notes = notesOfVoiceId(slotNotes, *position.map, voice);
        RuleResult result = findingResult(*this, notes.size() != 1, notes, chord);
        if (result.status == 2)
            result.feedbackItems = makeChordFeedbackItem(chord, id);
        voices.append(result);
    }
    RuleResult combined = combinePositionItems(position, voices);
    // A failing voice already explains the chord, so the total matters only when the voices raise
    // nothing. With voice counts of 1, 1, 1, 1 but 5 entries in chord.notes, the code goes on to
    // the extra failure.
    if (combined.status == 2 || chord.notes.size() == 4)
        return combined;

    // One note in each voice and more besides, in places no voice has: a failure that no
    // voice explains.
    RuleResult extra;
    extra.status = 2;
    extra.notes = slotNotes;
    return extra;
}

} // namespace TPartWriting
