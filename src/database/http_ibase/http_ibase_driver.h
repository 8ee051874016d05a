#pragma once

#include "core/task_result.h"
#include "database/http_ibase/media_upload_reply.h"
#include "database/http_ibase_common/cloud_login_data.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtXml/QDomDocument>

class TTopicLevelBatch;

namespace THttpIBase {

class Result;
class TRequestTransport;

// An SQL connection to the cloud service. It holds no database of its own: each statement
// travels to the service as a request document over HTTPS and the rows of a SELECT come
// back in the response. Opening signs in (the start handshake). The writes of a
// transaction are collected in one document and sent together at commit; SELECTs, and
// every statement outside a transaction, are sent at once.
//
// The session id and the sign-in token live in this object only: nothing here writes
// them to settings or to the log.
class Driver : public QSqlDriver
{
    Q_OBJECT

public:
    explicit Driver(QObject *parent = nullptr);
    ~Driver() override;

    static QString driverName() { return QStringLiteral("HTTPIBASE"); }

    bool attachmentDownloadUrl(TTaskResult &result, const QString &location, QString &downloadUrl);
    bool attachmentUpload(TTaskResult &result, const QString &location, const QString &contentType,
                          QString &uploadUrl, QMap<QString, QString> &formFields, QString &storedLocation);
    bool beginTransaction() override;
    // An empty new password asks the service to check the current one; that request is
    // sent at once, also inside a transaction, and only the service's answer passes it.
    bool changePassword(TTaskResult &result, int userNum, const QString &password, const QString &newPassword);
    void close() override;
    bool commitTransaction() override;
    QSqlResult *createResult() const override;
    bool hasFeature(DriverFeature feature) const override;
    const QStringList &hostList() const { return mHostList; }
    // A request of this connection is waiting for the service's answer (in the event loop
    // that its wait runs): a further one would be refused.
    bool requestWaiting() const;
    bool inTransaction() const { return mInTransaction; }
    // The sign-in data of the session, host being the endpoint that answered the sign-in.
    TCloudLoginData loginData() const;
    bool ltiResult(TTaskResult &result, const QString &text);
    bool mediaUpload(TTaskResult &result, const QUuid &item, const QString &fileName, const QString &checksum,
                     MediaUploadReply &reply);
    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &connOpts) override;
    // How many requests of the name ("sql", "transaction", ...; of any name when it is
    // empty) the connection has posted to the service: its round trips.
    int postedRequests(const QString &requestName = QString()) const;
    bool recordEvent(TTaskResult &result, int type, const QJsonDocument &event);
    bool rollbackTransaction() override;
    int responseTimeoutSecs() const;
    // The cloud run of a topic-level batch: one request for every table of every level.
    TTaskResult sendBatch(TTopicLevelBatch &batch);
    // Runs one statement for a result; the message of the failure, empty on success.
    QString sendSql(Result *result, const QString &sql);
    // Keeps the task result in step with the connection's last error.
    void setLastError(const QSqlError &error) override;
    const TTaskResult &taskResult() const { return mTaskResult; }
    bool traceResults() const { return mTraceResults; }
    // The video's id as JSON in, its metadata as JSON out.
    bool videoLookup(TTaskResult &result, const QJsonObject &videoId, QJsonObject &metadata);

private:
    bool askRetry(const QString &title);
    bool bindQuery(Result *result, const QString &sql, QDomElement target);
    // After a request that did not reach the service (a network error or a time-out, not an
    // answer of the service), the connection is no longer open. Returns sent.
    bool closeAfterNetworkError(bool sent);
    // Sends a request of its own; on a failure that is not a network error the caller's
    // result gets the driver's error.
    bool exchange(TTaskResult &result, const QDomDocument &request, QDomDocument &response,
                  const QString &invalidText);
    void keepStartResponse(const QDomElement &root);
    QDomElement newRequestDoc(QDomDocument &document, const QString &requestName) const;
    void resetError();
    bool sendStart();
    bool setError(const QString &message, TErrorType errorType, QSqlError::ErrorType sqlErrorType);
    bool transactionError(const QString &message);

    bool mTraceDriver = false;
    bool mTraceResults = false;
    bool mInTransaction = false;
    TTaskResult mTaskResult;
    int mTransactionCounter = 0;
    int mProgramId = 0;
    TCloudLoginData mLoginData;
    QString mCurrentHost;
    QStringList mHostList;
    QDomDocument mTransactionDoc;
    TRequestTransport *mTransport = nullptr;
    bool mUseSsl = true;
    QString mLoginToken;
    bool mLastHostOnly = false;
};

} // namespace THttpIBase
