/*
 * Small helpers for item views that accept a null view and then do nothing.
 */
#include "widget/value/item_view_helpers.h"

#include <QtGui/QHoverEvent>
#include <QtGui/QPointingDevice>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>

void resetHover(QAbstractScrollArea *view)
{
    if (!view || !view->viewport())
        return;
    // The point lies outside the viewport, which receives the event because item views track
    // hovering there.
    const QPointF nowhere(-1, -1);
    QHoverEvent leave(QEvent::HoverLeave, nowhere, nowhere, nowhere, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(view->viewport(), &leave);
}

void scrollToCurrent(QAbstractItemView *view)
{
    if (view)
        view->scrollTo(view->currentIndex(), QAbstractItemView::EnsureVisible);
}
