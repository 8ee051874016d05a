/*
 * Exercises the media service in process: requests are built by hand and passed straight to
 * answer(), with no network between. An upload needs a token that issueToken ties to a uuid, a
 * SHA-256 hash and a file name, and the tests then fetch the same uuid to see whether anything was
 * stored. Each test creates a service on a database opened through mDatabases and uses fresh
 * uuids. The helpers build the two kinds of request and pick a header out of a reply.
 */
#include "cloud_peer_media.h"
#include "packaged_test_database.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QUuid>
#include <QtTest/QTest>

namespace {

// Lower-case hex of 64 digits, the form in which the tests announce a file's hash and expect it
// back in the ETag.
QString sha(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Builds a multipart form with the token first and the file second. The file name goes in exactly
// as given, so a caller must already have encoded quotes and line breaks. An empty token still
// sends its part, with an empty value.
TCloudPeerHttpRequest uploadRequest(const QByteArray &token, const QByteArray &fileName, const QByteArray &bytes)
{
    TCloudPeerHttpRequest request;
    request.method = "POST";
    request.path = "/mediaupload/";
    request.headers = {{"content-type", "multipart/form-data; boundary=\"b0undary\""}};
    request.body = "--b0undary\r\nContent-Disposition: form-data; name=\"auth\"\r\n\r\n" + token +
                   "\r\n--b0undary\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName +
                   "\"\r\n\r\n" + bytes + "\r\n--b0undary--\r\n";
    return request;
}

// An empty ifNoneMatch sends no such header at all, which makes it a plain download.
TCloudPeerHttpRequest getRequest(const QUuid &uuid, const QByteArray &ifNoneMatch = QByteArray())
{
    TCloudPeerHttpRequest request;
    request.method = "GET";
    request.path = "/media/" + uuid.toString(QUuid::WithBraces).toLatin1();
    if (!ifNoneMatch.isEmpty())
        request.headers = {{"if-none-match", ifNoneMatch}};
    return request;
}

// Compares names exactly, including case, and gives empty bytes when the reply has no such header.
QByteArray headerOf(const TCloudPeerHttpReply &reply, const QByteArray &name)
{
    for (const auto &[key, value] : reply.headers) {
        if (key == name)
            return value;
    }
    return {};
}

} // namespace

class TstCloudPeerMedia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void uploadsOnceWithTheAnnouncedFile();
    void refusesUploads_data();
    void refusesUploads();
    void downloadsWithETag();
    void locatorNamesTheTemplate();

private:
    TPackagedTestDatabase mDatabases;
};

void TstCloudPeerMedia::uploadsOnceWithTheAnnouncedFile()
{
    TCloudPeerMedia media(mDatabases.open());
    media.setBaseUrl(QStringLiteral("https://127.0.0.1:4433"));
    const QUuid uuid = QUuid::createUuid();
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end. 15 also takes in the literal's closing zero. The line break and "--b0" inside
    // look like the start of the form's boundary and must not cut the file short.
    const QByteArray bytes("\x00\x01 tune \r\n--b0", 15);
    const QString name = QStringLiteral("Say \"hi\"\r\nÉtude.ogg");
    const QByteArray token = media.issueToken(uuid, sha(bytes), name).toUtf8();
    // The announced name's quotes and line break arrive as %22 and %0D%0A, and its É as two UTF-8
    // bytes. The upload succeeds only if this is recognised as the same name.
    QCOMPARE(media.answer(uploadRequest(token, "Say %22hi%22%0D%0A\xc3\x89tude.ogg", bytes)).status, 200);
    const TCloudPeerHttpReply got = media.answer(getRequest(uuid));
    QCOMPARE(got.status, 200);
    QCOMPARE(got.body, bytes);
    // The token was good for one upload.
    QCOMPARE(media.answer(uploadRequest(token, "Say %22hi%22%0D%0A\xc3\x89tude.ogg", bytes)).status, 403);
}

void TstCloudPeerMedia::refusesUploads_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::newRow("token not issued") << QByteArray("made-up") << QByteArray("a.ogg") << QByteArray("tune") << 403;
    QTest::newRow("no token") << QByteArray() << QByteArray("a.ogg") << QByteArray("tune") << 403;
    // "tunf" is as long as "tune", so a check of the length alone would not notice the difference.
    QTest::newRow("other bytes") << QByteArray("issued") << QByteArray("a.ogg") << QByteArray("tunf") << 400;
    QTest::newRow("other name") << QByteArray("issued") << QByteArray("b.ogg") << QByteArray("tune") << 400;
}

void TstCloudPeerMedia::refusesUploads()
{
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    TCloudPeerMedia media(mDatabases.open());
    const QUuid uuid = QUuid::createUuid();
    const QByteArray issued = media.issueToken(uuid, sha("tune"), QStringLiteral("a.ogg")).toUtf8();
    // The real token is known only at run time, so the word "issued" in a row is exchanged for it
    // here; other tokens are sent as they are.
    QCOMPARE(media.answer(uploadRequest(token == "issued" ? issued : token, fileName, bytes)).status, status);
    // Whatever the reason for the refusal, nothing may have been stored under the uuid.
    QCOMPARE(media.answer(getRequest(uuid)).status, 404);
}

void TstCloudPeerMedia::downloadsWithETag()
{
    TCloudPeerMedia media(mDatabases.open());
    const QUuid uuid = QUuid::createUuid();
    const QByteArray token = media.issueToken(uuid, sha("tune"), QStringLiteral("a.ogg")).toUtf8();
    QCOMPARE(media.answer(uploadRequest(token, "a.ogg", "tune")).status, 200);
    const TCloudPeerHttpReply got = media.answer(getRequest(uuid));
    QCOMPARE(headerOf(got, "ETag"), "\"" + sha("tune").toLatin1() + "\"");
    // The hash is sent without the quotes that the ETag carries, and still has to count as a
    // match.
    const TCloudPeerHttpReply same = media.answer(getRequest(uuid, sha("tune").toLatin1()));
    QCOMPARE(same.status, 304);
    QVERIFY(same.body.isEmpty());
    // A tag that does not match brings the whole file again.
    QCOMPARE(media.answer(getRequest(uuid, "\"0000\"")).status, 200);
    QCOMPARE(media.answer(getRequest(QUuid::createUuid())).status, 404);
    // The path is that of a stored file, so only the method can be the cause of the 405.
    TCloudPeerHttpRequest post = getRequest(uuid);
    post.method = "POST";
    QCOMPARE(media.answer(post).status, 405);
}

void TstCloudPeerMedia::locatorNamesTheTemplate()
{
    TCloudPeerMedia media(mDatabases.open());
    media.setBaseUrl(QStringLiteral("https://127.0.0.1:4433"));
    TCloudPeerHttpRequest request;
    request.method = "POST";
    request.path = "/mslocator/";
    const TCloudPeerHttpReply reply = media.answer(request);
    QCOMPARE(reply.status, 200);
    // The %1 has to arrive unfilled: it marks the place in the address where getRequest, for one,
    // puts the uuid.
    QVERIFY(reply.body.contains("<download_urls><value>https://127.0.0.1:4433/media/%1</value></download_urls>"));
    QVERIFY(TCloudPeerMedia::isMediaPath("/mslocator/"));
    QVERIFY(!TCloudPeerMedia::isMediaPath("/httpibase/"));
}

QTEST_GUILESS_MAIN(TstCloudPeerMedia)
#include "tst_cloud_peer_media.moc"
