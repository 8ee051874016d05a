#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

// Follows the application's activation: losing the focus silences MIDI, closes MIDI input,
// disables the hub and pauses wave playback; getting it back reopens the devices, logs
// which failed to reopen (a box at every activation would make the program unusable) and
// resumes what was playing. Lives with the main window.
//
// A window system may report the program inactive for a moment while the focus only moves
// from one of its windows to another (a dialog or a progress window that shows or goes):
// on X11 each such move gave a reopening of every device and its 200 ms wait, with the
// windows blank meanwhile. So a deactivation is acted on only once the program has stayed
// inactive for the grace time; an activation within it changes nothing, and an activation
// reopens the devices only after a deactivation was acted on.
class TAudioActivationCharm : public QObject
{
    Q_OBJECT

public:
    // How long the program must stay inactive before the sound is suspended.
    static constexpr int DefaultGraceMsecs = 500;

    // graceMsecs 0: every deactivation is acted on at once.
    explicit TAudioActivationCharm(QObject *parent, int graceMsecs = DefaultGraceMsecs);

    // Whether the sound is suspended for a deactivation, to be restored at the activation.
    bool isSuspended() const { return mSuspended; }

public Q_SLOTS:
    void applicationStateChanged(Qt::ApplicationState state);

private:
    void suspend();

    // A change handled now; an event loop run inside the handling may bring the next one.
    bool mBusy = false;
    bool mSuspended = false;
    // Runs from a deactivation until the grace time has passed.
    QTimer mGrace;
};
