#pragma once

#include "content/part_writing/analysis/score_test.h"

namespace TPartWriting {

// The node of one rule: runs the rule unless settings or the score rule it out, and wraps
// each of the rule's results in a child node.
class RuleBaseAdapter : public ScoreTest
{
public:
    explicit RuleBaseAdapter(ScoreTest *parent);

    // Takes the rule's identity, applies the root's settings and, when the rule may run,
    // tests the root's score map; the verdict is the tally of the wrapped results.
    void run(const RuleBase *rule);
};

} // namespace TPartWriting
