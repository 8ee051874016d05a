#pragma once

#include "cloud_peer_http_reply.h"
#include "cloud_peer_http_request.h"
#include "cloud_peer_sessions.h"
#include "cloud_peer_storage_quota.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>

class TTaskResult;

// The store of answer attachments (recordings), in a folder of its own beside the service's
// database. The protocol's attachment request asks for an address: an upload gets the
// store's upload address with form fields that hold a one-time token for the location and
// the session's user; a download gets an address with a token for the stored file.
//
// Rights: an upload is issued only to the session's own user, and not for a location that
// another user stored; the upload itself is taken only with an issued token, for the
// location it was issued for, once, and not over another user's file. A download is issued
// to the user who stored the file, or to a session of teacher level or above of the school
// the file was stored for, so that a teacher can grade a student's recorded answer (the
// service does not know which teachers teach a user's class); other users are refused.
// Locations name no file: files are kept under the SHA-256 of the location.
//
// The upload is a multipart/form-data POST under "/attachments/": the issued fields in
// name order, then the file part ("file") last, at most MaxBytes. A download is a GET of
// "/attachments/" and the download token. The switches file can make the store refuse,
// fail or stall (see TCloudPeerSwitches). Uploads are kept within the school's storage quota.
//
// A download is served as a file to save, never as a page to show: with its stored type only
// when that is audio, an image (but SVG, which may hold script) or a document type the
// program keeps (PDF, MusicXML), else as application/octet-stream, and with nosniff so that
// no browser guesses another type.
class TCloudPeerAttachments
{
public:
    static constexpr qint64 MaxBytes = 15 * 1024 * 1024;
    // Issued tokens are good for this long.
    static constexpr int TokenSecs = 15 * 60;

    struct Upload
    {
        QString url;
        QMap<QString, QString> fields;
        QString location;
    };

    TCloudPeerAttachments(const QString &folder, const QString &switchesFile);

    // The folder of the store of the service whose database is at the path.
    static QString folderFor(const QString &databaseFile);
    // The address the service is reached at ("https://127.0.0.1:port").
    void setBaseUrl(const QString &baseUrl) { mBaseUrl = baseUrl; }
    void setQuota(const TCloudPeerStorageQuota &quota) { mQuota = quota; }
    // The type a file stored with the content type is served with.
    static QByteArray servedType(const QString &contentType);

    // An upload of a file of the content type to the location for the session's user; false
    // with the refusal in result.
    bool issueUpload(TTaskResult &result, const TCloudPeerSessions::Session &session, const QString &location,
                     const QString &contentType, Upload &upload);
    // The download address of the location for the session; false with the refusal in result.
    bool issueDownload(TTaskResult &result, const TCloudPeerSessions::Session &session, const QString &location,
                       QString &url);

    static bool isAttachmentPath(const QByteArray &path);
    TCloudPeerHttpReply answer(const TCloudPeerHttpRequest &request);

private:
    struct Grant
    {
        int userNum = -2;
        QString schoolCode;
        QString location;
        QString contentType;
        QDateTime expires;
    };
    struct Stored
    {
        int userNum = -2;
        QString schoolCode; // empty for files stored before schools were kept
        QString contentType;
    };

    // Whether the user of the school stored the file.
    static bool isOwner(int userNum, const QString &schoolCode, const Stored &stored);
    // Whether the session may fetch the stored file.
    static bool mayDownload(const TCloudPeerSessions::Session &session, const Stored &stored);

    TCloudPeerHttpReply download(const QByteArray &token);
    TCloudPeerHttpReply upload(const TCloudPeerHttpRequest &request);
    QString issueToken(QHash<QString, Grant> &tokens, const Grant &grant);
    // The grant of a token that has not expired; expired tokens are forgotten.
    static const Grant *validGrant(QHash<QString, Grant> &tokens, const QString &token);
    bool readStored(const QString &location, Stored &stored, bool *exists) const;
    QString filePath(const QString &location, const char *suffix) const;

    QString mFolder;
    QString mSwitchesFile;
    QString mBaseUrl;
    QHash<QString, Grant> mUploads;
    QHash<QString, Grant> mDownloads;
    TCloudPeerStorageQuota mQuota;
};
