#include "topics/level_editor/optional_box_resize.h"

#include <QtWidgets/QWidget>

void resizeOptionalBox(QWidget *box)
{
    const QSizePolicy policy = box->sizePolicy();
    if (policy.horizontalPolicy() != QSizePolicy::Fixed && policy.verticalPolicy() != QSizePolicy::Fixed)
        box->resize(box->sizeHint());
}
