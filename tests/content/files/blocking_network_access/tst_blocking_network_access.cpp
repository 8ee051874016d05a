/*
 * Checks network access that blocks until its replies are finished, against a scripted HTTPS peer
 * in the same process. The setup creates a certificate authority, installs it as trusted and
 * starts the peer with a certificate from it; the tests that talk to the peer depend on all three.
 * They cover several downloads at once, a refused connection, an empty request list and a
 * multipart upload.
 */
#include "content/files/blocking_network_access.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/cloud_trust.h"
#include "peer_certificate_authority.h"
#include "scripted_media_peer.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class TstBlockingNetworkAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void repliesInRequestOrder();
    void unreachableHostFinishes();
    void emptyListReturnsAtOnce();
    void postsMultipart();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TScriptedMediaPeer mPeer;
};

void TstBlockingNetworkAccess::initTestCase()
{
    QString error;
    QVERIFY2(mAuthority.create(mFolder.path(), QStringLiteral("peer"), &error), qPrintable(error));
    TCloudTransportSettings settings;
    settings.developerCaFile = mAuthority.caCertificateFile();
    // The trust has to be in place before the first request, or the TLS handshake with the peer's
    // certificate would fail.
    QVERIFY2(TCloudTrust::install(settings, &error), qPrintable(error));
    QVERIFY2(mPeer.start(mAuthority.serverCertificateFile(), mAuthority.serverKeyFile(), &error), qPrintable(error));
}

void TstBlockingNetworkAccess::repliesInRequestOrder()
{
    // The first answers last, the last first.
    mPeer.script("/a", {200, QByteArray(40000, 'a'), {}, false, true, 400});
    // The last number is the wait before the answer: 400 for /a, 200 for /b and none given for /c.
    // Replies finish in the order c, b, a, so returning them in order of arrival would fail the
    // checks below.
    mPeer.script("/b", {200, "bb", {}, false, true, 200});
    mPeer.script("/c", {404, "cc"});
    TBlockingNetworkAccess access;
    QSignalSpy progress(&access, &TBlockingNetworkAccess::downloadProgress);
    for (int round = 0; round < 2; ++round) { // the second call reuses the same access manager
        const QList<QNetworkReply *> replies =
            access.get({QNetworkRequest(mPeer.url("/a")), QNetworkRequest(mPeer.url("/b")),
                        QNetworkRequest(mPeer.url("/c"))});
        QCOMPARE(replies.size(), 3);
        for (QNetworkReply *reply : replies)
            QVERIFY(reply->isFinished());
        QCOMPARE(replies[0]->readAll(), QByteArray(40000, 'a'));
        QCOMPARE(replies[1]->readAll(), QByteArray("bb"));
        QCOMPARE(replies[2]->error(), QNetworkReply::ContentNotFoundError);
        QCOMPARE(replies[2]->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        // The caller has to release the replies. deleteLater leaves the deletion to the event
        // loop.
        for (QNetworkReply *reply : replies)
            reply->deleteLater();
    }
    // Each round reaches the peer, so the second is not answered from a stored reply.
    QCOMPARE(mPeer.requestCount("/a"), 2);
    QSet<int> indexes;
    for (const QList<QVariant> &signal : std::as_const(progress)) {
        // The first signal argument is the position of the request in the list, the third the
        // total size. A total may be unknown and not positive, so only positive ones are compared,
        // and for /a they must be 40000.
        indexes.insert(signal.at(0).toInt());
        if (signal.at(0).toInt() == 0 && signal.at(2).toLongLong() > 0)
            QCOMPARE(signal.at(2).toLongLong(), 40000);
    }
    // The 404 reply reports progress under its index as well.
    QCOMPARE(indexes, (QSet<int>{0, 1, 2}));
}

void TstBlockingNetworkAccess::unreachableHostFinishes()
{
    TBlockingNetworkAccess access;
    // Nothing is expected to listen on this loopback port, so the connection is refused. The call
    // must still return a finished reply that carries the error, not wait on.
    const QList<QNetworkReply *> replies = access.get({QNetworkRequest(QUrl(QStringLiteral("https://127.0.0.1:1/x")))});
    QCOMPARE(replies.size(), 1);
    QVERIFY(replies[0]->isFinished());
    QCOMPARE(replies[0]->error(), QNetworkReply::ConnectionRefusedError);
    replies[0]->deleteLater();
}

void TstBlockingNetworkAccess::emptyListReturnsAtOnce()
{
    TBlockingNetworkAccess access;
    // With no reply to wait for, no finish could ever end the wait, so an empty list has to return
    // at once.
    QVERIFY(access.get({}).isEmpty());
}

void TstBlockingNetworkAccess::postsMultipart()
{
    mPeer.script("/upload", {200, "stored"});
    TBlockingNetworkAccess access;
    QSignalSpy progress(&access, &TBlockingNetworkAccess::uploadProgress);
    // The body can live on the stack because post returns only after the reply is finished; it
    // must outlive the transfer.
    QHttpMultiPart body(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArrayLiteral("form-data; name=\"auth\""));
    part.setBody("token");
    body.append(part);
    QNetworkReply *reply = access.post(QNetworkRequest(mPeer.url("/upload")), &body);
    QVERIFY(reply && reply->isFinished());
    QCOMPARE(reply->readAll(), QByteArray("stored"));
    // In a multipart body an empty line separates the part's headers from its content, hence the
    // doubled line break before the token.
    QVERIFY(mPeer.lastBody("/upload").contains("name=\"auth\"\r\n\r\ntoken\r\n"));
    QVERIFY(!progress.isEmpty());
    reply->deleteLater();
}

QTEST_GUILESS_MAIN(TstBlockingNetworkAccess)
#include "tst_blocking_network_access.moc"
