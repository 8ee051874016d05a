/*
 * Freezes updates for its lifetime. As the state found is saved, nested guards on one widget keep
 * it frozen until the outermost ends.
 */
#include "widget/helpers/widget_refresh_guard.h"

#include "core/guards/override_cursor.h"

TWidgetRefreshGuard::TWidgetRefreshGuard(QWidget *widget)
    : mCursor(std::make_unique<TOverrideCursor>(Qt::WaitCursor))
    , mWidget(widget)
{
    if (widget) {
        mUpdatesEnabled = widget->updatesEnabled();
        widget->setUpdatesEnabled(false);
    }
}

TWidgetRefreshGuard::~TWidgetRefreshGuard()
{
    if (mWidget)
        mWidget->setUpdatesEnabled(mUpdatesEnabled);
    mCursor.reset();
}
