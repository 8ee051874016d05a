#pragma once

#include "content/part_writing/rules/feedback_options.h"
#include "content/part_writing/rules/options/value_option.h"
#include "content/part_writing/rules/rule_set.h"
#include "content/part_writing/rules/scoring_params_option.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QVariantMap>

namespace TPartWriting {

// The settings of the four-part engine, loaded from and written to one rule-settings
// document: its version, the marking group, the 40 rules' options and the feedback group.
class Blob
{
public:
    Blob();
    Blob(const Blob &) = delete;
    Blob &operator=(const Blob &) = delete;

    // The document the four options write, in their order.
    QJsonObject document() const;
    // Every option back to its default, then taken from the object as far as its members
    // match; keeps the object for the readers of "enabled" and "solo".
    void load(const QJsonObject &object);

    IntegerOption version;
    Scoring::ParamsOption marking;
    RuleSet ruleSet;
    FeedbackOptions feedback;
    // The last loaded document; empty before the first load.
    QVariantMap settingsMap;
    // version, marking, rule set, feedback.
    const QList<OptionInterface *> options;
};

// Puts each rule's entries of the map (for the editor: "enabled", "markable", "marks") into
// that rule's object of rule_settings, replacing members of the same name.
void mergeRuleSettings(const QMap<QString, QVariantMap> &ruleEntries, QJsonObject &ruleSettings);

} // namespace TPartWriting
