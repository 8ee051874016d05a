#pragma once

#include "cloud_peer_http_reply.h"
#include "cloud_peer_http_request.h"
#include "cloud_peer_options.h"

class TCloudPeerService;

// The HTTP side of the service: what to answer to one HTTP request. Requests are posted
// to the entry point "/httpibase/" (or a path below it) as XML documents, which the
// protocol side answers, unless the options make the service misbehave on purpose. The
// browser-content file and the files of the support folder are fetched with GET under
// "/support/".
class TCloudPeerResponder
{
public:
    TCloudPeerResponder(const TCloudPeerOptions &options, TCloudPeerService &service);

    TCloudPeerHttpReply answer(const TCloudPeerHttpRequest &request);
    // Whether the path is the entry point or below it.
    static bool isEntryPath(const QByteArray &path);
    void setPort(quint16 port);

private:
    QByteArray configuredErrorDocument() const;
    TCloudPeerHttpReply faultReply(const QString &requestName) const;
    QByteArray startRedirectDocument() const;
    // The files of the support download location.
    TCloudPeerHttpReply supportReply(const TCloudPeerHttpRequest &request) const;
    // The URL with "{port}" replaced by the port the service listens on.
    QString withPort(QString url) const;
    TCloudPeerHttpReply xmlReply(QByteArray document) const;

    TCloudPeerOptions mOptions;
    TCloudPeerService &mService;
    quint16 mPort = 0;
};
