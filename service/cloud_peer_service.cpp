#include "cloud_peer_service.h"

#include "cloud_peer_answer_stream.h"
#include "cloud_peer_launch_tokens.h"
#include "cloud_peer_password_hashes.h"
#include "cloud_peer_passwords.h"
#include "cloud_peer_read_transaction.h"
#include "cloud_peer_settings_guard.h"
#include "cloud_peer_streamed_select.h"
#include "cloud_peer_switches.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase_common/request_base.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "database/user_access/access_level_codes.h"
#include "database/user_access/sign_in_record.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>
#include <QtXml/QDomDocument>

#include <ibase.h>

using THttpIBase::RequestBase;

Q_LOGGING_CATEGORY(lcCloudPeer, "kd.cloud_peer")

namespace {

QString s(const char *text)
{
    return QString::fromLatin1(text);
}

QByteArray refusal(TErrorType errorType, const QString &message)
{
    qCDebug(lcCloudPeer) << "refused:" << int(errorType) << message;
    return RequestBase::errorDocument(errorType, message);
}

bool fail(TTaskResult &result, TErrorType errorType, const QString &message)
{
    result.setError(message, errorType);
    return false;
}

bool lacksPrivilege(const QSqlQuery &query)
{
    return query.lastError().nativeErrorCode() == QString::number(isc_no_priv);
}

// A statement the engine refused for want of a privilege of the access level, or that the
// guard of the school's settings or of the users' messages refused, is a refusal like those
// of the rights; other failures stay what they are.
bool failed(TTaskResult &result, const QSqlQuery &query)
{
    if (lacksPrivilege(query))
        result.setError(result.message(), TErrorTypeNS::etUnauthorized, result.detail());
    else if (query.lastError().nativeErrorCode() == QString::number(isc_except)
             && query.lastError().text().contains(TCloudPeerSettingsGuard::exceptionName()))
        result.setError(TCloudPeerSettingsGuard::refusal(), TErrorTypeNS::etUnauthorized);
    // The schema's guard of a student's inserts into the users' messages.
    else if (query.lastError().nativeErrorCode() == QString::number(isc_except)
             && query.lastError().text().contains(QLatin1String("SERVICE_USER_MESSAGE_REFUSED")))
        result.setError(QStringLiteral("Sending a message to a user needs the access of a grader."),
                        TErrorTypeNS::etUnauthorized);
    return false;
}

} // namespace

TCloudPeerService::TCloudPeerService(const TCloudPeerOptions &options, const QSqlDatabase &database,
                                     const QList<TCloudPeerRights::Rule> &rules)
    : mOptions(options)
    , mDatabase(database)
    , mSessions(database)
    , mSignInGuard(database, options.signInLimits)
    , mRights(rules)
    , mLevels(database)
    , mMedia(database)
    , mTokensFile(TCloudPeerLaunchTokens::fileFor(options.databaseFile))
    , mSwitchesFile(TCloudPeerSwitches::fileFor(options.databaseFile))
    , mAttachments(TCloudPeerAttachments::folderFor(options.databaseFile), mSwitchesFile)
    , mLtiResults(ltiResultsFolder(options.databaseFile))
    , mQuota(options.schoolQuotaBytes,
             {ltiResultsFolder(options.databaseFile), TCloudPeerAttachments::folderFor(options.databaseFile)},
             options.userQuotaPercent)
{
    mAttachments.setQuota(mQuota);
    mSignInGuard.shareTurns(mSignInTurns);
    mRights.setFrozenStudentsDeletable(options.startSwitch(s("delete_frozen_users")));
}

QByteArray TCloudPeerService::answer(const QByteArray &body, const TCloudPeerRequestReader::Head &head,
                                     const QString &clientAddress, bool turnTaken)
{
    qCDebug(lcCloudPeer) << "request" << head.name;
    mAnswerHoldMs = 0;
    mSignInTurnTaken = turnTaken;
    mSignInTurnWaitMs = 0;
    mAnsweredUserNum = -2;
    mOpenedSessionId.clear();
    // Everything but a sign-in belongs to a signed-in user, checked before the body is read.
    std::optional<TCloudPeerSessions::Session> session;
    if (head.name != QLatin1String("start")) {
        session = mSessions.use(head.sessionId);
        if (!session)
            return refusal(TErrorTypeNS::etSessionTimeout, TCloudPeerSessions::endedMessage());
        mAnsweredUserNum = session->userNum;
    }
    QString error;
    QDomDocument request;
    if (!TCloudPeerRequestReader::checkBody(body, &error) || !request.setContent(body, false, &error))
        return refusal(TErrorTypeNS::etInvalidRequest, s("invalid request: %1").arg(error));
    const QDomElement root = request.documentElement();
    const QString name = root.tagName();
    if (!session)
        return answerStart(root, clientAddress);

    // A change of password names the user whose password changes in place of the session's.
    const bool userMatches =
        name == QLatin1String("changepassword") || RequestBase::intAttribute(root, s("userNum"), -2) == session->userNum;
    if (!userMatches || root.attribute(s("school")).compare(session->schoolCode, Qt::CaseInsensitive) != 0)
        return refusal(TErrorTypeNS::etInvalidRequestHeaders, s("The request does not belong to this session."));

    // These follow the account in the transaction of their work.
    if (name == QLatin1String("sql"))
        return answerSql(root, *session);
    if (name == QLatin1String("transaction"))
        return answerTransaction(root, *session);
    if (name == QLatin1String("changepassword"))
        return answerChangePassword(root, *session);
    if (TTaskResult result; !mSessions.followsAccount(result, mDatabase, *session))
        return failure(result);
    if (name == QLatin1String("topiclevels"))
        return answerTopicLevels(root);
    if (name == QLatin1String("recordevent"))
        return answerRecordEvent(root);
    if (name == QLatin1String("ltiresult"))
        return answerLtiResult(root, *session);
    if (name == QLatin1String("attachment"))
        return answerAttachment(root, *session);
    if (name == QLatin1String("mediaupload"))
        return answerMediaUpload(root, *session);
    if (name == QLatin1String("video"))
        return answerVideo(root);
    return refusal(TErrorTypeNS::etInvalidRequest, s("The request %1 is not served here.").arg(name.left(64)));
}

// Answer attachments go to the service's attachment store, which says where to send or
// fetch the file and for whom.
QByteArray TCloudPeerService::answerAttachment(const QDomElement &request, const TCloudPeerSessions::Session &session)
{
    const QString location = request.attribute(s("location"));
    if (location.isEmpty())
        return refusal(TErrorTypeNS::etInvalidRequest, s("attachment request without a location"));
    TTaskResult result;
    QDomDocument document;
    QDomElement root = newResponse(document, request.tagName());
    if (request.attribute(s("upload")) == QLatin1String("true")) {
        TCloudPeerAttachments::Upload upload;
        if (!mAttachments.issueUpload(result, session, location, request.attribute(s("content_type")), upload))
            return failure(result);
        root.setAttribute(s("redirecturl"), upload.url);
        root.setAttribute(s("location"), upload.location);
        QDomElement fields = document.createElement(s("fields"));
        for (auto field = upload.fields.cbegin(); field != upload.fields.cend(); ++field) {
            QDomElement element = document.createElement(s("field"));
            element.setAttribute(s("name"), field.key());
            element.setAttribute(s("v"), field.value());
            fields.appendChild(element);
        }
        root.appendChild(fields);
    } else {
        QString url;
        if (!mAttachments.issueDownload(result, session, location, url))
            return failure(result);
        root.setAttribute(s("redirecturl"), url);
    }
    return RequestBase::documentBytes(document);
}

QByteArray TCloudPeerService::answerChangePassword(const QDomElement &request,
                                                   const TCloudPeerSessions::Session &session)
{
    TTaskResult result;
    return answerWrites(request, session, result,
                        [&](const QSqlDatabase &database, QList<int> &passwordsStored, QByteArray &) {
        return changePassword(result, database, request, session, passwordsStored);
    });
}

QByteArray TCloudPeerService::answerWrites(const QDomElement &request, const TCloudPeerSessions::Session &session,
                                           TTaskResult &result, const Writes &writes)
{
    QByteArray refused;
    const QSqlDatabase database = levelConnection(session, refused);
    if (!database.isValid())
        return refused;
    // One transaction for the whole document: every part is written, or none.
    TSqlTransaction transaction(database);
    if (!mSessions.followsAccount(result, database, session))
        return failure(result);
    QList<int> passwordsStored;
    if (!writes(database, passwordsStored, refused))
        return refused.isEmpty() ? failure(result) : refused;
    if (!transaction.commit(result))
        return failure(result);
    forgetSessions(passwordsStored, session);
    return success(request.tagName());
}

QString TCloudPeerService::ltiResultsFolder(const QString &databaseFile)
{
    return databaseFile + QStringLiteral(".lti_results");
}

// The service has no learning-management system behind it: a result is received and kept
// in the results folder. It must be an lti_result document for a resource link, and a
// session returns only its own user's results.
QByteArray TCloudPeerService::answerLtiResult(const QDomElement &request, const TCloudPeerSessions::Session &session)
{
    if (request.text().isEmpty())
        return refusal(TErrorTypeNS::etInvalidRequest, s("ltiresult request without a result"));
    QDomDocument result;
    if (!result.setContent(request.text()) || result.documentElement().tagName() != QLatin1String("lti_result")
        || result.documentElement().attribute(s("resource_link_id")).isEmpty())
        return refusal(TErrorTypeNS::etInvalidRequest, s("ltiresult request without an lti_result document"));
    bool isNumber = false;
    const int userNum = result.documentElement().attribute(s("user_num")).toInt(&isNumber);
    if (!isNumber || userNum != session.userNum)
        return refusal(TErrorTypeNS::etUnauthorized, s("An LTI result can only be returned for the signed-in user."));
    qCInfo(lcCloudPeer) << "LTI result received," << request.text().size() << "characters";
    const QByteArray document = request.text().toUtf8();
    if (TTaskResult quota; !mQuota.reserve(quota, session.userNum, document.size()))
        return failure(quota);
    if (TTaskResult kept; !mLtiResults.keep(kept, document)) {
        mQuota.release(session.userNum, document.size());
        return failure(kept);
    }
    return success(request.tagName());
}

// Library media are uploaded by teachers and above: the answer names the upload address
// and a token good for one upload of that file.
QByteArray TCloudPeerService::answerMediaUpload(const QDomElement &request, const TCloudPeerSessions::Session &session)
{
    if (session.accessLevel < TUserAccessLevel::Teacher)
        return refusal(TErrorTypeNS::etUnauthorized, s("Uploading library media needs a teacher's sign-in."));
    static const QRegularExpression sha256(s("^[0-9a-f]{64}$"));
    const QString checksum = request.attribute(s("checksum"));
    const QString fileName = request.attribute(s("filename"));
    if (!sha256.match(checksum).hasMatch() || fileName.isEmpty())
        return refusal(TErrorTypeNS::etInvalidRequest, s("mediaupload request needs a checksum and a file name"));
    QUuid uuid(request.attribute(s("uuid")));
    if (uuid.isNull())
        uuid = QUuid::createUuid();
    QDomDocument document;
    QDomElement root = newResponse(document, request.tagName());
    root.setAttribute(s("media_item_url"), mOptions.mediaUploadUrl.isEmpty() ? mMedia.uploadUrl() : mOptions.mediaUploadUrl);
    root.setAttribute(s("media_item_token"), mMedia.issueToken(uuid, checksum, fileName));
    root.setAttribute(s("uuid"), uuid.toString(QUuid::WithBraces));
    return RequestBase::documentBytes(document);
}

QByteArray TCloudPeerService::answerRecordEvent(const QDomElement &request)
{
    const int type = RequestBase::intAttribute(request, s("type"), -1);
    QJsonParseError parseError;
    const QJsonDocument event = QJsonDocument::fromJson(request.text().toUtf8(), &parseError);
    if ((type != 0 && type != 1) || !event.isObject())
        return refusal(TErrorTypeNS::etInvalidRequest, s("recordevent request needs a type and a JSON event"));
    qCInfo(lcCloudPeer) << "event of type" << type << "received";
    if (!mOptions.eventLogFile.isEmpty()) {
        QFile log(mOptions.eventLogFile);
        const QJsonObject kept{{s("type"), type}, {s("event"), event.object()}};
        if (!log.open(QIODevice::Append | QIODevice::Text)
            || log.write(QJsonDocument(kept).toJson(QJsonDocument::Compact) + '\n') < 0)
            qCWarning(lcCloudPeer) << "event not kept in" << mOptions.eventLogFile << log.errorString();
    }
    return success(request.tagName());
}

QByteArray TCloudPeerService::answerSql(const QDomElement &request, const TCloudPeerSessions::Session &session)
{
    QByteArray refused;
    const QSqlDatabase database = levelConnection(session, refused);
    if (!database.isValid())
        return refused;
    RequestBase base;
    // A select that takes no locks is answered in a transaction that only reads.
    QString statement;
    QList<RequestBase::Bind> binds;
    static const QRegularExpression withLock(s("\\bWITH\\s+LOCK\\b"), QRegularExpression::CaseInsensitiveOption);
    const bool read = base.readStatement(request, statement, binds);
    const bool readsOnly = read && RequestBase::isSelectStatement(statement) && !statement.contains(withLock);
    std::optional<TCloudPeerReadTransaction> reading;
    std::optional<TSqlTransaction> writing;
    if (readsOnly)
        reading.emplace(database);
    else
        writing.emplace(database);
    // A select whose rows are too many to hold is read again in a snapshot, kept in a file
    // and sent from it (the scrambled and compressed forms are always held whole).
    const bool streamable = readsOnly && mAnswerStream && !mOptions.scramble
                            && mOptions.rows == TCloudPeerOptions::Rows::Plain
                            && mOptions.selectStreamFromBytes < mOptions.selectAnswerLimitBytes;
    mSelectAnswer = streamable ? SelectAnswer::WholeWhileSmall : SelectAnswer::Whole;
    mSelectOverMemory = false;
    QByteArray rows;
    const bool ran = mSessions.followsAccount(base, database, session) && read
                     && runStatement(base, database, request, statement, binds, session, &rows);
    if (!ran && mSelectOverMemory) {
        reading.reset();
        reading.emplace(database, TCloudPeerReadTransaction::Kind::Snapshot);
        mSelectAnswer = SelectAnswer::Streamed;
        RequestBase streamed;
        if (runStatement(streamed, database, request, statement, binds, session, &rows))
            reading->commit(streamed);
        mSelectAnswer = SelectAnswer::Whole;
        if (!mAnswerStream->begun())
            return failure(streamed);
        TCloudPeerStreamedSelect::end(*mAnswerStream, request.tagName(), streamed);
        return QByteArray();
    }
    mSelectAnswer = SelectAnswer::Whole;
    if (!ran || !(reading ? reading->commit(base) : writing->commit(base)))
        return failure(base);
    // A statement without rows is answered by the bare response.
    return rows.isEmpty() ? success(request.tagName()) : rows;
}

QByteArray TCloudPeerService::answerStart(const QDomElement &request, const QString &clientAddress)
{
    std::optional<User> user;
    std::optional<QString> ltiData = mOptions.ltiData;
    const QString token = request.attribute(s("loginToken"));
    if (!token.isEmpty()) {
        // A launch token names its user and stands for the school; it is good once. A
        // launch from a learning platform brings its own data.
        const std::optional<TCloudPeerLaunchTokens::Launch> launch = TCloudPeerLaunchTokens(mTokensFile).takeLaunch(token);
        if (!launch)
            return refusal(TErrorTypeNS::etLoginFailed, s("The launch link is unknown, used or expired."));
        if (!launch->ltiData.isEmpty())
            ltiData = launch->ltiData;
        TTaskResult result;
        user = findUser(result, launch->loginName);
        if (!result.isOk())
            return failure(result);
        if (!user)
            return refusal(TErrorTypeNS::etLoginFailed, s("Login failed."));
    } else {
        QByteArray refused;
        user = passwordSignIn(request, clientAddress, refused);
        // A try that waits for its turn is answered when it is asked again.
        if (mSignInTurnWaitMs > 0)
            return QByteArray();
        if (!user)
            return refused.isEmpty() ? refusal(TErrorTypeNS::etLoginFailed, s("Login failed.")) : refused;
    }
    if (const QByteArray refused = refusedSignIn(*user); !refused.isEmpty())
        return refused;
    const TDatabase::UserLookupResult lookup{1, user->userNum, user->userAccess, user->loginName, {}, {}, {}};

    const QString sessionId = mSessions.open(lookup.userNum, TUserAccessLevel(lookup.userAccess), mOptions.schoolCode,
                                             user->mustChangePassword);
    if (sessionId.isEmpty())
        return refusal(TErrorTypeNS::etGeneralError, s("The session could not be kept. Please try again."));
    mOpenedSessionId = sessionId;
    mAnsweredUserNum = lookup.userNum;
    // The sign-in is recorded here, not by the client, which cannot be trusted with it; the
    // service does not know the program signing in.
    TTaskResult recorded;
    if (!recordSignIn(recorded, mDatabase, lookup.userNum, 0))
        qCWarning(lcCloudPeer) << "sign-in of user" << lookup.userNum << "not recorded:" << recorded.message();
    QDomDocument document;
    QDomElement root = newResponse(document, request.tagName());
    root.setAttribute(s("userNum"), QString::number(lookup.userNum));
    root.setAttribute(s("sessionId"), sessionId);
    root.setAttribute(s("school"), mOptions.schoolCode);
    if (mOptions.responseTimeoutSecs > 0)
        root.setAttribute(s("response_timeout_secs"), QString::number(mOptions.responseTimeoutSecs));
    for (const auto &[name, text] : mOptions.startAttributes)
        root.setAttribute(name, text);
    const QStringList urls = mOptions.downloadUrls.value_or(QStringList{mMedia.mediaTemplate()});
    if (!urls.isEmpty()) {
        QDomElement downloadUrls = document.createElement(s("download_urls"));
        for (const QString &url : urls) {
            QDomElement value = document.createElement(s("value"));
            value.appendChild(document.createTextNode(url));
            downloadUrls.appendChild(value);
        }
        root.appendChild(downloadUrls);
    }
    if (ltiData) {
        QDomElement lti = document.createElement(s("lti_data"));
        lti.appendChild(document.createTextNode(*ltiData));
        root.appendChild(lti);
    }
    qCInfo(lcCloudPeer) << "user" << lookup.userNum << "signed in";
    return RequestBase::documentBytes(document);
}

// One answer for an unknown name and a wrong password: it does not tell which names exist.
// An unknown name costs the same password check as a known one, so that its answer does not
// come sooner. A try that comes before its turn waits for it, unchecked (see
// TCloudPeerSignInGuard); one that would wait too long is asked to wait.
std::optional<TCloudPeerService::User> TCloudPeerService::passwordSignIn(const QDomElement &request,
                                                                         const QString &clientAddress,
                                                                         QByteArray &refused)
{
    if (request.attribute(s("school")).compare(mOptions.schoolCode, Qt::CaseInsensitive) != 0) {
        refused = refusal(TErrorTypeNS::etInvalidSchoolCode, s("Unknown school code."));
        return std::nullopt;
    }
    const QString loginName = request.attribute(s("loginName"));
    const QString password = request.attribute(s("password"));
    // A name longer than its column is nobody's.
    if (loginName.isEmpty() || password.isEmpty() || !mSignInGuard.fits(loginName))
        return std::nullopt;
    TTaskResult result;
    if (!mSignInTurnTaken) {
        TCloudPeerSignInGuard::Verdict verdict;
        if (!mSignInGuard.judge(result, loginName, clientAddress, verdict)) {
            refused = failure(result);
            return std::nullopt;
        }
        if (verdict.tooEarly) {
            qCInfo(lcCloudPeer) << "sign-in asked to wait: too many tries of the name or from" << clientAddress
                                << "wait for their turns";
            refused = refusal(TErrorTypeNS::etGeneralError, TCloudPeerSignInGuard::waitMessage());
            return std::nullopt;
        }
        if (verdict.waitMs > 0) {
            mSignInTurnWaitMs = verdict.waitMs;
            return std::nullopt;
        }
    }
    std::optional<User> user = findUser(result, loginName);
    if (!result.isOk()) {
        refused = failure(result);
        return std::nullopt;
    }
    // Login names are matched in any letter case; an e-mail address is looked up as it is.
    const TDatabase::UserLookupResult lookup =
        TDatabase::passwordCheckName(result, mDatabase, true, user ? user->loginName : loginName, password, -2);
    if (lookup.result == -2) {
        refused = failure(result);
        return std::nullopt;
    }
    if (lookup.result == -1)
        TCloudPeerPasswords::matchesNobody(password);
    if (lookup.result == -1 || !TCloudPeerPasswords::matches(result, mDatabase, lookup.userNum, password)) {
        TTaskResult counted;
        // A client that waits for each answer waits the longer the more it guessed.
        if (!mSignInGuard.recordFailure(counted, loginName, clientAddress, &mAnswerHoldMs))
            qCWarning(lcCloudPeer) << "failed sign-in not counted:" << counted.message();
        return std::nullopt;
    }
    if (!user || user->userNum != lookup.userNum) {
        user = findUser(result, lookup.loginName);
        if (!user) {
            if (!result.isOk())
                refused = failure(result);
            return std::nullopt;
        }
    }
    TTaskResult cleared;
    if (!mSignInGuard.recordSuccess(cleared, loginName, clientAddress))
        qCWarning(lcCloudPeer) << "failed sign-ins not cleared:" << cleared.message();
    return user;
}

// The user of a login name in any letter case; none when there is no such user.
std::optional<TCloudPeerService::User> TCloudPeerService::findUser(TTaskResult &result, const QString &loginName) const
{
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, s("SELECT USER_NUM, USER_ACCESS, LOGIN_NAME, DISABLE_LOGIN, DISABLE_LOGIN_CRM, "
                                 "MUST_CHANGE_PASSWORD FROM G_USER WHERE UPPER(LOGIN_NAME) = UPPER(:LOGIN_NAME)")))
        return std::nullopt;
    query.bindString(s(":LOGIN_NAME"), loginName);
    if (!query.exec(result) || !query.next())
        return std::nullopt;
    User user;
    user.userNum = query.valueIntAt(0);
    user.userAccess = accessLevelFromDb(query.valueIntAt(1));
    user.loginName = query.valueStringAt(2);
    user.disabled = query.valueIntAt(3) != 0;
    user.disabledCrm = query.valueIntAt(4) != 0;
    user.mustChangePassword = query.valueIntAt(5) != 0;
    // A second user whose name differs only in letter case cannot be told apart: nobody signs in as either.
    if (query.next())
        return std::nullopt;
    return user;
}

// The refusals the school's data calls for, in the order a service checks them: the
// school, the program, the user's program, student sign-ins, the user's account. Empty
// when the user may sign in.
QByteArray TCloudPeerService::refusedSignIn(const User &user) const
{
    TCloudPeerSwitches switches;
    QString error;
    if (!TCloudPeerSwitches::read(mSwitchesFile, switches, &error))
        return refusal(TErrorTypeNS::etGeneralError, error);
    auto detail = [&switches](const QString &text) { return switches.emptyDetail ? s("EMPTY") : text; };
    if (switches.schoolDisabled)
        return refusal(TErrorTypeNS::etSchoolDisabled, detail(s("School code %1 is disabled.").arg(mOptions.schoolCode)));
    if (switches.programDisabled)
        return refusal(TErrorTypeNS::etProgramDisabled,
                       detail(s("The program is disabled for school code %1.").arg(mOptions.schoolCode)));
    if (TCloudPeerSwitches::listed(switches.usersWithoutProgram, user.loginName))
        return refusal(TErrorTypeNS::etUserNoProgram, s("You are not authorised for this program."));
    if (switches.studentLoginsDisabled && user.userAccess < int(TUserAccessLevel::Teacher))
        return refusal(TErrorTypeNS::etProgramNoStudents, s("Student logins are disabled at this school."));
    if (user.disabledCrm)
        return refusal(TErrorTypeNS::etUserDisabledCrm, s("Your account has been disabled."));
    if (user.disabled || TCloudPeerSwitches::listed(switches.usersDisabled, user.loginName))
        return refusal(TErrorTypeNS::etUserDisabled, s("Your account is disabled."));
    return QByteArray();
}

QByteArray TCloudPeerService::answerTopicLevels(const QDomElement &request)
{
    RequestBase base;
    QDomDocument document;
    QDomElement root = newResponse(document, request.tagName());
    if (!base.processTopicLevels(request, root, mDatabase))
        return failure(base);
    return RequestBase::documentBytes(document);
}

QByteArray TCloudPeerService::answerTransaction(const QDomElement &request,
                                                const TCloudPeerSessions::Session &session)
{
    RequestBase base;
    PreparedStatements prepared;
    // The new passwords of the document (a teacher's import sends one for each student) are
    // hashed side by side, each change still checked where it stands.
    QStringList newPasswords;
    for (QDomElement element = request.firstChildElement(s("changepassword")); !element.isNull();
         element = element.nextSiblingElement(s("changepassword")))
        newPasswords << element.attribute(s("newpassword"));
    TCloudPeerPasswordHashes hashes(newPasswords);
    return answerWrites(request, session, base,
                        [&](const QSqlDatabase &database, QList<int> &passwordsStored, QByteArray &refused) {
        int passwordIndex = 0;
        for (QDomElement element = request.firstChildElement(); !element.isNull();
             element = element.nextSiblingElement()) {
            const QString tag = element.tagName();
            bool ok = false;
            if (tag == QLatin1String("sql")) {
                QString statement;
                QList<RequestBase::Bind> binds;
                ok = base.readStatement(element, statement, binds)
                     && runStatement(base, database, element, statement, binds, session, nullptr, &prepared);
            }
            else if (tag == QLatin1String("changepassword"))
                ok = changePassword(base, database, element, session, passwordsStored, &hashes, passwordIndex++);
            else
                ok = fail(base, TErrorTypeNS::etInvalidRequest, s("unexpected %1 in a transaction").arg(tag.left(64)));
            if (!ok)
                return false;
        }
        // Tests turn the switch on to see how clients take a commit that fails: a transaction
        // document's, never that of a request that only changes a password.
        if (!mOptions.refuseCommitSwitch.isEmpty() && QFile::remove(mOptions.refuseCommitSwitch)) {
            refused = refusal(TErrorTypeNS::etDatabaseError, s("the commit of the transaction was refused"));
            return false;
        }
        return true;
    });
}

void TCloudPeerService::forgetSessions(const QList<int> &passwordsStored, const TCloudPeerSessions::Session &session)
{
    for (const int userNum : passwordsStored)
        mSessions.forgetUser(userNum, session.hash);
}

// The service has no connection to video sites: only its test build answers, from a
// scripted table, what a video site would.
QByteArray TCloudPeerService::answerVideo(const QDomElement &request)
{
    bool isObject = false;
    const QJsonObject id = RequestBase::base64TextToJsonObject(request.text(), &isObject);
    const QString asked = id.value(s("id")).toString();
    if (!isObject || asked.isEmpty())
        return refusal(TErrorTypeNS::etInvalidRequest, s("video request without a video id"));
    const QJsonValue scripted = mOptions.videoAnswers.value(asked);
    if (scripted.isString())
        return refusal(TErrorTypeNS::etResourceNotFound, scripted.toString());
    if (!scripted.isObject())
        return refusal(TErrorTypeNS::etResourceNotFound, s("Video lookups are not available on this service."));
    QDomDocument document;
    QDomElement root = newResponse(document, request.tagName());
    root.appendChild(document.createTextNode(
        QString::fromLatin1(QJsonDocument(scripted.toObject()).toJson(QJsonDocument::Compact).toBase64())));
    return RequestBase::documentBytes(document);
}

// An empty new password asks only whether the current one is right, and only of one's own.
// A new password is stored when the rights admit it; a current password that comes with
// it must be right, and one's own new password needs it unless the user was asked to
// change the password at this sign-in and still is: a session alone does not take the
// account over. Passwords and that mark are read as the owner (the mark as it was before
// the request, whose writes may already have cleared it), and stored within the request's
// transaction on the level's connection, where storing ends the user's other sessions.
bool TCloudPeerService::changePassword(TTaskResult &result, const QSqlDatabase &database, const QDomElement &element,
                                       const TCloudPeerSessions::Session &session, QList<int> &passwordsStored,
                                       TCloudPeerPasswordHashes *hashes, int hashIndex)
{
    const int userNum = RequestBase::intAttribute(element, s("userNum"), -2);
    const QString password = element.attribute(s("password"));
    const QString newPassword = element.attribute(s("newpassword"));
    const bool ownAccount = userNum == session.userNum;

    if (newPassword.isEmpty()) {
        if (!ownAccount)
            return fail(result, TErrorTypeNS::etUnauthorized, s("Only your own password can be checked."));
        if (password.isEmpty())
            return fail(result, TErrorTypeNS::etLoginFailed, TDatabase::tr("Your current password was not correct."));
        return TCloudPeerPasswords::matches(result, mDatabase, userNum, password);
    }

    const TCloudPeerRights::Write write{s("G_USER"), TCloudPeerRights::Action::ChangePassword, userNum};
    if (!mRights.admits(result, database, write, session))
        return false;
    if (!password.isEmpty() && !TCloudPeerPasswords::matches(result, mDatabase, userNum, password))
        return false;
    if (ownAccount && password.isEmpty()) {
        bool asked = false;
        if (session.mustChangePassword && !mustChangePassword(result, userNum, asked))
            return false;
        if (!asked)
            return fail(result, TErrorTypeNS::etLoginFailed, TDatabase::tr("Your current password was not correct."));
    }
    // One's own new password is the one asked for at sign-in: it is asked no more.
    const QString hash = hashes ? hashes->take(hashIndex) : QString();
    if (hashes && hash.isNull())
        return fail(result, TErrorTypeNS::etGeneralError, TDatabase::tr("The new password could not be stored."));
    if (!TCloudPeerPasswords::store(result, database, userNum, newPassword, ownAccount,
                                    ownAccount ? session.hash : QString(), hash))
        return false;
    passwordsStored.append(userNum);
    return true;
}

// Whether the user is asked to change the password, as committed.
bool TCloudPeerService::mustChangePassword(TTaskResult &result, int userNum, bool &asked) const
{
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, s("SELECT MUST_CHANGE_PASSWORD FROM G_USER WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(s(":USER_NUM"), userNum);
    if (!query.exec(result))
        return false;
    asked = query.next() && query.valueIntAt(0) != 0;
    return true;
}

QByteArray TCloudPeerService::failure(const TTaskResult &result)
{
    return refusal(result.errorType(), result.message());
}

QSqlDatabase TCloudPeerService::levelConnection(const TCloudPeerSessions::Session &session, QByteArray &refused)
{
    QString error;
    const QSqlDatabase database = mLevels.connection(session.accessLevel, &error);
    if (!database.isValid())
        refused = refusal(TErrorTypeNS::etDatabaseError, error);
    return database;
}

QDomElement TCloudPeerService::newResponse(QDomDocument &document, const QString &requestName) const
{
    QDomElement root = RequestBase::newResponseDoc(document, requestName, mOptions.version);
    if (mOptions.version.isEmpty())
        root.removeAttribute(s("version"));
    return root;
}

int TCloudPeerService::contentVersion() const
{
    TTaskResult result;
    int dbVersion = 0;
    int content = 0;
    return TDatabase::dbVersions(result, mDatabase, dbVersion, content) ? content : 0;
}

bool TCloudPeerService::prepare(QString *error)
{
    TTaskResult result;
    if (!mGate.load(result, mDatabase) || !mSignInGuard.load(result)) {
        *error = result.message();
        return false;
    }
    return true;
}

bool TCloudPeerService::runStatement(RequestBase &base, const QSqlDatabase &database, const QDomElement &element,
                                     const QString &statement, const QList<RequestBase::Bind> &binds,
                                     const TCloudPeerSessions::Session &session, QByteArray *selectResponse,
                                     PreparedStatements *prepared)
{
    // Passwords are checked and changed by the service alone: no statement of a client
    // names the stored passwords, and no result carries them. The one thing asked of them,
    // whether a user has one (the user reader's expression), tells nothing of a password.
    static const QRegularExpression hasPassword(
        s("IIF\\s*\\(\\s*OCTET_LENGTH\\s*\\(\\s*PASS_WORD\\s*\\)\\s*>\\s*0\\s*,\\s*1\\s*,\\s*0\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    // The reports' user list shows a fixed mask under the password's name: an expression
    // that reads no password, and a result column that belongs to no table.
    static const QRegularExpression maskedPassword(s("TRIM\\s*\\(\\s*'\\*{5}'\\s*\\)\\s+AS\\s+PASS_WORD\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QString passwordColumn = s("PASS_WORD");
    const QString refused = s("Stored passwords are not served; use the password requests.");
    if (QString(statement).remove(hasPassword).remove(maskedPassword).contains(passwordColumn, Qt::CaseInsensitive))
        return fail(base, TErrorTypeNS::etUnauthorized, refused);
    QStringList boundNames;
    boundNames.reserve(binds.size());
    for (const RequestBase::Bind &bind : binds)
        boundNames.append(bind.name);
    // A preparation is taken again only where every value it holds is bound anew.
    std::unique_ptr<TSqlQuery> made;
    PreparedStatement *kept = nullptr;
    if (prepared) {
        const auto found = prepared->find(statement);
        if (found != prepared->end() && found->second.boundNames == boundNames)
            kept = &found->second;
    }
    if (!kept)
        made = std::make_unique<TSqlQuery>(database);
    TSqlQuery &query = kept ? *kept->query : *made;
    std::optional<TCloudPeerRights::Write> write;
    TCloudPeerRights::Admitted admitted;
    if (!kept && !query.prepare(base, statement)) {
        // The engine checks privileges as it prepares; the gate and the rights, when they
        // refuse the statement too, tell why in their own words.
        if (lacksPrivilege(query)) {
            TTaskResult why;
            TSqlQuery owned(mDatabase);
            if (owned.prepare(why, statement)
                && (!mGate.admits(why, statement, owned, write)
                    || (write && !mRights.admits(why, database, *write, session)))) {
                static_cast<TTaskResult &>(base) = why;
                return false;
            }
        }
        return failed(base, query);
    }
    if (!mGate.admits(base, statement, query, write) || (write && !mRights.admits(base, database, *write, session, &admitted)))
        return false;
    for (const RequestBase::Bind &bind : binds)
        query.bindValue(bind.name, bind.value);
    if (!kept && prepared)
        prepared->insert_or_assign(statement, PreparedStatement{std::move(made), boundNames});
    // Watched until its rows are read: a select's work is mostly done as they are fetched.
    const TCloudPeerStatementWatch::Running running(mWatch, database);
    const auto overran = [&base, &running, this] {
        if (running.cancelled())
            fail(base, TErrorTypeNS::etDatabaseError,
                 s("The statement ran longer than the limit of %1 s and was cancelled.").arg(mOptions.statementTimeLimitSecs));
        return false;
    };
    if (!query.exec(base))
        return failed(base, query) || overran();
    if (!TCloudPeerRights::confirms(base, admitted))
        return false;
    const QSqlRecord columns = query.record();
    for (int i = 0; i < columns.count(); ++i) {
        const QSqlField column = columns.field(i);
        if (column.name().compare(passwordColumn, Qt::CaseInsensitive) == 0 && !column.tableName().isEmpty())
            return fail(base, TErrorTypeNS::etUnauthorized, refused);
    }
    if (!selectResponse || !RequestBase::isSelectStatement(statement))
        return true;
    const RequestBase::RowForm rowForm =
        mOptions.rows == TCloudPeerOptions::Rows::Compressed ? RequestBase::CompressedRows : RequestBase::PlainRows;
    if (mSelectAnswer == SelectAnswer::Streamed) {
        const auto cancelled = [&overran, &running] { return running.cancelled() && !overran(); };
        return TCloudPeerStreamedSelect::sendRows(base, query, element.tagName(), mOptions.version,
                                                  mOptions.selectAnswerLimitBytes, *mAnswerStream, cancelled);
    }
    const bool whileSmall = mSelectAnswer == SelectAnswer::WholeWhileSmall;
    bool overLimit = false;
    if (base.writeQueryResponse(query, element.tagName(), mOptions.version, rowForm, *selectResponse,
                                whileSmall ? mOptions.selectStreamFromBytes : mOptions.selectAnswerLimitBytes,
                                &overLimit))
        return true;
    mSelectOverMemory = whileSmall && overLimit;
    return overran();
}

QByteArray TCloudPeerService::success(const QString &requestName) const
{
    QDomDocument document;
    newResponse(document, requestName);
    return RequestBase::documentBytes(document);
}
