/*
 * Reports the listed input events as handled before the watched widget sees them, and passes on
 * the rest, such as painting and resizing.
 */
#include "widget/drill/read_only_filter.h"

#include <QtCore/QEvent>

TReadOnlyFilter::TReadOnlyFilter(QObject *parent)
    : QObject(parent)
{
}

bool TReadOnlyFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Press, move and release are stopped together, so the widget never receives part of a
    // gesture.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
