#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <optional>

// An HTTPS peer on the loopback interface, in a thread of its own, that answers each path
// as the test scripted it: a status, a body, an ETag, a stall (no answer at all), or the
// body's own checksum as ETag with 304 for a matching If-None-Match. It counts the
// requests of each path. Its certificate comes from a throwaway authority the test trusts.
class TScriptedMediaPeer : public QThread
{
    Q_OBJECT

public:
    struct Script
    {
        Script(int status = 200, const QByteArray &body = {}, std::optional<QByteArray> etag = std::nullopt,
               bool stall = false, bool notModified = true, int delayMs = 0)
            : status(status),
              body(body),
              etag(std::move(etag)),
              stall(stall),
              notModified(notModified),
              delayMs(delayMs)
        {
        }

        int status = 200;
        QByteArray body;
        // Not set: the SHA-256 of the body in quotes; an empty value: no ETag header.
        std::optional<QByteArray> etag;
        bool stall = false;
        // Answer 304 without a body when If-None-Match names the body's checksum.
        bool notModified = true;
        // Sent before the body, so a client sees progress before the end.
        int delayMs = 0;
    };

    // Starts listening with the certificate and key files; false with the reason.
    bool start(const QString &certificateFile, const QString &keyFile, QString *error);
    ~TScriptedMediaPeer() override;

    void script(const QByteArray &path, const Script &script);
    int requestCount(const QByteArray &path) const;
    // The request headers of the last request of the path, lower-case names.
    QHash<QByteArray, QByteArray> lastHeaders(const QByteArray &path) const;
    QByteArray lastBody(const QByteArray &path) const;
    QUrl url(const QByteArray &path) const;

protected:
    void run() override;

private:
    friend class TScriptedMediaPeerConnection;
    std::optional<Script> take(const QByteArray &path, const QHash<QByteArray, QByteArray> &headers,
                               const QByteArray &body);

    QString mCertificateFile;
    QString mKeyFile;
    quint16 mPort = 0;
    QString mError;
    mutable QMutex mMutex;
    QHash<QByteArray, Script> mScripts;
    QHash<QByteArray, int> mCounts;
    QHash<QByteArray, QHash<QByteArray, QByteArray>> mHeaders;
    QHash<QByteArray, QByteArray> mBodies;
};
