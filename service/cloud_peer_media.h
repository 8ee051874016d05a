#pragma once

#include "cloud_peer_http_reply.h"
#include "cloud_peer_http_request.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>

// The service's media server and media-server locator. Items are the rows of its
// database's C_CONTENT_FILE_DATA, fetched by GET under "/media/" and the braced UUID with
// their SHA-256 as ETag (304 when If-None-Match names it). An upload is announced by the
// protocol's mediaupload request, which gets a one-time token; the multipart upload ("auth",
// "file") under "/mediaupload/" is taken only with such a token, once, for the file name
// announced and a body whose SHA-256 is the checksum announced. The locator under
// "/mslocator/" names the media template.
class TCloudPeerMedia
{
public:
    explicit TCloudPeerMedia(const QSqlDatabase &database);

    // The address the service is reached at ("https://127.0.0.1:port").
    void setBaseUrl(const QString &baseUrl) { mBaseUrl = baseUrl; }
    QString mediaTemplate() const { return mBaseUrl + QStringLiteral("/media/%1"); }
    QString uploadUrl() const { return mBaseUrl + QStringLiteral("/mediaupload/"); }

    // A one-time token for an upload of the file under the UUID with the checksum.
    QString issueToken(const QUuid &uuid, const QString &checksum, const QString &fileName);
    // Whether the request is one of the media paths, and its answer.
    static bool isMediaPath(const QByteArray &path);
    // Whether the path is that of uploads.
    static bool isUploadPath(const QByteArray &path) { return path == "/mediaupload/"; }
    TCloudPeerHttpReply answer(const TCloudPeerHttpRequest &request);
    // The "filename" of a form part as clients write it: %22, %0D and %0A stand for '"',
    // CR and LF (HTML form encoding).
    static QString decodeFormFileName(const QByteArray &name);

private:
    struct Upload
    {
        QUuid uuid;
        QString checksum;
        QString fileName;
    };

    TCloudPeerHttpReply download(const TCloudPeerHttpRequest &request);
    TCloudPeerHttpReply locate() const;
    TCloudPeerHttpReply upload(const TCloudPeerHttpRequest &request);

    QSqlDatabase mDatabase;
    QString mBaseUrl;
    QHash<QString, Upload> mTokens;
};
