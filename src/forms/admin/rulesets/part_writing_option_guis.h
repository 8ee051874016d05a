#pragma once

#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QList>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

namespace TPartWriting {

class ComboBoxOption;
class ComboOption;
class NoteStepsOption;
class PitchesOption;
class PitchRangeOption;
class PitchRangesOption;

// Ties one option (or a group of options) of a rule set in memory to the widget or widgets
// that edit it: load shows the option, store takes the widget's state back. Binders own
// neither; a leaf binder without its widget or option does nothing.
class GuiInterface
{
public:
    virtual void load() = 0;
    virtual void store() = 0;
    virtual void setEnabled(bool on) = 0;
    virtual ~GuiInterface() = default;
};

// A binder whose widget shows texts that follow the language.
class GuiBase : public GuiInterface
{
public:
    virtual void retranslate() = 0;
};

// A binder of other binders: every operation runs on each child in the order given. The list
// points into the derived object, so composites are not copied.
class GuiGroup : public GuiInterface
{
public:
    GuiGroup(const GuiGroup &) = delete;
    GuiGroup &operator=(const GuiGroup &) = delete;

    void load() override;
    void store() override;
    void setEnabled(bool on) override;

    const QList<GuiInterface *> &children() const { return members; }

protected:
    explicit GuiGroup(QList<GuiInterface *> initialMembers);
    // A child after those given at construction; it runs after them.
    void append(GuiInterface *member) { members.append(member); }

private:
    QList<GuiInterface *> members;
};

// A binder of one option on one widget; without either it does nothing.
template<class Option, class Widget>
class LeafGui : public GuiInterface
{
public:
    void bind(Option *boundOption, Widget *boundWidget)
    {
        option = boundOption;
        widget = boundWidget;
        bound = boundWidget != nullptr && boundOption != nullptr;
    }
    void setEnabled(bool on) override
    {
        if (bound)
            widget->setEnabled(on);
    }

    Option *option = nullptr;
    Widget *widget = nullptr;
    bool bound = false;
};

template<class Widget>
class CheckBoxWidgetGui;

// An on/off option on a check box: checked exactly when the option holds "on".
template<>
class CheckBoxWidgetGui<QCheckBox> : public LeafGui<CheckBoxOption, QCheckBox>
{
public:
    CheckBoxWidgetGui() = default;
    CheckBoxWidgetGui(CheckBoxOption *boundOption, QCheckBox *boundWidget) { bind(boundOption, boundWidget); }

    void load() override;
    void store() override;
};

// A whole-number option on a spin box, which clamps it to its range.
class IntegerGui : public LeafGui<IntegerOption, QSpinBox>
{
public:
    IntegerGui() = default;
    IntegerGui(IntegerOption *boundOption, QSpinBox *boundWidget) { bind(boundOption, boundWidget); }

    void load() override;
    void store() override;
};

// A choice option on a combo box that is filled once, with the choices' texts, when bound.
class ComboBoxGui : public LeafGui<ComboBoxOption, QComboBox>
{
public:
    ComboBoxGui() = default;
    ComboBoxGui(ComboBoxOption *boundOption, QComboBox *boundWidget) { bind(boundOption, boundWidget); }

    void bind(ComboBoxOption *boundOption, QComboBox *boundWidget);
    void load() override;
    void store() override;
};

// A value-list option on a combo box refilled at every load, its texts translated as
// "GuiBase" texts. The editor always wires it with both; a set not wired yet does nothing.
class ComboGui : public GuiBase
{
public:
    ComboGui() = default;
    ComboGui(ComboOption *boundOption, QComboBox *boundWidget)
        : option(boundOption)
        , widget(boundWidget)
    {
    }

    void load() override;
    void store() override;
    void setEnabled(bool on) override;
    void retranslate() override;

    ComboOption *option = nullptr;
    QComboBox *widget = nullptr;
};

// The largest interval between two voices, on the combo of its inner choice option.
class NoteStepsGui : public GuiInterface
{
public:
    NoteStepsGui() = default;
    NoteStepsGui(NoteStepsOption *boundOption, QComboBox *boundWidget) { bind(boundOption, boundWidget); }

    void bind(NoteStepsOption *boundOption, QComboBox *boundWidget);
    void load() override { combo.load(); }
    void store() override { combo.store(); }
    void setEnabled(bool on) override { combo.setEnabled(on); }

    NoteStepsOption *option = nullptr;
    ComboBoxGui combo;
};

// One pitch on its combo.
class PitchesGui : public GuiGroup
{
public:
    PitchesGui();

    void bind(PitchesOption *boundOption, QComboBox *boundWidget);

    ComboBoxGui combo;
};

// A voice's lowest and highest pitch.
class PitchRangeGui : public GuiGroup
{
public:
    PitchRangeGui();

    void bind(PitchRangeOption *boundOption, QComboBox *lowWidget, QComboBox *highWidget);

    PitchesGui low;
    PitchesGui high;
};

// The ranges of soprano, alto, tenor and bass; the combos in that order, low before high.
class PitchRangesGui : public GuiGroup
{
public:
    PitchRangesGui();

    void bind(PitchRangesOption *boundOption, const QList<QComboBox *> &lowHighWidgets);

    PitchRangeGui ranges[4];
};

} // namespace TPartWriting
