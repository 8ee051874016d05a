/*
 * Reads the rule choices from nested maps, where a missing level becomes an empty map.
 */
#include "content/part_writing/model/rule_settings.h"

namespace TPartWriting {

QVariantMap ruleSettings(const QVariantMap &settings)
{
    return settings.value(QStringLiteral("rule_settings")).toMap();
}

bool isRuleEnabled(const QVariantMap &settings, const QString &ruleId)
{
    return ruleSettings(settings).value(ruleId).toMap().value(QStringLiteral("enabled"), true).toBool();
}

QStringList soloedRules(const QVariantMap &settings)
{
    // "solo" is a key beside the rule ids, so no rule can use it as its id.
    return ruleSettings(settings).value(QStringLiteral("solo")).toStringList();
}

} // namespace TPartWriting
