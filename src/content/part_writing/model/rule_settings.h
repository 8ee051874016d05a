#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

namespace TPartWriting {

// A teacher's choices for the rules, read from the loaded rule-settings document. Missing
// members give their defaults.

// The "rule_settings" member as a map; empty when missing.
QVariantMap ruleSettings(const QVariantMap &settings);
// The rule's "enabled" flag; true when it is missing.
bool isRuleEnabled(const QVariantMap &settings, const QString &ruleId);
// The ids of the soloed rules; empty when none.
QStringList soloedRules(const QVariantMap &settings);

} // namespace TPartWriting
