/*
 * Carries out one HTTP or local request and turns its outcome into a task result. The static
 * functions make a task on the stack, run transfer and copy the result out, so no state passes
 * from one request to the next. The address is checked before anything is sent, and redirects are
 * checked while the reply runs. The signal handlers only leave marks and abort; checkReply reads
 * these marks after the wait and decides on the error text or the data.
 */
#include "application/network/get_small_file_from_url.h"

#include "core/program_version.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/endpoint_policy.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>
#include <QtCore/QUrl>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <memory>

Q_LOGGING_CATEGORY(lcSmallFileFetch, "kd.application.small_file_fetch")

namespace {

// Built anew for each check, so the address and every redirect are judged by the settings in force
// at that moment.
THttpIBase::TEndpointPolicy endpointPolicy()
{
    const TCloudTransportSettings &settings = TCloudTransportSettings::current();
    return THttpIBase::TEndpointPolicy(settings.developerLoopbackHttp, settings.cloud.serviceEndpoints);
}

} // namespace

TGetSmallFileFromUrl::TGetSmallFileFromUrl(QWidget *parent, const QString &message)
    : TLongRunningTask(true, parent, message, false, 0)
    , mProgressForm(sharedForm())
    , mMessage(message)
{
    if (mProgressForm) {
        mProgressForm->setMinimumWidth(300);
        connect(mProgressForm, &TProgressForm::cancelled, this, &TGetSmallFileFromUrl::cancelled);
    }
}

TGetSmallFileFromUrl::~TGetSmallFileFromUrl() = default;

bool TGetSmallFileFromUrl::download(TTaskResult &result, QWidget *parent, const QString &message,
                                    const QString &url, QByteArray &data)
{
    return download(result, parent, message, url, data, 0);
}

bool TGetSmallFileFromUrl::download(TTaskResult &result, QWidget *parent, const QString &message,
                                    const QString &url, QByteArray &data, qint64 maxBytes)
{
    TGetSmallFileFromUrl task(parent, message);
    task.mMaxBytes = maxBytes;
    task.transfer(url, nullptr);
    result = task.mResult;
    // Also copied after a failure: transfer empties mData at its start and a failed check leaves
    // it empty, so the caller's earlier bytes don't survive a refused or broken download.
    data = task.mData;
    return result.isOk();
}

bool TGetSmallFileFromUrl::upload(TTaskResult &result, QWidget *parent, const QString &message, const QString &url,
                                  QHttpMultiPart *multiPart)
{
    TGetSmallFileFromUrl task(parent, message);
    task.transfer(url, multiPart);
    result = task.mResult;
    return result.isOk();
}

void TGetSmallFileFromUrl::cancelled()
{
    mResult.setUserCancelled();
}

bool TGetSmallFileFromUrl::isLocalAddress(const QString &url)
{
    // The comparison is case-sensitive. That is enough because the callers pass the text of a
    // QUrl, which holds the scheme in lower case.
    return url.startsWith(QLatin1String("file:")) || url.startsWith(QLatin1String("qrc:"));
}

// Where the request may go at all; nothing is sent to an address refused here.
bool TGetSmallFileFromUrl::addressAllowed(const QUrl &url)
{
    if (isLocalAddress(url.toString()) || endpointPolicy().isEndpointAllowed(url))
        return true;
    qCWarning(lcSmallFileFetch).noquote() << mMessage << "address refused:" << url.toDisplayString();
    fail(tr("The address %1 may not be used.").arg(url.toDisplayString()));
    return false;
}

void TGetSmallFileFromUrl::transfer(const QString &url, QHttpMultiPart *multiPart)
{
    mData.clear();
    mResult.clear();
    mRefusedRedirect.clear();
    mTooLarge = false;
    const QUrl address(url, QUrl::TolerantMode);
    // The refusal has already set the error, and the multipart body has not been touched.
    if (!addressAllowed(address))
        return;

    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, TProgramVersion::instance()->userAgent().toUtf8());
    // Every redirect is put to the same rule as the address asked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = multiPart ? mManager.post(request, multiPart) : mManager.get(request);

    // The reply may already carry the target when it reports the redirect: the hops are
    // tracked here, and every one is judged against the address asked.
    auto hop = std::make_shared<QUrl>(address);
    // Under the user-verified policy Qt holds a redirect until redirectAllowed is emitted. A
    // relative target is resolved against the last hop: from the path /a/b, the target "c" becomes
    // /a/c. The hop moves on only when the target is accepted.
    connect(reply, &QNetworkReply::redirected, this, [this, reply, address, hop](const QUrl &target) {
        const QUrl resolved = hop->resolved(target);
        if (endpointPolicy().isRedirectAllowed(address, resolved)) {
            *hop = resolved;
            Q_EMIT reply->redirectAllowed();
            return;
        }
        qCWarning(lcSmallFileFetch).noquote() << mMessage << "redirect refused:" << resolved.toDisplayString();
        // Set before the abort, which ends the reply with an error of its own; checkReply looks at
        // this text first and so can name the real cause.
        mRefusedRedirect = resolved.toDisplayString();
        reply->abort();
    });
    if (multiPart) {
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
            // The total is not positive while the size is unknown, and dividing by it would give
            // nonsense. Otherwise the progress is a percentage: 50 of 200 bytes shows as 25.
            if (total > 0)
                setProgressValueMaximum(int(double(sent) * 100.0 / double(total)), 100);
        });
    } else {
        connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
            // A body announced or grown beyond the limit is not read to its end.
            if (mMaxBytes > 0 && (received > mMaxBytes || total > mMaxBytes)) {
                mTooLarge = true;
                reply->abort();
                return;
            }
            setProgressValueMaximum(int(received), int(total));
        });
    }

    // Waiting for more events lets the thread sleep between them instead of spinning. The handlers
    // above run inside this loop, and an abort made there finishes the reply and so ends it.
    while (!reply->isFinished())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);

    checkReply(reply, multiPart != nullptr);
    reply->deleteLater();
}

// The order of the checks matters. A refused redirect and an oversized body both end in an abort,
// which Qt reports as a network error, so they must be tested before the error code or the user
// would be told to check the connection.
void TGetSmallFileFromUrl::checkReply(QNetworkReply *reply, bool allowEmpty)
{
    if (!mRefusedRedirect.isEmpty()) {
        fail(tr("The server sent the request on to %1, which may not be used.").arg(mRefusedRedirect));
        return;
    }
    if (mTooLarge) {
        fail(tr("The download from %1 is larger than %2 bytes.")
                 .arg(reply->request().url().toDisplayString())
                 .arg(mMaxBytes));
        return;
    }
    const QNetworkReply::NetworkError error = reply->error();
    if (error != QNetworkReply::NoError) {
        qCDebug(lcSmallFileFetch).noquote()
            << mMessage << "network error " << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error)
            << reply->errorString();
        // Qt numbers its content errors, such as access denied or not found, in this range: the
        // server was reached but did not give the document. Other codes get the text about the
        // connection.
        if (error >= 200 && error <= 299)
            fail(tr("We couldn't access the information on the server.  Error code %1.").arg(int(error)));
        else
            fail(tr("We couldn't connect to the server - check your internet connection and try again.  "
                    "Error code %1.")
                     .arg(int(error)));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // File and resource replies carry no HTTP status and would read as 0 here, so they are exempt.
    if (!isLocalAddress(reply->request().url().toString()) && (status < 200 || status > 299)) {
        qCDebug(lcSmallFileFetch).noquote() << mMessage << "HTTP status " << status;
        fail(tr("Unexpected status %1 returned.").arg(status));
        return;
    }
    mData = reply->readAll();
    // The size is checked once more on the bytes actually read, so the limit does not depend on
    // the progress signals alone. Uploads leave mMaxBytes at 0 and have no limit.
    if (mMaxBytes > 0 && mData.size() > mMaxBytes) {
        mData.clear();
        fail(tr("The download from %1 is larger than %2 bytes.")
                 .arg(reply->request().url().toDisplayString())
                 .arg(mMaxBytes));
        return;
    }
    // An upload may be answered without a body; for a download, an empty body is an error.
    if (mData.isEmpty() && !allowEmpty)
        fail(tr("Returned information is empty."));
}

void TGetSmallFileFromUrl::fail(const QString &text)
{
    mResult.setError(text, TErrorTypeNS::etGeneralError);
}
