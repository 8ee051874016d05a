#pragma once

#include <QtCore/QObject>

// Follows the application's activation: losing the focus silences MIDI, closes MIDI input,
// disables the hub and pauses wave playback; getting it back reopens the devices, logs
// which failed to reopen (a box at every activation would make the program unusable) and
// resumes what was playing. Lives with the main window.
class TAudioActivationCharm : public QObject
{
    Q_OBJECT

public:
    explicit TAudioActivationCharm(QObject *parent);

public Q_SLOTS:
    void applicationStateChanged(Qt::ApplicationState state);

private:
    // A change handled now; an event loop run inside the handling may bring the next one.
    bool mBusy = false;
};
