#pragma once

#include "core/task_result.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QEventLoop>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslError>
#include <QtSql/QSqlError>

#include <functional>
#include <memory>

class QDomDocument;
class QXmlStreamReader;

namespace THttpIBase {

class ICloudProgress;

// One round trip of the cloud connection: a request document is posted to the current
// endpoint over HTTPS while the calling thread waits in a local event loop (with a
// time-out, a progress window after one second and, where a shared progress window
// offers one, a Cancel button); network and proxy failures become task-result kinds, a
// scrambled response is unscrambled, and the response is parsed and checked for a
// server error, the protocol version and the expected response element.
//
// The connection's driver owns one transport. The transport records every failure in
// the driver's task result and hands the matching QSqlError to the driver, which stores
// it as the connection's last error.
class TRequestTransport : public QObject
{
    Q_OBJECT

public:
    // Stores an error as the connection's last error, as Qt's own QSqlDriver does.
    using LastErrorSink = std::function<void(const QSqlError &)>;
    // Reads a response from its checked root element up to the root's end; false once it
    // has recorded why it could not (in the task result it was given).
    using ResponseReader = std::function<bool(QXmlStreamReader &reader)>;
    // Reads a response from its whole body, once its root element has passed the checks,
    // telling the progress before each row how many bytes are read: the progress calls the
    // wait hook as the input buffer calls it for an XML reader, so that the interface stays
    // painted and a Cancel ends the reading. Declined: the response reader reads it instead.
    using BodyProgress = std::function<void(qsizetype bytesRead)>;
    using BodyReader = std::function<RequestBase::BodyRead(const QByteArray &body, const BodyProgress &progress)>;

    TRequestTransport(TTaskResult &taskResult, LastErrorSink lastErrorSink, QObject *parent = nullptr);
    ~TRequestTransport() override;

    const QString &currentHost() const { return mCurrentHost; }
    // The URL form of a host: a host that begins with "http:" or "https:" is kept;
    // otherwise "//" is put in front unless it is there, then "https:" or "http:".
    static QString hostUrl(const QString &host, bool useSsl);
    // Forgets the kept connections to the service, so that the next request opens a new
    // one: after a lost connection the others to the same host may be gone as well.
    void dropConnections() { mNetworkManager.clearConnectionCache(); }
    // Each raw header of the reply as "name: value" and a line feed, in the reply's order.
    static QString httpHeadersText(const QNetworkReply *reply);
    // A request is in flight, from its sending to the end of the parse of its response
    // (and a further one would be refused).
    bool isWaiting() const { return mBusy; }
    const QString &lastRequestName() const { return mLastRequestName; }
    // How many requests of the name (of any name when it is empty) were posted: the round
    // trips made, answered or not.
    int postedRequests(const QString &requestName = QString()) const;
    // The kind and message of a reply's network error: the proxy failures get texts of
    // their own, any other failure keeps the reply's text.
    static TErrorType networkErrorType(QNetworkReply::NetworkError error, const QString &errorText, QString &message);
    // Forgets the last error: the task result, the connection's last error and the TLS
    // errors of the last request.
    void resetError();
    int responseTimeoutSecs() const { return mResponseTimeoutSecs; }
    // The milliseconds left before the request in flight times out; -1 when none waits.
    int responseTimeRemainingMsecs() const { return mKillTimer.isActive() ? mKillTimer.remainingTime() : -1; }
    // One round trip. True when the response document holds the expected response; false
    // with the task result and the connection's last error set otherwise. The request is
    // left as it was; the response document is emptied first.
    bool sendRequest(const QDomDocument &request, QDomDocument &response);
    // The same round trip for a large response (a SELECT's rows), read as it is parsed
    // rather than parsed into a document first; the reader gets the checked root element
    // (an error document never reaches it) and the rest must be well-formed. A body reader
    // is offered the body first.
    bool sendRequest(const QDomDocument &request, const ResponseReader &readResponse,
                     const BodyReader &readBody = BodyReader());
    // What the round trips do with the body of a response once it has arrived, unscrambled
    // and begun as XML, with the flags the wait was given: parses it into the document, or
    // reads it with the readers, and checks it as the round trip's result.
    bool parseResponse(const QByteArray &responseBody, QEventLoop::ProcessEventsFlags flags,
                       const QString &requestName, QDomDocument &response);
    bool readStreamedResponse(const QByteArray &responseBody, QEventLoop::ProcessEventsFlags flags,
                              const QString &requestName, const ResponseReader &readResponse,
                              const BodyReader &readBody = BodyReader());
    void setCurrentHost(const QString &host) { mCurrentHost = host; }
    // Records an error; returns whether the task result is ok (false for every kind but
    // etNoError), so that callers can return its value.
    bool setError(const QString &message, TErrorType errorType, QSqlError::ErrorType sqlErrorType,
                  const QString &detail = QString());
    void setResponseTimeoutSecs(int seconds) { mResponseTimeoutSecs = seconds; }
    // The endpoints of the configured service; a redirect may lead to their hosts.
    void setServiceEndpoints(const QStringList &endpoints) { mServiceEndpoints = endpoints; }
    void setTrace(bool trace) { mTrace = trace; }
    // The TLS errors of the last request and the certificate authorities the process
    // trusts; empty when there were no TLS errors.
    QString sslDiagnostics() const;
    bool trace() const { return mTrace; }

public Q_SLOTS:
    // The response time-out has run out: the request in flight fails as timed out. The kill
    // timer calls it when a response takes longer than responseTimeoutSecs; tests call it
    // directly in place of waiting.
    void networkKill();

private Q_SLOTS:
    void networkCancelled();
    void networkShowProgress();
    void networkFinished();
    void networkSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    bool adoptError(const TTaskResult &recorded, QSqlError::ErrorType sqlErrorType);
    // Refuses a request while another is in flight; otherwise marks one in flight.
    bool beginRequest(const QString &requestName);
    bool checkResponseRoot(const QDomDocument &response, const QString &requestName);
    void classifyNetworkError(QNetworkReply::NetworkError error, const QString &errorText);
    bool classifyResponseBody(QByteArray &body, qint64 elapsedMs);
    void prepareProgress(QEventLoop::ProcessEventsFlags &flags);
    void redirected(QNetworkReply *reply, const QUrl &from, const QUrl &target);
    // Posts the request and waits for the body of its response, unscrambled and checked;
    // flags are those the wait was given.
    bool roundTrip(const QDomDocument &request, const QString &requestName, QByteArray &responseBody,
                   QEventLoop::ProcessEventsFlags &flags);

    TTaskResult &mTaskResult;
    LastErrorSink mLastErrorSink;
    bool mTrace = false;
    QString mCurrentHost;
    QString mLastRequestName;
    int mResponseTimeoutSecs = 30;
    QEventLoop *mWaitLoop = nullptr;
    QTimer mKillTimer;
    QNetworkAccessManager mNetworkManager;
    bool mBusy = false;
    // The progress the program installed for this connection; null when none.
    std::unique_ptr<ICloudProgress> mProgress;
    QPointer<QObject> mCancelSource;
    QTimer mProgressTimer;
    QPointer<QNetworkReply> mReply;
    QStringList mSslErrorTexts;
    QStringList mServiceEndpoints;
    int mRedirectCount = 0;
    QString mRefusedRedirect;
    QHash<QString, int> mPostedRequests;
};

} // namespace THttpIBase
