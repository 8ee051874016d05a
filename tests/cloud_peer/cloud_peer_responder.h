#pragma once

#include "cloud_peer_http_reply.h"
#include "cloud_peer_http_request.h"
#include "cloud_peer_options.h"

class QDomDocument;

// The protocol side of the service: what to answer to one HTTP request. Requests are
// posted to the entry point "/httpibase/" (or a path below it) as XML documents.
//
// Until the service has its own database, it answers the start request with a session
// for whoever signs in with a login name and a password, or a login token; it runs no
// statements, and every other request is answered with an error document.
class TCloudPeerResponder
{
public:
    explicit TCloudPeerResponder(const TCloudPeerOptions &options);

    TCloudPeerHttpReply answer(const TCloudPeerHttpRequest &request) const;
    void setPort(quint16 port) { mPort = port; }

private:
    QByteArray answerDocument(const QDomDocument &request) const;
    QByteArray answerStart(const QDomDocument &request) const;
    QByteArray configuredErrorDocument() const;
    TCloudPeerHttpReply faultReply(const QString &requestName) const;
    static TCloudPeerHttpReply plainReply(int status, const QByteArray &reason, const QByteArray &text);
    TCloudPeerHttpReply xmlReply(QByteArray document) const;

    TCloudPeerOptions mOptions;
    quint16 mPort = 0;
};
