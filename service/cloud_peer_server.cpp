#include "cloud_peer_server.h"

#include "cloud_peer_connection.h"

#include <QtCore/QFile>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QTcpServer>

namespace {

bool readFile(const QString &path, QByteArray &data, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    data = file.readAll();
    return true;
}

bool tlsConfiguration(const TCloudPeerOptions &options, QSslConfiguration &configuration, QString *error)
{
    QByteArray certificateData;
    QByteArray keyData;
    if (!readFile(options.certificateFile, certificateData, error) || !readFile(options.keyFile, keyData, error))
        return false;
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certificateData, QSsl::Pem);
    if (chain.isEmpty()) {
        *error = QStringLiteral("%1 holds no certificate").arg(options.certificateFile);
        return false;
    }
    QSslKey key(keyData, QSsl::Ec, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(keyData, QSsl::Rsa, QSsl::Pem);
    if (key.isNull()) {
        *error = QStringLiteral("%1 holds no usable private key").arg(options.keyFile);
        return false;
    }
    configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return true;
}

} // namespace

TCloudPeerServer::TCloudPeerServer(const TCloudPeerOptions &options, TCloudPeerService &service, QObject *parent)
    : QObject(parent)
    , mOptions(options)
    , mResponder(options, service)
{
}

TCloudPeerServer::~TCloudPeerServer() = default;

void TCloudPeerServer::acceptConnections()
{
    while (QTcpSocket *socket = mServer->nextPendingConnection())
        new TCloudPeerConnection(socket, mResponder, mOptions.delayMs, this);
}

QUrl TCloudPeerServer::entryPoint() const
{
    QUrl url;
    url.setScheme(mOptions.plainHttp ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(mServer ? mServer->serverPort() : mOptions.port);
    url.setPath(QStringLiteral("/httpibase/"));
    return url;
}

bool TCloudPeerServer::listen(QString *error)
{
    if (mOptions.plainHttp) {
        mServer = std::make_unique<QTcpServer>();
    } else {
        QSslConfiguration configuration;
        if (!tlsConfiguration(mOptions, configuration, error))
            return false;
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(configuration);
        mServer = std::move(server);
    }
    // Handshakes finish before a connection is pending.
    connect(mServer.get(), &QTcpServer::pendingConnectionAvailable, this, &TCloudPeerServer::acceptConnections);
    if (!mServer->listen(QHostAddress::LocalHost, mOptions.port)) {
        *error = mServer->errorString();
        return false;
    }
    mResponder.setPort(mServer->serverPort());
    return true;
}
