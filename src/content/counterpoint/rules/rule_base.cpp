/*
 * Holds the settings, stored results and step creation that the counterpoint rules share. Loading,
 * saving, resetting and lookup all walk the options list, so an option takes part once a
 * constructor has put it there. run() stores whatever the derived check() returns, and
 * makeResult() gives a step its starting texts and settings.
 */
#include "content/counterpoint/rules/rule_base.h"

#include <QtCore/QJsonObject>

namespace TCounterpoint {

// The list starts with the four standard options, so a derived constructor must append to it, not
// assign it.
RuleBase::RuleBase()
    : errorPenalty(QStringLiteral("error_penalty: deduction [default: %1]").arg(3))
    , options{&enabled, &markingEnabled, &errorPenalty, &errorGeneralMaxMarks}
{
}

RuleBase::~RuleBase() = default;

QString RuleBase::key() const
{
    return jsonKey;
}

void RuleBase::reset()
{
    for (TPartWriting::OptionInterface *option : std::as_const(options))
        option->reset();
}

void RuleBase::fromJson(const QJsonObject &object)
{
    const QJsonObject settings = object.value(jsonKey).toObject();
    reset();
    for (TPartWriting::OptionInterface *option : std::as_const(options))
        option->fromJson(settings);
}

void RuleBase::toJson(QJsonObject &object) const
{
    QJsonObject settings;
    for (const TPartWriting::OptionInterface *option : options)
        option->toJson(settings);
    // Replaces an earlier entry under this key and leaves those of other rules alone, so many
    // rules can share one object.
    object.insert(jsonKey, settings);
}

QList<RuleResult> RuleBase::failures() const
{
    // Empty before the first run; afterwards it holds passed steps as well, so callers must look
    // at the status.
    return lastResults;
}

void RuleBase::run(const Analysis &analysis)
{
    lastResults = check(analysis);
}

bool RuleBase::hasKey(const QString &text) const
{
    return text == jsonKey;
}

TPartWriting::OptionInterface *RuleBase::option(const QString &optionKey) const
{
    for (TPartWriting::OptionInterface *entry : options) {
        if (entry->key() == optionKey)
            return entry;
    }
    return nullptr;
}

RuleResult RuleBase::makeResult() const
{
    RuleResult result;
    result.ruleId = jsonKey;
    result.errorType = errorType;
    result.errorDesc = errorDesc;
    result.errorDetail = errorDetail;
    // Option values are copied, so a later change of settings does not reach steps already made;
    // it takes another run.
    result.errorPenalty = errorPenalty.value;
    result.generalRule = generalRule != 0;
    result.generalMaxMarks = errorGeneralMaxMarks.value;
    result.markingEnabled = markingEnabled.isOn();
    result.detailCopy = detailCopy;
    result.markAtEndNote = markAtEndNote;
    result.pairCantusMark = pairCantusMark;
    return result;
}

} // namespace TCounterpoint
