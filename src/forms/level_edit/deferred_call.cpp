#include "forms/level_edit/deferred_call.h"

TDeferredCall::TDeferredCall(int msecs, std::function<void()> call, QObject *parent)
    : QObject(parent)
    , mCall(std::move(call))
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(msecs);
    connect(&mTimer, &QTimer::timeout, this, &TDeferredCall::run);
}

void TDeferredCall::fire()
{
    if (!mTimer.isActive())
        return;
    mTimer.stop();
    run();
}

void TDeferredCall::run()
{
    if (mCall)
        mCall();
}

void TDeferredCall::start()
{
    mTimer.start();
}
