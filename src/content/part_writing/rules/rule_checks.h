#pragma once

#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/rule_result.h"
#include "content/part_writing/model/voice_id.h"

#include <QtCore/QList>

#include <functional>

class TNotationNote;

namespace TPartWriting {

class ChordLabel;
class ChordPattern;
class ChordPosition;
class RuleBase;
class ScoreMap;

// What the rule checks share: the walk over the chord positions, the recipe of the leaf
// results that state a finding, and small lookups on chords and patterns. A check only
// reads the analysed score and its rule's options.

// Two Notes of one chord, copied from its note list.
struct NotePair
{
    Note first;
    Note second;
};

// What a check yields for whatever it cannot judge: counted neither as pass nor as failure.
inline RuleResult notApplicableResult()
{
    return RuleResult();
}

// The step's result for every chord position of the map, in order, combined with no chord
// and an empty title: one child per chord.
using PositionStep = std::function<RuleResult(const ChordPosition &)>;
RuleResult testChordPositions(const ScoreMap &map, const PositionStep &step);
// The results of the items of one chord, combined under the chord and the position text.
RuleResult combinePositionItems(const ChordPosition &position, const QList<RuleResult> &items);

// A leaf that passes or fails over the notes, with the rule's four texts and the chord's
// place in its bar; no marks and both voices 4. The rule adds marks to a failure and sets
// the voices.
RuleResult findingResult(const RuleBase &rule, bool failed, const QList<TNotationNote *> &notes, const Chord &chord);
// Marks each note of a failed finding with a coloured note; a pass keeps no marks.
void markFailedNotes(RuleResult &result, const ScoreMap &map);
// The voices of a finding from the voice numbers of two Notes (1..4, anything else none).
void setVoicesFromVoiceNumbers(RuleResult &result, const Note &first, const Note &second);

// (note i, note i + 1) for every neighbouring pair of the list; none for fewer than two.
QList<NotePair> adjacentNotePairs(const QList<Note> &notes);
// The first pattern that matches the label; -1 for none.
int indexOfMatchingPattern(const QList<ChordPattern> &patterns, const ChordLabel &label);
// The chord after the position matches one of the patterns; false at the last chord.
bool nextChordMatchesAny(const ChordPosition &position, const QList<ChordPattern> &patterns);

// The places of soprano, alto, tenor and bass on the two-staff score, in that order.
QList<VoiceID> fourPartVoiceIds();
// The notes of the list that stand in the voice, in list order.
QList<TNotationNote *> notesOfVoiceId(const QList<TNotationNote *> &notes, const ScoreMap &map, const VoiceID &voice);

} // namespace TPartWriting
