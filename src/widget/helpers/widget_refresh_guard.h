#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class TOverrideCursor;

// Freezes a widget's painting and shows the wait cursor while the widget is refilled,
// and gives the widget back the updates state it found. A widget deleted meanwhile is
// left alone.
class TWidgetRefreshGuard
{
public:
    explicit TWidgetRefreshGuard(QWidget *widget);
    ~TWidgetRefreshGuard();

private:
    Q_DISABLE_COPY_MOVE(TWidgetRefreshGuard)

    std::unique_ptr<TOverrideCursor> mCursor;
    QPointer<QWidget> mWidget;
    bool mUpdatesEnabled = true;
};
