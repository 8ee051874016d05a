#pragma once

#include "../../harmony/supplied_harmony.h"
#include "../model/part_writing_scores.h"

#include "content/music/tonality_data.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/rule_result.h"
#include "content/part_writing/model/score_map.h"
#include "notation/symbols/notation_note.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <memory>

// Answers for the rule checks: one bar of 4/4 in C major, soprano and alto on the upper
// staff, tenor and bass on the lower, written as pwVoiceSet tokens (octave 5 holds middle
// C), one chord symbol per quarter.

// Loads the supplied harmony and keys the analysis spells with; the errors, empty on
// success.
inline QStringList loadCheckHarmony(TPackagedTestDatabase &databases)
{
    QStringList errors = loadSuppliedHarmony(databases, THarData::instance());
    TTaskResult result;
    if (errors.isEmpty() && !TTonalityData::instance().readDB(result, databases.open()))
        errors.append(result.fullMessage());
    return errors;
}

// A laid-out answer and its analysed form; the map goes before the score.
struct CheckScore
{
    std::unique_ptr<TNotationScore> score;
    std::unique_ptr<TPartWriting::ScoreMap> map;

    const TPartWriting::Chord &chord(int n) const { return map->chords.at(n); }
    // The notation note of the voice (1 soprano .. 4 bass) in chord n.
    TNotationNote *noteOf(int n, int voice) const
    {
        const TPartWriting::Note *note = chord(n).noteOfVoice(voice);
        return note ? note->note : nullptr;
    }
};

// voices holds the soprano, alto, tenor and bass of the bar, two voices to a part; a fifth
// entry goes to a third part. chords holds the harmony chord number under each quarter.
inline CheckScore checkScore(const QStringList &voices, const QList<int> &chords)
{
    CheckScore answer;
    answer.score = std::make_unique<TNotationScore>();
    pwScoreSetUp(*answer.score, 1, std::max(2, int(voices.size() + 1) / 2));
    for (int v = 0; v < voices.size(); ++v)
        pwVoiceSet(*answer.score, v / 2, v % 2, 0, voices.at(v));
    for (int beat = 0; beat < chords.size(); ++beat)
        pwChordAdd(*answer.score, 0, beat * kQuarterTicks, chords.at(beat));
    pwLayOut(*answer.score);
    answer.map = std::make_unique<TPartWriting::ScoreMap>(answer.score.get());
    return answer;
}

// The statuses of the children of a result, as "pass fail na".
inline QString childStatuses(const TPartWriting::RuleResult &result)
{
    QStringList texts;
    for (const TPartWriting::RuleResult &child : result.children)
        texts.append(child.statusText());
    return texts.join(QLatin1Char(' '));
}
