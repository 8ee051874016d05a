#pragma once

#include "../../harmony/supplied_harmony.h"
#include "../model/part_writing_scores.h"

#include "content/music/tonality_data.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/rule_result.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/options/combo_box_option.h"
#include "content/part_writing/rules/options/value_option.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/feedback/notation_feedback_item.h"
#include "notation/symbols/notation_note.h"
#include "widget/skin/skinning.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <algorithm>
#include <memory>

// Answers for the rule checks: one bar of 4/4 in a key (C major unless told), soprano and alto
// on the upper staff, tenor and bass on the lower, written as pwVoiceSet tokens (octave 5 holds
// middle C), one chord symbol per quarter.

// Loads the supplied harmony and keys the analysis spells with, and the colour table the marks
// take their colours from; the errors, empty on success.
inline QStringList loadCheckHarmony(TPackagedTestDatabase &databases)
{
    TSkinning::buildColorTable(0);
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

// The key of an answer: its signed accidental count (sharps above 0, flats below) and
// whether it is minor (harmonic minor). A bool gives C major or A minor.
struct CheckKey
{
    CheckKey(bool minor = false) : minor(minor) {}
    CheckKey(int signedAccidentals, bool minor) : signedAccidentals(signedAccidentals), minor(minor) {}

    TKey key() const
    {
        return TKey::fromSignedAccidentals(signedAccidentals, minor ? TTonalityNS::tonHarmonicMinor
                                                                    : TTonalityNS::tonMajor);
    }

    int signedAccidentals = 0;
    bool minor = false;
};
Q_DECLARE_METATYPE(CheckKey)

// voices holds the soprano, alto, tenor and bass of the bar, two voices to a part; a fifth
// entry goes to a third part. chords holds the harmony chord number under each quarter. The
// score stands in the key, and so does every chord symbol (the key the analysis spells the
// chord in). The score is laid out.
inline void writeCheckAnswer(TNotationScore &score, const QStringList &voices, const QList<int> &chords,
                             const CheckKey &key = CheckKey())
{
    pwScoreSetUp(score, 1, std::max(2, int(voices.size() + 1) / 2));
    if (key.minor || key.signedAccidentals != 0)
        score.KeySet(key.key());
    for (int v = 0; v < voices.size(); ++v)
        pwVoiceSet(score, v / 2, v % 2, 0, voices.at(v));
    for (int beat = 0; beat < chords.size(); ++beat) {
        TNotationBarChord *symbol = pwChordAdd(score, 0, beat * kQuarterTicks, chords.at(beat));
        symbol->figureKeyMinor = key.minor;
        symbol->figureKeySig = key.signedAccidentals;
    }
    pwLayOut(score);
}

// The answer written as writeCheckAnswer writes it, and analysed.
inline CheckScore checkScore(const QStringList &voices, const QList<int> &chords, const CheckKey &key = CheckKey())
{
    CheckScore answer;
    answer.score = std::make_unique<TNotationScore>();
    writeCheckAnswer(*answer.score, voices, chords, key);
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

// The look of a mark: its kind, its colour role (54 green, 55 magenta, 56 blue, 57 purple; 0
// for another colour), its line style and its arrows.
inline QList<int> markLook(const TNotationFeedbackItem &item)
{
    int role = 0;
    for (int candidate : {54, 55, 56, 57}) {
        if (item.color == TSkinning::color(candidate))
            role = candidate;
    }
    return {int(item.itemType), role, int(item.lineType), int(item.arrowsType)};
}

// The (start, end) addresses of the marks; the end only for the kinds that use it.
inline QList<QPair<TNotationNoteIndexes, TNotationNoteIndexes>> markPlaces(const QList<TNotationFeedbackItem> &items)
{
    QList<QPair<TNotationNoteIndexes, TNotationNoteIndexes>> places;
    for (const TNotationFeedbackItem &item : items)
        places.append({item.start, feedbackItemUsesEnd(item.itemType) ? item.end : TNotationNoteIndexes()});
    return places;
}

// The (start, end) addresses a mark per pair of the notes would have (each note alone for a
// kind without an end, second of the pair null).
inline QList<QPair<TNotationNoteIndexes, TNotationNoteIndexes>> notePlaces(const TPartWriting::ScoreMap &map,
                                                                          const QList<TNotationNote *> &notes,
                                                                          bool pairs)
{
    QList<QPair<TNotationNoteIndexes, TNotationNoteIndexes>> places;
    for (qsizetype n = 0; n < notes.size(); n += pairs ? 2 : 1) {
        places.append({map.noteIndexesOf(notes.at(n)),
                       pairs && n + 1 < notes.size() ? map.noteIndexesOf(notes.at(n + 1)) : TNotationNoteIndexes()});
    }
    return places;
}

// The failed leaves of a result tree, depth first.
inline QList<TPartWriting::RuleResult> failedLeaves(const TPartWriting::RuleResult &result)
{
    if (result.children.isEmpty())
        return result.status == 2 ? QList<TPartWriting::RuleResult>{result} : QList<TPartWriting::RuleResult>{};
    QList<TPartWriting::RuleResult> leaves;
    for (const TPartWriting::RuleResult &child : result.children)
        leaves += failedLeaves(child);
    return leaves;
}

// Sets each "key=value" of the settings ("1a=off") on the on/off option of that key; false
// when a key names none of the options.
inline bool setOptionValues(const QMap<QString, TPartWriting::CheckBoxOption *> &options, const QStringList &settings)
{
    for (const QString &setting : settings) {
        TPartWriting::CheckBoxOption *option = options.value(setting.section(QLatin1Char('='), 0, 0));
        if (!option)
            return false;
        option->value = setting.section(QLatin1Char('='), 1);
    }
    return true;
}

// Sets each "key=value" of the settings on the choice of that key (value the key of one of its
// choices) or else on the on/off option of that key; false for an unknown key or choice.
inline bool setChoiceValues(const QMap<QString, TPartWriting::ComboBoxOption *> &choices,
                            const QMap<QString, TPartWriting::CheckBoxOption *> &options, const QStringList &settings)
{
    for (const QString &setting : settings) {
        TPartWriting::ComboBoxOption *choice = choices.value(setting.section(QLatin1Char('='), 0, 0));
        if (!choice) {
            if (!setOptionValues(options, {setting}))
                return false;
            continue;
        }
        const int index = choice->indexOfKey(setting.section(QLatin1Char('='), 1));
        if (index < 0)
            return false;
        choice->selectOrDefault(index);
    }
    return true;
}

// The text of the step from chord n to the next, as the checks write it.
inline QString stepTextAt(const CheckScore &answer, int n)
{
    return TPartWriting::listChordPositions(answer.map.get()).at(n).next().toString();
}
