/*
 * Runs the attachment store in this process: requests are built by hand, passed to answer(), and
 * the reply is read back, with no network between. The path under test goes from issueUpload() to
 * a form POST, then from issueDownload() to a GET at the address it gave. init() gives each test,
 * and each data row, a new folder and store, so nothing stored carries over. The tests reach past
 * the store's own calls in two places: the files in its folder, which they list or edit, and the
 * switch file, which writeSwitch() rewrites.
 */
#include "cloud_peer_attachments.h"
#include "cloud_peer_switches.h"

#include "core/task_result.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

namespace {

// Nothing listens at this address. The store puts it in front of the addresses it issues, and
// getRequest() cuts it off again.
const QString BaseUrl = QStringLiteral("https://127.0.0.1:4433");
const QString School = QStringLiteral("DEMO");
// The payload in storesAndServesTheFile() holds this text without its last letter, so changing the
// boundary means changing that payload too.
const QByteArray Boundary = "b0undary";

// One field of a form. A list of these keeps its order in the request body, which matters because
// the store refuses a file part that comes before a field.
struct FormPart
{
    QByteArray name;
    QByteArray body;
};

// A form-data POST of the parts in the order given, as the recorder sends it.
TCloudPeerHttpRequest postRequest(const QList<FormPart> &parts)
{
    // Each part is a delimiter line, a disposition header with the name, a blank line and the
    // body. Names and bodies go in unescaped, so a test body must not contain a line break
    // followed by the full delimiter.
    TCloudPeerHttpRequest request;
    request.method = "POST";
    request.path = "/attachments/";
    request.headers = {{"content-type", "multipart/form-data; boundary=\"" + Boundary + "\""}};
    for (const FormPart &part : parts)
        request.body += "--" + Boundary + "\r\nContent-Disposition: form-data; name=\"" + part.name + "\"\r\n\r\n"
                        + part.body + "\r\n";
    // The two dashes after the boundary mark the end of the form. They are written even when a
    // test has removed a part, so that the missing part is the only thing wrong with the request.
    request.body += "--" + Boundary + "--\r\n";
    return request;
}

// The issued fields in name order, then the file.
TCloudPeerHttpRequest uploadRequest(const TCloudPeerAttachments::Upload &upload, const QByteArray &bytes)
{
    // The fields are copied as issued, without naming them here. For the current store that gives
    // auth, then location, then file.
    QList<FormPart> parts;
    for (auto field = upload.fields.cbegin(); field != upload.fields.cend(); ++field)
        parts.append({field.key().toUtf8(), field.value().toUtf8()});
    // The file has to come last: the "file part before a field" row shows that another order gets
    // 400.
    parts.append({"file", bytes});
    return postRequest(parts);
}

// Turns an issued address into the request a client would send for it. The prefix is cut by length
// and not compared, so the address must begin with BaseUrl.
TCloudPeerHttpRequest getRequest(const QString &url)
{
    TCloudPeerHttpRequest request;
    request.method = "GET";
    request.path = url.mid(BaseUrl.size()).toLatin1();
    return request;
}

// By default the user is a student of School, the level with the fewest rights in these tests; a
// test that needs staff or another school says so.
TCloudPeerSessions::Session sessionOf(int userNum, TUserAccessLevel accessLevel = TUserAccessLevel::Student,
                                      const QString &schoolCode = School)
{
    return {userNum, accessLevel, schoolCode};
}

// Names are compared exactly, letter case included, and the first match wins. A missing header
// gives an empty value, so comparing it with the expected text fails the test.
QByteArray headerOf(const TCloudPeerHttpReply &reply, const QByteArray &name)
{
    for (const auto &[key, value] : reply.headers) {
        if (key == name)
            return value;
    }
    return {};
}

} // namespace

// The attachment store on its own: the addresses it issues, the uploads and downloads it
// takes, who it refuses, where it keeps the files and what its switch does.
class TstCloudPeerAttachments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row.
    void init();
    void storesAndServesTheFile();
    void issueRefusals_data();
    void issueRefusals();
    void uploadRefusals_data();
    void uploadRefusals();
    void downloadRefusals();
    void whoGetsTheDownload_data();
    void whoGetsTheDownload();
    void filesKeptUnderSafeNames();
    void servedAsAFileToSave_data();
    void servedAsAFileToSave();
    void keptWithinTheQuota();
    void switchMakesTheStoreMisbehave_data();
    void switchMakesTheStoreMisbehave();

private:
    // Stores the bytes at the location for the user; false when any step fails.
    bool store(int userNum, const QString &location, const QByteArray &bytes,
               const QString &contentType = QStringLiteral("audio/mpeg"));
    void writeSwitch(const QByteArray &value);

    // Declared before mStore and therefore destroyed after it, so the folder outlasts the store
    // that works in it.
    std::unique_ptr<QTemporaryDir> mFolder;
    std::unique_ptr<TCloudPeerAttachments> mStore;
    // Path of the switch file. The file does not exist until a test calls writeSwitch(), so a
    // store without one has to work normally.
    QString mSwitches;
};

void TstCloudPeerAttachments::init()
{
    mFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(mFolder->isValid());
    mSwitches = mFolder->filePath(QStringLiteral("service.fdb.switches.json"));
    // The attachment folder is derived from the database path by adding a suffix, as
    // filesKeptUnderSafeNames() checks. No database file is created; only its name is used.
    mStore = std::make_unique<TCloudPeerAttachments>(
        TCloudPeerAttachments::folderFor(mFolder->filePath(QStringLiteral("service.fdb"))), mSwitches);
    mStore->setBaseUrl(BaseUrl);
}

// Goes through the same two steps as a client, as a student of School. When the issue is refused,
// the && skips the upload, and the reason is lost with the local result, so tests that check an
// error call the store directly.
bool TstCloudPeerAttachments::store(int userNum, const QString &location, const QByteArray &bytes,
                                    const QString &contentType)
{
    TTaskResult result;
    TCloudPeerAttachments::Upload upload;
    return mStore->issueUpload(result, sessionOf(userNum), location, contentType, upload)
           && mStore->answer(uploadRequest(upload, bytes)).status == 200;
}

// An empty value writes an object without the key, which turns the switch off. Truncating keeps
// the end of a longer earlier value from staying behind, and the file is closed on return, so the
// store's next look finds the whole text.
void TstCloudPeerAttachments::writeSwitch(const QByteArray &value)
{
    QFile file(mSwitches);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(value.isEmpty() ? QByteArray("{}") : "{\"attachment_store\": \"" + value + "\"}");
}

// The payload is given with an explicit length because its fourth byte is zero, where a plain C
// string would end. It also holds a line break followed by nearly the whole delimiter, so a parser
// that stops at a partial match would cut the file short.
void TstCloudPeerAttachments::storesAndServesTheFile()
{
    TTaskResult result;
    TCloudPeerAttachments::Upload upload;
    QVERIFY(mStore->issueUpload(result, sessionOf(7), QStringLiteral("rec/7f3e.mp3"), QStringLiteral("audio/mpeg"), upload));
    QCOMPARE(upload.location, QStringLiteral("rec/7f3e.mp3"));
    QCOMPARE(upload.url, BaseUrl + QStringLiteral("/attachments/"));
    // The exact list matters: a client sends back whatever fields it is given, so an added or
    // renamed field changes the form it posts.
    QCOMPARE(upload.fields.keys(), (QStringList{QStringLiteral("auth"), QStringLiteral("location")}));
    QCOMPARE(upload.fields.value(QStringLiteral("location")), upload.location);
    QVERIFY(upload.fields.value(QStringLiteral("auth")).size() >= 64);

    // Bytes that look like a part boundary and line ends stay as they are.
    const QByteArray bytes("ID3\x00\x01\r\n--b0undar\xff\xfb", 16);
    QCOMPARE(mStore->answer(uploadRequest(upload, bytes)).status, 200);
    QString url;
    QVERIFY2(mStore->issueDownload(result, sessionOf(7), upload.location, url), qPrintable(result.message()));
    QVERIFY(url.startsWith(BaseUrl + QStringLiteral("/attachments/")));
    TCloudPeerHttpReply got = mStore->answer(getRequest(url));
    QCOMPARE(got.status, 200);
    QCOMPARE(got.body, bytes);
    QCOMPARE(headerOf(got, "Content-Type"), QByteArray("audio/mpeg"));

    // The user's own second upload to the location replaces the file.
    QVERIFY(store(7, upload.location, "second take"));
    // The address is issued again after the replacement, and its body must be the second upload,
    // not the first.
    QVERIFY(mStore->issueDownload(result, sessionOf(7), upload.location, url));
    QCOMPARE(mStore->answer(getRequest(url)).body, QByteArray("second take"));
}

// A row is either an upload or a download request; download rows leave the content type empty
// because issueDownload() takes none.
void TstCloudPeerAttachments::issueRefusals_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<int>("userNum");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<int>("errorType");
    // User 7 stored "taken" before each row.
    QTest::newRow("upload over another user's file") << true << 8 << "taken" << "audio/mpeg"
                                                    << int(TErrorTypeNS::etUnauthorized);
    QTest::newRow("download of another user's file") << false << 8 << "taken" << "" << int(TErrorTypeNS::etUnauthorized);
    // User 7 asks here for a location where nothing is stored, so the error is "not found" and not
    // "unauthorized".
    QTest::newRow("download of nothing stored") << false << 7 << "other" << "" << int(TErrorTypeNS::etResourceNotFound);
    QTest::newRow("location with a blank") << true << 7 << "a b" << "audio/mpeg" << int(TErrorTypeNS::etInvalidRequest);
    QTest::newRow("location from the root") << true << 7 << "/etc/passwd" << "audio/mpeg"
                                            << int(TErrorTypeNS::etInvalidRequest);
    // 201 characters are one more than a round 200, and every one is a plain letter, so the length
    // is the only thing to object to.
    QTest::newRow("location too long") << true << 7 << QString(201, QLatin1Char('a')) << "audio/mpeg"
                                       << int(TErrorTypeNS::etInvalidRequest);
    // Nothing is stored at "new", so ownership cannot be the reason for this refusal or the next
    // one.
    QTest::newRow("no content type") << true << 7 << "new" << "" << int(TErrorTypeNS::etInvalidRequest);
    // The stored type comes back in the Content-Type header of a download, where a line break
    // would begin a second header, so it has to be refused when the address is issued.
    QTest::newRow("content type with a header") << true << 7 << "new" << "audio/mpeg\r\nX-A: b"
                                                << int(TErrorTypeNS::etInvalidRequest);
}

void TstCloudPeerAttachments::issueRefusals()
{
    QFETCH(bool, upload);
    QFETCH(int, userNum);
    QFETCH(QString, location);
    QFETCH(QString, contentType);
    QFETCH(int, errorType);
    // Stored for every row, also where the row does not use it, so the refusals are seen in a
    // store that already holds a file.
    QVERIFY(store(7, QStringLiteral("taken"), "seven's"));
    TTaskResult result;
    TCloudPeerAttachments::Upload issued;
    QString url;
    const bool ok = upload ? mStore->issueUpload(result, sessionOf(userNum), location, contentType, issued)
                           : mStore->issueDownload(result, sessionOf(userNum), location, url);
    QVERIFY(!ok);
    QCOMPARE(int(result.errorType()), errorType);
    // A refusal leaves the output arguments empty, so a caller cannot go on with a half-filled
    // upload or an address.
    QVERIFY(issued.url.isEmpty() && issued.fields.isEmpty() && url.isEmpty());
}

// The fault names one change that uploadRefusals() makes to an otherwise valid form. 403 stands
// for a token that does not fit, 400 for a malformed form, 413 for size and 405 for the method.
void TstCloudPeerAttachments::uploadRefusals_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    QTest::newRow("token not issued") << "made-up token" << 403;
    QTest::newRow("no token") << "no token" << 403;
    QTest::newRow("token for another location") << "other location" << 403;
    QTest::newRow("token used before") << "used token" << 403;
    // The location was free when user 7 got the token, so this refusal can only come from checking
    // the owner again when the file arrives.
    QTest::newRow("another user stored it meanwhile") << "stored meanwhile" << 403;
    QTest::newRow("file part before a field") << "file first" << 400;
    QTest::newRow("no file part") << "no file" << 400;
    QTest::newRow("file above the limit") << "too large" << 413;
    QTest::newRow("GET at the upload address") << "get" << 405;
}

void TstCloudPeerAttachments::uploadRefusals()
{
    QFETCH(QString, fault);
    QFETCH(int, status);
    TTaskResult result;
    TCloudPeerAttachments::Upload upload;
    QVERIFY(mStore->issueUpload(result, sessionOf(7), QStringLiteral("mine"), QStringLiteral("audio/mpeg"), upload));
    const QByteArray token = upload.fields.value(QStringLiteral("auth")).toUtf8();
    // Sent unchanged, this form is accepted, as the "used token" case shows, so a refusal comes
    // from the one change made below. The changes address the parts by index: 0 is the token, 1
    // the location, 2 the file.
    QList<FormPart> parts{{"auth", token}, {"location", "mine"}, {"file", "take"}};
    if (fault == QLatin1String("made-up token"))
        parts[0].body = QByteArray(64, 'a');
    else if (fault == QLatin1String("no token"))
        parts.removeFirst();
    else if (fault == QLatin1String("other location"))
        parts[1].body = "theirs";
    else if (fault == QLatin1String("used token"))
        QCOMPARE(mStore->answer(postRequest(parts)).status, 200);
    else if (fault == QLatin1String("stored meanwhile"))
        QVERIFY(store(8, QStringLiteral("mine"), "eight's"));
    else if (fault == QLatin1String("file first"))
        parts.move(2, 0);
    else if (fault == QLatin1String("no file"))
        parts.removeLast();
    else if (fault == QLatin1String("too large"))
        parts[2].body = QByteArray(TCloudPeerAttachments::MaxBytes + 1, 'x');
    // Built only now, after the parts have been changed. The GET case keeps the complete form and
    // alters just the method.
    TCloudPeerHttpRequest request = postRequest(parts);
    if (fault == QLatin1String("get"))
        request.method = "GET";
    QCOMPARE(mStore->answer(request).status, status);

    // What is stored is what was there before the refused upload.
    QString url;
    // Only these two cases leave a file at the location: "take" from the first use of the token,
    // or "eight's" from user 8. In the other cases the download must find nothing.
    const bool before = fault == QLatin1String("used token") || fault == QLatin1String("stored meanwhile");
    // The file is asked for by its owner, since another student would be refused whether or not
    // the content had survived.
    QCOMPARE(mStore->issueDownload(result, sessionOf(fault == QLatin1String("stored meanwhile") ? 8 : 7),
                                   QStringLiteral("mine"), url),
             before);
    if (before)
        QCOMPARE(mStore->answer(getRequest(url)).body,
                 fault == QLatin1String("used token") ? QByteArray("take") : QByteArray("eight's"));
}

// A download address differs from an upload token: it answers GET only, and it can be used more
// than once, where a second upload with the same token gets 403.
void TstCloudPeerAttachments::downloadRefusals()
{
    QVERIFY(store(7, QStringLiteral("mine"), "take"));
    QCOMPARE(mStore->answer(getRequest(BaseUrl + QStringLiteral("/attachments/") + QString(64, QLatin1Char('0')))).status,
             403);
    TTaskResult result;
    QString url;
    QVERIFY(mStore->issueDownload(result, sessionOf(7), QStringLiteral("mine"), url));
    // Same issued address with another method, so the 405 is about the method and not the address.
    TCloudPeerHttpRequest post = getRequest(url);
    post.method = "POST";
    QCOMPARE(mStore->answer(post).status, 405);
    // An address serves as long as the file is there.
    QCOMPARE(mStore->answer(getRequest(url)).status, 200);
    QCOMPARE(mStore->answer(getRequest(url)).status, 200);
}

void TstCloudPeerAttachments::whoGetsTheDownload_data()
{
    QTest::addColumn<int>("userNum");
    QTest::addColumn<TUserAccessLevel>("accessLevel");
    QTest::addColumn<QString>("schoolCode");
    QTest::addColumn<bool>("schoolKept"); // false: a file stored before its school was kept
    QTest::addColumn<bool>("served");
    // Student 7 of the school stored the file.
    QTest::newRow("owner") << 7 << TUserAccessLevel::Student << School << true << true;
    // School codes are compared without regard to case, both here and in the owner check at the
    // end of whoGetsTheDownload().
    QTest::newRow("owner, school code in other case") << 7 << TUserAccessLevel::Student << "demo" << true << true;
    QTest::newRow("teacher") << 20 << TUserAccessLevel::Teacher << School << true << true;
    QTest::newRow("administrator") << 21 << TUserAccessLevel::Admin << School << true << true;
    QTest::newRow("system administrator") << 22 << TUserAccessLevel::SysAdmin << School << true << true;
    QTest::newRow("another student") << 8 << TUserAccessLevel::Student << School << true << false;
    // Of the staff levels tried here, assistant is the one that does not open another user's file.
    QTest::newRow("assistant") << 23 << TUserAccessLevel::Assistant << School << true << false;
    QTest::newRow("teacher of another school") << 20 << TUserAccessLevel::Teacher << "OTHER" << true << false;
    // A user number identifies a person only within a school, so number 7 elsewhere is not the
    // owner.
    QTest::newRow("owner's number in another school") << 7 << TUserAccessLevel::Student << "OTHER" << true << false;
    QTest::newRow("owner, school not kept") << 7 << TUserAccessLevel::Student << School << false << true;
    // Without a kept school the store cannot tell that the teacher belongs to the right one, so it
    // refuses, while the owner in the row above is still served by number.
    QTest::newRow("teacher, school not kept") << 20 << TUserAccessLevel::Teacher << School << false << false;
}

void TstCloudPeerAttachments::whoGetsTheDownload()
{
    QFETCH(int, userNum);
    QFETCH(TUserAccessLevel, accessLevel);
    QFETCH(QString, schoolCode);
    QFETCH(bool, schoolKept);
    QFETCH(bool, served);
    const QString location = QStringLiteral("rec/answer.mp3");
    QVERIFY(store(7, location, "seven's answer"));
    if (!schoolKept) {
        // Takes the school out of the description on disk, to get a file as it was stored before
        // schools were kept. The store is not told, so the teacher row passes only if it reads the
        // description again when asked.
        const QDir folder(TCloudPeerAttachments::folderFor(mFolder->filePath(QStringLiteral("service.fdb"))));
        const QStringList described = folder.entryList({QStringLiteral("*.json")});
        // One stored file has one description, so first() below is certain to be the right one.
        QCOMPARE(described.size(), 1);
        QFile meta(folder.filePath(described.first()));
        QVERIFY(meta.open(QIODevice::ReadWrite));
        QJsonObject object = QJsonDocument::fromJson(meta.readAll()).object();
        QVERIFY(object.contains(QStringLiteral("school_code")));
        object.remove(QStringLiteral("school_code"));
        // The new text is shorter than the old, so the file is emptied first to leave no remains
        // after it. It closes at the end of this block, before the store is asked.
        QVERIFY(meta.resize(0) && meta.write(QJsonDocument(object).toJson()) > 0);
    }

    const TCloudPeerSessions::Session session = sessionOf(userNum, accessLevel, schoolCode);
    TTaskResult result;
    QString url;
    QCOMPARE(mStore->issueDownload(result, session, location, url), served);
    if (served) {
        const TCloudPeerHttpReply got = mStore->answer(getRequest(url));
        QCOMPARE(got.status, 200);
        QCOMPARE(got.body, QByteArray("seven's answer"));
    } else {
        QCOMPARE(result.errorType(), TErrorTypeNS::etUnauthorized);
        QVERIFY(url.isEmpty());
    }

    // Only the owner may store over the file, whatever the level.
    result.clear();
    TCloudPeerAttachments::Upload upload;
    // Downloading and replacing follow different rules: teacher 20 of School is served the file
    // but may not store over it. The kept school plays no part in this expectation, so the owner
    // may replace an old file too.
    const bool owner = userNum == 7 && schoolCode.compare(School, Qt::CaseInsensitive) == 0;
    QCOMPARE(mStore->issueUpload(result, session, location, QStringLiteral("audio/mpeg"), upload), owner);
}

void TstCloudPeerAttachments::servedAsAFileToSave_data()
{
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QByteArray>("servedType");
    QTest::newRow("a recording") << "audio/mpeg" << QByteArray("audio/mpeg");
    QTest::newRow("a picture") << "image/png" << QByteArray("image/png");
    QTest::newRow("a PDF document") << "application/pdf" << QByteArray("application/pdf");
    // This type ends in +xml, as do the XHTML and SVG types below, yet it is kept. The suffix
    // alone therefore must not decide which types are replaced.
    QTest::newRow("a MusicXML score") << "application/vnd.recordare.musicxml+xml"
                                      << QByteArray("application/vnd.recordare.musicxml+xml");
    // Types that a browser could run or show as a page are served as plain bytes instead.
    QTest::newRow("a web page") << "text/html" << QByteArray("application/octet-stream");
    QTest::newRow("an XHTML page") << "application/xhtml+xml" << QByteArray("application/octet-stream");
    QTest::newRow("a picture that may hold script") << "image/svg+xml" << QByteArray("application/octet-stream");
    QTest::newRow("a script") << "application/javascript" << QByteArray("application/octet-stream");
}

// Whatever was stored, a browser saves the download rather than showing it as a page.
void TstCloudPeerAttachments::servedAsAFileToSave()
{
    QFETCH(QString, storedType);
    QFETCH(QByteArray, servedType);
    const QString location = QStringLiteral("answer/1");
    // Every row stores the same web page, whatever type it claims, so the served type can follow
    // only from the stored type and not from the content.
    QVERIFY(store(7, location, "<html><script>alert(1)</script></html>", storedType));
    TTaskResult result;
    QString url;
    QVERIFY2(mStore->issueDownload(result, sessionOf(7), location, url), qPrintable(result.message()));
    const TCloudPeerHttpReply got = mStore->answer(getRequest(url));
    QCOMPARE(got.status, 200);
    QCOMPARE(headerOf(got, "Content-Type"), servedType);
    // The first header makes the browser save the file, and the second keeps it from guessing a
    // type from the bytes, which here look like HTML.
    QCOMPARE(headerOf(got, "Content-Disposition"), QByteArray("attachment"));
    QCOMPARE(headerOf(got, "X-Content-Type-Options"), QByteArray("nosniff"));
}

// Past the school's quota an upload is refused with a clear error and nothing of it is
// kept; replacing a file counts only what it adds.
void TstCloudPeerAttachments::keptWithinTheQuota()
{
    const QString folder = TCloudPeerAttachments::folderFor(mFolder->filePath(QStringLiteral("service.fdb")));
    mStore->setQuota(TCloudPeerStorageQuota(1000, {folder}));
    QVERIFY(store(7, QStringLiteral("first"), QByteArray(400, 'a')));
    // This quota object is made only to measure the folder. The result is above the 400 bytes of
    // the file because the folder also holds its description; the upper bound leaves less than 200
    // bytes for that.
    const qint64 used = TCloudPeerStorageQuota(-1, {folder}).usedBytes();
    QVERIFY(used > 400 && used < 600);

    TTaskResult result;
    TCloudPeerAttachments::Upload upload;
    // The address is still issued, since there is room left at this point and the size of the
    // coming file is not known. The 500 bytes then go past the limit of 1000 together with the 400
    // stored and the descriptions, so the refusal comes at the upload.
    QVERIFY(mStore->issueUpload(result, sessionOf(7), QStringLiteral("second"), QStringLiteral("audio/mpeg"), upload));
    const TCloudPeerHttpReply refused = mStore->answer(uploadRequest(upload, QByteArray(500, 'b')));
    QCOMPARE(refused.status, 507);
    QCOMPARE(refused.body, TCloudPeerStorageQuota::usedUp().toUtf8() + '\n');
    QString url;
    QVERIFY(!mStore->issueDownload(result, sessionOf(7), QStringLiteral("second"), url));
    // Equal to the byte, so neither data nor a description of the refused file was left behind.
    QCOMPARE(TCloudPeerStorageQuota(-1, {folder}).usedBytes(), used);

    // Adding 800 to the more than 400 bytes in use would pass 1000. It fits only because the 400
    // being replaced are taken off first: 800 and a description of under 200 stay below the limit.
    QVERIFY(store(7, QStringLiteral("first"), QByteArray(800, 'c')));
    // A full store refuses the upload before the file is sent.
    mStore->setQuota(TCloudPeerStorageQuota(TCloudPeerStorageQuota(-1, {folder}).usedBytes(), {folder}));
    // Drops the error left by the failed download above, so the message checked below comes from
    // this refusal. The limit was just set to exactly what is in use, and a store with nothing
    // left counts as full.
    result.clear();
    QVERIFY(!mStore->issueUpload(result, sessionOf(7), QStringLiteral("third"), QStringLiteral("audio/mpeg"), upload));
    QCOMPARE(result.message(), TCloudPeerStorageQuota::usedUp());
}

// Unlike a location that starts with a slash, one with dots inside is accepted, so the file names
// must not be built from the location's text.
void TstCloudPeerAttachments::filesKeptUnderSafeNames()
{
    QVERIFY(store(7, QStringLiteral("a/../../../escaped"), "take"));
    QVERIFY(store(7, QStringLiteral("plain.mp3"), "take"));
    const QDir folder(TCloudPeerAttachments::folderFor(mFolder->filePath(QStringLiteral("service.fdb"))));
    const QStringList files = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Two locations, each with a .data file and a .json description, make four entries.
    // Directories are listed too, so a subfolder made from the slashes would show up here.
    QCOMPARE(files.size(), 4);
    static const QRegularExpression safeName(QStringLiteral("^[0-9a-f]{64}\\.(data|json)$"));
    for (const QString &name : files)
        QVERIFY2(safeName.match(name).hasMatch(), qPrintable(name));
    // The folder above is checked as well: a file that had climbed out of the attachment folder
    // would appear beside it.
    QCOMPARE(QDir(mFolder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("service.fdb.attachments")});
}

void TstCloudPeerAttachments::switchMakesTheStoreMisbehave_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("issued");
    QTest::addColumn<int>("transferStatus"); // 0: held
    // This value stops new addresses only; transfers with addresses issued earlier still get 200.
    // The other two values leave issuing alone and disturb the transfers.
    QTest::newRow("refuse") << QByteArray("refuse") << false << 200;
    QTest::newRow("fail") << QByteArray("fail") << true << 503;
    QTest::newRow("stall") << QByteArray("stall") << true << 0;
}

void TstCloudPeerAttachments::switchMakesTheStoreMisbehave()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, issued);
    QFETCH(int, transferStatus);
    TTaskResult result;
    TCloudPeerAttachments::Upload upload;
    // Both addresses are obtained before the switch is set, because with "refuse" there would be
    // none to send requests to.
    QVERIFY(mStore->issueUpload(result, sessionOf(7), QStringLiteral("mine"), QStringLiteral("audio/mpeg"), upload));
    QVERIFY(store(7, QStringLiteral("stored"), "take"));
    QString url;
    QVERIFY(mStore->issueDownload(result, sessionOf(7), QStringLiteral("stored"), url));

    writeSwitch(value);
    TCloudPeerAttachments::Upload later;
    QString laterUrl;
    QCOMPARE(mStore->issueUpload(result, sessionOf(7), QStringLiteral("later"), QStringLiteral("audio/mpeg"), later), issued);
    QCOMPARE(mStore->issueDownload(result, sessionOf(7), QStringLiteral("stored"), laterUrl), issued);
    if (!issued)
        QCOMPARE(result.message(), QStringLiteral("The attachment store is unavailable."));

    // The same value must act on both directions, an upload and a download.
    for (const TCloudPeerHttpRequest &request : {uploadRequest(upload, "new take"), getRequest(url)}) {
        const TCloudPeerHttpReply reply = mStore->answer(request);
        if (transferStatus == 0) {
            QVERIFY(reply.closeWithoutAnswer);
            // The reply carries a function that tells whether to go on holding the connection. It
            // is first checked to be set, then called, and it must look at the switch anew each
            // time: true while the value is "stall", false once the switch is off.
            QVERIFY(reply.holdWhile && reply.holdWhile());
            writeSwitch(QByteArray());
            QVERIFY(!reply.holdWhile());
            // Sets the switch back so that the second request of the loop meets the stall as well.
            writeSwitch(value);
        } else {
            QCOMPARE(reply.status, transferStatus);
            // An answer with a status goes out at once, so it must not carry a hold.
            QVERIFY(!reply.holdWhile);
        }
    }
    // With the switch off again, the store works as before and took nothing meanwhile.
    writeSwitch(QByteArray());
    QVERIFY(mStore->issueDownload(result, sessionOf(7), QStringLiteral("stored"), url));
    QCOMPARE(mStore->answer(getRequest(url)).body, QByteArray("take"));
}

QTEST_GUILESS_MAIN(TstCloudPeerAttachments)
#include "tst_cloud_peer_attachments.moc"
