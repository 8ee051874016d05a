/*
 * Puts the cloud connection's prompts and waits on screen, where the calling thread may use
 * widgets. A wait goes through prepareWait, showWait and endWait; the program's shared progress
 * window takes precedence over the connection's own at each step that could show one.
 */
#include "application/cloud/cloud_widgets.h"

#include "widget/message/message_routines.h"
#include "widget/message/retry_box.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>

namespace {

// Widgets can be made and shown: the caller runs on the main thread of a widget application.
bool onInterfaceThread()
{
    // The cast gives null without an application object or with one that has no widgets.
    const auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}

} // namespace

bool TCloudPromptBox::askRetry(const QString &title, const QString &text, const QString &detail)
{
    if (!onInterfaceThread())
        return false;
    // Closing the box or any answer but Retry counts as declining.
    return execRetryBox(QApplication::activeWindow(), title, text, detail, QMessageBox::No) == QMessageBox::Retry;
}

void TCloudPromptBox::showSessionTimeout(const QString &title, const QString &text)
{
    if (onInterfaceThread())
        IMessageRoutines::errorBox(nullptr, title, text, true);
}

TCloudProgressWindow::TCloudProgressWindow() = default;

TCloudProgressWindow::~TCloudProgressWindow()
{
    // Deletion is left to the event loop of the form's thread, so events still being handled do
    // not meet a destroyed window.
    if (mForm)
        mForm->deleteLater();
}

QObject *TCloudProgressWindow::cancelSource()
{
    TProgressForm *shared = TLongRunningTask::sharedForm();
    return shared && !shared->isCancelHidden() ? shared : nullptr;
}

bool TCloudProgressWindow::prepareWait(const QString &message)
{
    // False tells the caller that no window of its own was prepared.
    if (TLongRunningTask::sharedForm() || !onInterfaceThread())
        return false;
    if (!mForm)
        mForm = new TProgressForm(nullptr, message, true);
    mForm->resetForWait();
    return true;
}

TProgressForm *TCloudProgressWindow::ownWindow() const
{
    return mForm;
}

void TCloudProgressWindow::showWait()
{
    // The shared window is checked again, as it may have appeared since prepareWait.
    if (!TLongRunningTask::progressFormExists() && mForm && mForm->showFlag())
        mForm->show();
}

void TCloudProgressWindow::endWait()
{
    if (mForm && onInterfaceThread())
        mForm->hideForMessage();
}

void TCloudEventPump::keepResponsive(QEventLoop::ProcessEventsFlags flags)
{
    QCoreApplication::processEvents(flags);
}
