/*
 * Wraps one rule result as a node whose verdict comes from its child results or, if it has none,
 * from its own status.
 */
#include "content/part_writing/analysis/rule_result_adapter1.h"

#include "content/part_writing/analysis/rule_result_adapter2.h"
#include "content/part_writing/model/rule_result.h"

namespace TPartWriting {

RuleResultAdapter1::RuleResultAdapter1(ScoreTest *parent, const RuleResult &result)
    : ScoreTest(parent, QStringLiteral("RuleResultAdapter1"), NodeType::result_parent)
{
    resultMessage = result.message;
    if (parent) {
        errorTypeText = parent->errorTypeText;
        errorDetailText = parent->errorDetailText;
        resultText3 = parent->resultText3;
        resultText4 = parent->resultText4;
    }
    copyPositions(result);
    marks = result.feedbackItems;
    for (const RuleResult &child : result.children)
        addChild(new RuleResultAdapter2(this, child));
    if (result.children.isEmpty()) {
        // A result without children decides by its status: 0 is not applicable, 1 is a pass and
        // other values are a failure. The not-applicable case must be settled first, as setPassed
        // is called only for a result that applies.
        summary = result.message;
        setNotApplicableIf(result.status == 0, result.message);
        if (status != statusNotApplicable)
            setPassed(result.status == 1);
        return;
    }
    tallyChildResults();
    summary = status == statusPass ? statusText() : message;
}

} // namespace TPartWriting
