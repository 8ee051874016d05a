#include "widget/controls/inactive_highlight_p.h"

#include <QtGui/QPalette>
#include <QtWidgets/QWidget>

void useInactiveHighlightWhenDisabled(QWidget *view)
{
    QPalette palette = view->palette();
    palette.setBrush(QPalette::Disabled, QPalette::Highlight,
                     QBrush(palette.color(QPalette::Inactive, QPalette::Highlight), Qt::SolidPattern));
    view->setPalette(palette);
}
