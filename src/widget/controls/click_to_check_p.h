#pragma once

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>

// Click-to-check for item views whose items carry check boxes, shared by the check-box
// list and table. A left press makes the item current; the release then toggles an item
// that was already current, or checks one that was not. An item without a check box, or
// one the form disabled, is not the user's to tick. Returns true when the release was
// used up; the press always goes on to the view.
template <typename View>
bool handleClickToCheck(View *view, QEvent *event, bool &pressedOnCurrent)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *item = view->itemAt(mouse->position().toPoint());
        pressedOnCurrent = item && item == view->currentItem() && mouse->button() == Qt::LeftButton;
        view->setCurrentItem(item);
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    auto *item = view->itemAt(mouse->position().toPoint());
    const Qt::ItemFlags tickable = Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    if (!item || mouse->button() != Qt::LeftButton || (item->flags() & tickable) != tickable)
        return false;
    if (pressedOnCurrent) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }
    if (item->checkState() != Qt::Checked) {
        item->setCheckState(Qt::Checked);
        return true;
    }
    return false;
}
