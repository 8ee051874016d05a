#pragma once

#include "../model/part_writing_scores.h"

#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/model/chord_slot.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/rule_result.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_base.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>

// A rule whose verdict the test writes: the maker gives the result, the rule counts how
// often it was asked.
class TScriptedRule : public TPartWriting::RuleBase
{
public:
    using Maker = std::function<TPartWriting::RuleResult(const TPartWriting::ScoreMap &)>;

    TScriptedRule(const QString &ruleId, Type ruleType, int adapter, Maker maker) : maker(std::move(maker))
    {
        id = ruleId;
        name = QStringLiteral("Rule %1").arg(ruleId);
        description = QStringLiteral("Checks %1").arg(ruleId);
        type = ruleType;
        resultAdapter = adapter;
    }

    TPartWriting::RuleResult test(const TPartWriting::ScoreMap &map) const override
    {
        ++calls;
        return maker ? maker(map) : TPartWriting::RuleResult();
    }

    Maker maker;
    mutable int calls = 0;
};

// Rule-result statuses.
constexpr int kResultNa = 0;
constexpr int kResultPass = 1;
constexpr int kResultFail = 2;

inline TPartWriting::RuleResult resultWithStatus(int status, const QString &message = QString())
{
    TPartWriting::RuleResult result;
    result.status = status;
    result.message = message;
    return result;
}

// The settings map of a rule-settings document whose rule_settings solo the given rules
// and switch the others given off.
inline QVariantMap ruleSettingsMap(const QStringList &soloed, const QStringList &disabled)
{
    QJsonObject rules;
    for (const QString &id : disabled)
        rules.insert(id, QJsonObject{{QStringLiteral("enabled"), false}});
    if (!soloed.isEmpty())
        rules.insert(QStringLiteral("solo"), QJsonArray::fromStringList(soloed));
    return QJsonObject{{QStringLiteral("rule_settings"), rules}}.toVariantMap();
}

// One rule of a marking case, written "<id> <type> <shape> <chord>:<voices> ...": type one
// of spelling, doubling, omissions, preparation, resolution; shape "grouped" (one failed
// child per named voice under each failed chord), "single" (the chord's result names the
// voices itself) or "whole" (one result for the whole score); voices as letters of SATB,
// "-" for a failure that names no note.
struct RuleScript
{
    QString id;
    TPartWriting::RuleBase::Type type = TPartWriting::RuleBase::Type::Spelling;
    QString shape;
    QMap<int, QString> failures;
};

inline RuleScript parseRule(const QString &text)
{
    static const QHash<QString, TPartWriting::RuleBase::Type> types{{"spelling", TPartWriting::RuleBase::Type::Spelling},
                                                      {"doubling", TPartWriting::RuleBase::Type::Doubling},
                                                      {"omissions", TPartWriting::RuleBase::Type::Omissions},
                                                      {"preparation", TPartWriting::RuleBase::Type::Preparation},
                                                      {"resolution", TPartWriting::RuleBase::Type::Resolution}};
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    RuleScript script;
    script.id = words.value(0);
    script.type = types.value(words.value(1));
    script.shape = words.value(2);
    for (const QString &word : words.mid(3))
        script.failures.insert(word.section(QLatin1Char(':'), 0, 0).toInt(), word.section(QLatin1Char(':'), 1));
    return script;
}

inline const TNotationNote *noteOf(const TPartWriting::ScoreMap &map, int chord, QChar voice)
{
    const int number = QStringLiteral("SATB").indexOf(voice) + 1;
    const TPartWriting::Note *note = map.chords.at(chord).noteOfVoice(number);
    return note ? note->note : nullptr;
}

// A failed result naming the notes of the voices, each with a coloured-note mark.
inline TPartWriting::RuleResult failureOf(const TPartWriting::ScoreMap &map, int chord, const QString &voices)
{
    TPartWriting::RuleResult result = resultWithStatus(kResultFail);
    for (QChar voice : voices) {
        if (const TNotationNote *note = noteOf(map, chord, voice))
            result.notes.append(const_cast<TNotationNote *>(note));
    }
    result.feedbackItems = TPartWriting::makeNoteFeedbackItems(result.notes, &map);
    if (!voices.isEmpty())
        result.voice1 = QStringLiteral("SATB").indexOf(voices.front());
    result.errorType = QStringLiteral("wrong");
    result.errorDesc = QStringLiteral("detail at chord %1").arg(chord);
    result.ordinalInBar1 = map.chords.at(chord).ordinalInBar;
    result.barIndex1 = map.chords.at(chord).barIndex;
    return result;
}

inline TPartWriting::RuleResult scriptedResult(const RuleScript &script, const TPartWriting::ScoreMap &map)
{
    TPartWriting::RuleResult top = resultWithStatus(kResultPass);
    if (script.shape == QLatin1String("whole")) {
        top.children.append(resultWithStatus(script.failures.isEmpty() ? kResultPass : kResultFail));
        return top;
    }
    for (int chord = 0; chord < map.chords.size(); ++chord) {
        if (!script.failures.contains(chord)) {
            top.children.append(resultWithStatus(kResultPass));
            continue;
        }
        const QString voices = script.failures.value(chord);
        if (script.shape == QLatin1String("single")) {
            top.children.append(failureOf(map, chord, voices == QLatin1String("-") ? QString() : voices));
            continue;
        }
        TPartWriting::RuleResult group = resultWithStatus(kResultFail);
        for (QChar voice : voices)
            group.children.append(failureOf(map, chord, voice == QLatin1Char('-') ? QString() : QString(voice)));
        top.children.append(group);
    }
    return top;
}

// A laid-out cadence score of 4 chords a bar with its map, and scripted rules run over it.
struct TScriptedAnalysisFixture
{
    // The voices given in the chords as "<chord>:<voices>" are written by the teacher; the
    // chords of keyChanges begin a new key. False when the map does not hold the chords.
    bool makeScore(int bars, const QStringList &given = {}, const QList<int> &keyChanges = {})
    {
        map.reset();
        score = std::make_unique<TNotationScore>();
        pwCadenceScore(*score, bars);
        map = std::make_unique<TPartWriting::ScoreMap>(score.get());
        if (map->chords.size() != bars * 4)
            return false;
        for (const QString &item : given) {
            const int chord = item.section(QLatin1Char(':'), 0, 0).toInt();
            for (QChar voice : item.section(QLatin1Char(':'), 1)) {
                const int column = QStringLiteral("SATB").indexOf(voice);
                map->chords.at(chord).slot->events.at(column)->editable = false;
            }
        }
        for (int chord : keyChanges)
            map->chords.at(chord).chordSymbol->figureKeySet = true;
        return true;
    }

    // Runs one scripted rule per text (see RuleScript) without stored settings.
    void run(TPartWriting::FourPartAnalysis &analysis, const QStringList &scripts)
    {
        rules.clear();
        QList<TPartWriting::RuleBase *> list;
        for (const QString &text : scripts) {
            const RuleScript script = parseRule(text);
            const int adapter = script.shape == QLatin1String("single") ? 2 : 1;
            auto rule = std::make_shared<TScriptedRule>(script.id, script.type, adapter,
                                                        [script](const TPartWriting::ScoreMap &map) {
                                                            return scriptedResult(script, map);
                                                        });
            rules.append(rule);
            list.append(rule.get());
        }
        analysis.runRules(map.get(), &settings, list);
    }

    std::unique_ptr<TNotationScore> score;
    std::unique_ptr<TPartWriting::ScoreMap> map;
    QList<std::shared_ptr<TScriptedRule>> rules;
    const QVariantMap settings{};
};
