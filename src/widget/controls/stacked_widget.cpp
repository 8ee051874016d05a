/*
 * Takes the size hints from the current page while the mode is on. Changing the page or turning
 * the mode on invalidates the layout, so that sizes cached for the previous page are dropped.
 */
#include "widget/controls/stacked_widget.h"

#include <QtWidgets/QLayout>

TStackedWidget::TStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, [this] {
        if (mAdjustSizeToCurrent)
            invalidateLayout();
    });
}

void TStackedWidget::invalidateLayout()
{
    if (QLayout *own = layout())
        own->invalidate();
}

QSize TStackedWidget::minimumSizeHint() const
{
    if (mAdjustSizeToCurrent) {
        // An empty stack has no current page and falls back to the base hint.
        if (const QWidget *page = currentWidget())
            return page->minimumSizeHint();
    }
    return QWidget::minimumSizeHint();
}

void TStackedWidget::setFitCurrentPage(bool on)
{
    mAdjustSizeToCurrent = on;
    if (on)
        invalidateLayout();
}

QSize TStackedWidget::sizeHint() const
{
    if (mAdjustSizeToCurrent) {
        if (const QWidget *page = currentWidget())
            return page->sizeHint();
    }
    return QFrame::sizeHint();
}
