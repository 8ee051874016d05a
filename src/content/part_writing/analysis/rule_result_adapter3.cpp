/*
 * Builds the leaf through the protected base constructor, which leaves the summary empty, then
 * sets it from the result itself.
 */
#include "content/part_writing/analysis/rule_result_adapter3.h"

#include "content/part_writing/model/rule_result.h"

namespace TPartWriting {

RuleResultAdapter3::RuleResultAdapter3(ScoreTest *parent, const RuleResult &result)
    : RuleResultAdapter2(parent, result, QStringLiteral("RuleResultAdapter3"))
{
    summary = result.statusText();
}

} // namespace TPartWriting
