/*
 * Posts one XML request at a time to the current host and blocks in a local event loop until the
 * reply finishes, the user cancels or the time runs out. Both sendRequest() overloads claim the
 * busy flag and share roundTrip(); one then parses the response into a DOM document, the other
 * streams it to the caller's reader. The task result ties the parts together: slots that run
 * during the wait or the parse record their error there, and the code that resumes checks it
 * before it trusts the reply.
 */
#include "database/http_ibase/request_transport.h"

#include "database/http_ibase/cloud_interaction.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/endpoint_policy.h"
#include "database/http_ibase_common/http_ibase_logging_p.h"
#include "database/http_ibase/xml_input_buffer.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QMetaEnum>
#include <QtCore/QScopeGuard>
#include <QtCore/QXmlStreamReader>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtXml/QDomDocument>

namespace THttpIBase {

namespace {

// The user texts of the cloud connection are translated in the driver's context.
constexpr const char *DriverContext = "THttpIBase::Driver";
// How much of a body that is not XML goes into the detail of the error.
constexpr qsizetype BodyDetailLimit = 10240;
// The wait window appears only for slow requests: a reply after 400 ms stops the timer before it
// fires, one after 3 s has shown the window for about two.
constexpr int ProgressDelayMs = 1000;

// A code without an enumerator gives a null key and so an empty name.
QString networkErrorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

QString joined(const QStringList &texts)
{
    return texts.join(QStringLiteral(", "));
}

} // namespace

// The SSL signal is connected on the network manager and so covers each reply it creates. Both
// timers are single-shot: they fire at most once for each start.
TRequestTransport::TRequestTransport(TTaskResult &taskResult, LastErrorSink lastErrorSink, QObject *parent)
    : QObject(parent)
    , mTaskResult(taskResult)
    , mLastErrorSink(std::move(lastErrorSink))
    , mProgress(TCloudInteraction::createProgress())
{
    qRegisterMetaType<QList<QSslError>>();
    mKillTimer.setSingleShot(true);
    mProgressTimer.setSingleShot(true);
    mProgressTimer.setInterval(ProgressDelayMs);
    connect(&mKillTimer, &QTimer::timeout, this, &TRequestTransport::networkKill);
    connect(&mProgressTimer, &QTimer::timeout, this, &TRequestTransport::networkShowProgress);
    connect(&mNetworkManager, &QNetworkAccessManager::sslErrors, this, &TRequestTransport::networkSslErrors);
}

TRequestTransport::~TRequestTransport() = default;

// A failure that a protocol check has already recorded (and logged) in its own result.
bool TRequestTransport::adoptError(const TTaskResult &recorded, QSqlError::ErrorType sqlErrorType)
{
    // The sink runs first, so whatever it does to the task result is overwritten by the full
    // record with its type and detail. The return value is that of the record, false for a
    // failure, which lets callers return it directly.
    if (mLastErrorSink)
        mLastErrorSink(QSqlError(recorded.message(), QString(), sqlErrorType));
    mTaskResult = recorded;
    return mTaskResult.isOk();
}

// The check runs on a RequestBase of its own, whose error is then adopted as this connection's. An
// error element, in whatever letter case, is the service's own answer; any other refused root is a
// response that does not fit the request. The session time-out prompt comes after the error has
// been recorded, and is skipped when no prompt is installed.
bool TRequestTransport::checkResponseRoot(const QDomDocument &response, const QString &requestName)
{
    const QDomElement root = response.documentElement();
    RequestBase check;
    if (check.checkResponseRoot(root, requestName))
        return true;
    const QString tagName = root.tagName();
    if (tagName.toLower() == QLatin1String("error")) {
        qCDebug(lcIbaseClient).noquote() << "Server error: type"
                                             << QMetaEnum::fromType<TErrorType>().valueToKey(check.errorType())
                                             << "message" << check.message();
        adoptError(check, QSqlError::StatementError);
        ICloudPrompt *prompt = TCloudInteraction::prompt();
        if (check.errorType() == TErrorTypeNS::etSessionTimeout && prompt)
            prompt->showSessionTimeout(QCoreApplication::translate(DriverContext, "Cloud session timeout"),
                                       check.message());
        return false;
    }
    if (mTrace)
        qCDebug(lcIbaseClient).noquote() << "Request" << requestName << "response" << tagName << "refused:"
                                             << check.message();
    return adoptError(check, QSqlError::StatementError);
}

// The certificate details go only with the general network error; the proxy errors have texts of
// their own that they would not explain.
void TRequestTransport::classifyNetworkError(QNetworkReply::NetworkError error, const QString &errorText)
{
    QString message;
    const TErrorType errorType = networkErrorType(error, errorText, message);
    setError(message, errorType, QSqlError::ConnectionError,
             errorType == TErrorTypeNS::etNetworkError ? sslDiagnostics() : QString());
}

// Unscrambles the body of a reply without a network error and refuses one that is no
// XML document; the reply is still there for its headers.
bool TRequestTransport::classifyResponseBody(QByteArray &body, qint64 elapsedMs)
{
    // The body is unscrambled in place before the checks below, which look at plain text. A body
    // that was not scrambled goes through unchanged.
    const bool scrambled = RequestBase::isScrambled(body);
    if (scrambled)
        RequestBase::xorResponse(body, TCloudTransportSettings::current().cloud.responseKey);
    if (mTrace)
        qCDebug(lcIbaseClient) << "response transmitted size" << body.size() << "encrypted" << scrambled << "time"
                                   << elapsedMs;
    // Nothing usable from the service counts as a network error, not as an invalid response. The
    // headers go into the detail because they are all that is left to tell who answered.
    if (body.isEmpty()) {
        return setError(QStringLiteral("Server response is empty."), TErrorTypeNS::etNetworkError,
                        QSqlError::ConnectionError,
                        QStringLiteral("HTTP headers:\n") + httpHeadersText(mReply) + sslDiagnostics());
    }
    // The XML declaration must be the very first bytes. A web page from a gateway, starting with
    // "<html>", is refused here, and up to 10240 bytes of it are kept in the detail.
    if (!body.startsWith("<?xml")) {
        return setError(QStringLiteral("Server response is not xml."), TErrorTypeNS::etNetworkError,
                        QSqlError::ConnectionError,
                        QStringLiteral("HTTP headers:\n") + httpHeadersText(mReply) + QStringLiteral("\nBody: ")
                            + QString::fromUtf8(body.left(BodyDetailLimit)) + sslDiagnostics());
    }
    return true;
}

// A host that names its scheme keeps it, whatever useSsl says. Otherwise "host" first becomes
// "//host" and then gets "https:" or "http:" in front. This only builds the text; whether the
// address may be used is decided by the endpoint policy in roundTrip().
QString TRequestTransport::hostUrl(const QString &host, bool useSsl)
{
    if (host.startsWith(QLatin1String("http:")) || host.startsWith(QLatin1String("https:")))
        return host;
    QString url = host;
    if (!url.startsWith(QLatin1String("//")))
        url.prepend(QLatin1String("//"));
    return url.prepend(useSsl ? QLatin1String("https:") : QLatin1String("http:"));
}

// A missing reply gives an empty text, so error paths can call this without a test.
QString TRequestTransport::httpHeadersText(const QNetworkReply *reply)
{
    QString text;
    if (!reply)
        return text;
    for (const QNetworkReply::RawHeaderPair &header : reply->rawHeaderPairs())
        text += QString::fromLatin1(header.first) + QStringLiteral(": ") + QString::fromLatin1(header.second)
                + QLatin1Char('\n');
    return text;
}

// The error is recorded before the reply is aborted: the abort gives the reply an error of its
// own, and roundTrip() ignores that one once the task result holds a failure. Without a wait loop
// the Cancel comes during the parse, where the recorded error alone makes the input end. One that
// arrives between requests is dropped when the next round trip clears the task result.
void TRequestTransport::networkCancelled()
{
    qCDebug(lcIbaseClient) << "networkCancelled";
    setError(QCoreApplication::translate(DriverContext, "User cancelled"), TErrorTypeNS::etUserCancelled,
             QSqlError::ConnectionError);
    if (mWaitLoop) {
        mWaitLoop->quit();
        if (mReply)
            mReply->abort();
    }
}

// Proxy failures get a type and a translated text of their own; everything else keeps Qt's text as
// a general network error. The refused tunnel is compared with Qt's own translation of the phrase,
// since the reply's error text is already translated. An unknown error with another text leaves
// the switch and ends as a general one.
TErrorType TRequestTransport::networkErrorType(QNetworkReply::NetworkError error, const QString &errorText,
                                               QString &message)
{
    switch (error) {
    case QNetworkReply::ProxyAuthenticationRequiredError:
        message = QCoreApplication::translate(DriverContext, "Your proxy server requires authentication.");
        return TErrorTypeNS::etNetworkProxyAuthRequired;
    case QNetworkReply::ProxyNotFoundError:
        message = QCoreApplication::translate(DriverContext, "The proxy server could not be found.");
        return TErrorTypeNS::etNetworkProxyNotFound;
    case QNetworkReply::UnknownNetworkError:
        // Qt reports a proxy that refuses the tunnel this way, recognisable only by its text.
        if (errorText != QCoreApplication::translate("QHttpSocketEngine", "Proxy connection refused"))
            break;
        Q_FALLTHROUGH();
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyTimeoutError:
        message = QCoreApplication::translate(DriverContext, "An error occurred communicating with the proxy server.");
        return TErrorTypeNS::etNetworkProxyError;
    default:
        break;
    }
    message = errorText;
    return TErrorTypeNS::etNetworkError;
}

// Ends the wait only. Success and failure both arrive here, and roundTrip() tells them apart
// afterwards.
void TRequestTransport::networkFinished()
{
    if (mTrace)
        qCDebug(lcIbaseClient) << "networkFinished";
    if (mWaitLoop)
        mWaitLoop->quit();
}

// The reply is left running here; roundTrip() finds the recorded time-out after the loop and
// aborts it then. A timer that fires with no wait in progress has no effect.
void TRequestTransport::networkKill()
{
    qCDebug(lcIbaseClient) << "networkKill";
    if (!mWaitLoop)
        return;
    setError(QCoreApplication::translate(DriverContext, "Request has timed-out"), TErrorTypeNS::etNetworkKilled,
             QSqlError::ConnectionError);
    mWaitLoop->quit();
}

// The window is shown only while the loop really runs, so a late timer event cannot leave it open
// after the wait.
void TRequestTransport::networkShowProgress()
{
    qCDebug(lcIbaseClient) << "networkShowProgress";
    if (mProgress && mWaitLoop && mWaitLoop->isRunning())
        mProgress->showWait();
}

void TRequestTransport::networkSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    Q_UNUSED(reply)
    // Never ignored: the handshake fails and the reply reports it; these texts explain why.
    for (const QSslError &error : errors) {
        // The issuer is named, not the certificate's subject, so the text tells who signed the
        // refused certificate. Each field may hold several values, hence the joined lists.
        const QSslCertificate certificate = error.certificate();
        const QString organisations = joined(certificate.issuerInfo(QSslCertificate::Organization));
        const QString commonNames = joined(certificate.issuerInfo(QSslCertificate::CommonName));
        qCDebug(lcIbaseClient).noquote() << error.errorString() << "O:" << organisations << "CN:" << commonNames;
        mSslErrorTexts += QStringLiteral("%1 [O: %2, CN: %3]").arg(error.errorString(), organisations, commonNames);
    }
}

// Expects flags to hold the caller's default, which shuts out user input, and widens it only for a
// window with a Cancel button. Without a progress object, or when prepareWait() declines, the
// request waits with nothing shown.
void TRequestTransport::prepareProgress(QEventLoop::ProcessEventsFlags &flags)
{
    if (!mProgress)
        return;
    QObject *shared = mProgress->cancelSource();
    if (shared) {
        // The connection to a shared window's Cancel stays until another window takes its place.
        if (mCancelSource != shared) {
            // The old window is disconnected first, or its Cancel would still end requests that it
            // no longer shows. The source is known only as a QObject, so the connection goes by
            // name: its signal must be called cancelled() and take no arguments, and a mismatch
            // shows up only at run time.
            if (mCancelSource)
                disconnect(mCancelSource, SIGNAL(cancelled()), this, SLOT(networkCancelled()));
            mCancelSource = shared;
            connect(shared, SIGNAL(cancelled()), this, SLOT(networkCancelled()));
        }
        // The Cancel button must stay pressable while the request waits.
        flags = QEventLoop::AllEvents;
    } else if (mProgress->prepareWait(QCoreApplication::translate(DriverContext, "Accessing server"))) {
        // Only the time-out can end this wait early: the window has no Cancel button.
        mProgressTimer.start();
    }
}

// One redirect per request is accepted, and only if the policy agrees. The first raises the count
// to 1 and may pass; a second raises it to 2 and is refused wherever it leads. A relative target
// is resolved against the request's address before the check. User names and passwords in the
// address are stripped before it is logged or kept.
void TRequestTransport::redirected(QNetworkReply *reply, const QUrl &from, const QUrl &target)
{
    const QUrl resolved = from.resolved(target);
    ++mRedirectCount;
    const TEndpointPolicy policy(TCloudTransportSettings::current().developerLoopbackHttp, mServiceEndpoints);
    if (mRedirectCount == 1 && policy.isRedirectAllowed(from, resolved)) {
        qCDebug(lcIbaseClient).noquote() << "Redirected to" << resolved.toString(QUrl::RemoveUserInfo);
        // Under the user-verified policy Qt holds the redirect back until this signal is emitted.
        Q_EMIT reply->redirectAllowed();
        return;
    }
    // Kept so that roundTrip() can name the refused target; the abort alone would look like a
    // plain cancelled operation.
    mRefusedRedirect = resolved.toString(QUrl::RemoveUserInfo);
    // Not from within the reply's own signal, which Qt does not expect.
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

// Also resets the connection's last error through the sink, which roundTrip() does not do when it
// clears the task result for a new request.
void TRequestTransport::resetError()
{
    mTaskResult.clear();
    if (mLastErrorSink)
        mLastErrorSink(QSqlError());
    mSslErrorTexts.clear();
}

// Claims the transport for one request. The caller must release the flag when it is done, and only
// if this returned true: a refused nested call that cleared it would open the transport while the
// outer request still runs.
bool TRequestTransport::beginRequest(const QString &requestName)
{
    if (mTrace)
        qCDebug(lcIbaseClient).noquote() << "sendRequest:" << requestName << "to" << mCurrentHost;
    if (mBusy) {
        // Called from an event that the wait of another request, or the parse of its
        // response, let through. That request finds this error and fails with it.
        return setError(QCoreApplication::translate(DriverContext, "Nested cloud request with %1, last %2")
                            .arg(requestName, mLastRequestName),
                        TErrorTypeNS::etClientLogic, QSqlError::StatementError);
    }
    mBusy = true;
    return true;
}

bool TRequestTransport::parseResponse(const QByteArray &responseBody, QEventLoop::ProcessEventsFlags flags,
                                      const QString &requestName, QDomDocument &response)
{
    // The buffer is given the task result and the wait's event flags, because events are let
    // through during the parse too and a Cancel must be able to end it.
    TXmlInputBuffer input(responseBody, &mTaskResult, flags);
    if (!input.open(QIODevice::ReadOnly)) {
        return setError(QStringLiteral("unable to open response buffer - ") + input.errorString(),
                        TErrorTypeNS::etInvalidServerResponse, QSqlError::StatementError);
    }
    QString parseError;
    int line = 0;
    int column = 0;
    // Namespace processing is off, so tag names stay as written, prefix included.
    const bool parsed = response.setContent(&input, false, &parseError, &line, &column);
    // A Cancel during the parse has recorded its own error.
    if (!mTaskResult.isOk())
        return false;
    if (!parsed) {
        if (mTrace)
            qCDebug(lcIbaseClient).noquote() << "Invalid xml line" << line << parseError;
        return setError(QStringLiteral("invalid xml, line %1 %2").arg(line).arg(parseError),
                        TErrorTypeNS::etInvalidServerResponse, QSqlError::StatementError);
    }
    return checkResponseRoot(response, requestName);
}

// Returns true only with an unscrambled body that starts as XML in responseBody. The flags are
// handed back because the parse that follows lets events through under the same rules as the wait.
bool TRequestTransport::roundTrip(const QDomDocument &request, const QString &requestName, QByteArray &responseBody,
                                  QEventLoop::ProcessEventsFlags &flags)
{
    // What the previous request left behind is cleared only after beginRequest() has accepted this
    // one, so a refused nested call leaves its error standing for the outer request to find.
    mTaskResult.clear();
    mLastRequestName = requestName;
    mSslErrorTexts.clear();
    mRedirectCount = 0;
    mRefusedRedirect.clear();

    const TCloudTransportSettings &settings = TCloudTransportSettings::current();
    const QUrl url(mCurrentHost, QUrl::TolerantMode);
    const TEndpointPolicy policy(settings.developerLoopbackHttp, mServiceEndpoints);
    // Checked before the request is posted, so nothing of it leaves for an address that the policy
    // refuses.
    if (!policy.isEndpointAllowed(url)) {
        return setError(QCoreApplication::translate(DriverContext,
                                                    "Cloud requests are sent over https only; %1 was refused.")
                            .arg(url.toString(QUrl::RemoveUserInfo)),
                        TErrorTypeNS::etNetworkError, QSqlError::ConnectionError);
    }

    flags = QEventLoop::ExcludeUserInputEvents;
    prepareProgress(flags);

    const QByteArray body = request.toByteArray(1);

    QNetworkRequest httpRequest(url);
    if (!settings.userAgent.isEmpty())
        httpRequest.setRawHeader("User-Agent", settings.userAgent);
    httpRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    // Every redirect is checked here; Qt's own limit must not cut in before that check.
    httpRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    httpRequest.setMaximumRedirectsAllowed(2);
    if (mReply)
        mReply->deleteLater();
    QNetworkReply *reply = mNetworkManager.post(httpRequest, body);
    // Counts posts, whatever comes of them. A request refused by the policy or as nested is not
    // counted, and a followed redirect does not count again.
    ++mPostedRequests[requestName];
    mReply = reply;
    connect(reply, &QNetworkReply::finished, this, &TRequestTransport::networkFinished);
    connect(reply, &QNetworkReply::redirected, this,
            [this, reply, url](const QUrl &target) { redirected(reply, url, target); });

    // One limit covers the whole exchange, an accepted redirect included; arriving data does not
    // extend it. A setting of 30 seconds gives 30000 ms.
    mKillTimer.stop();
    mKillTimer.setInterval(mResponseTimeoutSecs * 1000);
    mKillTimer.start();

    // The pointer is set only while the loop runs, and the slots take it as the sign that a
    // request is waiting. It must be reset before the loop goes out of scope.
    QEventLoop waitLoop;
    mWaitLoop = &waitLoop;
    waitLoop.exec(flags);
    mWaitLoop = nullptr;

    // With a limit of 60000 ms and 45000 ms remaining, 15000 ms have passed. A timer that is no
    // longer active has fired, so the full limit was used.
    const qint64 elapsedMs =
        mKillTimer.isActive() ? mKillTimer.interval() - mKillTimer.remainingTime() : mKillTimer.interval();
    mKillTimer.stop();
    mProgressTimer.stop();
    if (mProgress)
        mProgress->endWait();

    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    if (mTrace)
        qCDebug(lcIbaseClient).noquote() << "reply error" << networkErrorName(error) << errorText;

    // The order decides which cause is reported. An error recorded during the wait (Cancel,
    // time-out, nested request) stands first, then a refused redirect, whose abort also shows up
    // as a reply error, then the network error itself. The body is read only when none of these
    // applies.
    if (mTaskResult.isOk()) {
        if (!mRefusedRedirect.isEmpty()) {
            setError(QCoreApplication::translate(DriverContext, "The redirect to %1 was refused.").arg(mRefusedRedirect),
                     TErrorTypeNS::etNetworkError, QSqlError::ConnectionError);
        } else if (error != QNetworkReply::NoError) {
            // Never the request itself: the start request carries the password.
            qCDebug(lcIbaseClient) << "Network error:  request length" << body.size();
            classifyNetworkError(error, errorText);
        } else {
            responseBody = reply->readAll();
            // The return value is not needed: a refused body is recorded in the task result, which
            // the last line returns.
            classifyResponseBody(responseBody, elapsedMs);
        }
    } else {
        qCDebug(lcIbaseClient) << "Timeout error:  request length" << body.size() << "elapsed" << elapsedMs;
    }

    // Deleting a reply that still runs (time-out, nested request) aborts it.
    disconnect(reply, nullptr, this, nullptr);
    if (reply->isRunning())
        reply->abort();
    // Deletion is left to the event loop, as signals of the reply may still be under way. The
    // headers are out of reach once mReply is cleared, so the body had to be classified before.
    reply->deleteLater();
    mReply.clear();

    return mTaskResult.isOk();
}

// An unknown name gives 0. With three "sql" posts and one "transaction", an empty name gives 4.
int TRequestTransport::postedRequests(const QString &requestName) const
{
    if (!requestName.isEmpty())
        return mPostedRequests.value(requestName);
    int all = 0;
    for (const int count : mPostedRequests)
        all += count;
    return all;
}

bool TRequestTransport::sendRequest(const QDomDocument &request, QDomDocument &response)
{
    const QString requestName = request.documentElement().tagName();
    if (!beginRequest(requestName))
        return false;
    // Set only after the claim succeeded, and held until the response is parsed, since events
    // during the parse could start another request as well.
    const auto idle = qScopeGuard([this] { mBusy = false; });
    QByteArray responseBody;
    QEventLoop::ProcessEventsFlags flags;
    const bool received = roundTrip(request, requestName, responseBody, flags);
    // Cleared after a failed round trip too, so the caller cannot take an earlier document for the
    // answer. A refused nested call returns before this and leaves the document as it was.
    response.clear();
    return received && parseResponse(responseBody, flags, requestName, response);
}

bool TRequestTransport::sendRequest(const QDomDocument &request, const ResponseReader &readResponse,
                                    const BodyReader &readBody)
{
    const QString requestName = request.documentElement().tagName();
    if (!beginRequest(requestName))
        return false;
    const auto idle = qScopeGuard([this] { mBusy = false; });
    QByteArray responseBody;
    QEventLoop::ProcessEventsFlags flags;
    if (!roundTrip(request, requestName, responseBody, flags))
        return false;
    return readStreamedResponse(responseBody, flags, requestName, readResponse, readBody);
}

// Reads the root element first and runs the usual checks on it, so no row reaches the caller from
// a refused response. The optional body reader then gets the first try, and the XML reader takes
// over if it declines.
bool TRequestTransport::readStreamedResponse(const QByteArray &responseBody, QEventLoop::ProcessEventsFlags flags,
                                             const QString &requestName, const ResponseReader &readResponse,
                                             const BodyReader &readBody)
{
    TXmlInputBuffer input(responseBody, &mTaskResult, flags);
    if (!input.open(QIODevice::ReadOnly)) {
        return setError(QStringLiteral("unable to open response buffer - ") + input.errorString(),
                        TErrorTypeNS::etInvalidServerResponse, QSqlError::StatementError);
    }
    QXmlStreamReader reader(&input);
    reader.setNamespaceProcessing(false);
    // Takes the reader by reference, so line and text are those at the moment of the failure, and
    // returns false like setError().
    const auto invalidXml = [this, &reader] {
        if (mTrace)
            qCDebug(lcIbaseClient).noquote() << "Invalid xml line" << reader.lineNumber() << reader.errorString();
        return setError(QStringLiteral("invalid xml, line %1 %2").arg(reader.lineNumber()).arg(reader.errorString()),
                        TErrorTypeNS::etInvalidServerResponse, QSqlError::StatementError);
    };
    const bool hasRoot = reader.readNextStartElement();
    // An error recorded during the read also ends the input, which would look like broken XML; it
    // is therefore tested before the missing root.
    if (!mTaskResult.isOk())
        return false;
    if (!hasRoot)
        return invalidXml();
    // An error document is short: it is read whole, as every other response is.
    if (reader.name().compare(QLatin1String("error"), Qt::CaseInsensitive) == 0) {
        QDomDocument response;
        // Starts again from the first byte with a buffer of its own, so it does not matter how far
        // the reader has come.
        return parseResponse(responseBody, flags, requestName, response);
    }
    // The root element alone, for the checks that every response passes.
    QDomDocument rootOnly;
    QDomElement root = rootOnly.createElement(reader.qualifiedName().toString());
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        root.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    rootOnly.appendChild(root);
    if (!checkResponseRoot(rootOnly, requestName))
        return false;

    // The body reader works on the raw bytes and leaves the XML reader at the root's start tag,
    // which is why reading can simply go on there after a refusal.
    if (readBody) {
        // The hook is called as the input buffer calls it while an XML reader reads.
        qsizetype pacedAt = 0;
        const BodyProgress progress = [this, flags, &pacedAt](qsizetype bytesRead) {
            // Lets events through only after more than BytesBetweenEvents further bytes, counted
            // from the last pause, and no longer once an error is recorded.
            if (!mTaskResult.isOk() || bytesRead - pacedAt <= TXmlInputBuffer::BytesBetweenEvents)
                return;
            pacedAt = bytesRead;
            if (ICloudWaitHook *hook = TCloudInteraction::waitHook())
                hook->keepResponsive(flags);
        };
        switch (readBody(responseBody, progress)) {
        // Rows read completely still count as a failure if a Cancel came in meanwhile.
        case RequestBase::BodyRead::Read:
            return mTaskResult.isOk();
        // No error is set here; the body reader must have recorded it in the task result.
        case RequestBase::BodyRead::Failed:
            return false;
        case RequestBase::BodyRead::Declined:
            break;
        }
    }
    const bool read = readResponse(reader);
    // Nothing but the end of the document may follow.
    while (read && !reader.atEnd())
        reader.readNext();
    // A document that breaks off is recorded as a parse failure, as the connection's last
    // error too, unless the break came from a Cancel or another error recorded during the
    // read (the input ends once the task result holds one); the reader's own failures
    // stand as it recorded them.
    const bool readerRecorded = mTaskResult.errorType() == TErrorTypeNS::etInvalidServerResponse;
    // A response cut off in the middle becomes "invalid xml" with its line. After a Cancel the
    // reader reports an early end too, but the type is then etUserCancelled, so the next test
    // returns with that error intact.
    if (reader.hasError() && (mTaskResult.isOk() || readerRecorded))
        return invalidXml();
    if (!mTaskResult.isOk())
        return false;
    // Covers a response reader that gave up without recording a reason, so that a failure does not
    // leave here with an empty error.
    if (!read)
        return setError(QStringLiteral("invalid %1 response").arg(requestName), TErrorTypeNS::etInvalidServerResponse,
                        QSqlError::StatementError);
    return true;
}

// Returns false once the error is stored, so a failing path can end in one return statement. The
// detail goes to the task result alone; the last error gets just the message.
bool TRequestTransport::setError(const QString &message, TErrorType errorType, QSqlError::ErrorType sqlErrorType,
                                 const QString &detail)
{
    if (mLastErrorSink)
        mLastErrorSink(QSqlError(message, QString(), sqlErrorType));
    mTaskResult.setError(message, errorType, detail, 0);
    return mTaskResult.isOk();
}

// Empty unless this round trip reported SSL errors. Otherwise their texts are followed by the
// authorities of Qt's default configuration with their validity dates, so that a missing or
// expired one can be spotted.
QString TRequestTransport::sslDiagnostics() const
{
    if (mSslErrorTexts.isEmpty())
        return QString();
    QString text = QStringLiteral("\nSSL errors:\n") + mSslErrorTexts.join(QLatin1Char('\n'))
                   + QStringLiteral("\n\nCertificates:\n");
    const QList<QSslCertificate> authorities = QSslConfiguration::defaultConfiguration().caCertificates();
    for (const QSslCertificate &certificate : authorities) {
        QString flags;
        // The words carry a leading space because they are appended directly after the closing
        // bracket of the dates.
        if (certificate.isBlacklisted())
            flags += QCoreApplication::translate(DriverContext, " blacklisted");
        if (certificate.isNull())
            flags += QCoreApplication::translate(DriverContext, " null");
        text += QStringLiteral("O=%1, CN=%2 (%3 - %4)%5\n")
                    .arg(joined(certificate.issuerInfo(QSslCertificate::Organization)),
                         joined(certificate.issuerInfo(QSslCertificate::CommonName)),
                         certificate.effectiveDate().toString(Qt::TextDate),
                         certificate.expiryDate().toString(Qt::TextDate), flags);
    }
    return text;
}

} // namespace THttpIBase
