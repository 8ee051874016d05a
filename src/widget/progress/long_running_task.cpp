#include "widget/progress/long_running_task.h"

#include "core/guards/override_cursor.h"
#include "widget/progress/progress_form.h"
#include "widget/progress/progress_log_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

namespace {

// Created by the first task and deleted by Qt with the parent that task gave it.
QPointer<TProgressForm> &sharedProgressForm()
{
    static QPointer<TProgressForm> form;
    return form;
}

// Tasks that use the shared window and have not ended yet.
int gSharedFormTasks = 0;

} // namespace

TLongRunningTask::TLongRunningTask(QWidget *parent, const QString &message, bool busy, int delay)
    : TLongRunningTask(true, parent, message, busy, delay)
{
}

TLongRunningTask::TLongRunningTask(bool useSharedForm, QWidget *parent, const QString &message, bool busy, int delay)
    : mCursor(std::make_unique<TOverrideCursor>(busy ? Qt::WaitCursor : Qt::ArrowCursor))
{
    if (!useSharedForm)
        return;
    QPointer<TProgressForm> &shared = sharedProgressForm();
    if (shared) {
        qCDebug(lcProgressForm) << "Re-using shared progress form:" << message;
    } else {
        qCDebug(lcProgressForm) << "Creating shared progress form:" << message;
        shared = new TProgressForm(parent, message, busy);
    }
    mForm = shared;
    mUsesSharedForm = true;
    ++gSharedFormTasks;
    mWasVisible = mForm->isVisible();
    mSavedShowFlag = mForm->showFlag();
    mSavedMessage = mForm->progressMessage();
    mSavedTitle = mForm->windowTitle();
    mSavedCancelHidden = mForm->isCancelHidden();
    if (!mWasVisible) {
        mActiveWindow = QApplication::activeWindow();
        mFocusWidget = QApplication::focusWidget();
    }

    mForm->setShowFlag(true);
    mForm->setProgressMessage(message);
    mForm->setWindowTitle(TProgressForm::titleFor(message));
    if (busy != mForm->isCancelHidden())
        mForm->setCancelHidden(busy);
    if (delay > 0) {
        // A child of the window, so that it goes when the window goes.
        auto *timer = new QTimer(mForm);
        timer->setObjectName(QStringLiteral("progressShowTimer"));
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, mForm, &TProgressForm::timer_show);
        connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
        timer->start(delay);
    } else if (delay == 0) {
        mForm->repaint();
        mForm->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    }
}

TLongRunningTask::~TLongRunningTask()
{
    if (mForm) {
        if (!mWasVisible) {
            const bool shown = mForm->isVisible();
            // An outer task still running keeps its own wish (a delayed show may be pending).
            mForm->setShowFlag(gSharedFormTasks > 1 && mSavedShowFlag);
            mForm->hide();
            if (shown)
                giveBackTheKeyboard();
        }
        mForm->hideProgressBar();
        mForm->setProgressMessage(mSavedMessage);
        mForm->setWindowTitle(mSavedTitle);
        if (mSavedCancelHidden != mForm->isCancelHidden())
            mForm->setCancelHidden(mSavedCancelHidden);
    }
    if (mUsesSharedForm)
        --gSharedFormTasks;
    mCursor.reset();
}

// The modal window took the keyboard while it showed; once it has gone, the window and the
// field that had it get it back, so that keys typed on go where they went before. Qt does not
// do this itself when the window is shown and hidden before the window system has answered:
// the program is left with no focus widget, and the keys are dropped even though the window
// system still gives them to the program's window. A program that moved the keyboard
// elsewhere meanwhile (another window, another field) keeps that.
void TLongRunningTask::giveBackTheKeyboard()
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != mForm)
        return;
    QWidget *window = mActiveWindow;
    if (!window || !window->isVisible())
        return;
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    if (mFocusWidget && mFocusWidget->window() == window && mFocusWidget->isVisible() && mFocusWidget->isEnabled())
        mFocusWidget->setFocus(Qt::ActiveWindowFocusReason);
}

void TLongRunningTask::hideProgressBar()
{
    if (mForm)
        mForm->hideProgressBar();
}

bool TLongRunningTask::progressFormExists()
{
    return !sharedProgressForm().isNull();
}

void TLongRunningTask::setProgressMessage(const QString &message)
{
    if (mForm)
        mForm->setProgressMessage(message);
}

void TLongRunningTask::setProgressPercent(int percent)
{
    if (mForm)
        mForm->setProgressValueMaximum(percent, 100);
}

void TLongRunningTask::setProgressRange(int minValue, int maxValue)
{
    if (mForm)
        mForm->setProgressRange(minValue, maxValue);
}

void TLongRunningTask::setProgressValue(int value)
{
    if (mForm)
        mForm->setProgressValue(value);
}

void TLongRunningTask::setProgressValueMaximum(int value, int maxValue)
{
    if (mForm)
        mForm->setProgressValueMaximum(value, maxValue);
}

TProgressForm *TLongRunningTask::sharedForm()
{
    return sharedProgressForm();
}
