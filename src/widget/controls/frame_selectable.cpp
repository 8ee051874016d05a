#include "widget/controls/frame_selectable.h"

#include "widget/helpers/widget_helpers.h"

#include <QtCore/QEvent>

TFrameSelectable::TFrameSelectable(QWidget *parent)
    : QFrame(parent)
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
}

bool TFrameSelectable::event(QEvent *event)
{
    if (!isEnabled() && isPointerInputEvent(event))
        return true;
    return QFrame::event(event);
}

void TFrameSelectable::mouseReleaseEvent(QMouseEvent *)
{
    emit clicked();
}

void TFrameSelectable::setSelected(bool selected)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(selected ? QFrame::Plain : QFrame::Sunken);
    setLineWidth(selected ? 2 : 1);
    mSelected = selected;
}
