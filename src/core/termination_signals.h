#pragma once

#include <QtCore/QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a Qt signal on the thread that installs them (a handler
// may only write a byte down a pipe, which a socket notifier reads). The embedded database
// client installs handlers of its own for both at its first attach, and the program went
// on running when they came: installed after that attach, these replace them, and the
// client's never run. GUI thread only.
class TTerminationSignals : public QObject
{
    Q_OBJECT

public:
    // The one object of the process, made on first use.
    static TTerminationSignals *instance();

    // Takes both signals over from whatever handles them now (again, when another took
    // them meanwhile). False when the pipe or a handler could not be set up.
    bool install();
    // Whether both signals come here now.
    static bool installed();

Q_SIGNALS:
    // signalNumber: SIGTERM or SIGINT; once for each one that came.
    void terminationRequested(int signalNumber);

private:
    TTerminationSignals() = default;
    void readPipe();

    QSocketNotifier *mNotifier = nullptr;
};
