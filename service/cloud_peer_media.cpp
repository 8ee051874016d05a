/*
 * Serves and stores media items over HTTP. answer routes a request by path and method to download,
 * upload or locate; isMediaPath should have accepted the path before, since whatever is neither
 * download nor upload is answered as the locator. Uploads take two steps that meet in mTokens:
 * issueToken records what was announced, and upload looks the record up, removes it and holds the
 * file against it. Downloads and uploads share one table and one way of writing the UUID.
 */
#include "cloud_peer_media.h"

#include "cloud_peer_form_data.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

namespace {

const QByteArray MediaPath = QByteArrayLiteral("/media/");
const QByteArray LocatorPath = QByteArrayLiteral("/mslocator/");

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

TCloudPeerMedia::TCloudPeerMedia(const QSqlDatabase &database)
    : mDatabase(database)
{
}

QString TCloudPeerMedia::issueToken(const QUuid &uuid, const QString &checksum, const QString &fileName)
{
    // Two random UUIDs of 36 characters each make a token of 72. It is kept in memory, so a token
    // does not outlive this object.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces) +
                          QUuid::createUuid().toString(QUuid::WithoutBraces);
    mTokens.insert(token, {uuid, checksum, fileName});
    return token;
}

bool TCloudPeerMedia::isMediaPath(const QByteArray &path)
{
    return path.startsWith(MediaPath) || isUploadPath(path) || path == LocatorPath;
}

QString TCloudPeerMedia::decodeFormFileName(const QByteArray &name)
{
    QByteArray decoded = name;
    // Only these three sequences are decoded: "a%22b.mp3" becomes a"b.mp3, while "50%25.mp3" stays
    // as it is. A general percent decoding would change names that hold a percent sign of their
    // own.
    decoded.replace("%22", "\"").replace("%0D", "\r").replace("%0A", "\n");
    return QString::fromUtf8(decoded);
}

TCloudPeerHttpReply TCloudPeerMedia::answer(const TCloudPeerHttpRequest &request)
{
    if (request.path.startsWith(MediaPath)) {
        if (request.method != "GET")
            return plainTextReply(405, "Method Not Allowed", "Only GET is served\n");
        return download(request);
    }
    if (request.method != "POST")
        return plainTextReply(405, "Method Not Allowed", "Only POST is served\n");
    // Both remaining paths are asked by POST, the locator included.
    return isUploadPath(request.path) ? upload(request) : locate();
}

TCloudPeerHttpReply TCloudPeerMedia::download(const TCloudPeerHttpRequest &request)
{
    // The braces of the UUID may arrive as %7B and %7D. Text that is no UUID parses to a null one
    // and is answered 404 without asking the database.
    const QUuid uuid(QString::fromUtf8(QByteArray::fromPercentEncoding(request.path.mid(MediaPath.size()))));
    if (uuid.isNull())
        return plainTextReply(404, "Not Found", "No such item\n");
    TTaskResult result;
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, QStringLiteral("SELECT FILE_BLOB FROM C_CONTENT_FILE_DATA WHERE UUID = :UUID")))
        return plainTextReply(500, "Internal Server Error");
    // Written with braces, as upload writes it, or the comparison would not find the row.
    query.bindString(QStringLiteral(":UUID"), uuid.toString(QUuid::WithBraces));
    if (!query.exec(result))
        return plainTextReply(500, "Internal Server Error");
    if (!query.next())
        return plainTextReply(404, "Not Found", "No such item\n");
    const QByteArray bytes = query.valueByteArrayAt(0);
    // Computed from the bytes at each request, so the tag follows the content when an item is
    // replaced.
    const QByteArray checksum = sha256(bytes).toLatin1();
    QByteArray asked = request.header("if-none-match");
    // The header carries the tag in quotes, while the checksum has none.
    asked.replace('"', QByteArray());
    TCloudPeerHttpReply answer = plainTextReply(200, "OK");
    if (asked == checksum) {
        answer = plainTextReply(304, "Not Modified");
        // A 304 has no body, so the content type that plainTextReply set goes too. The ETag is
        // added below for both outcomes.
        answer.headers.clear();
    } else {
        answer.headers = {{"Content-Type", "application/octet-stream"}};
        answer.body = bytes;
    }
    answer.headers.append({"ETag", "\"" + checksum + "\""});
    return answer;
}

TCloudPeerHttpReply TCloudPeerMedia::locate() const
{
    TCloudPeerHttpReply answer = plainTextReply(200, "OK");
    answer.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    // The template goes out with its "%1" unfilled. Escaping keeps the base address from breaking
    // the XML.
    answer.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<download_urls><value>" +
                  mediaTemplate().toHtmlEscaped().toUtf8() + "</value></download_urls>\n";
    return answer;
}

TCloudPeerHttpReply TCloudPeerMedia::upload(const TCloudPeerHttpRequest &request)
{
    QByteArray token;
    QByteArray fileName;
    QByteArray bytes;
    bool hasFile = false;
    const QList<TCloudPeerFormData::Part> parts =
        TCloudPeerFormData::parts(request.header("content-type"), request.body);
    // Parts may come in any order, and other names are passed over. When a name comes twice, the
    // last part counts.
    for (const TCloudPeerFormData::Part &part : parts) {
        const QByteArray name = TCloudPeerFormData::dispositionValue(part.disposition, "name");
        if (name == "auth") {
            token = part.body;
        } else if (name == "file") {
            fileName = TCloudPeerFormData::dispositionValue(part.disposition, "filename");
            bytes = part.body;
            hasFile = true;
        }
    }
    // A token is good for one upload, whatever becomes of it.
    const auto issued = mTokens.constFind(QString::fromUtf8(token));
    // An empty token is refused outright, which also covers a form without an "auth" part.
    if (token.isEmpty() || issued == mTokens.cend())
        return plainTextReply(403, "Forbidden", "Unknown upload token\n");
    // Copied first, because erasing the entry makes the iterator invalid. Erasing before the
    // checks below means that a failed upload needs a new token.
    const Upload announced = *issued;
    mTokens.erase(issued);
    // Tracked apart from the bytes, so that an empty file can still be an upload.
    if (!hasFile)
        return plainTextReply(400, "Bad Request", "No file part\n");
    // The form's name is decoded before the comparison, since the announced one is kept as it was
    // given to issueToken.
    if (decodeFormFileName(fileName) != announced.fileName)
        return plainTextReply(400, "Bad Request", "The file name differs from the one announced\n");
    if (sha256(bytes) != announced.checksum)
        return plainTextReply(400, "Bad Request", "The file differs from the checksum announced\n");
    TTaskResult result;
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    // Uploading under a UUID that is already stored replaces its content.
    if (!query.prepare(result, QStringLiteral("UPDATE OR INSERT INTO C_CONTENT_FILE_DATA (UUID, FILE_BLOB) VALUES "
                                              "(:UUID, :BLOB)")))
        return plainTextReply(500, "Internal Server Error");
    query.bindString(QStringLiteral(":UUID"), announced.uuid.toString(QUuid::WithBraces));
    query.bindValue(QStringLiteral(":BLOB"), bytes);
    // "Stored" is answered only after the commit has succeeded.
    if (!query.exec(result) || !transaction.commit(result))
        return plainTextReply(500, "Internal Server Error");
    qCInfo(lcCloudPeer) << "media item" << announced.uuid << "stored," << bytes.size() << "bytes";
    return plainTextReply(200, "OK", "Stored\n");
}
