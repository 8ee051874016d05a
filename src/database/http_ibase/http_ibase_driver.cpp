/*
 * Implements a Qt SQL driver whose database is a cloud service reached by XML requests. open()
 * stores how to sign in and sendStart() finds a host that answers; after that, SQL, attachment,
 * media and other calls build a document with newRequestDoc() and pass it to mTransport. Outcomes
 * land in mTaskResult, which is reset before a request and read after it. Between
 * beginTransaction() and commitTransaction() writes are only gathered in mTransactionDoc, and the
 * commit sends them as one request. A network error on an open connection goes through
 * closeAfterNetworkError(), which marks it closed, so open() must run again.
 */
#include "database/http_ibase/http_ibase_driver.h"

#include "core/program_version.h"
#include "database/http_ibase/cloud_interaction.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/endpoint_policy.h"
#include "database/http_ibase/http_ibase_result_p.h"
#include "database/http_ibase/request_transport.h"
#include "database/http_ibase_common/http_ibase_logging_p.h"
#include "database/http_ibase_common/request_base.h"
#include "database/records/data_record.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtCore/QCoreApplication>
#include <QtNetwork/QSslSocket>
#include <QtSql/QSqlError>

namespace THttpIBase {

namespace {

const QString LastHostOnlyOption = QStringLiteral("LAST_HOST_ONLY");
const QString UseTokenOption = QStringLiteral("USE_TOKEN");
constexpr int DefaultResponseTimeoutSecs = 30;

// A CDATA section cannot hold "]]>": such a text travels in several sections, which a
// reader joins again.
void appendCData(QDomDocument &document, QDomElement element, const QString &text)
{
    const QStringList parts = text.split(QStringLiteral("]]>"));
    // The terminator is cut between "]]" and ">", so neither half can end a section early. For
    // "x]]>y]]>z" the parts x, y and z become "x]]", ">y]]" and ">z", which join to the original
    // text.
    for (qsizetype index = 0; index < parts.size(); ++index) {
        QString section = parts.at(index);
        if (index > 0)
            section.prepend(QLatin1Char('>'));
        if (index + 1 < parts.size())
            section.append(QStringLiteral("]]"));
        element.appendChild(document.createCDATASection(section));
    }
}

} // namespace

Driver::Driver(QObject *parent)
    : QSqlDriver(parent)
{
    qCDebug(lcIbaseClient) << "HttpIBaseDriver.constructor";
    qCDebug(lcIbaseClient).noquote() << "Using SSL library" << QSslSocket::sslLibraryVersionString();
    // The list is copied when the driver is built: a later setCurrent() does not change the hosts
    // this driver tries, whereas the loopback setting is read anew at a redirect in sendStart().
    mHostList = TCloudTransportSettings::current().cloud.serviceEndpoints;
    // The callback names QSqlDriver::setLastError() on purpose. The override in this class would
    // also write mTaskResult, replacing the transport's own error type with one mapped from the
    // SQL error type.
    mTransport = new TRequestTransport(
        mTaskResult, [this](const QSqlError &error) { QSqlDriver::setLastError(error); }, this);
}

Driver::~Driver()
{
    qCDebug(lcIbaseClient) << "HttpIBase.destructor";
}

bool Driver::askRetry(const QString &title)
{
    // Without a prompt the answer is no, which ends the retry loops in commitTransaction() and
    // sendSql() instead of letting them run on unattended.
    ICloudPrompt *prompt = TCloudInteraction::prompt();
    if (!prompt)
        return false;
    const QString text = tr("We couldn't connect to your Cloud service.  We recommend that you try again by "
                            "clicking the Retry button?");
    return prompt->askRetry(title, text, mTaskResult.message() + QLatin1Char('\n') + mTaskResult.detail());
}

bool Driver::attachmentDownloadUrl(TTaskResult &result, const QString &location, QString &downloadUrl)
{
    QDomDocument request;
    QDomElement root = newRequestDoc(request, QStringLiteral("attachment"));
    root.setAttribute(QStringLiteral("upload"), QStringLiteral("false"));
    root.setAttribute(QStringLiteral("location"), location);
    QDomDocument response;
    if (!exchange(result, request, response, QStringLiteral("invalid response")))
        return false;
    // A missing attribute reads as an empty string, so true means that a document came back, not
    // that it carried a URL.
    downloadUrl = response.documentElement().attribute(QStringLiteral("redirecturl"));
    return true;
}

bool Driver::attachmentUpload(TTaskResult &result, const QString &location, const QString &contentType,
                              QString &uploadUrl, QMap<QString, QString> &formFields, QString &storedLocation)
{
    QDomDocument request;
    QDomElement root = newRequestDoc(request, QStringLiteral("attachment"));
    root.setAttribute(QStringLiteral("upload"), QStringLiteral("true"));
    root.setAttribute(QStringLiteral("location"), location);
    root.setAttribute(QStringLiteral("content_type"), contentType);
    QDomDocument response;
    if (!exchange(result, request, response, QStringLiteral("invalid response")))
        return false;
    const QDomElement responseRoot = response.documentElement();
    // Both outputs are set before the fields are checked, so they may have changed even when the
    // method returns false.
    uploadUrl = responseRoot.attribute(QStringLiteral("redirecturl"));
    storedLocation = responseRoot.attribute(QStringLiteral("location"));
    formFields.clear();
    const QDomElement fields = responseRoot.firstChildElement(QStringLiteral("fields"));
    // An empty fields node is accepted and gives an empty map; only its absence is an error.
    if (fields.isNull()) {
        result.setError(QStringLiteral("select missing fields node"), TErrorTypeNS::etInvalidServerResponse);
        return false;
    }
    // If a field name occurs twice, the later value replaces the earlier one.
    for (QDomElement field = fields.firstChildElement(QStringLiteral("field")); !field.isNull();
         field = field.nextSiblingElement(QStringLiteral("field")))
        formFields.insert(field.attribute(QStringLiteral("name")), field.attribute(QStringLiteral("v")));
    return true;
}

bool Driver::beginTransaction()
{
    if (mTraceDriver)
        qCDebug(lcIbaseClient) << "HttpIBase.beginTransaction:";
    resetError();
    // Transactions do not nest. Refusing here keeps the writes already gathered, since building a
    // new document would discard them.
    if (mInTransaction)
        return transactionError(tr("begin: transaction has already begun"));
    // Beginning is purely local: the service first hears of the transaction when
    // commitTransaction() sends the document started here.
    mInTransaction = true;
    QDomElement root = newRequestDoc(mTransactionDoc, QStringLiteral("transaction"));
    ++mTransactionCounter;
    // The number is padded to at least six digits, so the 42nd transaction of this driver gets
    // "000042". It is fixed in the document, so a repeated commit carries the same transId.
    root.setAttribute(QStringLiteral("transId"), QStringLiteral("%1").arg(mTransactionCounter, 6, 10, QLatin1Char('0')));
    return true;
}

// Writes the statement and the result's bound values into target, which may be the root of a
// request of its own or an element of the transaction document. A statement that cannot be written
// is reported as a client error, without contacting the service.
bool Driver::bindQuery(Result *result, const QString &sql, QDomElement target)
{
    RequestBase writer;
    if (writer.writeStatement(target, sql, result->binds()))
        return true;
    return setError(writer.message(), TErrorTypeNS::etClientLogic, QSqlError::StatementError);
}

bool Driver::changePassword(TTaskResult &result, int userNum, const QString &password, const QString &newPassword)
{
    // A check (no new password) must be answered now: it may never pass unasked.
    if (mInTransaction && !newPassword.isEmpty()) {
        // Here true means only that the change is queued: it reaches the service with the commit,
        // in order with the other writes, and a rollback drops it.
        QDomElement element = mTransactionDoc.createElement(QStringLiteral("changepassword"));
        element.setAttribute(QStringLiteral("userNum"), QString::number(userNum));
        element.setAttribute(QStringLiteral("password"), password);
        element.setAttribute(QStringLiteral("newpassword"), newPassword);
        mTransactionDoc.documentElement().appendChild(element);
        return true;
    }
    resetError();
    QDomDocument request;
    QDomElement root = newRequestDoc(request, QStringLiteral("changepassword"));
    root.setAttribute(QStringLiteral("userNum"), QString::number(userNum));
    root.setAttribute(QStringLiteral("password"), password);
    root.setAttribute(QStringLiteral("newpassword"), newPassword);
    QDomDocument response;
    // The result is written only on failure; on success the caller's object stays as it was.
    if (closeAfterNetworkError(mTransport->sendRequest(request, response)))
        return true;
    result = mTaskResult;
    return false;
}

// Takes the outcome of a send and returns it unchanged, so that callers can wrap the send inside a
// condition.
bool Driver::closeAfterNetworkError(bool sent)
{
    // An error that the service itself reported leaves the connection open. Once the connection is
    // closed, further failures pass straight through, so one loss gives one warning.
    if (sent || !mTaskResult.isNetworkError() || !isOpen())
        return sent;
    // The service's session may be gone with the connection: the connection counts as closed
    // until it is opened again, so that its owner sees the loss and signs in anew.
    qCWarning(lcIbaseClient).noquote() << "HttpIBase: the connection is lost:" << mTaskResult.message();
    setOpen(false);
    mTransport->dropConnections();
    return sent;
}

void Driver::close()
{
    if (mTraceDriver)
        qCDebug(lcIbaseClient) << "HttpIBase.close:";
    resetError();
    // The check matters: a rollback with no transaction begun would itself record an error.
    if (mInTransaction)
        rollbackTransaction();
    // Nothing goes to the service: the session there lapses by itself.
    setOpen(false);
    setOpenError(false);
}

bool Driver::commitTransaction()
{
    if (mTraceDriver)
        qCDebug(lcIbaseClient) << "HttpIBase.commitTransaction:" << mTransactionCounter;
    resetError();
    if (!mInTransaction)
        return transactionError(tr("commit: transaction has not begun"));
    QDomDocument response;
    bool sent = mTransport->sendRequest(mTransactionDoc, response);
    // The whole document is sent again unchanged, and only while the user agrees. An answer from
    // the service, even a refusal, ends the loop.
    while (!sent && mTaskResult.isNetworkError() && askRetry(tr("Cloud network error committing changes")))
        sent = mTransport->sendRequest(mTransactionDoc, response);
    // This runs after the loop, so the connection is not marked closed while the user may still
    // choose to retry.
    closeAfterNetworkError(sent);
    // The gathered writes are dropped whether or not the commit succeeded. After a failure the
    // caller must begin again and repeat them.
    mTransactionDoc = QDomDocument();
    mInTransaction = false;
    return mTaskResult.isOk();
}

QSqlResult *Driver::createResult() const
{
    // The caller takes ownership; in Qt's normal use that is the QSqlQuery built on the result.
    return new Result(this);
}

// A failure that is not a network error is the caller's; after a network error, as after
// a success, the response is read, and the empty one a failure leaves is invalid.
bool Driver::exchange(TTaskResult &result, const QDomDocument &request, QDomDocument &response,
                      const QString &invalidText)
{
    resetError();
    if (!closeAfterNetworkError(mTransport->sendRequest(request, response)) && !mTaskResult.isNetworkError()) {
        result = mTaskResult;
        return false;
    }
    // A network error arrives here too, so the caller's result then holds invalidText, while
    // mTaskResult keeps the network error itself.
    if (response.documentElement().isNull()) {
        result.setError(invalidText, TErrorTypeNS::etGeneralError);
        return false;
    }
    return true;
}

bool Driver::hasFeature(DriverFeature feature) const
{
    if (mTraceDriver)
        qCDebug(lcIbaseClient) << "HttpIBase.hasFeature: feature" << feature;
    // Qt asks for this feature before it passes on QSqlDatabase::transaction(), commit() or
    // rollback(); without it those calls would fail without reaching this driver.
    return feature == QSqlDriver::Transactions;
}

// Copies the session data of an accepted start response into mLoginData and sets the time-out for
// later requests. sendStart() calls it last, after the version check.
void Driver::keepStartResponse(const QDomElement &root)
{
    mLoginData.userNum = RequestBase::intAttribute(root, QStringLiteral("userNum"), -2);
    mLoginData.sessionId = root.attribute(QStringLiteral("sessionId"));
    mLoginData.mediaItemSizeLimit = RequestBase::intAttribute(root, QStringLiteral("media_item_size_limit"), 0);
    mLoginData.mediaItemSizeWarningLimit =
        RequestBase::intAttribute(root, QStringLiteral("media_item_size_warning_limit"), 0);
    mLoginData.browserEnabled = textAttributeBool(root, QStringLiteral("browser_enabled"), false);
    mLoginData.lmsLaunchChooser = textAttributeBool(root, QStringLiteral("lms_launch_chooser"), false);
    mLoginData.libraryQuestionsAll = textAttributeBool(root, QStringLiteral("library_questions_all"), false);
    mLoginData.libraryContentEdit = textAttributeBool(root, QStringLiteral("library_content_edit"), false);
    mLoginData.libraryMediaEdit = textAttributeBool(root, QStringLiteral("library_media_edit"), false);
    mLoginData.deleteFrozenUsers = textAttributeBool(root, QStringLiteral("delete_frozen_users"), false);
    mLoginData.loadKoldarDataFromCloud = textAttributeBool(root, QStringLiteral("load_koldar_data_from_cloud"), false);
    mLoginData.recordingTimeLimit = RequestBase::intAttribute(root, QStringLiteral("recording_time_limit"), 600);
    // The code is replaced only when the service names one. A token sign-in starts with no school
    // code, so this is where it gets one.
    if (root.hasAttribute(QStringLiteral("school"))) {
        mLoginData.schoolCode = root.attribute(QStringLiteral("school"));
        qCDebug(lcIbaseClient).noquote() << "StartResponse: school code" << mLoginData.schoolCode;
    }
    const QDomElement urls = root.firstChildElement(QStringLiteral("download_urls"));
    for (QDomElement value = urls.firstChildElement(QStringLiteral("value")); !value.isNull();
         value = value.nextSiblingElement(QStringLiteral("value"))) {
        mLoginData.downloadUrls.append(value.text());
        qCDebug(lcIbaseClient).noquote() << "Media download from" << value.text();
    }
    const QDomElement lti = root.firstChildElement(QStringLiteral("lti_data"));
    // The presence of the node decides, not its text: an empty lti_data element still makes this
    // an LTI session.
    mLoginData.isLtiSession = !lti.isNull();
    mLoginData.ltiData = lti.text();
    if (mLoginData.isLtiSession)
        qCDebug(lcIbaseClient) << "StartResponse: LTI session data";
    else
        qCDebug(lcIbaseClient) << "StartResponse: not an LTI session";

    // A time-out of no seconds would end every later request at once.
    int timeoutSecs =
        RequestBase::intAttribute(root, QStringLiteral("response_timeout_secs"), DefaultResponseTimeoutSecs);
    // This covers zero and negative values alike: 0 or -5 becomes 30, while 1 is kept.
    if (timeoutSecs < 1)
        timeoutSecs = DefaultResponseTimeoutSecs;
    mTransport->setResponseTimeoutSecs(timeoutSecs);
    qCDebug(lcIbaseClient) << "StartResponse: userNum" << mLoginData.userNum << "responseTimeoutSecs" << timeoutSecs;
}

TCloudLoginData Driver::loginData() const
{
    TCloudLoginData copy = mLoginData;
    // The host is taken from mCurrentHost because sendStart() may have moved from the host given
    // to open() to one of the list or to a redirect target.
    copy.host = mCurrentHost;
    return copy;
}

bool Driver::ltiResult(TTaskResult &result, const QString &text)
{
    resetError();
    QDomDocument request;
    QDomElement root = newRequestDoc(request, QStringLiteral("ltiresult"));
    appendCData(request, root, text);
    QDomDocument response;
    // A result that did not reach the service is not recorded: the caller must know.
    if (closeAfterNetworkError(mTransport->sendRequest(request, response)))
        return true;
    result = mTaskResult;
    return false;
}

bool Driver::mediaUpload(TTaskResult &result, const QUuid &item, const QString &fileName, const QString &checksum,
                         MediaUploadReply &reply)
{
    QDomDocument request;
    QDomElement root = newRequestDoc(request, QStringLiteral("mediaupload"));
    root.setAttribute(QStringLiteral("checksum"), checksum);
    root.setAttribute(QStringLiteral("filename"), fileName);
    // Without an item the attribute is left out altogether rather than sent as a null identifier.
    if (!item.isNull())
        root.setAttribute(QStringLiteral("uuid"), item.toString(QUuid::WithBraces));
    QDomDocument response;
    if (!exchange(result, request, response, QStringLiteral("invalid upload response")))
        return false;
    const QDomElement responseRoot = response.documentElement();
    reply.mediaItemUrl = responseRoot.attribute(QStringLiteral("media_item_url"));
    reply.mediaItemToken = responseRoot.attribute(QStringLiteral("media_item_token"));
    // A missing or malformed uuid becomes a null QUuid and does not make the upload request fail.
    reply.uuid = QUuid::fromString(responseRoot.attribute(QStringLiteral("uuid")));
    return true;
}

QDomElement Driver::newRequestDoc(QDomDocument &document, const QString &requestName) const
{
    return RequestBase::newRequestDoc(document, requestName, mLoginData, mProgramId);
}

// Reuses Qt's connection parameters for the cloud sign-in: db is the school code or, with the
// token option, the token itself, and port is the program id written into requests, not a network
// port.
bool Driver::open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
                  const QString &connOpts)
{
    resetError();
    setOpen(false);
    setOpenError(false);
    // Options are found as plain, case-sensitive substrings, so their presence alone counts:
    // "USE_TOKEN=0" would switch the token on as well.
    const bool withToken = connOpts.contains(UseTokenOption);
    if (mTraceDriver) {
        // The database name is the sign-in token on a token connection; no password is written.
        qCDebug(lcIbaseClient).noquote() << "HttpIBase.open: db" << (withToken ? QString() : db) << "host" << host
                                         << "user" << user << "port" << port << "options" << connOpts;
    }
    mCurrentHost = host;
    // Each open says again how it signs in: nothing of an earlier open carries over.
    mLastHostOnly = connOpts.contains(LastHostOnlyOption);
    mLoginToken.clear();
    if (withToken) {
        mLoginToken = db;
        // A token sign-in goes to the given host and, at most, to a redirect that host answers
        // with; the other hosts of the list are not tried in turn.
        mLastHostOnly = true;
        mLoginData.schoolCode.clear();
        mLoginData.loginName.clear();
        mLoginData.password.clear();
    } else {
        mLoginData.schoolCode = db;
        mLoginData.loginName = user;
        mLoginData.password = password;
    }
    mProgramId = port;

    if (sendStart()) {
        setOpen(true);
    } else {
        if (mTraceDriver)
            qCDebug(lcIbaseClient).noquote() << "sendStart:" << mTaskResult.message();
        // Marking the open error also leaves the driver closed in Qt's state, so isOpen() returns
        // false below. The reason stays in mTaskResult.
        setOpenError(true);
    }
    return isOpen();
}

bool Driver::recordEvent(TTaskResult &result, int type, const QJsonDocument &event)
{
    resetError();
    QDomDocument request;
    QDomElement root = newRequestDoc(request, QStringLiteral("recordevent"));
    root.setAttribute(QStringLiteral("type"), QString::number(type));
    // JSON strings may contain "]]>", which is why the text goes through appendCData() rather than
    // into a single section.
    appendCData(request, root, QString::fromUtf8(event.toJson(QJsonDocument::Compact)));
    QDomDocument response;
    // An event that did not reach the service is not recorded: the caller must know.
    if (closeAfterNetworkError(mTransport->sendRequest(request, response)))
        return true;
    result = mTaskResult;
    return false;
}

void Driver::resetError()
{
    mTransport->resetError();
}

int Driver::postedRequests(const QString &requestName) const
{
    return mTransport->postedRequests(requestName);
}

int Driver::responseTimeoutSecs() const
{
    return mTransport->responseTimeoutSecs();
}

bool Driver::rollbackTransaction()
{
    resetError();
    if (mTraceDriver)
        qCDebug(lcIbaseClient) << "HttpIBase.rollbackTransaction:" << mTransactionCounter;
    if (!mInTransaction)
        return transactionError(tr("rollback: transaction has not begun"));
    // Dropping the document is the whole rollback, since none of its writes has been sent. The
    // counter is not turned back, so the number is not used again by this driver.
    mTransactionDoc = QDomDocument();
    mInTransaction = false;
    return true;
}

TTaskResult Driver::sendBatch(TTopicLevelBatch &batch)
{
    if (mTraceDriver)
        qCDebug(lcIbaseClient) << "sendBatch";
    resetError();
    QDomDocument request;
    QDomElement root = newRequestDoc(request, QStringLiteral("topiclevels"));
    root.setAttribute(QStringLiteral("level_nums"), batch.levelNums());
    root.setAttribute(QStringLiteral("topic_tables"), batch.tableNamesText());
    QDomDocument response;
    // The outcome is not tested here because the batch is given the response in either case;
    // callers learn of a failure from the returned task result.
    closeAfterNetworkError(mTransport->sendRequest(request, response));
    batch.setResponse(response);
    return mTaskResult;
}

// Returns the message of mTaskResult. A write inside a transaction is only queued, a write outside
// one is sent once, and a SELECT is sent at once and may be repeated.
QString Driver::sendSql(Result *result, const QString &sql)
{
    resetError();
    const bool select = result->isSelectResult();
    if (mInTransaction && !select) {
        if (mTraceDriver)
            qCDebug(lcIbaseClient).noquote() << "HttpIBase.saveUpdate" << sql;
        // The message returned for a queued write covers only the writing of the statement and its
        // values. Errors that the service finds appear at the commit.
        QDomElement element = mTransactionDoc.createElement(QStringLiteral("sql"));
        mTransactionDoc.documentElement().appendChild(element);
        bindQuery(result, sql, element);
        return mTaskResult.message();
    }

    // The SELECT still runs: this is a warning for callers that expect to read back their own
    // uncommitted writes. The logged statement is cut to 200 characters.
    if (mInTransaction && mTransactionDoc.documentElement().hasChildNodes()) {
        qCWarning(lcIbaseClient).noquote()
            << "HttpIBase.sendSql: a SELECT is sent while writes of transaction" << mTransactionCounter
            << "wait for the commit; it does not see them:" << sql.simplified().left(200);
    }
    if (mTraceDriver)
        qCDebug(lcIbaseClient).noquote() << "HttpIBase.sendSql" << sql;
    QDomDocument request;
    QDomElement root = newRequestDoc(request, QStringLiteral("sql"));
    if (!bindQuery(result, sql, root))
        return mTaskResult.message();
    if (!select) {
        QDomDocument response;
        // There is no retry here, even after a network error, as the service may have carried out
        // the write before the connection failed.
        closeAfterNetworkError(mTransport->sendRequest(request, response));
        return mTaskResult.message();
    }
    // The rows are read as the response is parsed.
    const TRequestTransport::ResponseReader readRows = [this, result](QXmlStreamReader &reader) {
        return result->readSelectResponse(mTaskResult, reader, -1, QVariant());
    };
    const TRequestTransport::BodyReader readBody = [this, result](const QByteArray &body,
                                                                 const TRequestTransport::BodyProgress &progress) {
        return result->readSelectBody(mTaskResult, body, -1, QVariant(), progress);
    };
    bool sent = mTransport->sendRequest(request, readRows, readBody);
    // Only a SELECT is sent again: a write that failed may still have been done.
    if (!sent && mTaskResult.isNetworkError()) {
        // The first repeat is made without asking, and later ones need the user's consent. If all
        // sends fail and the user agrees once and then declines, the SELECT goes out three times
        // with two prompts; without a prompt it goes out twice.
        sent = mTransport->sendRequest(request, readRows, readBody);
        while (!sent && mTaskResult.isNetworkError() && askRetry(tr("Cloud network error in query")))
            sent = mTransport->sendRequest(request, readRows, readBody);
    }
    // Only the final outcome counts: a SELECT that succeeds on a repeat leaves the connection
    // open.
    closeAfterNetworkError(sent);
    return mTaskResult.message();
}

bool Driver::requestWaiting() const
{
    return mTransport && mTransport->isWaiting();
}

// Signs in by trying the saved host, then the list unless mLastHostOnly forbids it, and then
// following at most one redirect. Only a network error moves it on to another host. True means
// that the response passed the version check and its session data is stored.
bool Driver::sendStart()
{
    mLoginData.clear();
    QDomDocument request;
    QDomElement root = newRequestDoc(request, QStringLiteral("start"));
    root.setAttribute(QStringLiteral("client_version"), TProgramVersion::instance()->versionText());
    // The token replaces name and password: a request carries one kind of sign-in or the other,
    // not both.
    if (!mLoginToken.isEmpty()) {
        root.setAttribute(QStringLiteral("loginToken"), mLoginToken);
    } else {
        root.setAttribute(QStringLiteral("loginName"), mLoginData.loginName);
        root.setAttribute(QStringLiteral("password"), mLoginData.password);
    }
    QDomElement build = request.createElement(QStringLiteral("build"));
    build.appendChild(request.createTextNode(QStringLiteral("cloud")));
    root.appendChild(build);

    // A redirect may lead to a host of the service: one of its endpoints or the saved host.
    QStringList serviceEndpoints = mHostList;
    if (!mCurrentHost.isEmpty())
        serviceEndpoints.prepend(TRequestTransport::hostUrl(mCurrentHost, mUseSsl));
    mTransport->setServiceEndpoints(serviceEndpoints);

    QDomDocument response;
    QString triedHost;
    bool sent = false;
    bool tried = false;
    if (!mCurrentHost.isEmpty()) {
        mCurrentHost = TRequestTransport::hostUrl(mCurrentHost, mUseSsl);
        // The flag follows the scheme of the host tried last and is passed to hostUrl() for the
        // next entry.
        mUseSsl = mCurrentHost.startsWith(QLatin1String("https:"));
        triedHost = mCurrentHost;
        qCDebug(lcIbaseClient).noquote() << "sendStart: Trying saved host" << mCurrentHost;
        mTransport->setCurrentHost(mCurrentHost);
        sent = mTransport->sendRequest(request, response);
        tried = true;
        // The service answered: a wrong password or an unknown school is final.
        if (!sent && !mTaskResult.isNetworkError())
            return false;
    }
    if (!sent && !mLastHostOnly) {
        for (const QString &entry : std::as_const(mHostList)) {
            const QString url = TRequestTransport::hostUrl(entry, mUseSsl);
            // The saved host is often in the list too; having just failed there, it is not worth
            // another wait for the time-out.
            if (url == triedHost)
                continue;
            mCurrentHost = url;
            mUseSsl = mCurrentHost.startsWith(QLatin1String("https:"));
            qCDebug(lcIbaseClient).noquote() << "sendStart: Trying list host" << mCurrentHost;
            mTransport->setCurrentHost(mCurrentHost);
            sent = mTransport->sendRequest(request, response);
            tried = true;
            if (sent)
                break;
            // As with the saved host, an answer that is an error is final. Trying on would send
            // the same sign-in to further hosts and hide the real reason.
            if (!mTaskResult.isNetworkError())
                return false;
        }
    }
    // Reached when no host was given and the list is empty or may not be used, as with a token and
    // an empty host. No request was made, so there is no transport error to report.
    if (!tried)
        return setError(tr("No host of the cloud service is set."), TErrorTypeNS::etClientLogic,
                        QSqlError::ConnectionError);
    // What remains here is a network error from the last host tried, which mTaskResult still
    // holds.
    if (!sent)
        return false;

    const QString redirect = response.documentElement().attribute(QStringLiteral("redirecturl"));
    // A redirect to the host that just answered is ignored, which saves a second sign-in there.
    if (!redirect.isEmpty() && redirect != mCurrentHost) {
        const QString target = TRequestTransport::hostUrl(redirect, mUseSsl);
        const TEndpointPolicy policy(TCloudTransportSettings::current().developerLoopbackHttp, serviceEndpoints);
        // The request about to be repeated carries the password or token, so the target is checked
        // before anything is sent to it.
        if (!policy.isRedirectAllowed(QUrl(mCurrentHost), QUrl(target))) {
            // User name and password are removed from the URL, as this text is shown in messages.
            return setError(tr("The redirect to %1 was refused.").arg(QUrl(target).toString(QUrl::RemoveUserInfo)),
                            TErrorTypeNS::etInvalidServerResponse, QSqlError::ConnectionError);
        }
        mCurrentHost = target;
        qCDebug(lcIbaseClient).noquote() << "sendStart: Redirected to" << mCurrentHost;
        mTransport->setCurrentHost(mCurrentHost);
        // The same document is sent again and its response replaces the first. A redirecturl in
        // this second response is not followed, so two hosts cannot send the client back and
        // forth.
        if (!mTransport->sendRequest(request, response))
            return false;
    }

    RequestBase check;
    // The check comes before keepStartResponse(), so a refused response changes neither the
    // session data nor the time-out.
    if (!check.checkStartVersion(response.documentElement()))
        return setError(check.message(), TErrorTypeNS::etInvalidServerResponse, QSqlError::StatementError);
    keepStartResponse(response.documentElement());
    return true;
}

bool Driver::setError(const QString &message, TErrorType errorType, QSqlError::ErrorType sqlErrorType)
{
    // Errors found by the driver take the same path as those of the transport, and the return
    // value lets callers leave with one statement.
    return mTransport->setError(message, errorType, sqlErrorType);
}

// Keeps the two error records in step: mTaskResult, which this driver's own callers read, and Qt's
// lastError(), set by the base class at the end.
void Driver::setLastError(const QSqlError &error)
{
    // Qt's transaction errors carry their text as driver text only.
    const QString message = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    switch (error.type()) {
    case QSqlError::NoError:
        mTaskResult.clear();
        break;
    case QSqlError::ConnectionError:
        mTaskResult.setError(message, TErrorTypeNS::etSqlErrorConnection);
        break;
    case QSqlError::StatementError:
        mTaskResult.setError(message, TErrorTypeNS::etSqlErrorStatement);
        break;
    case QSqlError::TransactionError:
        mTaskResult.setError(message, TErrorTypeNS::etTransactionLogic);
        break;
    case QSqlError::UnknownError:
        mTaskResult.setError(message, TErrorTypeNS::etSqlErrorUnknown);
        break;
    }
    QSqlDriver::setLastError(error);
}

bool Driver::transactionError(const QString &message)
{
    // The text is given as driver text with an empty database text, so setLastError() picks the
    // driver text and records it as etTransactionLogic.
    setLastError(QSqlError(message, QString(), QSqlError::TransactionError));
    return false;
}

bool Driver::videoLookup(TTaskResult &result, const QJsonObject &videoId, QJsonObject &metadata)
{
    QDomDocument request;
    QDomElement root = newRequestDoc(request, QStringLiteral("video"));
    // The JSON query travels as base64 in the text of the root element, and the reply is read back
    // in the same form.
    root.appendChild(request.createTextNode(jsonToBase64Text(videoId)));
    QDomDocument response;
    if (!exchange(result, request, response, QStringLiteral("invalid response")))
        return false;
    bool isObject = false;
    const QJsonObject object = RequestBase::base64TextToJsonObject(response.documentElement().text(), &isObject);
    // The flag tells an unreadable reply from an empty object, which is a valid answer. The
    // caller's metadata is assigned only after this check and is untouched on failure.
    if (!isObject) {
        result.setError(QStringLiteral("invalid"), TErrorTypeNS::etGeneralError);
        return false;
    }
    metadata = object;
    return true;
}

} // namespace THttpIBase
