/*
 * Turns application state changes into paired suspend and restore calls on the audio system. A
 * deactivation starts the grace timer or, without a grace time, suspends at once; an activation
 * stops a running timer or restores what was suspended.
 */
#include "sound/audio/audio_activation_charm.h"

#include "sound/audio/audio_system.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QGuiApplication>

Q_DECLARE_LOGGING_CATEGORY(lcAudioSystem)

TAudioActivationCharm::TAudioActivationCharm(QObject *parent, int graceMsecs)
    : QObject(parent)
{
    mGrace.setSingleShot(true);
    mGrace.setInterval(graceMsecs);
    connect(&mGrace, &QTimer::timeout, this, &TAudioActivationCharm::suspend);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &TAudioActivationCharm::applicationStateChanged);
}

void TAudioActivationCharm::applicationStateChanged(Qt::ApplicationState state)
{
    if (state & Qt::ApplicationActive) {
        qCDebug(lcAudioSystem) << "application activated: recurring" << mBusy;
        if (mGrace.isActive()) {
            // The focus only moved between the program's own windows.
            mGrace.stop();
            return;
        }
        if (mBusy || !mSuspended)
            return;
        // A state change that arrives during the restore is dropped, not queued; the rollback
        // clears the flag when the call returns.
        QScopedValueRollback busy(mBusy, true);
        mSuspended = false;
        TAudioSystem::instance()->restoreAfterActivation(nullptr);
    } else {
        qCDebug(lcAudioSystem) << "application deactivated: recurring" << mBusy;
        // Further inactive reports do not restart a running timer, so the grace time counts from
        // the first one.
        if (mBusy || mSuspended || mGrace.isActive())
            return;
        if (mGrace.interval() > 0)
            mGrace.start();
        else
            suspend();
    }
}

void TAudioActivationCharm::suspend()
{
    if (mBusy || mSuspended)
        return;
    QScopedValueRollback busy(mBusy, true);
    mSuspended = true;
    TAudioSystem::instance()->suspendForDeactivation();
}
