#pragma once

// Two feedback rows of the four-part or the counterpoint engine stand for the same failure when
// their rule, detail, position, bar and deduction agree; the other fields follow from these.
template<class Item>
bool sameRuleFailure(const Item &a, const Item &b)
{
    return a.ruleCode == b.ruleCode && a.errorDetail == b.errorDetail && a.position == b.position
        && a.barNumber == b.barNumber && a.pointsDeducted == b.pointsDeducted;
}
