/*
 * Links buttons to caption labels in a hash keyed by the button, and turns a click on a caption
 * into a check of its button plus the group's click signals. Labels are held by guarded pointers,
 * and a button's entry goes when the button is destroyed or the group is emptied. The other
 * methods read or set checked states by id.
 */
#include "widget/controls/button_group.h"

#include "widget/controls/label_widget.h"

#include <QtWidgets/QAbstractButton>

TButtonGroup::TButtonGroup(QObject *parent)
    : QButtonGroup(parent)
{
}

TButtonGroup::~TButtonGroup()
{
    labelLinks.clear();
}

void TButtonGroup::addButtonWithLabel(QAbstractButton *button, TLabelWidget *label, int id)
{
    addButton(button, id);
    // Adding a button again only replaces its caption; a second connection would be redundant.
    if (!labelLinks.contains(button)) {
        // A caption must never outlive the key of its button: a later click on it
        // would check a deleted button.
        connect(button, &QObject::destroyed, this, [this, button] { labelLinks.remove(button); });
    }
    labelLinks.insert(button, label);
    // One label may serve several buttons, and the unique connection still reports its click once.
    if (label)
        connect(label, &TLabelWidget::clickedValue, this, &TButtonGroup::labelClicked, Qt::UniqueConnection);
}

QList<int> TButtonGroup::checkedIds() const
{
    QList<int> ids;
    const QList<QAbstractButton *> all = buttons();
    for (QAbstractButton *button : all) {
        if (button->isEnabled() && button->isChecked())
            ids.append(id(button));
    }
    return ids;
}

// A disabled button counts like an unknown id: both give the default.
bool TButtonGroup::isIdChecked(int id, bool defaultValue) const
{
    const QAbstractButton *found = button(id);
    if (found && found->isEnabled())
        return found->isChecked();
    return defaultValue;
}

// Finds the caption through sender(), so it works only when called by a signal.
void TButtonGroup::labelClicked()
{
    const auto *label = qobject_cast<TLabelWidget *>(sender());
    if (!label)
        return;
    QAbstractButton *found = nullptr;
    for (auto link = labelLinks.cbegin(); link != labelLinks.cend(); ++link) {
        if (!link.value().isNull() && link.value() == label)
            found = link.key();
    }
    if (!found)
        return;
    // A caption always checks, never toggles: clicking the caption of a ticked box
    // leaves it ticked.
    found->setChecked(true);
    // setChecked() does not emit the click signals, so they are sent here.
    emit buttonClicked(found);
    emit idClicked(id(found));
}

TLabelWidget *TButtonGroup::labelOf(QAbstractButton *button) const
{
    return labelLinks.value(button).data();
}

void TButtonGroup::removeAllButtons()
{
    const QList<QAbstractButton *> all = buttons();
    for (auto button = all.crbegin(); button != all.crend(); ++button)
        removeButton(*button);
    // Needs the keys, so it comes before the clearing. Without it, a button added again later
    // would have two handlers.
    for (auto link = labelLinks.cbegin(); link != labelLinks.cend(); ++link)
        disconnect(link.key(), &QObject::destroyed, this, nullptr);
    labelLinks.clear();
}

// An id without a button clears the whole group.
void TButtonGroup::setCheckedId(int id)
{
    if (QAbstractButton *found = button(id))
        found->setChecked(true);
    else
        uncheckAll();
}

void TButtonGroup::setIdChecked(int id, bool checked)
{
    if (QAbstractButton *found = button(id))
        found->setChecked(checked);
}

void TButtonGroup::uncheckAll()
{
    // Qt keeps the checked button of an exclusive group checked, so exclusivity is lifted while
    // clearing.
    const bool wasExclusive = exclusive();
    setExclusive(false);
    const QList<QAbstractButton *> all = buttons();
    for (QAbstractButton *button : all)
        button->setChecked(false);
    if (wasExclusive)
        setExclusive(true);
}

void TButtonGroup::uncheckOthers(int id)
{
    const QList<QAbstractButton *> all = buttons();
    for (QAbstractButton *button : all) {
        if (this->id(button) != id)
            button->setChecked(false);
    }
}
