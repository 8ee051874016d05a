/*
 * Registers each binder's members with GuiGroup, so group operations reach them through
 * children().
 */
#include "forms/admin/rulesets/counterpoint_option_guis.h"

namespace TCounterpoint {

FeedbackGui::FeedbackGui()
    : GuiGroup({&scoreInDrill, &errorName, &errorLocation, &errorDetail})
{
}

RuleSetGui::RuleSetGui()
    : GuiGroup({&maxMarksPerNote, &feedback, &cp50_02MaxMarks, &cp50_03MaxMarks, &cp01_02MaxMarks, &cp60_15MaxMarks})
{
}

void RuleSetGui::setEnabled(bool on)
{
    // Children are told apart by address, which leaves maxMarksPerNote and feedback untouched.
    for (GuiInterface *child : children()) {
        if (child != &maxMarksPerNote && child != &feedback)
            child->setEnabled(on);
    }
}

} // namespace TCounterpoint
