/*
 * Owns one rule set per species and passes resets, settings and clearing on to all of them. The
 * constructor turns five identical sets into distinct ones by giving each its name, JSON key and
 * species defaults; lookups by species then hand out references into this object, valid as long as
 * it lives.
 */
#include "content/counterpoint/rules/species_rule_sets.h"

#include "content/counterpoint/analysis/question_type.h"
#include "content/counterpoint/counterpoint_keys.h"
#include "content/counterpoint/rules/species_defaults.h"

#include <QtCore/QJsonObject>

namespace TCounterpoint {

SpeciesRuleSets::SpeciesRuleSets()
    : ruleSets{&first, &second, &third, &fourth, &fifth}
{
    const QString names[] = {QStringLiteral("1st Sp."), QStringLiteral("2nd Sp."), QStringLiteral("3rd Sp."),
                             QStringLiteral("4th Sp."), QStringLiteral("5th Sp.")};
    const QString keys[] = {KEY_RULE_SETTINGS, KEY_RULE_SETTINGS_SECOND_SPECIES, KEY_RULE_SETTINGS_THIRD_SPECIES,
                            KEY_RULE_SETTINGS_FOURTH_SPECIES, KEY_RULE_SETTINGS_FIFTH_SPECIES};
    // Each set starts with the same JSON key, so without its own key here the sets would overwrite
    // one another in toJson(). The index counts from 0 and species from 1, hence index + 1.
    for (int index = 0; index < ruleSets.size(); ++index) {
        ruleSets[index]->name = names[index];
        ruleSets[index]->jsonKey = keys[index];
        applySpeciesDefaults(*ruleSets[index], index + 1);
    }
}

QString SpeciesRuleSets::key() const
{
    return KEY_SPECIES_RULE_SETTINGS;
}

void SpeciesRuleSets::reset()
{
    for (RuleSet *set : ruleSets)
        set->reset();
}

void SpeciesRuleSets::fromJson(const QJsonObject &json)
{
    for (RuleSet *set : ruleSets)
        set->fromJson(json);
    // This second read replaces what the loop above gave sets two to five, because
    // RuleSet::fromJson() resets the options first. A missing key yields an empty object, which
    // leaves the species defaults.
    for (int index = 1; index < ruleSets.size(); ++index)
        ruleSets[index]->fromJson(json.value(ruleSets[index]->jsonKey).toObject());
}

void SpeciesRuleSets::toJson(QJsonObject &object) const
{
    for (const RuleSet *set : ruleSets)
        set->toJson(object);
}

void SpeciesRuleSets::clearResults()
{
    for (RuleSet *set : ruleSets)
        set->clearResults();
}

RuleSet &SpeciesRuleSets::ruleSetFor(const QString &species)
{
    if (species == SPECIES_SECOND)
        return second;
    if (species == SPECIES_THIRD)
        return third;
    if (species == SPECIES_FOURTH)
        return fourth;
    if (species == SPECIES_FIFTH)
        return fifth;
    return first;
}

// Casting const away is acceptable because the other overload only picks a member and changes
// nothing; it must stay that way.
const RuleSet &SpeciesRuleSets::ruleSetFor(const QString &species) const
{
    return const_cast<SpeciesRuleSets *>(this)->ruleSetFor(species);
}

RuleSet &SpeciesRuleSets::ruleSetFor(const QuestionType &questionType)
{
    return ruleSetFor(questionType.species);
}

const RuleSet &SpeciesRuleSets::ruleSetFor(const QuestionType &questionType) const
{
    return ruleSetFor(questionType.species);
}

} // namespace TCounterpoint
