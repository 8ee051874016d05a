#include "cloud_peer_server.h"

#include "cloud_peer_answer_stream.h"
#include "cloud_peer_attachments.h"
#include "cloud_peer_media.h"
#include "cloud_peer_request_reader.h"
#include "cloud_peer_responder.h"

#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>

#include <microhttpd.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>

#include <chrono>
#include <vector>
#include <memory>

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

// The certificate chain and private key in PEM, checked here so that a wrong file is
// named rather than reported as a failed start of the TLS library.
bool readTlsFiles(const TCloudPeerOptions &options, QByteArray &certificatePem, QByteArray &keyPem, QString *error)
{
    if (!readFile(options.certificateFile, certificatePem, error) || !readFile(options.keyFile, keyPem, error))
        return false;
    if (QSslCertificate::fromData(certificatePem, QSsl::Pem).isEmpty()) {
        *error = QStringLiteral("%1 holds no certificate").arg(options.certificateFile);
        return false;
    }
    if (QSslKey(keyPem, QSsl::Ec, QSsl::Pem).isNull() && QSslKey(keyPem, QSsl::Rsa, QSsl::Pem).isNull()) {
        *error = QStringLiteral("%1 holds no usable private key").arg(options.keyFile);
        return false;
    }
    return true;
}

// One request while it arrives.
struct TExchange
{
    TCloudPeerHttpRequest request;
    bool tooLarge = false;
    // The bytes of the body received so far, kept or not.
    qint64 received = 0;
    // A body past the cap of those before sign-in, of a signed-in user.
    bool bodyAdmitted = false;
    // A body past that cap of anyone else: only its first bytes are kept.
    bool discarding = false;
    // The length the head announced; -1 when it named none.
    qint64 announced = -1;
};

QByteArray clientAddressOf(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    const sockaddr *address = info->client_addr;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr, text, sizeof text);
    return QByteArray(text);
}

MHD_Result addHeader(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    auto *request = static_cast<TCloudPeerHttpRequest *>(cls);
    request->headers.append({QByteArray(key).toLower(), QByteArray(value ? value : "")});
    return MHD_YES;
}

// The connection's thread reads what the worker writes; it may wait for it, since the
// thread serves this connection alone.
ssize_t readStream(void *cls, uint64_t, char *buffer, size_t max)
{
    const qsizetype read = (*static_cast<std::shared_ptr<TCloudPeerAnswerStream> *>(cls))->read(buffer, qsizetype(max));
    if (read > 0)
        return ssize_t(read);
    return read == 0 ? MHD_CONTENT_READER_END_OF_STREAM : MHD_CONTENT_READER_END_WITH_ERROR;
}

// Called once the response is sent or the connection is gone: the worker stops writing,
// and the request it reads stays until it is done.
void endStream(void *cls)
{
    auto *stream = static_cast<std::shared_ptr<TCloudPeerAnswerStream> *>(cls);
    (*stream)->abandon();
    (*stream)->waitUntilDone();
    delete stream;
}

MHD_Response *responseOf(const TCloudPeerHttpReply &reply)
{
    if (!reply.stream)
        return MHD_create_response_from_buffer(size_t(reply.body.size()), const_cast<char *>(reply.body.constData()),
                                               MHD_RESPMEM_MUST_COPY);
    auto *stream = new std::shared_ptr<TCloudPeerAnswerStream>(reply.stream);
    MHD_Response *response =
        MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 64 * 1024, &readStream, stream, &endStream);
    if (!response)
        endStream(stream);
    return response;
}

MHD_Result send(MHD_Connection *connection, const TCloudPeerHttpReply &reply, bool close)
{
    MHD_Response *response = responseOf(reply);
    if (!response)
        return MHD_NO;
    for (const auto &[name, value] : reply.headers)
        MHD_add_response_header(response, name.constData(), value.constData());
    if (close)
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, unsigned(reply.status), response);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result tooLarge(MHD_Connection *connection)
{
    TCloudPeerHttpReply reply;
    reply.status = MHD_HTTP_CONTENT_TOO_LARGE;
    reply.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    reply.body = "The request is larger than this service accepts\n";
    return send(connection, reply, true);
}

// The most a body to the path may hold: media and attachment uploads and the protocol
// documents of signed-in users may be large; anything else is small.
qint64 bodyCapOf(const QByteArray &path)
{
    if (TCloudPeerServer::isUploadPath(path) || TCloudPeerResponder::isEntryPath(path))
        return TCloudPeerServer::MaxBodyBytes;
    return TCloudPeerServer::MaxUnsignedBodyBytes;
}

MHD_Result handle(void *cls, MHD_Connection *connection, const char *url, const char *method, const char *,
                  const char *uploadData, size_t *uploadDataSize, void **context)
{
    auto *server = static_cast<TCloudPeerServer *>(cls);
    auto *exchange = static_cast<TExchange *>(*context);
    if (!exchange) {
        auto made = std::make_unique<TExchange>();
        made->request.method = method;
        made->request.path = url;
        made->request.clientAddress = clientAddressOf(connection);
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &addHeader, &made->request);
        *context = made.release();
        if (const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD))
            server->arrivalDeadline().headArrived(connection, info->connect_fd);
        // A body announced larger than allowed is refused before it is read.
        const char *length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        bool ok = false;
        const qint64 announced = length ? QByteArray(length).toLongLong(&ok) : -1;
        auto *arrived = static_cast<TExchange *>(*context);
        arrived->announced = ok ? announced : -1;
        if (ok && announced > bodyCapOf(url)) {
            arrived->tooLarge = true;
            return tooLarge(connection);
        }
        return MHD_YES;
    }
    if (*uploadDataSize > 0) {
        const qint64 size = exchange->received + qint64(*uploadDataSize);
        if (!exchange->tooLarge && size > bodyCapOf(exchange->request.path)) {
            exchange->tooLarge = true;
            exchange->request.body.clear();
            *uploadDataSize = 0;
            return tooLarge(connection);
        }
        exchange->received = size;
        if (!exchange->tooLarge && !exchange->discarding && !exchange->bodyAdmitted
            && size > TCloudPeerServer::MaxUnsignedBodyBytes && !TCloudPeerServer::isUploadPath(exchange->request.path)) {
            // Only a signed-in user's document may be larger: its head must name a live
            // session. Any other is read to its end without being kept, and refused.
            exchange->request.body.append(uploadData, qsizetype(*uploadDataSize));
            *uploadDataSize = 0;
            exchange->bodyAdmitted = server->admitsLargeBody(exchange->request);
            exchange->discarding = !exchange->bodyAdmitted;
            // The room for the rest at once (the cap bounds the announced length), rather
            // than growing and copying the body as it comes.
            if (exchange->bodyAdmitted && exchange->announced > size)
                exchange->request.body.reserve(qsizetype(exchange->announced));
            return MHD_YES;
        }
        if (!exchange->tooLarge && !exchange->discarding)
            exchange->request.body.append(uploadData, qsizetype(*uploadDataSize));
        *uploadDataSize = 0;
        return MHD_YES;
    }
    if (exchange->tooLarge)
        return MHD_YES;
    // What the service answers to the head of a document refused for its size: a sign-in is
    // too large; another request's session has ended.
    if (exchange->discarding && TCloudPeerServer::isSignIn(exchange->request))
        return tooLarge(connection);
    server->arrivalDeadline().answering(connection);
    const MHD_ConnectionInfo *socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    const int descriptor = socket ? socket->connect_fd : -1;
    const TCloudPeerHttpReply reply = server->answer(
        exchange->request, [descriptor] { return descriptor >= 0 && TCloudPeerServer::peerHasClosed(descriptor); });
    if (reply.closeWithoutAnswer)
        return MHD_NO;
    // A redirected client goes on over a new connection.
    return send(connection, reply, reply.status >= 300 && reply.status < 400);
}

void completed(void *cls, MHD_Connection *connection, void **context, MHD_RequestTerminationCode)
{
    const auto *exchange = static_cast<TExchange *>(*context);
    // What a large body held goes back to the system, rather than stay with the allocator's
    // arena of this connection's thread.
    const bool large = exchange && exchange->received > TCloudPeerServer::MaxUnsignedBodyBytes;
    delete exchange;
    *context = nullptr;
    if (large)
        malloc_trim(0);
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (info)
        static_cast<TCloudPeerServer *>(cls)->arrivalDeadline().awaiting(connection, info->connect_fd);
}

void connectionChanged(void *cls, MHD_Connection *connection, void **, MHD_ConnectionNotificationCode code)
{
    TCloudPeerArrivalDeadline &deadline = static_cast<TCloudPeerServer *>(cls)->arrivalDeadline();
    if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
        deadline.closed(connection);
        return;
    }
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (info)
        deadline.opened(connection, info->connect_fd);
}

} // namespace

TCloudPeerServer::TCloudPeerServer(const TCloudPeerOptions &options, const QSqlDatabase &owner, QObject *parent)
    : QObject(parent)
    , mOptions(options)
    , mWorkers(options, owner)
    , mArrivalDeadline(std::chrono::milliseconds(qint64(options.headDeadlineSecs) * 1000),
                       std::chrono::milliseconds(qint64(options.requestDeadlineSecs) * 1000))
{
}

bool TCloudPeerServer::isUploadPath(const QByteArray &path)
{
    return TCloudPeerMedia::isUploadPath(path) || TCloudPeerAttachments::isAttachmentPath(path);
}

bool TCloudPeerServer::admitsLargeBody(const TCloudPeerHttpRequest &request)
{
    TCloudPeerRequestReader::Head head;
    QString error;
    return TCloudPeerRequestReader::readHead(request.body, head, &error) && head.name != QLatin1String("start")
           && !head.sessionId.isEmpty() && mWorkers.knowsSession(head.sessionId);
}

bool TCloudPeerServer::isSignIn(const TCloudPeerHttpRequest &request)
{
    TCloudPeerRequestReader::Head head;
    QString error;
    return !TCloudPeerRequestReader::readHead(request.body, head, &error) || head.name == QLatin1String("start");
}

TCloudPeerServer::~TCloudPeerServer()
{
    {
        const std::lock_guard lock(mHoldMutex);
        mStopping = true;
    }
    mHoldEnd.notify_all();
    // The connections waiting for a worker get the answer of a stopping service first.
    mWorkers.stop();
    if (mDaemon)
        MHD_stop_daemon(mDaemon);
}

TCloudPeerHttpReply TCloudPeerServer::answer(const TCloudPeerHttpRequest &request, const std::function<bool()> &clientGone)
{
    if (mOptions.delayMs > 0)
        QThread::msleep(ulong(mOptions.delayMs));
    TCloudPeerHttpReply reply = mWorkers.answer(request, clientGone);
    // A sign-in that waits for its turn waits here, its worker free, and is asked again.
    if (reply.turnWaitMs > 0) {
        const auto turn = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.turnWaitMs);
        bool gone = false;
        {
            std::unique_lock lock(mHoldMutex);
            while (!mStopping && !gone && std::chrono::steady_clock::now() < turn) {
                mHoldEnd.wait_for(lock, std::chrono::milliseconds(20));
                gone = clientGone && clientGone();
            }
        }
        if (gone || mStopping) {
            TCloudPeerHttpReply dropped;
            dropped.closeWithoutAnswer = true;
            return dropped;
        }
        TCloudPeerHttpRequest taken = request;
        taken.turnTaken = true;
        reply = mWorkers.answer(taken, clientGone);
    }
    if (!mOptions.holdAnswersSwitch.isEmpty() && QFile::exists(mOptions.holdAnswersSwitch)) {
        const QString holdSwitch = mOptions.holdAnswersSwitch;
        reply.holdWhile = [holdSwitch, held = reply.holdWhile] {
            return QFile::exists(holdSwitch) || (held && held());
        };
    }
    if (reply.holdWhile) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(MaxHoldSecs);
        std::unique_lock lock(mHoldMutex);
        while (!mStopping && std::chrono::steady_clock::now() < until && reply.holdWhile())
            mHoldEnd.wait_for(lock, std::chrono::milliseconds(20));
    }
    return reply;
}

bool TCloudPeerServer::peerHasClosed(int socket)
{
    // The connection's thread reads nothing while its request is answered: what the
    // socket says now is the peer's end of its sending, or a reset.
    pollfd state{socket, POLLRDHUP, 0};
    return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

QUrl TCloudPeerServer::entryPoint() const
{
    QUrl url;
    url.setScheme(mOptions.plainHttp ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(mDaemon ? mPort : mOptions.port);
    url.setPath(QStringLiteral("/httpibase/"));
    return url;
}

bool TCloudPeerServer::listen(QString *error)
{
    unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO;
    if (!mOptions.plainHttp) {
        if (!readTlsFiles(mOptions, mCertificatePem, mKeyPem, error))
            return false;
        flags |= MHD_USE_TLS;
    }
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(mOptions.port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    std::vector<MHD_OptionItem> items = {
        {MHD_OPTION_SOCK_ADDR, 0, &address},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, MaxHeaderBytes, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, mOptions.maxConnections, nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, mOptions.maxConnectionsPerAddress, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, IdleTimeoutSecs, nullptr},
        // A thread for each of a school's connections: each needs little of a stack.
        {MHD_OPTION_THREAD_STACK_SIZE, ConnectionStackBytes, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&completed), this},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&connectionChanged), this},
    };
    if (!mOptions.plainHttp) {
        items.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char *>(mCertificatePem.constData())});
        items.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char *>(mKeyPem.constData())});
        // GnuTLS's usual choices, less every protocol version before TLS 1.2.
        items.push_back({MHD_OPTION_HTTPS_PRIORITIES, 0,
                         const_cast<char *>("NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2")});
    }
    items.push_back({MHD_OPTION_END, 0, nullptr});
    mDaemon = MHD_start_daemon(flags, mOptions.port, nullptr, nullptr, &handle, this, MHD_OPTION_ARRAY, items.data(),
                               MHD_OPTION_END);
    if (!mDaemon) {
        *error = QStringLiteral("cannot listen on 127.0.0.1 port %1").arg(mOptions.port);
        return false;
    }
    const MHD_DaemonInfo *info = MHD_get_daemon_info(mDaemon, MHD_DAEMON_INFO_BIND_PORT);
    mPort = info ? info->port : mOptions.port;
    if (!mWorkers.start(mPort, error)) {
        MHD_stop_daemon(mDaemon);
        mDaemon = nullptr;
        return false;
    }
    return true;
}
