#pragma once

#include "content/music/interval_name.h"
#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/rule_result.h"
#include "content/part_writing/model/voice_id.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QList>

#include <functional>

class TNotationNote;

namespace TPartWriting {

class ChordHarmony;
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
// (note i, note j) for every i < j, in the order (0,1), (0,2), ... (1,2), ...: the voice pairs
// (S,A), (S,T), (S,B), (A,T), (A,B), (T,B) of a full chord.
QList<NotePair> allNotePairs(const QList<Note> &notes);
// The first pattern that matches the label; -1 for none.
int indexOfMatchingPattern(const QList<ChordPattern> &patterns, const ChordLabel &label);
// The chord after the position matches one of the patterns; false at the last chord.
bool nextChordMatchesAny(const ChordPosition &position, const QList<ChordPattern> &patterns);

// The frame of the checks that follow each pair of voices into the next chord.
// The position's text and ": last chord", status 0.
RuleResult lastChordResult(const ChordPosition &position);
// The pair's two voices reach a note in the next chord; otherwise *missing (when given) is
// the status-0 result ": no leading note for <voice>" of the first voice that does not.
bool pairMovesOn(const NotePair &pair, RuleResult *missing);
// Status 0 with " - na": a pair the rule has nothing to say about.
RuleResult pairNotApplicableResult();
// A finding over both voices' motion: notes [A, A', B, B'], the places of this chord and of
// the next, and the voices from the voice numbers. The rule adds the marks of a failure.
RuleResult motionFindingResult(const RuleBase &rule, bool failed, const NotePair &pair, const ChordPosition &position);
// The second place of the result: the bar and places in the bar of the chord after the
// position; left as it is at the last chord.
void setNextChordPlace(RuleResult &result, const ChordPosition &position);

// The step of a pair-checking rule: the pair's result at the position.
using PairStep = std::function<RuleResult(const NotePair &, const ChordPosition &)>;
// The last position gives lastChordResult; any other the step over allNotePairs of its chord,
// combined under the chord and the position text.
RuleResult testVoicePairs(const ChordPosition &position, const PairStep &step);
// Both voices move from one of the intervals to the same interval, the same distance apart,
// and the upper voice does not hold: parallel motion. A pair crossed in both chords can be.
bool isParallelMotion(const NotePair &pair, const QList<TIntervalName> &intervals);

// Both voices leave one of the intervals for one of them in opposite directions.
bool isContraryMotionBetween(const NotePair &pair, const QList<TIntervalName> &intervals);
// Both voices reach one of the intervals from another in the same direction, the upper one
// moving: a hidden fifth or octave.
bool isHiddenMotionInto(const NotePair &pair, const QList<TIntervalName> &intervals);
// The checks of contrary fifths and octaves: every pair of every chord that reaches one of the
// intervals from one of them in contrary motion, passing when allowed, marked with solid lines
// when not.
using PairAllowance = std::function<bool(const NotePair &, const ChordPosition &)>;
RuleResult testContraryMotion(const RuleBase &rule, const ScoreMap &map, const QList<TIntervalName> &intervals,
                              const PairAllowance &allowed);
// The chord after the position is the last of the score: the step into the final chord.
bool leadsToFinalChord(const ChordPosition &position);

// The label the chord patterns read of a harmony, in its key's tonality.
ChordLabel chordLabelOf(const ChordHarmony &harmony);
// Neapolitan and augmented-sixth chords, which rule 4P05.05 alone judges for doubling.
bool isNeapolitanOrAugmentedSixth(const ChordHarmony &harmony);
// A finding over a member's notes: passes when allowed; each note of a failure coloured;
// voices from the notes.
RuleResult memberFindingResult(const RuleBase &rule, bool allowed, const QList<TNotationNote *> &notes,
                               const ChordPosition &position);

// A member of the chord sounds, or the option allows its omission: the member's notes, and
// on failure a mark over the chord carrying the rule's id; voices none.
RuleResult omissionResult(const RuleBase &rule, const Chord &chord, const QList<TNotationNote *> &notes,
                          const CheckBoxOption &option);

// Appends a blank and the addition.
void appendWithSpace(QString &text, const QString &addition);

// The frame of the checks that follow one voice into the next chord or back to the previous.
// Status 0 with the message.
RuleResult notApplicableResult(const QString &message);
// The position's text and ": first chord", status 0.
RuleResult firstChordResult(const ChordPosition &position);
// A blank and "key. label" for each option in turn, whether on or off: the list a failure's
// definition names.
QString optionListText(const QList<const CheckBoxOption *> &options);
// A finding over one voice's motion: the place of this chord and of the chord at otherIndex
// (the next or the previous), the first voice from the note's voice number, the second none.
RuleResult voiceFindingResult(const RuleBase &rule, bool failed, const QList<TNotationNote *> &notes,
                              const ChordPosition &position, int otherIndex, const Note &note);
// Copies the place of the chord at the index into the second place of the result; nothing
// for an index outside the map.
void setSecondPlace(RuleResult &result, const ScoreMap &map, int index);

// The places of soprano, alto, tenor and bass on the two-staff score, in that order.
QList<VoiceID> fourPartVoiceIds();
// The notes of the list that stand in the voice, in list order.
QList<TNotationNote *> notesOfVoiceId(const QList<TNotationNote *> &notes, const ScoreMap &map, const VoiceID &voice);

} // namespace TPartWriting
