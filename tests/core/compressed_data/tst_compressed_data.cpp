#include "core/compressed_data.h"

#include <QtTest/QtTest>

class TCompressedDataTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isQCompressed_data();
    void isQCompressed();
    void uncompressIfCompressed();
    void uncompressFailureGivesInput();
};

void TCompressedDataTest::isQCompressed_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("compressed");

    QTest::newRow("qCompress output") << qCompress(QByteArray(100, 'x')) << true;
    QTest::newRow("qCompress of empty") << qCompress(QByteArray()) << false;
    QTest::newRow("plain text") << QByteArray("plain text, not compressed") << false;
    // 0x78 0x9c is the usual zlib header: 0x789c = 30876 = 31 * 996.
    QTest::newRow("header in six bytes") << QByteArray("\x00\x00\x00\x01\x78\x9c", 6) << false;
    QTest::newRow("header in seven bytes") << QByteArray("\x00\x00\x00\x01\x78\x9c\x00", 7) << true;
    QTest::newRow("check bits wrong") << QByteArray("\x00\x00\x00\x01\x78\x9d\x00", 7) << false;
    QTest::newRow("not deflate") << QByteArray("\x00\x00\x00\x01\x79\x9c\x00", 7) << false;
}

void TCompressedDataTest::isQCompressed()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, compressed);
    QCOMPARE(::isQCompressed(data), compressed);
}

void TCompressedDataTest::uncompressIfCompressed()
{
    const QByteArray original = QByteArray("some stored blob ").repeated(20);
    QCOMPARE(::uncompressIfCompressed(qCompress(original)), original);
    QCOMPARE(::uncompressIfCompressed(original), original);
}

void TCompressedDataTest::uncompressFailureGivesInput()
{
    // A valid-looking header followed by data that is no deflate stream.
    const QByteArray broken("\x00\x00\x00\x10\x78\x9c\xff\xff\xff\xff", 10);
    QVERIFY(::isQCompressed(broken));
    QCOMPARE(::uncompressIfCompressed(broken), broken);
}

QTEST_APPLESS_MAIN(TCompressedDataTest)
#include "tst_compressed_data.moc"
