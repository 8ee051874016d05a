#include "widget/forms/window_flags_helper.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

TWindowFlagsHelper::TWindowFlagsHelper(QObject *parent, Qt::WindowFlags flags)
    : QObject(parent)
    , mFlags(flags)
{
}

void TWindowFlagsHelper::applicationStateChanged(Qt::ApplicationState state)
{
    QWidget *window = qobject_cast<QWidget *>(parent());
    if (!window)
        return;
    const bool tool = (mFlags & Qt::WindowType_Mask) == Qt::Tool;
    if (state == Qt::ApplicationActive) {
        window->setWindowFlags(mFlags | Qt::WindowStaysOnTopHint);
        if (tool)
            window->setAttribute(Qt::WA_MacAlwaysShowToolWindow, true);
        if (mVisible)
            window->show();
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->raise();
    } else {
        mVisible = window->isVisible();
        window->setWindowFlags(mFlags & ~Qt::WindowStaysOnTopHint);
        if (tool)
            window->setAttribute(Qt::WA_MacAlwaysShowToolWindow, false);
        // Changing the flags hides the window; show it again unless a modal dialog
        // is running, which it would otherwise cover.
        if (mVisible && !QApplication::activeModalWidget())
            window->show();
    }
}

bool TWindowFlagsHelper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Show) {
        watched->removeEventFilter(this);
        const QWidget *window = qobject_cast<QWidget *>(watched);
        if (window && window->windowModality() == Qt::NonModal) {
            applicationStateChanged(Qt::ApplicationActive);
            connect(qApp, &QGuiApplication::applicationStateChanged, this, &TWindowFlagsHelper::applicationStateChanged);
        }
    }
    return QObject::eventFilter(watched, event);
}
