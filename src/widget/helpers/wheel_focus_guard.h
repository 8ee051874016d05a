#pragma once

#include <QtCore/QObject>

class QCoreApplication;

// Spin boxes and combo boxes take the mouse wheel only while they have the keyboard focus:
// over one without the focus the wheel goes on to what holds it (a scrolled page scrolls),
// and a wheel never gives them the focus. Installed once on the application, it watches
// every widget.
class TWheelFocusGuard : public QObject
{
    Q_OBJECT

public:
    // Installs the guard on the application; a second call keeps the first guard.
    static void install(QCoreApplication *application);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TWheelFocusGuard(QObject *parent);
};
