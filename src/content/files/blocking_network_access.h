#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtNetwork/QNetworkRequest>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

// The half of TBlockingNetworkAccess that lives in its worker thread and drives the
// network objects there.
class TBlockingNetworkAccessWorker : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void get(const QList<QNetworkRequest> &requests, QList<QNetworkReply *> *replies);
    void post(const QNetworkRequest &request, QHttpMultiPart *data, QList<QNetworkReply *> *replies);
    void post(const QNetworkRequest &request, const QByteArray &data, QList<QNetworkReply *> *replies);

Q_SIGNALS:
    void complete();
    void downloadProgress(int requestIndex, qint64 bytesReceived, qint64 bytesTotal);
    void uploadProgress(qint64 bytesReceived, qint64 bytesTotal);

private Q_SLOTS:
    void finished(QNetworkReply *reply);

private:
    QNetworkAccessManager *manager();
    // Forwards the upload progress of a post just started and lists its reply.
    void startedPost(QNetworkReply *reply);

    QNetworkAccessManager *mManager = nullptr;
    QList<QNetworkReply *> *mReplies = nullptr;
};

// Straight-line transfers for code that needs the bytes before it goes on: the requests
// run in a worker thread while the caller waits in a local event loop that still delivers
// timers, queued signals and paints, but holds back user input. One call at a time per
// object. The replies come back finished; the caller releases them with deleteLater.
class TBlockingNetworkAccess : public QObject
{
    Q_OBJECT

public:
    explicit TBlockingNetworkAccess(QObject *parent = nullptr);
    ~TBlockingNetworkAccess() override;

    // One reply per request, in request order; an empty list gives an empty list at once.
    QList<QNetworkReply *> get(const QList<QNetworkRequest> &requests);
    // The body stays the caller's and must live until the call returns.
    QNetworkReply *post(const QNetworkRequest &request, QHttpMultiPart *data);

Q_SIGNALS:
    void downloadProgress(int requestIndex, qint64 bytesReceived, qint64 bytesTotal);
    void uploadProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    QThread mThread;
    TBlockingNetworkAccessWorker *mWorker = nullptr;
};
