/*
 * Checks how qCompress data is recognised by its first bytes and how it is unpacked under a size
 * cap. Input that is not compressed, is damaged or would exceed the cap comes back unchanged, so a
 * caller gets either the full result or its own bytes.
 */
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
    void uncompressIsCapped_data();
    void uncompressIsCapped();
};

void TCompressedDataTest::isQCompressed_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("compressed");

    QTest::newRow("qCompress output") << qCompress(QByteArray(100, 'x')) << true;
    // For empty input qCompress gives only four zero bytes, the length, with no zlib header after
    // them.
    QTest::newRow("qCompress of empty") << qCompress(QByteArray()) << false;
    QTest::newRow("plain text") << QByteArray("plain text, not compressed") << false;
    // 0x78 0x9c is the usual zlib header: 0x789c = 30876 = 31 * 996.
    QTest::newRow("header in six bytes") << QByteArray("\x00\x00\x00\x01\x78\x9c", 6) << false;
    // Four length bytes, two header bytes and one more are the least that passes. The explicit
    // sizes are needed because the literals hold zero bytes, at which a constructor without a size
    // would stop.
    QTest::newRow("header in seven bytes") << QByteArray("\x00\x00\x00\x01\x78\x9c\x00", 7) << true;
    // 0x789d is 30877, which leaves 1 when divided by 31, so the header check fails.
    QTest::newRow("check bits wrong") << QByteArray("\x00\x00\x00\x01\x78\x9d\x00", 7) << false;
    // The low four bits of the first header byte name the method: 8 is deflate, and 0x79 has 9.
    QTest::newRow("not deflate") << QByteArray("\x00\x00\x00\x01\x79\x9c\x00", 7) << false;
}

void TCompressedDataTest::isQCompressed()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, compressed);
    // The leading `::` is needed because the test method of the same name hides the free function.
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
    // Makes sure the header is accepted, so the next line tests a failure while inflating and not
    // an early rejection.
    QVERIFY(::isQCompressed(broken));
    QCOMPARE(::uncompressIfCompressed(broken), broken);
}

void TCompressedDataTest::uncompressIsCapped_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<qsizetype>("maxSize");
    QTest::addColumn<bool>("inflated");

    const QByteArray original = QByteArray("0123456789abcdef").repeated(40000); // 640,000 bytes
    const QByteArray compressed = qCompress(original);
    // The declared length is the attacker's to choose: claim a tiny size for a large result.
    QByteArray lying = compressed;
    // qCompress puts the length in the first four bytes, high byte first, so this claims 1 byte
    // for data that inflates to 640,000.
    lying[0] = 0; lying[1] = 0; lying[2] = 0; lying[3] = 1;
    // A zlib stream ends in a four-byte checksum, so cutting eight bytes removes that and the last
    // of the deflate data.
    QByteArray truncated = compressed.left(compressed.size() - 8);

    QTest::newRow("fits exactly") << compressed << qsizetype(original.size()) << true;
    QTest::newRow("one byte over the cap") << compressed << qsizetype(original.size() - 1) << false;
    QTest::newRow("declared length is ignored") << lying << qsizetype(original.size()) << true;
    // The claimed length of 1 is under the cap of 1000 but the real output is not, so the cap has
    // to be applied to the bytes produced.
    QTest::newRow("lying length over the cap") << lying << qsizetype(1000) << false;
    QTest::newRow("stream cut short") << truncated << qsizetype(original.size()) << false;
}

void TCompressedDataTest::uncompressIsCapped()
{
    QFETCH(QByteArray, data);
    QFETCH(qsizetype, maxSize);
    QFETCH(bool, inflated);
    const QByteArray result = ::uncompressIfCompressed(data, maxSize);
    if (inflated)
        QCOMPARE(result, QByteArray("0123456789abcdef").repeated(40000));
    else
        QCOMPARE(result, data);
}

QTEST_APPLESS_MAIN(TCompressedDataTest)
#include "tst_compressed_data.moc"
