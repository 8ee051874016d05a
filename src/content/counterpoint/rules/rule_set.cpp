/*
 * Keeps the counterpoint rules and their options together and drives a run over them. Settings
 * flow from a JSON object through one shared option list into the rules; check() then runs the
 * rules that are switched on and gathers their findings into one numbered list. Reading or
 * resetting settings does not touch that list, so the results describe the earlier settings until
 * check() or clearResults() is called.
 */
#include "content/counterpoint/rules/rule_set.h"

#include "content/counterpoint/counterpoint_keys.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

namespace TCounterpoint {

namespace {

QList<TPartWriting::OptionInterface *> setOptions(TPartWriting::IntegerOption *version,
                                                  TPartWriting::IntegerOption *maxMarksPerNote,
                                                  FeedbackOptions *feedback, const QList<RuleBase *> &rules)
{
    QList<TPartWriting::OptionInterface *> options{version, maxMarksPerNote, feedback};
    for (RuleBase *rule : rules)
        options.append(rule);
    return options;
}

} // namespace

// Members are built in the order the class declares them, so rules is complete before options,
// whose initializer walks it. Declaring options above rules would make setOptions() read a list
// that does not exist yet.
RuleSet::RuleSet()
    : rules{
        &r01_01, &r01_02, &r10_01, &r10_02, &r10_03, &r20_01, &r20_02, &r20_03, &r20_04, &r30_01,
        &r30_02, &r30_03, &r30_04, &r40_01, &r40_02, &r40_03, &r40_04, &r40_05, &r40_06, &r40_07,
        &r40_08, &r40_09, &r40_10, &r50_01, &r50_02, &r50_03, &r60_01, &r60_02, &r60_03, &r60_04,
        &r60_05, &r60_06, &r60_07, &r60_08, &r60_09, &r60_10, &r60_11, &r60_12, &r60_13, &r60_15}
    , version(QStringLiteral("%1: ruleset version [default: %2]").arg(KEY_RULESET_VERSION).arg(1))
    , options(setOptions(&version, &maxMarksPerNote, &feedback, rules))
    , jsonKey(KEY_RULE_SETTINGS)
    , name(QStringLiteral("none"))
{
}

QString RuleSet::key() const
{
    return jsonKey;
}

void RuleSet::reset()
{
    solo.clear();
    for (TPartWriting::OptionInterface *option : options)
        option->reset();
}

void RuleSet::fromJson(const QJsonObject &json)
{
    const QJsonObject settings = json.contains(KEY_RULE_SETTINGS) ? json.value(KEY_RULE_SETTINGS).toObject() : json;
    dbNum = settings.contains(KEY_DB_NUM) ? settings.value(KEY_DB_NUM).toInt() : -1;
    dbName = settings.value(KEY_DB_NAME).toString();
    dbDesc = settings.value(KEY_DB_DESC).toString();
    solo.clear();
    // An empty text names no rule: it must not switch every rule off.
    const QString soloText = settings.value(KEY_SOLO).toString();
    if (!soloText.isEmpty())
        solo = soloText.split(QLatin1Char(','));
    // Going back to the defaults first keeps a value of an earlier read from surviving where the
    // new settings have no key for it.
    for (TPartWriting::OptionInterface *option : options)
        option->reset();
    for (TPartWriting::OptionInterface *option : options)
        option->fromJson(settings);
    if (solo.isEmpty())
        return;
    // Solo must come after the options are read, because it overrides the enabled values just
    // loaded in both directions: a named rule is on even if its own settings say off.
    for (RuleBase *rule : rules) {
        rule->enabled.value = solo.contains(rule->jsonKey) ? TPartWriting::CheckBoxOption::onText()
                                                           : TPartWriting::CheckBoxOption::offText();
    }
}

void RuleSet::toJson(QJsonObject &object) const
{
    QJsonObject settings;
    for (const TPartWriting::OptionInterface *option : options)
        option->toJson(settings);
    object.insert(jsonKey, settings);
}

void RuleSet::check(const Analysis &analysis)
{
    results.clear();
    qsizetype total = 0;
    for (RuleBase *rule : rules) {
        if (!rule->enabled.isOn())
            continue;
        rule->run(analysis);
        total += rule->lastResults.size();
    }
    results.reserve(total);
    for (RuleBase *rule : rules) {
        if (!rule->enabled.isOn())
            continue;
        for (const RuleResult &result : std::as_const(rule->lastResults)) {
            results.append(result);
            // The id is the index in the combined list: if the first enabled rule gives 2 results
            // and the next gives 3, they get 0 and 1, then 2, 3 and 4. It is set on the copy, not
            // on the rule's lastResults.
            results.last().setFailureId(qint32(results.size() - 1));
        }
    }
}

void RuleSet::clearResults()
{
    results.clear();
}

QList<RuleBase *> RuleSet::rulesInGroup(int group) const
{
    QList<RuleBase *> found;
    for (RuleBase *rule : rules) {
        if (rule->group == group)
            found.append(rule);
    }
    return found;
}

RuleBase *RuleSet::rule(const QString &ruleKey) const
{
    for (RuleBase *entry : rules) {
        if (entry->hasKey(ruleKey))
            return entry;
    }
    return nullptr;
}

} // namespace TCounterpoint
