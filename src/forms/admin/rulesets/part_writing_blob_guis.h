#pragma once

#include "forms/admin/rulesets/check_box_table_gui.h"
#include "forms/admin/rulesets/part_writing_option_guis.h"

#include <deque>

class QTableView;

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

    // The binders of the page widgets after the spacing page's, each placed in the list when
    // it is added, so the order of wiring is the order of every operation. Wired once.
    void addCheckBox(CheckBoxOption *option, QCheckBox *box);
    void addTable(CheckBoxTableOption *option, QTableView *view);
    void addComboBox(ComboBoxOption *option, QComboBox *combo);

    Scoring::ParamsGui marking;
    FeedbackGui feedback;
    CheckBoxWidgetGui<QCheckBox> spellingUpperVoices;
    PitchRangesGui ranges;
    NoteStepsGui sopranoAlto;
    NoteStepsGui altoTenor;
    NoteStepsGui tenorBass;
    CheckBoxWidgetGui<QCheckBox> compoundTritones;
    ComboGui largestInterval;

private:
    // Deques keep the binders where they are as more are added.
    std::deque<CheckBoxWidgetGui<QCheckBox>> pageCheckBoxes;
    std::deque<CheckBoxTableGui> pageTables;
    std::deque<ComboBoxGui> pageComboBoxes;
};

} // namespace TPartWriting
