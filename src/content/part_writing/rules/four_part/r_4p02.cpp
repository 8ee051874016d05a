/*
 * Checks each note against the lowest and highest pitch set for its voice. The score is walked by
 * position, then by note; testNote picks the range through rangeOfVoice, reads its two ends from
 * the option texts and compares them with the written pitch. Its results carry a text saying too
 * high, too low or within range, together with the range itself, and testPositions combines them
 * for the chord.
 */
#include "content/part_writing/rules/four_part/r_4p02.h"

#include "content/music/pitch.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/rule_checks.h"
#include "notation/symbols/notation_note.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P02::R_4P02()
{
    id = QStringLiteral("4P02");
    name = QStringLiteral("Range");
    type = Type::Spelling;
    description = QStringLiteral("Check the notes in each voice are within the normal singing range");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P02", "Range");
    // This is a template: testNote fills in the voice name, the low end and the high end for each
    // note, and leaves the member itself unchanged.
    definition = QCoreApplication::translate("R_4P02", "The standard range of the %1 voice = %2 to %3");
}

RuleResult R_4P02::test(const ScoreMap &scoreMap) const
{
    return testChordPositions(scoreMap, [this](const ChordPosition &position) { return testPositions(position); });
}

RuleResult R_4P02::testPositions(const ChordPosition &position) const
{
    // An invalid position is turned away before its chord is dereferenced.
    if (!position.isValid || position.chord->notes.isEmpty())
        return notApplicableResult();
    return combinePositionItems(position, testChord(position));
}

QList<RuleResult> R_4P02::testChord(const ChordPosition &position) const
{
    QList<RuleResult> results;
    for (const Note &note : position.chord->notes)
        results.append(testNote(note, position));
    return results;
}

// The pointer leads into option1 and belongs to this rule, so callers must not delete it or keep
// it beyond the rule's life.
const PitchRangeOption *R_4P02::rangeOfVoice(int voice) const
{
    switch (voice) {
    case 1:
        return &option1.soprano;
    case 2:
        return &option1.alto;
    case 3:
        return &option1.tenor;
    case 4:
        return &option1.bass;
    default:
        return nullptr;
    }
}

RuleResult R_4P02::testNote(const Note &note, const ChordPosition &position) const
{
    const PitchRangeOption *range = rangeOfVoice(note.voice);
    // A voice outside 1 to 4 has no range, and without a notation note there is no pitch to read;
    // both have to be ruled out before the dereferences below.
    if (!range || !note.note)
        return notApplicableResult();
    // The ends are read from the options at each call, so a changed setting applies from the next
    // note tested.
    const TPitch low = pitchFromText(range->low.option.valueText());
    const TPitch high = pitchFromText(range->high.option.valueText());
    const TPitch pitch = note.note->Pitch();

    // By written octave and note name, so that B#2 stands below C3 and Cb4 above B3.
    const auto below = [](const TPitch &a, const TPitch &b) {
        return a.octave < b.octave || (a.octave == b.octave && int(a.noteName) < int(b.noteName));
    };
    // The comparison is strict, so both ends belong to the range. With C4 to G5, a C6 is too high
    // because octave 5 is less than 6, a B3 is too low because 3 is less than 4, and C4 and G5
    // themselves pass.
    const bool tooHigh = below(high, pitch);
    // At most one verdict holds. If the low end were set above the high end, a note between them
    // would meet both conditions and be reported as too high.
    const bool tooLow = !tooHigh && below(pitch, low);

    RuleResult result = findingResult(*this, tooHigh || tooLow, {note.note}, *position.chord);
    markFailedNotes(result, *position.map);
    result.setVoicesFromNotes(*position.map);
    if (tooHigh)
        result.errorDesc = QCoreApplication::translate("R_4P02", "This pitch is too high");
    else if (tooLow)
        result.errorDesc = QCoreApplication::translate("R_4P02", "This pitch is too low");
    else
        result.errorDesc = QCoreApplication::translate("R_4P02", "This pitch lies within the allowed range");
    // The range text is set for passing notes too, not just for findings.
    result.definition = definition.arg(note.voiceName(), pitchOptionText(low), pitchOptionText(high));
    return result;
}

} // namespace TPartWriting
