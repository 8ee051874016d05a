#include "cloud_peer_responder.h"

#include "cloud_peer_service.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtXml/QDomDocument>

#include <chrono>

using THttpIBase::RequestBase;

namespace {

const QByteArray EntryPoint = QByteArrayLiteral("/httpibase/");
// The maker's support download location, of which the service serves the browser content
// and the files of its support folder.
const QByteArray SupportPath = QByteArrayLiteral("/support/");
const QByteArray BrowserContentFile = QByteArrayLiteral("browser_content_v6.json");

} // namespace

TCloudPeerResponder::TCloudPeerResponder(const TCloudPeerOptions &options, TCloudPeerService &service)
    : mOptions(options)
    , mService(service)
{
}

TCloudPeerHttpReply TCloudPeerResponder::answer(const TCloudPeerHttpRequest &request)
{
    if (TCloudPeerMedia::isMediaPath(request.path))
        return mService.media().answer(request);
    if (TCloudPeerAttachments::isAttachmentPath(request.path))
        return mService.attachments().answer(request);
    if (request.path.startsWith(SupportPath))
        return supportReply(request);
    if (!isEntryPath(request.path))
        return plainTextReply(404, "Not Found", "Not found\n");
    if (request.method != "POST")
        return plainTextReply(405, "Method Not Allowed", "Only POST is served\n");

    if (!mOptions.redirectUrl.isEmpty() && request.path == EntryPoint) {
        TCloudPeerHttpReply reply = plainTextReply(307, "Temporary Redirect", QByteArray());
        reply.headers.append({"Location", withPort(mOptions.redirectUrl).toUtf8()});
        return reply;
    }

    TCloudPeerRequestReader::Head head;
    QString parseError;
    if (!TCloudPeerRequestReader::readHead(request.body, head, &parseError)) {
        return xmlReply(RequestBase::errorDocument(TErrorTypeNS::etInvalidRequest,
                                                   QStringLiteral("invalid request: %1").arg(parseError)));
    }
    const QString &requestName = head.name;
    // Tests turn the switch on to see how clients take a connection lost during a run.
    if (!mOptions.dropConnectionSwitch.isEmpty() && QFile::exists(mOptions.dropConnectionSwitch)) {
        TCloudPeerHttpReply reply;
        reply.closeWithoutAnswer = true;
        return reply;
    }
    if (mOptions.fault != TCloudPeerOptions::Fault::None)
        return faultReply(requestName);
    if (mOptions.errorDocument)
        return xmlReply(configuredErrorDocument());
    if (requestName == QLatin1String("start") && !mOptions.startRedirectUrl.isEmpty())
        return xmlReply(startRedirectDocument());
    TCloudPeerHttpReply reply =
        xmlReply(mService.answer(request.body, head, QString::fromLatin1(request.clientAddress), request.turnTaken));
    if (mService.signInTurnWaitMs() > 0) {
        reply.turnWaitMs = mService.signInTurnWaitMs();
        return reply;
    }
    // A wrong password's answer waits on the connection's thread; the worker goes on.
    if (mService.answerHoldMs() > 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(mService.answerHoldMs());
        reply.holdWhile = [until] { return std::chrono::steady_clock::now() < until; };
    }
    return reply;
}

// Written here rather than by the shared encoder: the type attribute may be anything,
// or missing, to show how clients read a service that errs.
QByteArray TCloudPeerResponder::configuredErrorDocument() const
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("error"));
    if (mOptions.errorTypeGiven && !mOptions.errorType.isEmpty())
        root.setAttribute(QStringLiteral("type"), mOptions.errorType);
    root.appendChild(document.createTextNode(mOptions.errorText));
    document.appendChild(root);
    return RequestBase::documentBytes(document);
}

TCloudPeerHttpReply TCloudPeerResponder::faultReply(const QString &requestName) const
{
    using Fault = TCloudPeerOptions::Fault;
    switch (mOptions.fault) {
    case Fault::EmptyBody:
        return xmlReply(QByteArray());
    case Fault::HtmlPage: {
        // Long enough that a client must cut it when it reports it.
        QByteArray page = "<!DOCTYPE html>\n<html><head><title>Maintenance</title></head><body>\n";
        for (int line = 0; page.size() < 16 * 1024; ++line)
            page += "<p>The service is down for maintenance (" + QByteArray::number(line) + ").</p>\n";
        page += "</body></html>\n";
        TCloudPeerHttpReply reply = plainTextReply(200, "OK", page);
        reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        return reply;
    }
    case Fault::BrokenXml:
        return xmlReply("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + requestName.toUtf8()
                        + "Response version=\"1025\">\n <open>\n</" + requestName.toUtf8() + "Response>\n");
    case Fault::WrongTag: {
        QString tag = requestName + QStringLiteral("Response");
        tag[0] = tag[0].isUpper() ? tag[0].toLower() : tag[0].toUpper();
        QDomDocument document;
        QDomElement root = RequestBase::newResponseDoc(document, requestName, mOptions.version);
        root.setTagName(tag);
        return xmlReply(RequestBase::documentBytes(document));
    }
    case Fault::HttpError:
        return plainTextReply(503, "Service Unavailable", "The service is unavailable\n");
    case Fault::CloseConnection: {
        TCloudPeerHttpReply reply;
        reply.closeWithoutAnswer = true;
        return reply;
    }
    case Fault::None:
        break;
    }
    return xmlReply(QByteArray());
}

// A service that signs no one in itself and names the endpoint that does.
QByteArray TCloudPeerResponder::startRedirectDocument() const
{
    QDomDocument document;
    QDomElement root = RequestBase::newResponseDoc(document, QStringLiteral("start"), mOptions.version);
    if (mOptions.version.isEmpty())
        root.removeAttribute(QStringLiteral("version"));
    root.setAttribute(QStringLiteral("redirecturl"), withPort(mOptions.startRedirectUrl));
    return RequestBase::documentBytes(document);
}

TCloudPeerHttpReply TCloudPeerResponder::supportReply(const TCloudPeerHttpRequest &request) const
{
    if (request.method != "GET")
        return plainTextReply(405, "Method Not Allowed", "Only GET is served\n");
    const QByteArray name = request.path.mid(SupportPath.size());
    if (name == BrowserContentFile) {
        if (mOptions.browserContent.isEmpty())
            return plainTextReply(404, "Not Found", "Not found\n");
        TCloudPeerHttpReply reply;
        reply.headers = {{"Content-Type", "application/json"}};
        reply.body = mOptions.browserContent;
        return reply;
    }
    // Files of the folder and of its folders, each part of the path a plain name (none
    // starts with a dot): no path reaches beyond the folder.
    static const QRegularExpression filePath(
        QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}(/[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}){0,7}$"));
    QFile file(QDir(mOptions.supportFolder).filePath(QString::fromLatin1(name)));
    if (mOptions.supportFolder.isEmpty() || !filePath.match(QString::fromLatin1(name)).hasMatch()
        || !QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return plainTextReply(404, "Not Found", "Not found\n");
    TCloudPeerHttpReply reply;
    reply.body = file.readAll();
    if (name.endsWith(".xml")) {
        // The versions file names the downloads at this service's own address, and the
        // content version of its database as the one the program is to have.
        reply.body = withPort(QString::fromUtf8(reply.body))
                         .replace(QStringLiteral("{content}"), QString::number(mService.contentVersion()))
                         .toUtf8();
        reply.headers = {{"Content-Type", "application/xml"}};
    } else if (name.endsWith(".html")) {
        reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    } else if (name.endsWith(".csv")) {
        reply.headers = {{"Content-Type", "text/csv; charset=utf-8"}};
    } else {
        reply.headers = {{"Content-Type", "application/octet-stream"}};
    }
    return reply;
}

bool TCloudPeerResponder::isEntryPath(const QByteArray &path)
{
    return path.startsWith(EntryPoint);
}

void TCloudPeerResponder::setPort(quint16 port)
{
    mPort = port;
    const QString baseUrl =
        QStringLiteral("%1://127.0.0.1:%2").arg(mOptions.plainHttp ? QStringLiteral("http") : QStringLiteral("https"))
            .arg(port);
    mService.media().setBaseUrl(baseUrl);
    mService.attachments().setBaseUrl(baseUrl);
}

QString TCloudPeerResponder::withPort(QString url) const
{
    return url.replace(QStringLiteral("{port}"), QString::number(mPort));
}

TCloudPeerHttpReply TCloudPeerResponder::xmlReply(QByteArray document) const
{
    if (mOptions.scramble)
        RequestBase::xorResponse(document, mOptions.cloudSettings.responseKey);
    TCloudPeerHttpReply reply;
    reply.headers = {{"Content-Type", "application/octet-stream"}};
    reply.body = document;
    return reply;
}
