#pragma once

#include "database/http_ibase/cloud_interaction.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>

// Recording stand-ins for what the program installs for the cloud connection. Each
// installs itself while it lives and notes what the connection asked of it.

// Answers every retry question with the same answer.
class TRecordingPrompt : public THttpIBase::ICloudPrompt
{
public:
    explicit TRecordingPrompt(bool retry)
        : mRetry(retry)
    {
        THttpIBase::TCloudInteraction::setPrompt(this);
    }
    ~TRecordingPrompt() override { THttpIBase::TCloudInteraction::setPrompt(nullptr); }

    bool askRetry(const QString &title, const QString &text, const QString &detail) override
    {
        titles.append(title);
        texts.append(text);
        details.append(detail);
        return mRetry;
    }
    void showSessionTimeout(const QString &title, const QString &text) override
    {
        titles.append(title);
        texts.append(text);
    }

    QStringList titles;
    QStringList texts;
    QStringList details;

private:
    bool mRetry;
};

// The progress of every connection made while it lives, noted in one list. A cancel
// source, when given, stands for a shared window that offers Cancel.
class TRecordingProgress
{
public:
    explicit TRecordingProgress(QObject *cancelSource = nullptr)
        : mCancelSource(cancelSource)
    {
        THttpIBase::TCloudInteraction::setProgressFactory(
            [this] { return std::make_unique<TProgress>(*this); });
    }
    ~TRecordingProgress() { THttpIBase::TCloudInteraction::setProgressFactory({}); }

    QStringList calls;

private:
    class TProgress : public THttpIBase::ICloudProgress
    {
    public:
        explicit TProgress(TRecordingProgress &owner)
            : mOwner(owner)
        {
        }
        QObject *cancelSource() override { return mOwner.mCancelSource; }
        bool prepareWait(const QString &message) override
        {
            mOwner.calls.append(QStringLiteral("prepare ") + message);
            return true;
        }
        void showWait() override { mOwner.calls.append(QStringLiteral("show")); }
        void endWait() override { mOwner.calls.append(QStringLiteral("end")); }

    private:
        TRecordingProgress &mOwner;
    };

    QObject *mCancelSource;
};

// Notes each call and runs an action on it.
class TRecordingWaitHook : public THttpIBase::ICloudWaitHook
{
public:
    TRecordingWaitHook() { THttpIBase::TCloudInteraction::setWaitHook(this); }
    ~TRecordingWaitHook() override { THttpIBase::TCloudInteraction::setWaitHook(nullptr); }

    void keepResponsive(QEventLoop::ProcessEventsFlags flags) override
    {
        calls.append(flags);
        if (action)
            action();
    }

    QList<QEventLoop::ProcessEventsFlags> calls;
    std::function<void()> action;
};
