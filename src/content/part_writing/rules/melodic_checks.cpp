/*
 * Turns a voice's move into the next chord into a rule result. testVoiceMoves gathers one result
 * per note and combines them, while leapSizeResult screens out voices with no next note and leaps
 * that are not judged, then leaves the rest to melodicFindingResult.
 */
#include "content/part_writing/rules/melodic_checks.h"

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/rule_checks.h"

namespace TPartWriting {

RuleResult testVoiceMoves(const ChordPosition &position, const VoiceStep &step)
{
    QList<RuleResult> results;
    for (const Note &note : position.chord->notes)
        results.append(step(note, position));
    return combinePositionItems(position, results);
}

RuleResult melodicFindingResult(const RuleBase &rule, bool failed, const Note &note, const ChordPosition &position)
{
    // Notes, places and voices are filled in for a pass as well; only a failure adds the arrow
    // line. Callers check beforehand that the next note exists.
    RuleResult result = findingResult(rule, failed, {note.note, note.toNext.to}, *position.chord);
    setNextChordPlace(result, position);
    result.setVoicesFromNotes(*position.map);
    if (failed)
        result.feedbackItems = labelledArrowLineItems(result.notes, position.map, rule.id);
    return result;
}

RuleResult leapSizeResult(const RuleBase &rule, const Note &note, const ChordPosition &position, bool judged,
                          bool allowed)
{
    if (!note.toNext.to) {
        RuleResult missing;
        missing.message = QStringLiteral(": ") + QStringLiteral("no leading note for voice %1").arg(notePitchText(note.note));
        return missing;
    }
    if (!judged) {
        RuleResult other;
        other.message = QStringLiteral(" not applicable");
        return other;
    }
    // A judged leap that is allowed comes back as a pass, not as " not applicable".
    return melodicFindingResult(rule, !allowed, note, position);
}

} // namespace TPartWriting
