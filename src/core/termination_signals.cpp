/*
 * Carries SIGTERM and SIGINT from signal context to the event loop: the handler writes the signal
 * number as one byte into a socket pair, and a notifier wakes readPipe(), which emits a Qt signal
 * for each byte. The pair and the notifier are made once, while install() can run again to take
 * back a signal that other code has claimed.
 */
#include "core/termination_signals.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTerminationSignals, "kd.termination_signals")

namespace {

// Written by the handler, read by the notifier; made once for the process.
int pipeEnds[2] = {-1, -1};

void onSignal(int number)
{
    // write() may change errno while the interrupted code is about to read it, so the value is put
    // back afterwards.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Non-blocking: with the pipe full, a request is pending anyway.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

// With no new action passed, sigaction() only reports the current one, so asking changes nothing.
bool handledHere(int number)
{
    struct sigaction current {};
    return ::sigaction(number, nullptr, &current) == 0 && current.sa_handler == &onSignal;
}

} // namespace

TTerminationSignals *TTerminationSignals::instance()
{
    static TTerminationSignals *termination = new TTerminationSignals;
    return termination;
}

bool TTerminationSignals::install()
{
    // The ends stay at -1 until a pair exists, and a failed attempt resets them, so the next call
    // tries again.
    if (pipeEnds[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0) {
            qCWarning(lcTerminationSignals) << "No pipe for the termination signals:" << strerror(errno);
            pipeEnds[0] = pipeEnds[1] = -1;
            return false;
        }
        ::fcntl(pipeEnds[1], F_SETFL, ::fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
        ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
        mNotifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
        connect(mNotifier, &QSocketNotifier::activated, this, &TTerminationSignals::readPipe);
    }
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT}) {
        if (!handledHere(number) && ::sigaction(number, &action, nullptr) != 0) {
            qCWarning(lcTerminationSignals) << "Signal" << number << "not taken over:" << strerror(errno);
            return false;
        }
    }
    return true;
}

bool TTerminationSignals::installed()
{
    return handledHere(SIGTERM) && handledHere(SIGINT);
}

void TTerminationSignals::readPipe()
{
    unsigned char bytes[16];
    ssize_t count = 0;
    // Reads until the non-blocking end is empty, so signals that came close together are delivered
    // in one activation; on a blocking end the last read would hang the event loop.
    while ((count = ::read(pipeEnds[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            qCInfo(lcTerminationSignals) << "Signal" << int(bytes[i]) << "received";
            Q_EMIT terminationRequested(int(bytes[i]));
        }
    }
}
