#pragma once

#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QList>

class QCheckBox;
class QSpinBox;

namespace TCounterpoint {

class FeedbackOptions;

// Ties one option of a species' rule set to its widget. Binders own neither; an unbound
// binder does nothing.
class GuiInterface
{
public:
    virtual void load() = 0;
    virtual void store() = 0;
    virtual void setEnabled(bool on) = 0;
    virtual ~GuiInterface() = default;
};

template<class Widget>
class CheckBoxWidgetGui;

// An on/off option on a check box: checked exactly when the option holds "on".
template<>
class CheckBoxWidgetGui<QCheckBox> : public GuiInterface
{
public:
    void bind(TPartWriting::CheckBoxOption *boundOption, QCheckBox *boundWidget);
    void load() override;
    void store() override;
    void setEnabled(bool on) override;

    TPartWriting::CheckBoxOption *option = nullptr;
    QCheckBox *widget = nullptr;
    bool bound = false;
};

// A whole-number option on a spin box, which clamps it to its range.
class IntegerGui : public GuiInterface
{
public:
    void bind(TPartWriting::IntegerOption *boundOption, QSpinBox *boundWidget);
    void load() override;
    void store() override;
    void setEnabled(bool on) override;

    TPartWriting::IntegerOption *option = nullptr;
    QSpinBox *widget = nullptr;
    bool bound = false;
};

// The four feedback switches of a species.
class FeedbackGui : public GuiInterface
{
public:
    FeedbackGui();
    FeedbackGui(const FeedbackGui &) = delete;
    FeedbackGui &operator=(const FeedbackGui &) = delete;

    void load() override;
    void store() override;
    void setEnabled(bool on) override;

    FeedbackOptions *option = nullptr;
    CheckBoxWidgetGui<QCheckBox> scoreInDrill;
    CheckBoxWidgetGui<QCheckBox> errorName;
    CheckBoxWidgetGui<QCheckBox> errorLocation;
    CheckBoxWidgetGui<QCheckBox> errorDetail;
    const QList<GuiInterface *> children;
};

// The binders of a species page. The list points into the object, so it is not copied.
class RuleSetGui : public GuiInterface
{
public:
    RuleSetGui();
    RuleSetGui(const RuleSetGui &) = delete;
    RuleSetGui &operator=(const RuleSetGui &) = delete;

    void load() override;
    void store() override;
    // Reaches the four general-marks spin boxes only: the page enables the others with
    // their group boxes.
    void setEnabled(bool on) override;

    IntegerGui maxMarksPerNote;
    FeedbackGui feedback;
    IntegerGui cp50_02MaxMarks;
    IntegerGui cp50_03MaxMarks;
    IntegerGui cp01_02MaxMarks;
    IntegerGui cp60_15MaxMarks;
    const QList<GuiInterface *> children;
};

} // namespace TCounterpoint
