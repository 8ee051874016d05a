#pragma once

#include <QtWidgets/QCheckBox>

#include <utility>

// Ticks or clears the boxes that are enabled within the selector; disabled ones keep their
// state.
inline void setEnabledBoxesChecked(const QList<QCheckBox *> &boxes, const QWidget *selector, bool checked)
{
    for (QCheckBox *box : std::as_const(boxes)) {
        if (box->isEnabledTo(selector))
            box->setChecked(checked);
    }
}
