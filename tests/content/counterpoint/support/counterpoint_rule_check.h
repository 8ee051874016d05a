#pragma once

#include "counterpoint_scores.h"
#include "packaged_time_signatures.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/rule_base.h"
#include "content/counterpoint/rules/rule_result.h"
#include "content/music/tonality_data.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// Runs one rule's check on an exercise written inline (the bar tokens of
// counterpoint_scores.h), the way the rule tests of every group do.
namespace CounterpointRuleCheck {

// The supplied metres and tonalities, which the analysis reads from the program-wide
// tables (without them every metre is 4/4 and no tonality is minor). Empty on success.
inline QString loadReferenceData(TPackagedTimeSignatures &metres)
{
    const QString error = metres.load();
    if (!error.isEmpty())
        return error;
    TTaskResult result;
    if (!TTonalityData::instance().readDB(result, metres.connection()))
        return result.fullMessage();
    return QString();
}

// An exercise with its analysis; the score lives as long as the analysis that points to it.
struct Checked
{
    std::unique_ptr<TNotationScore> score;
    std::unique_ptr<TCounterpoint::Analysis> analysis;
    QString error;
};

// Builds, lays out and analyses the exercise. error is set when the analysis refuses it.
inline Checked analyse(const QString &cantusFirmus, const QStringList &counterpoint, bool cpUpper,
                       const QString &species, int meter = TTimeSigNS::ts44, const TKey &key = TKey())
{
    Checked checked;
    checked.score = std::make_unique<TNotationScore>();
    CounterpointFixture::exerciseSet(*checked.score, cantusFirmus, counterpoint, cpUpper, meter, key);
    CounterpointFixture::layOut(*checked.score);
    checked.analysis = std::make_unique<TCounterpoint::Analysis>();
    TCounterpoint::QuestionType question;
    question.reset();
    question.species = species;
    question.cpVoice = cpUpper ? QStringLiteral("upper") : QStringLiteral("lower");
    checked.analysis->setQuestionType(question);
    if (!checked.analysis->analyse(checked.score.get()))
        checked.error = checked.analysis->errorTexts.join(QLatin1Char('\n'));
    return checked;
}

inline QList<TCounterpoint::RuleResult> failed(const QList<TCounterpoint::RuleResult> &results)
{
    QList<TCounterpoint::RuleResult> kept;
    for (const TCounterpoint::RuleResult &result : results) {
        if (result.status == TCounterpoint::RuleResult::Fail)
            kept.append(result);
    }
    return kept;
}

// "bar:beat" of every failed step, in order: the places a test expects.
inline QStringList failedPlaces(const QList<TCounterpoint::RuleResult> &results)
{
    QStringList places;
    for (const TCounterpoint::RuleResult &result : failed(results))
        places.append(QStringLiteral("%1:%2").arg(result.bar).arg(result.beat));
    return places;
}

// The error descriptions of the failed steps, in order.
inline QStringList failedTexts(const QList<TCounterpoint::RuleResult> &results)
{
    QStringList texts;
    for (const TCounterpoint::RuleResult &result : failed(results))
        texts.append(result.errorDesc);
    return texts;
}

// The ids of every failed step of every rule of the analysis's rule set, sorted and unique.
inline QStringList failedRuleIds(const QList<TCounterpoint::RuleResult> &results)
{
    QStringList ids;
    for (const TCounterpoint::RuleResult &result : failed(results))
        ids.append(result.ruleId);
    ids.removeDuplicates();
    ids.sort();
    return ids;
}

} // namespace CounterpointRuleCheck
