/*
 * Runs network requests in a worker thread and makes the caller wait for them. Each call queues a
 * lambda to the worker, which starts the requests and appends their replies to a list on the
 * caller's stack. When the last of them has finished, complete() quits the caller's event loop and
 * the list can be returned. The worker holds a bare pointer to that list, so mReplies is valid
 * during one call only.
 */
#include "content/files/blocking_network_access.h"

#include <QtCore/QEventLoop>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

QNetworkAccessManager *TBlockingNetworkAccessWorker::manager()
{
    // Created on first use rather than in the constructor: by then the worker has moved, so the
    // manager belongs to the thread that uses it.
    if (!mManager) {
        mManager = new QNetworkAccessManager(this);
        connect(mManager, &QNetworkAccessManager::finished, this, &TBlockingNetworkAccessWorker::finished);
    }
    return mManager;
}

void TBlockingNetworkAccessWorker::get(const QList<QNetworkRequest> &requests, QList<QNetworkReply *> *replies)
{
    mReplies = replies;
    for (int index = 0; index < requests.size(); ++index) {
        QNetworkReply *reply = manager()->get(requests.at(index));
        // The index is captured by value, so progress can be matched to the request's place in the
        // caller's list.
        connect(reply, &QNetworkReply::downloadProgress, this,
                [this, index](qint64 received, qint64 total) { Q_EMIT downloadProgress(index, received, total); });
        replies->append(reply);
    }
}

void TBlockingNetworkAccessWorker::post(const QNetworkRequest &request, QHttpMultiPart *data,
                                        QList<QNetworkReply *> *replies)
{
    mReplies = replies;
    startedPost(manager()->post(request, data));
}

void TBlockingNetworkAccessWorker::post(const QNetworkRequest &request, const QByteArray &data,
                                        QList<QNetworkReply *> *replies)
{
    mReplies = replies;
    startedPost(manager()->post(request, data));
}

void TBlockingNetworkAccessWorker::startedPost(QNetworkReply *reply)
{
    connect(reply, &QNetworkReply::uploadProgress, this,
            [this](qint64 sent, qint64 total) { Q_EMIT uploadProgress(sent, total); });
    mReplies->append(reply);
}

void TBlockingNetworkAccessWorker::finished(QNetworkReply *reply)
{
    disconnect(reply, nullptr, this, nullptr);
    if (!mReplies)
        return;
    // The manager reports replies one by one. With three requests, the first two reports return
    // here and the third gets through.
    for (QNetworkReply *each : std::as_const(*mReplies)) {
        if (!each->isFinished())
            return;
    }
    // Cleared before the signal, because the caller's list is gone soon after its loop quits.
    mReplies = nullptr;
    Q_EMIT complete();
}

TBlockingNetworkAccess::TBlockingNetworkAccess(QObject *parent)
    : QObject(parent),
      mWorker(new TBlockingNetworkAccessWorker)
{
    // The worker has no parent, as an object with one cannot change threads; the next connection
    // deletes it when the thread ends.
    mWorker->moveToThread(&mThread);
    connect(&mThread, &QThread::finished, mWorker, &QObject::deleteLater);
    connect(mWorker, &TBlockingNetworkAccessWorker::downloadProgress, this, &TBlockingNetworkAccess::downloadProgress);
    connect(mWorker, &TBlockingNetworkAccessWorker::uploadProgress, this, &TBlockingNetworkAccess::uploadProgress);
    mThread.start(QThread::InheritPriority);
}

TBlockingNetworkAccess::~TBlockingNetworkAccess()
{
    mThread.quit();
    // Destroying a QThread that still runs is fatal, so the destructor waits for the worker's loop
    // to end.
    mThread.wait();
}

QList<QNetworkReply *> TBlockingNetworkAccess::get(const QList<QNetworkRequest> &requests)
{
    QList<QNetworkReply *> replies;
    // Without a request no reply would finish, complete() would not come and the loop would wait
    // forever.
    if (requests.isEmpty())
        return replies;
    QEventLoop loop;
    // Connected before the work is queued, so that a quick completion cannot be missed.
    connect(mWorker, &TBlockingNetworkAccessWorker::complete, &loop, &QEventLoop::quit);
    QMetaObject::invokeMethod(mWorker, [worker = mWorker, requests, list = &replies] { worker->get(requests, list); },
                              Qt::QueuedConnection);
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    return replies;
}

QNetworkReply *TBlockingNetworkAccess::post(const QNetworkRequest &request, QHttpMultiPart *data)
{
    QList<QNetworkReply *> replies;
    QEventLoop loop;
    connect(mWorker, &TBlockingNetworkAccessWorker::complete, &loop, &QEventLoop::quit);
    QMetaObject::invokeMethod(
        mWorker, [worker = mWorker, request, data, list = &replies] { worker->post(request, data, list); },
        Qt::QueuedConnection);
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    return replies.value(0);
}
