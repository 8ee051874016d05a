/*
 * Moves values between the options of a rule set and the widgets that edit them: load goes from
 * option to widget, store the other way. Leaf binders handle one pair each and do nothing until
 * bound, while groups pass every call on to their members in list order. Binding therefore comes
 * before the first load.
 */
#include "forms/admin/rulesets/part_writing_option_guis.h"

#include "content/part_writing/rules/options/combo_box_option.h"
#include "content/part_writing/rules/options/json_option.h"
#include "content/part_writing/rules/options/note_steps_option.h"
#include "content/part_writing/rules/options/pitch_range_options.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

namespace TPartWriting {

GuiGroup::GuiGroup(QList<GuiInterface *> initialMembers)
    : members(std::move(initialMembers))
{
}

void GuiGroup::load()
{
    for (GuiInterface *child : std::as_const(members))
        child->load();
}

void GuiGroup::store()
{
    for (GuiInterface *child : std::as_const(members))
        child->store();
}

void GuiGroup::setEnabled(bool on)
{
    for (GuiInterface *child : std::as_const(members))
        child->setEnabled(on);
}

void CheckBoxWidgetGui<QCheckBox>::load()
{
    if (bound)
        widget->setChecked(option->isOn());
}

void CheckBoxWidgetGui<QCheckBox>::store()
{
    // The option holds a text rather than a bool, so the check mark is translated into the
    // option's own on and off texts.
    if (bound)
        option->value = widget->isChecked() ? CheckBoxOption::onText() : CheckBoxOption::offText();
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

void ComboBoxGui::bind(ComboBoxOption *boundOption, QComboBox *boundWidget)
{
    LeafGui::bind(boundOption, boundWidget);
    if (!bound)
        return;
    // The choices are filled in once at binding, so load and store only deal with the index.
    // Binding again replaces them.
    widget->clear();
    QStringList texts;
    texts.reserve(option->values.size());
    for (const ComboBoxOption::Choice &choice : std::as_const(option->values))
        texts.append(choice.second);
    widget->insertItems(widget->count(), texts);
}

void ComboBoxGui::load()
{
    // An index past the last item clears the selection: with four choices, 3 selects the last and
    // 4 gives -1.
    if (bound)
        widget->setCurrentIndex(option->currentIndex < widget->count() ? option->currentIndex : -1);
}

void ComboBoxGui::store()
{
    if (bound)
        option->currentIndex = widget->currentIndex();
}

void ComboGui::load()
{
    if (!option || !widget)
        return;
    widget->clear();
    const QString current = option->value.toString();
    int currentIndex = -1;
    for (int i = 0; i < option->values.size(); ++i) {
        // Items go in blank, one per value, so that a row number is also the index into
        // option->values; retranslate then supplies the texts.
        widget->addItem(QString());
        // If a value occurs twice, its first position wins.
        if (currentIndex < 0 && QString::fromUtf8(option->values.at(i).first) == current)
            currentIndex = i;
    }
    widget->setCurrentIndex(currentIndex);
    retranslate();
}

void ComboGui::retranslate()
{
    if (!option || !widget)
        return;
    // The widget can hold fewer items than there are values if this runs before load has filled
    // it.
    for (int i = 0; i < option->values.size() && i < widget->count(); ++i)
        widget->setItemText(i, QCoreApplication::translate("GuiBase", option->values.at(i).second));
}

void ComboGui::store()
{
    if (!option || !widget)
        return;
    const int index = widget->currentIndex();
    // With nothing selected the option keeps its value, so a stored value that matched no choice
    // in load survives a store.
    if (index >= 0 && index < option->values.size())
        option->value = QJsonValue(QString::fromUtf8(option->values.at(index).first));
}

void ComboGui::setEnabled(bool on)
{
    if (widget)
        widget->setEnabled(on);
}

void NoteStepsGui::bind(NoteStepsOption *boundOption, QComboBox *boundWidget)
{
    option = boundOption;
    // The test for null keeps the address of a member from being formed on a missing option; the
    // combo then gets null itself.
    combo.bind(boundOption ? &boundOption->option : nullptr, boundWidget);
}

PitchesGui::PitchesGui()
    : GuiGroup({&combo})
{
}

void PitchesGui::bind(PitchesOption *boundOption, QComboBox *boundWidget)
{
    combo.bind(boundOption ? &boundOption->option : nullptr, boundWidget);
}

PitchRangeGui::PitchRangeGui()
    : GuiGroup({&low, &high})
{
}

void PitchRangeGui::bind(PitchRangeOption *boundOption, QComboBox *lowWidget, QComboBox *highWidget)
{
    low.bind(boundOption ? &boundOption->low : nullptr, lowWidget);
    high.bind(boundOption ? &boundOption->high : nullptr, highWidget);
}

PitchRangesGui::PitchRangesGui()
    : GuiGroup({&ranges[0], &ranges[1], &ranges[2], &ranges[3]})
{
}

void PitchRangesGui::bind(PitchRangesOption *boundOption, const QList<QComboBox *> &lowHighWidgets)
{
    PitchRangeOption *voices[4] = {nullptr, nullptr, nullptr, nullptr};
    if (boundOption) {
        voices[0] = &boundOption->soprano;
        voices[1] = &boundOption->alto;
        voices[2] = &boundOption->tenor;
        voices[3] = &boundOption->bass;
    }
    // Widgets come in low and high pairs in the order soprano, alto, tenor, bass, so voice 2, the
    // tenor, takes entries 4 and 5. Past the end of a shorter list, value() yields null instead of
    // failing.
    for (int voice = 0; voice < 4; ++voice)
        ranges[voice].bind(voices[voice], lowHighWidgets.value(2 * voice), lowHighWidgets.value(2 * voice + 1));
}

} // namespace TPartWriting
