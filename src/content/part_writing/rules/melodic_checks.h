#pragma once

#include "content/part_writing/model/rule_result.h"

#include <functional>

namespace TPartWriting {

class ChordPosition;
class Note;
class RuleBase;

// The frame of the rules that judge each voice's melodic interval into the next chord.

// The result of one note at its chord position.
using VoiceStep = std::function<RuleResult(const Note &, const ChordPosition &)>;
// The step over the chord's notes in order, combined under the chord and the position text;
// the melodic interval rules give the last position lastChordResult instead. The note rules
// 4P15.01 and 4P16.01 judge their notes through it too.
RuleResult testVoiceMoves(const ChordPosition &position, const VoiceStep &step);

// A judged interval of the note to the voice's next note: the two notes, the rule's four texts,
// the places of this chord and the next, the voices of the two notes, and on failure an arrow
// line between them labelled with the rule's id.
RuleResult melodicFindingResult(const RuleBase &rule, bool failed, const Note &note, const ChordPosition &position);

// The leap-size check of the voice: ": no leading note for voice <pitch>" without a next note;
// a judged leap passes when allowed and fails otherwise; " not applicable" for any other.
RuleResult leapSizeResult(const RuleBase &rule, const Note &note, const ChordPosition &position, bool judged,
                          bool allowed);

} // namespace TPartWriting
