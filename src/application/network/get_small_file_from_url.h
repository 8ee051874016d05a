#pragma once

#include "core/task_result.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtNetwork/QNetworkAccessManager>

class QHttpMultiPart;
class QNetworkReply;
class QUrl;
class TProgressForm;

// Fetches one small document (or posts one multipart body) and waits for it under the
// shared progress window, keeping events flowing but holding back user input. The outcome
// comes back in a TTaskResult with a text for the user. GUI thread only.
//
// Requests go where cloud requests may go: https, or plain http to a loopback host only
// behind the developer setting; a redirect is followed only to https on the host asked or
// a host of the configured service. "file:" and "qrc:" addresses are read as they are.
class TGetSmallFileFromUrl : public TLongRunningTask
{
    Q_OBJECT

public:
    // GETs the URL; on success data holds the body. True when the result is ok.
    static bool download(TTaskResult &result, QWidget *parent, const QString &message, const QString &url,
                         QByteArray &data);
    // The same, refused once the body grows beyond maxBytes (0 or less: no limit).
    static bool download(TTaskResult &result, QWidget *parent, const QString &message, const QString &url,
                         QByteArray &data, qint64 maxBytes);
    // POSTs the multipart body, which stays the caller's. True when the result is ok.
    static bool upload(TTaskResult &result, QWidget *parent, const QString &message, const QString &url,
                       QHttpMultiPart *multiPart);

    ~TGetSmallFileFromUrl() override;

private Q_SLOTS:
    void cancelled();

private:
    TGetSmallFileFromUrl(QWidget *parent, const QString &message);

    // Sends the request (a POST when multiPart is given) and waits for the reply.
    void transfer(const QString &url, QHttpMultiPart *multiPart);
    bool addressAllowed(const QUrl &url);
    void checkReply(QNetworkReply *reply, bool allowEmpty);
    void fail(const QString &text);
    static bool isLocalAddress(const QString &url);

    QByteArray mData;
    QNetworkAccessManager mManager;
    TProgressForm *mProgressForm = nullptr;
    TTaskResult mResult;
    QString mMessage;
    // The redirect target that was refused, empty when none was.
    QString mRefusedRedirect;
    qint64 mMaxBytes = 0;
    bool mTooLarge = false;
};
