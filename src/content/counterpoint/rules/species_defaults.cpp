/*
 * Adapts the options of a rule set to one species by means of small tables with one column per
 * species. applySpeciesDefaults() picks the column and the helpers look up the rule by key, then
 * its option by key, and overwrite both the default and the current value. It has to run before
 * settings are read, since it would replace values already loaded.
 */
#include "content/counterpoint/rules/species_defaults.h"

#include "content/counterpoint/rules/rule_set.h"

#include <QtCore/QStringList>

namespace TCounterpoint {

namespace {

using TPartWriting::CheckBoxOption;
using TPartWriting::IntegerOption;

// Species 1 to 5 index the arrays from 0.
constexpr int speciesCount = 5;

// The rule must have a check box option under this key; an option of another type fails the cast
// just as a missing one does.
void setCheckBoxDefault(RuleBase &rule, const QString &optionKey, bool on)
{
    auto *option = dynamic_cast<CheckBoxOption *>(rule.option(optionKey));
    Q_ASSERT(option);
    option->defaultValue = on ? CheckBoxOption::onText() : CheckBoxOption::offText();
    option->value = option->defaultValue;
}

void setIntegerDefault(RuleBase &rule, const QString &optionKey, int number)
{
    auto *option = dynamic_cast<IntegerOption *>(rule.option(optionKey));
    Q_ASSERT(option);
    option->defaultValue = number;
    option->value = number;
}

// Each key must belong to a rule of the set, as the looked-up pointer is dereferenced at once. A
// table needs all five entries written out: the compiler rejects a sixth, but silently fills a
// shorter list with false, or with 0 in setIntegers().
void setCheckBoxes(RuleSet &set, const QStringList &ruleKeys, const QString &optionKey,
                   const bool (&values)[speciesCount], int species)
{
    for (const QString &ruleKey : ruleKeys)
        setCheckBoxDefault(*set.rule(ruleKey), optionKey, values[species - 1]);
}

void setIntegers(RuleSet &set, const QString &ruleKey, const QString &optionKey, const int (&values)[speciesCount],
                 int species)
{
    setIntegerDefault(*set.rule(ruleKey), optionKey, values[species - 1]);
}

} // namespace

// A species outside 1 to 5 leaves the set as it was built, which also keeps the index species - 1
// inside the tables.
void applySpeciesDefaults(RuleSet &set, int species)
{
    if (species < 1 || species > speciesCount)
        return;
    const QString enabled = QStringLiteral("enabled");
    const QString generalMax = QStringLiteral("error_general_max_marks");
    const QStringList motionRules{QStringLiteral("CP40.01"), QStringLiteral("CP40.02"), QStringLiteral("CP40.03"),
                                  QStringLiteral("CP40.04"), QStringLiteral("CP40.05"), QStringLiteral("CP40.06"),
                                  QStringLiteral("CP40.07"), QStringLiteral("CP40.08")};
    // Both rules are also in motionRules, so they get a value for option "3" and another for
    // option "1".
    const QStringList hiddenRules{QStringLiteral("CP40.04"), QStringLiteral("CP40.05")};
    const QStringList ties{QStringLiteral("CP01.02")};
    const QStringList dissonance{QStringLiteral("CP50.03")};
    const QStringList repeats{QStringLiteral("CP60.01")};
    const QStringList leapPlacement{QStringLiteral("CP60.13")};

    setCheckBoxes(set, ties, enabled, {false, false, false, true, false}, species);
    // Read by column: species 4 uses index 3, so this rule is enabled by the line above and its
    // maximum becomes 10, while species 1 has it off with a maximum of 0.
    setIntegers(set, ties.first(), generalMax, {0, 0, 3, 10, 3}, species);
    setCheckBoxes(set, motionRules, QStringLiteral("3"), {true, false, false, true, true}, species);
    setCheckBoxes(set, hiddenRules, QStringLiteral("1"), {true, false, false, false, false}, species);
    setCheckBoxes(set, dissonance, enabled, {false, true, true, true, true}, species);
    setCheckBoxes(set, dissonance, QStringLiteral("1"), {false, true, false, true, false}, species);
    setIntegers(set, dissonance.first(), QStringLiteral("2a"), {1, 1, 1, 1, 1}, species);
    setIntegers(set, dissonance.first(), QStringLiteral("3a"), {20, 10, 20, 10, 20}, species);
    setCheckBoxes(set, dissonance, QStringLiteral("4"), {false, false, false, true, false}, species);
    setCheckBoxes(set, dissonance, QStringLiteral("5"), {false, true, false, false, false}, species);
    setIntegers(set, dissonance.first(), generalMax, {0, 10, 10, 10, 10}, species);
    setCheckBoxes(set, repeats, enabled, {true, true, false, true, false}, species);
    setIntegers(set, repeats.first(), QStringLiteral("1"), {1, 0, 1, 0, 1}, species);
    setIntegers(set, QStringLiteral("CP60.11"), QStringLiteral("1"), {2, 2, 2, 3, 2}, species);
    setCheckBoxes(set, leapPlacement, enabled, {false, true, true, true, true}, species);
    setIntegers(set, QStringLiteral("CP60.15"), QStringLiteral("4b"), {3, 4, 3, 3, 3}, species);
}

} // namespace TCounterpoint
