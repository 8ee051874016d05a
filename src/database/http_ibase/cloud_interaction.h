#pragma once

#include <QtCore/QEventLoop>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QObject;

namespace THttpIBase {

// What the cloud connection asks of the user and shows while a request waits. The
// connection only calls these interfaces; the program installs implementations that draw
// them at start-up, and tests install recording ones. With none installed the connection
// asks nothing (a network failure is not retried), shows nothing and lets no events
// through while it parses a response.

// The questions and messages of the cloud connection. Called on the thread of the
// connection; an implementation that can only draw on the interface thread answers "no"
// elsewhere.
class ICloudPrompt
{
public:
    virtual ~ICloudPrompt() = default;
    // A request failed on the network: true when the user wants it sent again.
    virtual bool askRetry(const QString &title, const QString &text, const QString &detail) = 0;
    // The server has ended the session; told before the operation fails.
    virtual void showSessionTimeout(const QString &title, const QString &text) = 0;
};

// The progress of one connection's requests; each connection has one of its own.
class ICloudProgress
{
public:
    virtual ~ICloudProgress() = default;
    // A shared progress window of a long task that offers a Cancel button, whose
    // cancelled() signal cancels the request in flight; null when there is none.
    virtual QObject *cancelSource() = 0;
    // When no shared progress window exists: makes the connection's own window ready,
    // with the message and without a Cancel button, and returns true. False when it
    // cannot be shown here.
    virtual bool prepareWait(const QString &message) = 0;
    // The request has waited long enough: the own window shows unless a shared one has
    // appeared since.
    virtual void showWait() = 0;
    // The wait is over: the own window hides.
    virtual void endWait() = 0;
};

// Keeps the waiting thread responsive while a long response is parsed.
class ICloudWaitHook
{
public:
    virtual ~ICloudWaitHook() = default;
    // Called every so many bytes; the flags say whether user input (a Cancel) may pass.
    virtual void keepResponsive(QEventLoop::ProcessEventsFlags flags) = 0;
};

// The installed implementations. Install before the first cloud connection opens and
// keep them alive until the last closes; they are not owned.
class TCloudInteraction
{
public:
    using ProgressFactory = std::function<std::unique_ptr<ICloudProgress>()>;

    // Null (or an empty factory) removes an implementation.
    static void setPrompt(ICloudPrompt *prompt);
    static void setProgressFactory(ProgressFactory factory);
    static void setWaitHook(ICloudWaitHook *waitHook);

    // A new progress for a connection; null when no factory is installed.
    static std::unique_ptr<ICloudProgress> createProgress();
    static ICloudPrompt *prompt();
    static ICloudWaitHook *waitHook();
};

} // namespace THttpIBase
