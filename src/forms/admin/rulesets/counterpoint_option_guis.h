#pragma once

#include "forms/admin/rulesets/part_writing_option_guis.h"

namespace TCounterpoint {

class FeedbackOptions;

// The counterpoint pages use the four-part check-box and whole-number binders as they are.
using TPartWriting::CheckBoxWidgetGui;
using TPartWriting::GuiInterface;
using TPartWriting::IntegerGui;

// The four feedback switches of a species.
class FeedbackGui : public TPartWriting::GuiGroup
{
public:
    FeedbackGui();

    FeedbackOptions *option = nullptr;
    CheckBoxWidgetGui<QCheckBox> scoreInDrill;
    CheckBoxWidgetGui<QCheckBox> errorName;
    CheckBoxWidgetGui<QCheckBox> errorLocation;
    CheckBoxWidgetGui<QCheckBox> errorDetail;
};

// The binders of a species page. The list points into the object, so it is not copied.
class RuleSetGui : public TPartWriting::GuiGroup
{
public:
    RuleSetGui();

    // Reaches the four general-marks spin boxes only: the page enables the others with
    // their group boxes.
    void setEnabled(bool on) override;

    IntegerGui maxMarksPerNote;
    FeedbackGui feedback;
    IntegerGui cp50_02MaxMarks;
    IntegerGui cp50_03MaxMarks;
    IntegerGui cp01_02MaxMarks;
    IntegerGui cp60_15MaxMarks;
};

} // namespace TCounterpoint
