#pragma once

#include "database/http_ibase/cloud_interaction.h"

#include <QtCore/QPointer>

class TProgressForm;

// The boxes and windows the cloud connection asks and waits through, drawn with the
// shared widgets. The program installs them at start-up (TCloudInteraction).

// The cloud connection's questions as message boxes over the active window. Off the
// interface thread nothing is shown and a retry is declined.
class TCloudPromptBox : public THttpIBase::ICloudPrompt
{
public:
    bool askRetry(const QString &title, const QString &text, const QString &detail) override;
    void showSessionTimeout(const QString &title, const QString &text) override;
};

// The progress of one cloud connection: the Cancel of the program's shared progress
// window while a long task shows it, else a window of the connection's own, made at the
// first wait that needs it and deleted with the connection.
class TCloudProgressWindow : public THttpIBase::ICloudProgress
{
public:
    TCloudProgressWindow();
    ~TCloudProgressWindow() override;

    QObject *cancelSource() override;
    bool prepareWait(const QString &message) override;
    void showWait() override;
    void endWait() override;

    // The connection's own window, once made.
    TProgressForm *ownWindow() const;

private:
    QPointer<TProgressForm> mForm;
};

// Keeps the interface painted, and a Cancel pressable, while a long cloud response is
// parsed: the waiting thread processes its pending events.
class TCloudEventPump : public THttpIBase::ICloudWaitHook
{
public:
    void keepResponsive(QEventLoop::ProcessEventsFlags flags) override;
};
