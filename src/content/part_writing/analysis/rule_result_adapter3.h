#pragma once

#include "content/part_writing/analysis/rule_result_adapter2.h"

namespace TPartWriting {

// As RuleResultAdapter2, with the result's own status name ("na", "pass", "fail") as its
// summary.
class RuleResultAdapter3 : public RuleResultAdapter2
{
public:
    RuleResultAdapter3(ScoreTest *parent, const RuleResult &result);
};

} // namespace TPartWriting
