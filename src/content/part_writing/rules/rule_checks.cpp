#include "content/part_writing/rules/rule_checks.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/enum_name_tables.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_base.h"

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

void markFailedNotes(RuleResult &result, const ScoreMap &map)
{
    if (result.status == 2)
        result.feedbackItems = makeNoteFeedbackItems(result.notes, &map);
}

void setVoicesFromVoiceNumbers(RuleResult &result, const Note &first, const Note &second)
{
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

int indexOfMatchingPattern(const QList<ChordPattern> &patterns, const ChordLabel &label)
{
    return firstMatchingPattern(patterns, label);
}

bool nextChordMatchesAny(const ChordPosition &position, const QList<ChordPattern> &patterns)
{
    if (!position.isValid || position.isLast || !position.map)
        return false;
    const ChordHarmony *next = position.map->chords.at(position.index + 1).harmony;
    if (!next)
        return false;
    return indexOfMatchingPattern(patterns, ChordLabel(next->info.chord, next->key.keyTonality)) >= 0;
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
        if (map.scoreIndex.voiceIdOfNote(note) == voice)
            found.append(note);
    }
    return found;
}

} // namespace TPartWriting
