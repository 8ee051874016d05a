#pragma once

#include "content/part_writing/analysis/score_test.h"

namespace TPartWriting {

class RuleResult;

// A result that stands for a group (a chord, say): its own children become leaves and give
// its verdict; without children the result's own status does.
class RuleResultAdapter1 : public ScoreTest
{
public:
    RuleResultAdapter1(ScoreTest *parent, const RuleResult &result);
};

} // namespace TPartWriting
