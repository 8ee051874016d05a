#include "forms/admin/rulesets/counterpoint_option_guis.h"

#include "content/counterpoint/rules/feedback_options.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSpinBox>

namespace TCounterpoint {

void CheckBoxWidgetGui<QCheckBox>::bind(TPartWriting::CheckBoxOption *boundOption, QCheckBox *boundWidget)
{
    option = boundOption;
    widget = boundWidget;
    bound = boundWidget != nullptr && boundOption != nullptr;
}

void CheckBoxWidgetGui<QCheckBox>::load()
{
    if (bound)
        widget->setChecked(option->isOn());
}

void CheckBoxWidgetGui<QCheckBox>::store()
{
    if (bound)
        option->value = widget->isChecked() ? TPartWriting::CheckBoxOption::onText()
                                            : TPartWriting::CheckBoxOption::offText();
}

void CheckBoxWidgetGui<QCheckBox>::setEnabled(bool on)
{
    if (bound)
        widget->setEnabled(on);
}

void IntegerGui::bind(TPartWriting::IntegerOption *boundOption, QSpinBox *boundWidget)
{
    option = boundOption;
    widget = boundWidget;
    bound = boundWidget != nullptr && boundOption != nullptr;
}

void IntegerGui::load()
{
    if (bound)
        widget->setValue(option->value);
}

void IntegerGui::store()
{
    if (bound)
        option->value = widget->value();
}

void IntegerGui::setEnabled(bool on)
{
    if (bound)
        widget->setEnabled(on);
}

FeedbackGui::FeedbackGui()
    : children{&scoreInDrill, &errorName, &errorLocation, &errorDetail}
{
}

void FeedbackGui::load()
{
    for (GuiInterface *child : children)
        child->load();
}

void FeedbackGui::store()
{
    for (GuiInterface *child : children)
        child->store();
}

void FeedbackGui::setEnabled(bool on)
{
    for (GuiInterface *child : children)
        child->setEnabled(on);
}

RuleSetGui::RuleSetGui()
    : children{&maxMarksPerNote, &feedback, &cp50_02MaxMarks, &cp50_03MaxMarks, &cp01_02MaxMarks, &cp60_15MaxMarks}
{
}

void RuleSetGui::load()
{
    for (GuiInterface *child : children)
        child->load();
}

void RuleSetGui::store()
{
    for (GuiInterface *child : children)
        child->store();
}

void RuleSetGui::setEnabled(bool on)
{
    for (GuiInterface *child : children) {
        if (child != &maxMarksPerNote && child != &feedback)
            child->setEnabled(on);
    }
}

} // namespace TCounterpoint
