#pragma once

#include "content/part_writing/model/rule_result.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_base.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QVariantMap>

#include <functional>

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
