/*
 * Turns one rule into a node of the score test tree. The settings are applied first, then the
 * score is checked for chords, and only a rule that passes both is tested. Its results become
 * child nodes whose tally is the verdict.
 */
#include "content/part_writing/analysis/rule_base_adapter.h"

#include "content/part_writing/analysis/rule_result_adapter1.h"
#include "content/part_writing/analysis/rule_result_adapter2.h"
#include "content/part_writing/analysis/rule_result_adapter3.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

RuleBaseAdapter::RuleBaseAdapter(ScoreTest *parent)
    : ScoreTest(parent, QStringLiteral("RuleBaseAdapter"), NodeType::rule)
{
}

void RuleBaseAdapter::run(const RuleBase *rule)
{
    this->rule = rule;
    if (!rule)
        return;
    name = rule->id;
    title = rule->name;
    description = rule->description;
    // Without settings nothing is switched off or soloed.
    applyRuleSettings(root->settings ? *root->settings : QVariantMap());
    // The chord check is skipped for a rule that the settings already ruled out, so it cannot
    // replace that outcome.
    if (status != statusNotApplicable) {
        const bool hasChords = root->scoreMap && !root->scoreMap->chords.isEmpty();
        setNotApplicableUnless(hasChords, QStringLiteral("no chord symbols in notation"));
    }
    if (status == statusNotApplicable)
        return;
    const RuleResult result = rule->test(*root->scoreMap);
    marks = result.feedbackItems;
    // The children keep the order of the results, which matters because the marking matches them
    // to chords by index. Adapter numbers other than 2 and 3 use the first adapter.
    for (const RuleResult &child : result.children) {
        ScoreTest *node = nullptr;
        if (rule->resultAdapter == 2)
            node = new RuleResultAdapter2(this, child);
        else if (rule->resultAdapter == 3)
            node = new RuleResultAdapter3(this, child);
        else
            node = new RuleResultAdapter1(this, child);
        addChild(node);
    }
    tallyChildResults();
}

} // namespace TPartWriting
