#include "core/text/scramble.h"

#include <QtTest/QtTest>

class TScrambleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void xorWithKeyRepeatsKey();
    void xorWithEmptyKey();
    void scrambleToHexText();
    void roundTrip_data();
    void roundTrip();
    void unscrambleStopsAtZeroByte();
    void unscrambleSkipsNonHex();
};

void TScrambleTest::xorWithKeyRepeatsKey()
{
    QByteArray data("\x00\x00\x00\x00\x00\xff", 6);
    xorWithKey(data, QByteArrayLiteral("\x01\x02"));
    QCOMPARE(data, QByteArray("\x01\x02\x01\x02\x01\xfd", 6));
    xorWithKey(data, QByteArrayLiteral("\x01\x02"));
    QCOMPARE(data, QByteArray(6, '\0').replace(5, 1, "\xff"));
}

void TScrambleTest::xorWithEmptyKey()
{
    QByteArray data("abc");
    xorWithKey(data, QByteArray());
    QCOMPARE(data, QByteArray("abc"));
}

void TScrambleTest::scrambleToHexText()
{
    // 'A' 0x41 ^ 0x20 = 0x61, 'b' 0x62 ^ 0x03 = 0x61, 'C' 0x43 ^ 0x20 = 0x63;
    // "é" is c3 a9 in UTF-8: c3 ^ 03 = c0, a9 ^ 20 = 89.
    QCOMPARE(::scrambleToHexText(QStringLiteral("AbCé"), QByteArrayLiteral("\x20\x03")),
             QStringLiteral("616163c089"));
}

void TScrambleTest::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("empty") << QString() << QByteArrayLiteral("k");
    QTest::newRow("longer than key") << QStringLiteral("database.example.org:3050")
                                     << QByteArrayLiteral("0123456789a");
    QTest::newRow("non-ASCII") << QStringLiteral("Größe ♯ 音") << QByteArrayLiteral("\x80\xff\x7f");
    // Text bytes equal to their key bytes scramble to zero bytes, which must not end the text.
    QTest::newRow("bytes equal to key") << QStringLiteral("yzy") << QByteArrayLiteral("y");
}

void TScrambleTest::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, key);
    const QString hex = ::scrambleToHexText(text, key);
    QVERIFY(!text.isEmpty() || hex.isEmpty());
    QCOMPARE(::unscrambleHexText(hex, key), text);
}

void TScrambleTest::unscrambleStopsAtZeroByte()
{
    // "ab", a zero byte and "cd" under a key of 0x01.
    QCOMPARE(::unscrambleHexText(QStringLiteral("6063016265"), QByteArrayLiteral("\x01")),
             QStringLiteral("ab"));
}

void TScrambleTest::unscrambleSkipsNonHex()
{
    QCOMPARE(::unscrambleHexText(QStringLiteral("60:63"), QByteArrayLiteral("\x01")),
             QStringLiteral("ab"));
}

QTEST_APPLESS_MAIN(TScrambleTest)
#include "tst_scramble.moc"
