#include "widget/controls/frame_selectable.h"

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
    if (!isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletMove:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            break;
        }
    }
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
