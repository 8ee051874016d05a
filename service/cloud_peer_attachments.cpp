/*
 * Stores and serves attachments in two steps. A signed-in session first asks issueUpload() or
 * issueDownload(), which check its rights and hand out a random token; the HTTP request that
 * follows reaches answer() and is judged by that token alone. The grant behind a token remembers
 * user, school, location and content type, so the request cannot change them. Each attachment is a
 * data file and a JSON description, both named by a hash of the location.
 */
#include "cloud_peer_attachments.h"

#include "cloud_peer_form_data.h"
#include "cloud_peer_switches.h"

#include "core/task_result.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

namespace {

const QByteArray AttachmentPath = QByteArrayLiteral("/attachments/");
const QByteArray FilePart = QByteArrayLiteral("file");

// Returns false in each case, so that a caller can set the error and leave in one statement.
bool refuse(TTaskResult &result, TErrorType errorType, const QString &message)
{
    result.setError(message, errorType);
    return false;
}

// Locations are names the client gives; they are checked only to keep them printable and
// short, since no file is named by them.
bool validLocation(const QString &location)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._/-]{0,199}$"));
    return pattern.match(location).hasMatch();
}

// Accepts lower-case types without parameters: "audio/mpeg" matches, "text/plain; charset=utf-8"
// does not.
bool validContentType(const QString &contentType)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z]+/[a-z0-9.+-]{1,100}$"));
    return pattern.match(contentType).hasMatch();
}

// Keeps a refused location of any length from filling the message.
QString shown(const QString &location)
{
    return location.left(200);
}

} // namespace

TCloudPeerAttachments::TCloudPeerAttachments(const QString &folder, const QString &switchesFile)
    : mFolder(folder)
    , mSwitchesFile(switchesFile)
{
}

// The folder lies next to the database: "school.db" gives "school.db.attachments".
QString TCloudPeerAttachments::folderFor(const QString &databaseFile)
{
    return databaseFile + QStringLiteral(".attachments");
}

bool TCloudPeerAttachments::isAttachmentPath(const QByteArray &path)
{
    return path.startsWith(AttachmentPath);
}

// Checks everything that can be known before the file arrives, then grants one upload. Ownership
// is checked here and again in upload(), as the location may be taken in between.
bool TCloudPeerAttachments::issueUpload(TTaskResult &result, const TCloudPeerSessions::Session &session,
                                        const QString &location, const QString &contentType, Upload &upload)
{
    if (TCloudPeerSwitches::attachmentStoreOf(mSwitchesFile) == TCloudPeerSwitches::AttachmentStore::Refuses)
        return refuse(result, TErrorTypeNS::etGeneralError, QStringLiteral("The attachment store is unavailable."));
    if (!validLocation(location))
        return refuse(result, TErrorTypeNS::etInvalidRequest,
                      QStringLiteral("The attachment location %1 is not valid.").arg(shown(location)));
    if (!validContentType(contentType))
        return refuse(result, TErrorTypeNS::etInvalidRequest, QStringLiteral("The attachment needs a content type."));
    Stored stored;
    bool exists = false;
    if (!readStored(location, stored, &exists))
        return refuse(result, TErrorTypeNS::etGeneralError, QStringLiteral("The attachment store cannot be read."));
    if (exists && !isOwner(session.userNum, session.schoolCode, stored))
        return refuse(result, TErrorTypeNS::etUnauthorized,
                      QStringLiteral("The attachment %1 belongs to another user.").arg(shown(location)));
    // A full store says so before the file is sent.
    if (!mQuota.admits(result, 1))
        return false;
    upload.url = mBaseUrl + QString::fromLatin1(AttachmentPath);
    upload.location = location;
    // The expiry is left empty here; issueToken() fills it in.
    const QString token = issueToken(mUploads, {session.userNum, session.schoolCode, location, contentType, {}});
    upload.fields = {{QStringLiteral("auth"), token}, {QStringLiteral("location"), location}};
    return true;
}

// An invalid, unreadable or absent location gets the same "not found" answer. The stored content
// type goes into the grant, so download() need not read the description again.
bool TCloudPeerAttachments::issueDownload(TTaskResult &result, const TCloudPeerSessions::Session &session,
                                          const QString &location, QString &url)
{
    if (TCloudPeerSwitches::attachmentStoreOf(mSwitchesFile) == TCloudPeerSwitches::AttachmentStore::Refuses)
        return refuse(result, TErrorTypeNS::etGeneralError, QStringLiteral("The attachment store is unavailable."));
    Stored stored;
    bool exists = false;
    if (!validLocation(location) || !readStored(location, stored, &exists) || !exists)
        return refuse(result, TErrorTypeNS::etResourceNotFound,
                      QStringLiteral("The attachment %1 was not found.").arg(shown(location)));
    if (!mayDownload(session, stored))
        return refuse(result, TErrorTypeNS::etUnauthorized,
                      QStringLiteral("The attachment %1 belongs to another user.").arg(shown(location)));
    const QString token =
        issueToken(mDownloads, {session.userNum, session.schoolCode, location, stored.contentType, {}});
    url = mBaseUrl + QString::fromLatin1(AttachmentPath) + token;
    return true;
}

// The path must start with AttachmentPath, as isAttachmentPath() tests, because the prefix is cut
// off by length alone. Nothing after it means an upload by POST; anything else is a download token
// for GET.
TCloudPeerHttpReply TCloudPeerAttachments::answer(const TCloudPeerHttpRequest &request)
{
    const QByteArray rest = request.path.mid(AttachmentPath.size());
    const bool isUpload = rest.isEmpty();
    if (isUpload ? request.method != "POST" : request.method != "GET")
        return plainTextReply(405, "Method Not Allowed", isUpload ? "Only POST is served\n" : "Only GET is served\n");
    // A local copy for the lambda below, which then does not depend on this object.
    const QString switchesFile = mSwitchesFile;
    switch (TCloudPeerSwitches::attachmentStoreOf(switchesFile)) {
    case TCloudPeerSwitches::AttachmentStore::Fails:
        return plainTextReply(503, "Service Unavailable", "The attachment store is unavailable\n");
    case TCloudPeerSwitches::AttachmentStore::Stalls: {
        TCloudPeerHttpReply held;
        held.closeWithoutAnswer = true;
        held.holdWhile = [switchesFile] {
            return TCloudPeerSwitches::attachmentStoreOf(switchesFile) == TCloudPeerSwitches::AttachmentStore::Stalls;
        };
        return held;
    }
    // Refusing concerns the issue of tokens; a token already issued is still honoured.
    case TCloudPeerSwitches::AttachmentStore::Works:
    case TCloudPeerSwitches::AttachmentStore::Refuses:
        break;
    }
    return isUpload ? upload(request) : download(rest);
}

// The token is not removed, so it can be used again until it expires, for example by a client that
// retries.
TCloudPeerHttpReply TCloudPeerAttachments::download(const QByteArray &token)
{
    const Grant *grant = validGrant(mDownloads, QString::fromLatin1(token));
    if (!grant)
        return plainTextReply(403, "Forbidden", "Unknown or expired download token\n");
    QFile file(filePath(grant->location, ".data"));
    if (!file.open(QIODevice::ReadOnly))
        return plainTextReply(404, "Not Found", "No such attachment\n");
    TCloudPeerHttpReply answer = plainTextReply(200, "OK", file.readAll());
    // Assigning the list replaces the headers of the plain text reply. The attachment disposition
    // has a browser save the file, and nosniff keeps it from guessing another type.
    answer.headers = {{"Content-Type", servedType(grant->contentType)},
                      {"Content-Disposition", "attachment"},
                      {"X-Content-Type-Options", "nosniff"}};
    return answer;
}

// Reads the form, spends the token, checks the request against its grant, reserves the space and
// only then writes. A refusal before the reservation leaves neither files nor quota changed.
TCloudPeerHttpReply TCloudPeerAttachments::upload(const TCloudPeerHttpRequest &request)
{
    const QList<TCloudPeerFormData::Part> parts =
        TCloudPeerFormData::parts(request.header("content-type"), request.body);
    QMap<QString, QString> fields;
    const TCloudPeerFormData::Part *file = nullptr;
    // Any part after the file part is refused, so the fields are complete once the file is seen. A
    // field given twice keeps its last value.
    for (const TCloudPeerFormData::Part &part : parts) {
        const QByteArray name = TCloudPeerFormData::dispositionValue(part.disposition, "name");
        if (file)
            return plainTextReply(400, "Bad Request", "The file part must come last\n");
        if (name == FilePart)
            file = &part;
        else
            fields.insert(QString::fromUtf8(name), QString::fromUtf8(part.body));
    }
    // A token is good for one upload, whatever becomes of it.
    const QString token = fields.value(QStringLiteral("auth"));
    const Grant *found = validGrant(mUploads, token);
    if (!found)
        return plainTextReply(403, "Forbidden", "Unknown or expired upload token\n");
    // Copied because removing the token destroys the grant that the pointer refers to.
    const Grant grant = *found;
    mUploads.remove(token);
    if (fields.value(QStringLiteral("location")) != grant.location)
        return plainTextReply(403, "Forbidden", "The upload token is for another location\n");
    if (!file)
        return plainTextReply(400, "Bad Request", "No file part\n");
    if (file->body.size() > MaxBytes)
        return plainTextReply(413, "Content Too Large", "The attachment is larger than this service stores\n");
    Stored stored;
    bool exists = false;
    if (!readStored(grant.location, stored, &exists))
        return plainTextReply(500, "Internal Server Error");
    // Another user may have stored the location since the token was issued.
    if (exists && !isOwner(grant.userNum, grant.schoolCode, stored))
        return plainTextReply(403, "Forbidden", "The attachment belongs to another user\n");

    if (!QDir().mkpath(mFolder))
        return plainTextReply(500, "Internal Server Error");
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an earlier file as it was.
    QSaveFile data(filePath(grant.location, ".data"));
    QSaveFile meta(filePath(grant.location, ".json"));
    const QJsonObject described{{QStringLiteral("location"), grant.location},
                                {QStringLiteral("user_num"), grant.userNum},
                                {QStringLiteral("school_code"), grant.schoolCode},
                                {QStringLiteral("content_type"), grant.contentType},
                                {QStringLiteral("size"), qint64(file->body.size())}};
    const QByteArray description = QJsonDocument(described).toJson();
    // Measured before the commits, while the old files are still in place: replacing 3000 bytes
    // with a description of 180 counts 3180.
    const qint64 replaced = exists ? QFileInfo(data.fileName()).size() + QFileInfo(meta.fileName()).size() : 0;
    TTaskResult quota;
    const qint64 bytes = file->body.size() + description.size();
    if (!mQuota.reserve(quota, grant.userNum, bytes, replaced))
        return plainTextReply(507, "Insufficient Storage", quota.message().toUtf8() + '\n');
    // The data is committed before the description. For a new location, readStored() reports
    // nothing until the description exists, so it does not announce an attachment whose data is
    // missing.
    if (!data.open(QIODevice::WriteOnly) || data.write(file->body) != file->body.size() || !data.commit()
        || !meta.open(QIODevice::WriteOnly) || meta.write(description) < 0 || !meta.commit()) {
        qCWarning(lcCloudPeer) << "attachment not stored:" << data.errorString() << meta.errorString();
        // What a data file committed without its description still takes is counted.
        mQuota.release(grant.userNum, bytes, QFileInfo(data.fileName()).size() + QFileInfo(meta.fileName()).size());
        return plainTextReply(500, "Internal Server Error");
    }
    qCInfo(lcCloudPeer) << "attachment of user" << grant.userNum << "stored," << file->body.size() << "bytes";
    return plainTextReply(200, "OK", "Stored\n");
}

// Passes on audio, images and the listed documents, and names everything else a plain byte stream:
// "audio/mpeg" stays, "text/html" does not. SVG is left out although it is an image, because it
// can carry scripts.
QByteArray TCloudPeerAttachments::servedType(const QString &contentType)
{
    static const QStringList documents = {QStringLiteral("application/pdf"),
                                          QStringLiteral("application/vnd.recordare.musicxml"),
                                          QStringLiteral("application/vnd.recordare.musicxml+xml")};
    const QString type = contentType.toLower();
    const bool served = (type.startsWith(QLatin1String("audio/")) || type.startsWith(QLatin1String("image/"))
                         || documents.contains(type))
                        && type != QLatin1String("image/svg+xml") && validContentType(type);
    return served ? type.toLatin1() : QByteArrayLiteral("application/octet-stream");
}

// The user number alone is not enough: the same number under another school is another user.
// School codes match in any case, so "ABC1" equals "abc1".
bool TCloudPeerAttachments::isOwner(int userNum, const QString &schoolCode, const Stored &stored)
{
    // A file whose school was not kept belongs to its user number.
    return stored.userNum == userNum
           && (stored.schoolCode.isEmpty() || stored.schoolCode.compare(schoolCode, Qt::CaseInsensitive) == 0);
}

bool TCloudPeerAttachments::mayDownload(const TCloudPeerSessions::Session &session, const Stored &stored)
{
    if (isOwner(session.userNum, session.schoolCode, stored))
        return true;
    // Staff may fetch their school's files; a file whose school was not kept only its owner.
    return session.accessLevel >= TUserAccessLevel::Teacher && !stored.schoolCode.isEmpty()
           && stored.schoolCode.compare(session.schoolCode, Qt::CaseInsensitive) == 0;
}

// Stores the grant under a new token valid for TokenSecs. Inserting may move the table's entries,
// so a pointer from validGrant() must not be kept across this call.
QString TCloudPeerAttachments::issueToken(QHash<QString, Grant> &tokens, const Grant &grant)
{
    // 32 bytes are filled as eight 32-bit numbers and give 64 hex digits. The size has to stay a
    // multiple of 4, or the last bytes would remain uninitialised.
    QByteArray random(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
    const QString token = QString::fromLatin1(random.toHex());
    Grant issued = grant;
    issued.expires = QDateTime::currentDateTimeUtc().addSecs(TokenSecs);
    tokens.insert(token, issued);
    return token;
}

// Removes expired grants first, so whatever is found afterwards is still valid; one that expires
// at this very moment is already gone. The pointer holds only until the table changes.
const TCloudPeerAttachments::Grant *TCloudPeerAttachments::validGrant(QHash<QString, Grant> &tokens,
                                                                      const QString &token)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    tokens.removeIf([&now](const QHash<QString, Grant>::iterator it) { return it->expires <= now; });
    const auto found = tokens.constFind(token);
    return token.isEmpty() || found == tokens.cend() ? nullptr : &*found;
}

// A missing description is a success with exists false; the return value is false only when one is
// there but cannot be used. Callers must therefore look at both.
bool TCloudPeerAttachments::readStored(const QString &location, Stored &stored, bool *exists) const
{
    QFile meta(filePath(location, ".json"));
    *exists = meta.exists();
    if (!*exists)
        return true;
    if (!meta.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject described = QJsonDocument::fromJson(meta.readAll()).object();
    // JSON that cannot be parsed yields an empty object, whose location does not match, so a
    // damaged description counts as unreadable rather than as an attachment without an owner.
    if (described.value(QStringLiteral("location")).toString() != location)
        return false;
    stored.userNum = described.value(QStringLiteral("user_num")).toInt(-2);
    stored.schoolCode = described.value(QStringLiteral("school_code")).toString();
    stored.contentType = described.value(QStringLiteral("content_type")).toString();
    return true;
}

// The hash turns any location into 64 hex digits, so slashes and dots in it do not reach the file
// system. The same location gives the same name, which is how a new upload replaces the old one.
QString TCloudPeerAttachments::filePath(const QString &location, const char *suffix) const
{
    const QByteArray digest = QCryptographicHash::hash(location.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(mFolder).filePath(QString::fromLatin1(digest + suffix));
}
