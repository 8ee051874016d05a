/*
 * Counts steps in a long-running task and brings up the shared form only from within setStep.
 */
#include "application/course_runner/test_check_progress_p.h"

#include "widget/progress/progress_form.h"

#include <QtWidgets/QApplication>

TTestCheckProgress::TTestCheckProgress(const QString &message, int steps)
    : mTask(true, QApplication::activeWindow(), message, true, -1)
{
    mTask.setProgressRange(0, steps);
    mElapsed.start();
}

void TTestCheckProgress::setStep(int step)
{
    mTask.setProgressValue(step);
    TProgressForm *form = TLongRunningTask::sharedForm();
    if (!form)
        return;
    // The delay applies only while the form is hidden: at 299 ms nothing shows, at 300 ms it may
    // appear.
    if (!form->isVisible()) {
        if (!form->showFlag() || mElapsed.elapsed() < ShowAfterMs)
            return;
        form->show();
    }
    form->repaint();
}
