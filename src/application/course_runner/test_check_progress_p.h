#pragma once

#include "widget/progress/long_running_task.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QString>

// The progress of a test's check in the program's shared progress window, counted in
// steps. The check runs inside its caller's handlers, so the event loop is not run: the
// window shows once the check has taken ShowAfterMs and is painted at once at each step.
// The window goes back to what it showed before when the check ends.
class TTestCheckProgress
{
public:
    static constexpr int ShowAfterMs = 300;

    TTestCheckProgress(const QString &message, int steps);

    void setStep(int step);

private:
    TLongRunningTask mTask;
    QElapsedTimer mElapsed;
};
