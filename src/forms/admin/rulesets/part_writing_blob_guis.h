#pragma once

#include "forms/admin/rulesets/part_writing_option_guis.h"

class TPartWritingEditorRulesModel;

namespace TPartWriting {

class FeedbackOptions;

namespace Scoring {
class ParamsOption;

// The marking group: the eight marks per number of notes given, the zero voice-leading
// switch and its allowed errors. Storing also takes, from the rules tree, the rules that are
// not marked and every rule's deduction.
class ParamsGui : public GuiGroup
{
public:
    ParamsGui();

    void store() override;

    ParamsOption *option = nullptr;
    IntegerGui spellingMax;
    IntegerGui spellingMax1;
    IntegerGui spellingMax2;
    IntegerGui spellingMax3;
    IntegerGui vlMax;
    IntegerGui vlMax1;
    IntegerGui vlMax2;
    IntegerGui vlMax3;
    CheckBoxWidgetGui<QCheckBox> assignZeroVl;
    IntegerGui assignZeroVlErrors;
    TPartWritingEditorRulesModel *rulesModel = nullptr;
};

} // namespace Scoring

// The five feedback switches of a four-part rule set.
class FeedbackGui : public GuiGroup
{
public:
    FeedbackGui();

    FeedbackOptions *option = nullptr;
    CheckBoxWidgetGui<QCheckBox> scoreInDrill;
    CheckBoxWidgetGui<QCheckBox> errorName;
    CheckBoxWidgetGui<QCheckBox> errorLocationVoice;
    CheckBoxWidgetGui<QCheckBox> errorDetailTip;
    CheckBoxWidgetGui<QCheckBox> ruleDefinitions;
};

// Every binder of the four-part editor, driven in the order of the list. The marking and
// feedback groups are loaded and stored with the others but never enabled or disabled here.
class BlobGuis : public GuiGroup
{
public:
    BlobGuis();

    void setEnabled(bool on) override;

    Scoring::ParamsGui marking;
    FeedbackGui feedback;
};

} // namespace TPartWriting
