#pragma once

#include "content/counterpoint/rules/rule_set.h"

#include <QtCore/QList>

namespace TCounterpoint {

class QuestionType;

// The rule sets of the five species, each with its own defaults, read from and written to
// one rule-settings document. Not copyable: the list points into the object.
class SpeciesRuleSets : public TPartWriting::OptionInterface
{
public:
    SpeciesRuleSets();
    SpeciesRuleSets(const SpeciesRuleSets &) = delete;
    SpeciesRuleSets &operator=(const SpeciesRuleSets &) = delete;

    // "species_rule_settings".
    QString key() const override;
    void reset() override;
    // The first set reads "rule_settings" (or the whole document), each other set its own
    // key; a missing key leaves that set at its species defaults.
    void fromJson(const QJsonObject &json) override;
    // Every set under its key, in species order.
    void toJson(QJsonObject &object) const override;

    void clearResults();
    // The set of the question's species; the first species' for an unknown name.
    RuleSet &ruleSetFor(const QuestionType &questionType);
    const RuleSet &ruleSetFor(const QuestionType &questionType) const;
    // The same by species name ("first" .. "fifth").
    RuleSet &ruleSetFor(const QString &species);
    const RuleSet &ruleSetFor(const QString &species) const;

    RuleSet first;
    RuleSet second;
    RuleSet third;
    RuleSet fourth;
    RuleSet fifth;
    // The five in species order.
    const QList<RuleSet *> ruleSets;
};

} // namespace TCounterpoint
