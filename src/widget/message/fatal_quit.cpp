#include "widget/message/fatal_quit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <cstdlib>

namespace {

class TFatalQuitRequest : public QObject
{
public:
    explicit TFatalQuitRequest(QObject *parent)
        : QObject(parent)
    {
        // A zero timer runs at most once a pass of the event loop, so a loop that is
        // told to exit really gets to leave before the next attempt.
        mRetry.setSingleShot(true);
        mRetry.setInterval(0);
        connect(&mRetry, &QTimer::timeout, this, &TFatalQuitRequest::attempt);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            mPending = false;
            mRetry.stop();
        });
    }

    bool isPending() const { return mPending; }

    void request()
    {
        mPending = true;
        mRetry.start();
    }

private:
    void attempt()
    {
        if (!mPending)
            return;
        // Ends every running loop, nested ones included. The request stays until the
        // main loop has ended, since a later QCoreApplication::exec would start over.
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(EXIT_FAILURE);
        mRetry.start();
    }

    QTimer mRetry;
    bool mPending = false;
};

TFatalQuitRequest *fatalQuitRequest()
{
    static QPointer<TFatalQuitRequest> request;
    if (!request && QCoreApplication::instance())
        request = new TFatalQuitRequest(QCoreApplication::instance());
    return request;
}

} // namespace

bool isFatalQuitPending()
{
    const TFatalQuitRequest *request = fatalQuitRequest();
    return request && request->isPending();
}

void requestFatalQuit()
{
    if (TFatalQuitRequest *request = fatalQuitRequest())
        request->request();
}
