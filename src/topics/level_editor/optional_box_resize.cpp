#include "topics/level_editor/optional_box_resize.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

void resizeOptionalBox(QWidget *box)
{
    const QSizePolicy policy = box->sizePolicy();
    if (policy.horizontalPolicy() == QSizePolicy::Fixed || policy.verticalPolicy() == QSizePolicy::Fixed)
        return;
    // The hint must already leave out (or take in) the choice just hidden (or shown).
    if (QLayout *layout = box->layout())
        layout->activate();
    box->resize(box->sizeHint());
}
