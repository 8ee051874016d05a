#pragma once

#include "cloud_peer_options.h"
#include "cloud_peer_responder.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <memory>

class QTcpServer;
class TCloudPeerService;

// The service's listener: HTTPS (or, as a developer setting, plain http) on the loopback
// interface only.
class TCloudPeerServer : public QObject
{
    Q_OBJECT

public:
    TCloudPeerServer(const TCloudPeerOptions &options, TCloudPeerService &service, QObject *parent = nullptr);
    ~TCloudPeerServer() override;

    // Starts listening on 127.0.0.1; false with the reason in error.
    bool listen(QString *error);
    // The entry point clients post to.
    QUrl entryPoint() const;

private:
    void acceptConnections();

    TCloudPeerOptions mOptions;
    TCloudPeerResponder mResponder;
    std::unique_ptr<QTcpServer> mServer;
};
