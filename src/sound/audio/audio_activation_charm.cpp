#include "sound/audio/audio_activation_charm.h"

#include "sound/audio/audio_system.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QGuiApplication>

Q_DECLARE_LOGGING_CATEGORY(lcAudioSystem)

TAudioActivationCharm::TAudioActivationCharm(QObject *parent)
    : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &TAudioActivationCharm::applicationStateChanged);
}

void TAudioActivationCharm::applicationStateChanged(Qt::ApplicationState state)
{
    if (state & Qt::ApplicationActive) {
        qCDebug(lcAudioSystem) << "application activated: recurring" << mBusy;
        if (mBusy)
            return;
        QScopedValueRollback busy(mBusy, true);
        TAudioSystem::instance()->restoreAfterActivation(nullptr);
    } else {
        qCDebug(lcAudioSystem) << "application deactivated: recurring" << mBusy;
        if (mBusy)
            return;
        QScopedValueRollback busy(mBusy, true);
        TAudioSystem::instance()->suspendForDeactivation();
    }
}
