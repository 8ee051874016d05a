// The head of a request body (its root element's name and session) as the service reads it
// before anything else: the same whether the head lies within the first piece the reader
// is given or runs across pieces, and whatever follows it.

#include "cloud_peer_request_reader.h"

#include <QtTest/QtTest>

class tst_CloudPeerRequestReader : public QObject
{
    Q_OBJECT

private slots:
    void headIsRead_data();
    void headIsRead();
    void bodyWithoutHeadIsRefused_data();
    void bodyWithoutHeadIsRefused();
};

namespace {

constexpr qsizetype Piece = TCloudPeerRequestReader::HeadPieceBytes;

// A request whose session attribute begins at the offset of the body, after an attribute
// of filler bytes.
QByteArray rootWithSessionAt(qsizetype sessionOffset)
{
    QByteArray body = "<sql a=\"";
    body += QByteArray(sessionOffset - body.size() - 2, 'f');
    body += "\" sessionId=\"s-1\"><statement>select 1 from rdb$database</statement></sql>";
    return body;
}

} // namespace

void tst_CloudPeerRequestReader::headIsRead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sessionId");

    QTest::newRow("small") << QByteArray("<sql sessionId=\"s-1\"><statement/></sql>") << "sql" << "s-1";
    QTest::newRow("sign-in without session") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><start/>")
                                             << "start" << "";
    QTest::newRow("session at the end of the first piece") << rootWithSessionAt(Piece - 8) << "sql" << "s-1";
    QTest::newRow("session across two pieces") << rootWithSessionAt(Piece - 3) << "sql" << "s-1";
    QTest::newRow("session pieces later") << rootWithSessionAt(5 * Piece + 17) << "sql" << "s-1";
    // A character of two bytes on each place around a piece's end.
    for (int shift = 0; shift < 3; ++shift) {
        QByteArray body = "<sql a=\"" + QByteArray(Piece - 9 - shift, 'x') + "\xc3\xa9\xc3\xa9" + "\" sessionId=\"s-\xc3\xa9\"/>";
        QTest::addRow("two-byte characters at a piece's end, shift %d", shift) << body << "sql" << QStringLiteral("s-é");
    }
    QTest::newRow("prolog and comment longer than a piece")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--" + QByteArray(3 * Piece, 'c')
               + "--><transaction sessionId=\"s-2\"><sql/></transaction>"
        << "transaction" << "s-2";
    QByteArray large = "<sql sessionId=\"s-3\"><statement>select 1 /* ";
    large += QByteArray(15 * 1024 * 1024, 'b') + " */</statement></sql>";
    QTest::newRow("15 MB statement after the head") << large << "sql" << "s-3";
    QTest::newRow("body cut after the head") << QByteArray("<sql sessionId=\"s-4\"><statement>sel") << "sql"
                                             << "s-4";
}

void tst_CloudPeerRequestReader::headIsRead()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, name);
    QFETCH(QString, sessionId);
    TCloudPeerRequestReader::Head head;
    QString error;
    QVERIFY2(TCloudPeerRequestReader::readHead(body, head, &error), qPrintable(error));
    QCOMPARE(head.name, name);
    QCOMPARE(head.sessionId, sessionId);
}

void tst_CloudPeerRequestReader::bodyWithoutHeadIsRefused_data()
{
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a document") << QByteArray("sessionId=s-1");
    QTest::newRow("prolog only") << QByteArray("<?xml version=\"1.0\"?>");
    QTest::newRow("head cut short") << QByteArray("<sql sessionId=\"s-1");
    QTest::newRow("head cut short pieces later") << rootWithSessionAt(3 * Piece).left(3 * Piece + 5);
    QTest::newRow("comment never closed") << "<!--" + QByteArray(4 * Piece, 'c');
}

void tst_CloudPeerRequestReader::bodyWithoutHeadIsRefused()
{
    QFETCH(QByteArray, body);
    TCloudPeerRequestReader::Head head;
    QString error;
    QVERIFY(!TCloudPeerRequestReader::readHead(body, head, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(head.name.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CloudPeerRequestReader)
#include "tst_cloud_peer_request_reader.moc"
