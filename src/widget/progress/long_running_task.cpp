#include "widget/progress/long_running_task.h"

#include "core/guards/override_cursor.h"
#include "widget/progress/progress_form.h"
#include "widget/progress/progress_log_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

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
            // An outer task still running keeps its own wish (a delayed show may be pending).
            mForm->setShowFlag(gSharedFormTasks > 1 && mSavedShowFlag);
            mForm->hide();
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
