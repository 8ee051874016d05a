/*
 * Provides the walks and result recipes that rule checks are put together from. testChordPositions
 * calls a step for each chord position and testVoicePairs one for each pair of voices, both
 * combining what comes back. A leaf starts in findingResult, and the motion, voice, member and
 * omission variants add a second place, voices or marks to it. Status 0 means not applicable, 1 a
 * pass and 2 a failure, and marks are built only for status 2. The motion tests expect pairs that
 * pairMovesOn has accepted.
 */
#include "content/part_writing/rules/rule_checks.h"

#include "content/music/pitch_range.h"
#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_number_sets.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/enum_name_tables.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_base.h"
#include "notation/symbols/notation_note.h"

namespace TPartWriting {

RuleResult testChordPositions(const ScoreMap &map, const PositionStep &step)
{
    QList<RuleResult> results;
    for (const ChordPosition &position : listChordPositions(&map))
        results.append(step(position));
    return combineRuleResults(results, nullptr, QString());
}

RuleResult combinePositionItems(const ChordPosition &position, const QList<RuleResult> &items)
{
    return combineRuleResults(items, position.chord, position.toString());
}

// The rule's texts are filled in for a pass as well, and errorDesc is copied as it stands, without
// the degree word that decorateResolutionFailure puts in.
RuleResult findingResult(const RuleBase &rule, bool failed, const QList<TNotationNote *> &notes, const Chord &chord)
{
    RuleResult result;
    result.status = failed ? 2 : 1;
    result.notes = notes;
    result.errorType = rule.errorType;
    result.errorDesc = rule.errorDesc;
    result.errorTip = rule.errorTip;
    result.definition = rule.definition;
    result.barIndex1 = chord.barIndex;
    result.precedingInBar1 = chord.precedingInBar;
    result.ordinalInBar1 = chord.ordinalInBar;
    return result;
}

// Depends on status and notes, so it is called after both are set.
void markFailedNotes(RuleResult &result, const ScoreMap &map)
{
    if (result.status == 2)
        result.feedbackItems = makeNoteFeedbackItems(result.notes, &map);
}

void setVoicesFromVoiceNumbers(RuleResult &result, const Note &first, const Note &second)
{
    // Voice numbers 1 to 4 become indexes 0 to 3, and 4 stands for no voice: voice 2 gives 1,
    // while 0 or 5 gives 4.
    const auto indexOf = [](int voice) { return voice >= 1 && voice <= 4 ? voice - 1 : 4; };
    result.voice1 = indexOf(first.voice);
    result.voice2 = indexOf(second.voice);
}

QList<NotePair> adjacentNotePairs(const QList<Note> &notes)
{
    QList<NotePair> pairs;
    for (qsizetype i = 0; i + 1 < notes.size(); ++i)
        pairs.append(NotePair{notes.at(i), notes.at(i + 1)});
    return pairs;
}

QList<NotePair> allNotePairs(const QList<Note> &notes)
{
    QList<NotePair> pairs;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        // Starting at i + 1 keeps the earlier note first, which isParallelMotion reads as the
        // upper voice. Four notes give 3 + 2 + 1 = 6 pairs.
        for (qsizetype j = i + 1; j < notes.size(); ++j)
            pairs.append(NotePair{notes.at(i), notes.at(j)});
    }
    return pairs;
}

RuleResult lastChordResult(const ChordPosition &position)
{
    return notApplicableResult(QStringLiteral("%1: last chord").arg(position.toString()));
}

// The gate before the motion checks: they use the next note of both voices, and isParallelMotion
// reads its pitch directly.
bool pairMovesOn(const NotePair &pair, RuleResult *missing)
{
    for (const Note *note : {&pair.first, &pair.second}) {
        if (!note->toNext.to) {
            // The result is reset first, so nothing the caller had in it mixes with the message.
            if (missing) {
                *missing = RuleResult();
                missing->message = QStringLiteral(": ") + QStringLiteral("no leading note for ") + note->voiceName();
            }
            return false;
        }
    }
    return true;
}

RuleResult pairNotApplicableResult()
{
    RuleResult result;
    result.message = QStringLiteral(" - na");
    return result;
}

RuleResult motionFindingResult(const RuleBase &rule, bool failed, const NotePair &pair, const ChordPosition &position)
{
    // Each voice's note is followed directly by its next note, so the list reads as two motions
    // one after the other.
    RuleResult result = findingResult(rule, failed,
                                      {pair.first.note, pair.first.toNext.to, pair.second.note, pair.second.toNext.to},
                                      *position.chord);
    setNextChordPlace(result, position);
    setVoicesFromVoiceNumbers(result, pair.first, pair.second);
    return result;
}

void setNextChordPlace(RuleResult &result, const ChordPosition &position)
{
    // The last position needs no test of its own: index + 1 then equals the number of chords, and
    // setSecondPlace ignores it.
    if (position.map)
        setSecondPlace(result, *position.map, position.index + 1);
}

void setSecondPlace(RuleResult &result, const ScoreMap &map, int index)
{
    if (index < 0 || index >= map.chords.size())
        return;
    const Chord &other = map.chords.at(index);
    result.barIndex2 = other.barIndex;
    result.precedingInBar2 = other.precedingInBar;
    result.ordinalInBar2 = other.ordinalInBar;
}

RuleResult notApplicableResult(const QString &message)
{
    RuleResult result;
    result.message = message;
    return result;
}

RuleResult firstChordResult(const ChordPosition &position)
{
    return notApplicableResult(QStringLiteral("%1: first chord").arg(position.toString()));
}

QString optionListText(const QList<const CheckBoxOption *> &options)
{
    QString text;
    // Every entry is preceded by a blank, so the text of a non-empty list begins with one; an
    // empty list gives an empty text.
    for (const CheckBoxOption *option : options)
        appendWithSpace(text, QStringLiteral("%1. %2").arg(option->key(), option->label));
    return text;
}

RuleResult voiceFindingResult(const RuleBase &rule, bool failed, const QList<TNotationNote *> &notes,
                              const ChordPosition &position, int otherIndex, const Note &note)
{
    RuleResult result = findingResult(rule, failed, notes, *position.chord);
    // otherIndex may be one step outside the score, such as -1 before the first chord; the second
    // place is then left untouched.
    if (position.map)
        setSecondPlace(result, *position.map, otherIndex);
    result.voice1 = note.voice >= 1 && note.voice <= 4 ? note.voice - 1 : 4;
    result.voice2 = 4;
    return result;
}

RuleResult testVoicePairs(const ChordPosition &position, const PairStep &step)
{
    // The last chord has nothing to move into, so the step is never called for it.
    if (position.isLast)
        return lastChordResult(position);
    QList<RuleResult> results;
    for (const NotePair &pair : allNotePairs(position.chord->notes))
        results.append(step(pair, position));
    return combinePositionItems(position, results);
}

bool isParallelMotion(const NotePair &pair, const QList<TIntervalName> &intervals)
{
    const Note &upper = pair.first;
    const Note &lower = pair.second;
    const NoteInterval now(upper.note, lower.note);
    const NoteInterval next(upper.toNext.to, lower.toNext.to);
    // The first interval must be a listed one and the second must have the same name; a change
    // from one listed interval to another is not parallel.
    if (!intervals.contains(now.interval) || next.interval != now.interval)
        return false;
    const auto distance = [](const TNotationNote *high, const TNotationNote *low) {
        return TPitchRange(low->Pitch(), high->Pitch()).semitones();
    };
    // Equal names do not settle it, the distance in semitones has to match too: voices 7 apart now
    // and 19 apart in the next chord are turned down here.
    if (distance(upper.note, lower.note) != distance(upper.toNext.to, lower.toNext.to))
        return false;
    // Two voices that repeat their notes also keep interval and distance, so without this test a
    // held fifth would count as parallel.
    return !upper.toNext.holds;
}

bool isContraryMotionBetween(const NotePair &pair, const QList<TIntervalName> &intervals)
{
    const NoteInterval now(pair.first.note, pair.second.note);
    const NoteInterval next(pair.first.toNext.to, pair.second.toNext.to);
    // Unlike parallel motion, the two intervals need not be the same one; it is enough that both
    // are listed.
    return intervals.contains(now.interval) && intervals.contains(next.interval)
        && pair.first.toNext.isContraryTo(pair.second.toNext.direction);
}

bool isHiddenMotionInto(const NotePair &pair, const QList<TIntervalName> &intervals)
{
    const NoteInterval now(pair.first.note, pair.second.note);
    const NoteInterval next(pair.first.toNext.to, pair.second.toNext.to);
    // A pair that already stands in a listed interval is excluded, so similar motion from one
    // fifth to another is not reported as hidden.
    return !intervals.contains(now.interval) && intervals.contains(next.interval)
        && pair.first.toNext.direction == pair.second.toNext.direction && !pair.first.toNext.holds;
}

RuleResult testContraryMotion(const RuleBase &rule, const ScoreMap &map, const QList<TIntervalName> &intervals,
                              const PairAllowance &allowed)
{
    const PairStep pairStep = [&](const NotePair &pair, const ChordPosition &position) {
        RuleResult missing;
        // The order matters: a missing next note is reported before any interval is measured, and
        // the allowance is asked only about pairs that do move in contrary motion.
        if (!pairMovesOn(pair, &missing))
            return missing;
        if (!isContraryMotionBetween(pair, intervals))
            return pairNotApplicableResult();
        const bool passes = allowed(pair, position);
        // An allowed pair still yields a finding, with status 1 and no marks, so it shows up as a
        // pass and not as not applicable.
        RuleResult result = motionFindingResult(rule, !passes, pair, position);
        if (!passes)
            result.feedbackItems = solidLineItems(result.notes, position.map);
        return result;
    };
    return testChordPositions(map, [&](const ChordPosition &position) { return testVoicePairs(position, pairStep); });
}

bool leadsToFinalChord(const ChordPosition &position)
{
    // With five chords only index 3 qualifies, since 3 + 1 equals 4; the final chord itself does
    // not.
    return position.map && position.index + 1 == position.map->chords.size() - 1;
}

ChordLabel chordLabelOf(const ChordHarmony &harmony)
{
    return ChordLabel(harmony.info.chord, harmony.key.keyTonality);
}

bool isNeapolitanOrAugmentedSixth(const ChordHarmony &harmony)
{
    for (const QList<int> *chords : {&neapolitanChords, &italianSixthChords, &frenchSixthChords, &germanSixthChords}) {
        if (chords->contains(harmony.chordNumber))
            return true;
    }
    return false;
}

RuleResult memberFindingResult(const RuleBase &rule, bool allowed, const QList<TNotationNote *> &notes,
                               const ChordPosition &position)
{
    RuleResult result = findingResult(rule, !allowed, notes, *position.chord);
    // The map is dereferenced without a test here and below, so the position must have one. The
    // marks follow findingResult because they read its status and notes.
    markFailedNotes(result, *position.map);
    result.setVoicesFromNotes(*position.map);
    return result;
}

RuleResult omissionResult(const RuleBase &rule, const Chord &chord, const QList<TNotationNote *> &notes,
                          const CheckBoxOption &option)
{
    // Failure needs both an empty note list and the option switched off. A failed result therefore
    // has no note to colour, and the mark goes on the chord instead.
    RuleResult result = findingResult(rule, notes.isEmpty() && !option.isOn(), notes, chord);
    if (result.status == 2)
        result.feedbackItems = makeChordFeedbackItem(chord, rule.id);
    return result;
}

void appendWithSpace(QString &text, const QString &addition)
{
    text += QLatin1Char(' ') + addition;
}

int indexOfMatchingPattern(const QList<ChordPattern> &patterns, const ChordLabel &label)
{
    return firstMatchingPattern(patterns, label);
}

bool nextChordMatchesAny(const ChordPosition &position, const QList<ChordPattern> &patterns)
{
    // These tests keep index + 1 inside the chord list, so they must stay ahead of the access
    // below.
    if (!position.isValid || position.isLast || !position.map)
        return false;
    const ChordHarmony *next = position.map->chords.at(position.index + 1).harmony;
    // A next chord without a harmony has no label to compare and counts as no match.
    if (!next)
        return false;
    return indexOfMatchingPattern(patterns, chordLabelOf(*next)) >= 0;
}

QList<VoiceID> fourPartVoiceIds()
{
    QList<VoiceID> ids;
    for (const VoicePosition &place : voicePositions)
        ids.append(VoiceID{place.first, place.second});
    return ids;
}

QList<TNotationNote *> notesOfVoiceId(const QList<TNotationNote *> &notes, const ScoreMap &map, const VoiceID &voice)
{
    QList<TNotationNote *> found;
    for (TNotationNote *note : notes) {
        // The voice comes from the map's index and not from the note, so the notes must belong to
        // the score that the map describes.
        if (map.scoreIndex.voiceIdOfNote(note) == voice)
            found.append(note);
    }
    return found;
}

} // namespace TPartWriting
