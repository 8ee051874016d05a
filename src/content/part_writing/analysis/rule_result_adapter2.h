#pragma once

#include "content/part_writing/analysis/score_test.h"

namespace TPartWriting {

class RuleResult;

// A single verdict: the result's texts, marks and positions, and whether the student could
// have changed the notes it names.
class RuleResultAdapter2 : public ScoreTest
{
public:
    RuleResultAdapter2(ScoreTest *parent, const RuleResult &result);

protected:
    // For the subclass: fills everything but the summary.
    RuleResultAdapter2(ScoreTest *parent, const RuleResult &result, const QString &name);
};

} // namespace TPartWriting
