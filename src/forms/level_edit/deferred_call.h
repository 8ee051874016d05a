#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>

// A call that runs once after a short delay, when the event being handled is done:
// a single-shot timer with the call attached. Starting it again restarts the delay.
// fire runs a pending call at once, so a test can step through what the timer does
// without waiting for it.
class TDeferredCall : public QObject
{
    Q_OBJECT

public:
    TDeferredCall(int msecs, std::function<void()> call, QObject *parent);

    void start();
    bool isPending() const { return mTimer.isActive(); }
    int interval() const { return mTimer.interval(); }
    // Runs the call now when it is pending; nothing otherwise.
    void fire();

private:
    void run();

    QTimer mTimer;
    std::function<void()> mCall;
};
