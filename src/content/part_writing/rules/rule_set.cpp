/*
 * Gathers the addresses of the member rules into one list and drives reset, loading and saving by
 * walking it. Loading and saving meet in one JSON object under key(), with a nested object per
 * rule id, so the texts written by toJson() are found again by fromJson().
 */
#include "content/part_writing/rules/rule_set.h"

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

RuleSet::RuleSet()
    : rules{
        &r4P01_01,
        &r4P01_02,
        &r4P02,
        &r4P03_01,
        &r4P03_02,
        &r4P03_03,
        &r4P04_01,
        &r4P04_02,
        &r4P04_03,
        &r4P04_04,
        &r4P04_05,
        &r4P05_01,
        &r4P05_02,
        &r4P05_03,
        &r4P05_04,
        &r4P05_05,
        &r4P06_01,
        &r4P10_01,
        &r4P11_01,
        &r4P12_01,
        &r4P13_01,
        &r4P14_01,
        &r4P15_01,
        &r4P16_01,
        &r4P17_01,
        &r4P17_02,
        &r4P17_03,
        &r4P18_01,
        &r4P18_02,
        &r4P19_01,
        &r4P20_01,
        &r4P21_01,
        &r4P22_01,
        &r4P23_01,
        &r4P23_02,
        &r4P23_03,
        &r4P23_04,
        &r4P40_04,
        &r4P40_06,
        &r4P40_08,
    }
{
}

// A missing or non-object "rule_settings" or rule entry turns into an empty object, so each
// option's fromJson() is still called and itself decides what an absent value means.
void RuleSet::fromJson(const QJsonObject &object)
{
    const QJsonObject settings = object.value(key()).toObject();
    for (RuleBase *rule : rules) {
        const QJsonObject entry = settings.value(rule->id).toObject();
        // as_const keeps the loop from detaching the shared list of options.
        for (OptionInterface *option : std::as_const(rule->options))
            option->fromJson(entry);
    }
}

QString RuleSet::key() const
{
    return QStringLiteral("rule_settings");
}

void RuleSet::reset()
{
    for (RuleBase *rule : rules) {
        for (OptionInterface *option : std::as_const(rule->options))
            option->reset();
    }
}

void RuleSet::toJson(QJsonObject &object) const
{
    QJsonObject settings;
    for (const RuleBase *rule : rules) {
        QJsonObject entry;
        for (const OptionInterface *option : rule->options)
            option->toJson(entry);
        // Keyed by id, so two rules with the same id would leave only the later one's entry.
        settings.insert(rule->id, entry);
    }
    object.insert(key(), settings);
}

} // namespace TPartWriting
