/*
 * Holds a table from parent boxes to their children and walks it recursively from onStateChanged,
 * which check state signals, add and reapply all lead to. Enabling or disabling a parent emits no
 * stateChanged, so such a change needs reapply.
 */
#include "forms/admin/rulesets/nested_check_box_map.h"

#include <QtWidgets/QCheckBox>

namespace TPartWriting {

NestedCheckBoxMap::NestedCheckBoxMap(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<QCheckBox *>("QCheckBox*");
}

void NestedCheckBoxMap::add(QCheckBox *parentBox, const QList<QAbstractButton *> &children)
{
    // A parent added again keeps its first place in the order and gains the further children.
    if (!childrenOf.contains(parentBox))
        parents.append(parentBox);
    childrenOf[parentBox].append(children);
    connect(parentBox, &QCheckBox::stateChanged, this,
            [this, parentBox] { onStateChanged(parentBox, parentBox->isChecked()); });
    onStateChanged(parentBox, parentBox->isChecked());
}

void NestedCheckBoxMap::reapply()
{
    for (QCheckBox *parentBox : std::as_const(parents))
        onStateChanged(parentBox, parentBox->isChecked());
}

void NestedCheckBoxMap::onStateChanged(QCheckBox *parent_cb, bool topFlag)
{
    const auto found = childrenOf.constFind(parent_cb);
    if (found == childrenOf.constEnd())
        return;
    for (QAbstractButton *child : found.value()) {
        if (parent_cb->isEnabled() && topFlag) {
            child->setEnabled(true);
        } else {
            child->setEnabled(false);
            if (!topFlag) {
                if (auto *box = qobject_cast<QCheckBox *>(child))
                    onStateChanged(box, false);
                continue;
            }
        }
        // The child's own enabled state is already set here, so below a checked but disabled
        // parent the recursion finds the child disabled and disables its children too.
        if (child->isChecked()) {
            if (auto *box = qobject_cast<QCheckBox *>(child))
                onStateChanged(box, true);
        }
    }
}

} // namespace TPartWriting
