/*
 * Answers session requests without a platform behind them: activation takes the availability of
 * recording from the options and signals it, and deactivation withdraws it.
 */
#include "sound/wave/audio_session.h"

TAudioSession::TAudioSession(QObject *parent)
    : QObject(parent)
{
}

TAudioSessionNull::TAudioSessionNull(QObject *parent)
    : TAudioSession(parent)
{
}

bool TAudioSessionNull::activate(int options)
{
    mRecordingAvailable = (options & RecordingOption) != 0;
    Q_EMIT recordingAvailableChanged(mRecordingAvailable);
    return true;
}

bool TAudioSessionNull::deactivate()
{
    Q_EMIT recordingAvailableChanged(false);
    mRecordingAvailable = false;
    return true;
}
