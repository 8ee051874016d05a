/*
 * Checks the conversion between QJsonDocument and the binary form in both directions. Round trips
 * cover many kinds of value, a fixed byte sequence pins the layout itself, and damaged copies of
 * valid bytes must give a null document.
 */
#include "core/json/binary_json.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

namespace {

// An empty object in the binary form: the header (tag "qbjs", version 1), then the root
// value: its size (12), the object flag with length 0, and the offset of its (empty)
// table, all little-endian.
const QByteArray emptyObjectBytes = QByteArray::fromHex("71626a73"
                                                        "01000000"
                                                        "0c000000"
                                                        "01000000"
                                                        "0c000000");

} // namespace

class tst_BinaryJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void readsTheStoredForm();
    void invalidBytesGiveNullDocument_data();
    void invalidBytesGiveNullDocument();
};

void tst_BinaryJson::roundTrip_data()
{
    QTest::addColumn<QJsonDocument>("document");

    // Qt 6 alone writes no bytes at all for these, which read back as a null document.
    QTest::newRow("empty object") << QJsonDocument(QJsonObject());
    QTest::newRow("empty array") << QJsonDocument(QJsonArray());
    // Covers a small integer, a fraction, a number beyond 32 bits (1099511627776 is 2 to the power
    // of 40), a null member, text outside Latin-1, nesting and an empty string.
    QTest::newRow("question-like") << QJsonDocument(QJsonObject{
        {QStringLiteral("id"), QStringLiteral("12345678-1234-5678-9abc-def012345678")},
        {QStringLiteral("questionType"), QStringLiteral("MultipleChoice")},
        {QStringLiteral("tempo"), 96},
        {QStringLiteral("spacingBelow"), 1.25},
        {QStringLiteral("big"), 1099511627776.0},
        {QStringLiteral("submitEnabled"), true},
        {QStringLiteral("nothing"), QJsonValue()},
        {QStringLiteral("instructions"), QStringLiteral("Name the interval: Größe, 音程")},
        {QStringLiteral("choices"),
         QJsonObject{{QStringLiteral("list"),
                      QJsonArray{QJsonObject{{QStringLiteral("text"), QStringLiteral("Major 3rd")}},
                                 QJsonObject{{QStringLiteral("text"), QString()}}}}}},
    });
    QTest::newRow("array") << QJsonDocument(QJsonArray{1, QStringLiteral("two"), QJsonArray{}, false});
}

void tst_BinaryJson::roundTrip()
{
    QFETCH(QJsonDocument, document);
    const QByteArray bytes = documentToBinaryJson(document);
    // The length 8 is needed because the version holds zero bytes, at which the literal would
    // otherwise end.
    QVERIFY(bytes.startsWith(QByteArray("qbjs\x01\x00\x00\x00", 8)));
    const QJsonDocument read = binaryJsonToDocument(bytes);
    QVERIFY(!read.isNull());
    QCOMPARE(read, document);
}

void tst_BinaryJson::readsTheStoredForm()
{
    // Compared with fixed bytes, since a round trip would still pass if writer and reader changed
    // the layout together.
    QCOMPARE(documentToBinaryJson(QJsonDocument(QJsonObject())), emptyObjectBytes);
    const QJsonDocument document = binaryJsonToDocument(emptyObjectBytes);
    QVERIFY(!document.isNull());
    QVERIFY(document.isObject());
    QVERIFY(document.object().isEmpty());
}

void tst_BinaryJson::invalidBytesGiveNullDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray wrongTag = emptyObjectBytes;
    wrongTag[0] = 'Q';
    QByteArray tableOutside = emptyObjectBytes;
    // Byte 16 follows 8 bytes of header, 4 of size and 4 of flags, so it is the low byte of the
    // table offset. The offset goes from 12 to 127, far past the value's size of 12.
    tableOutside[16] = char(0x7f);
    const QByteArray written = documentToBinaryJson(QJsonDocument(QJsonObject{{QStringLiteral("a"), 1}}));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text JSON") << QByteArray(R"({"a":1})");
    QTest::newRow("wrong tag") << wrongTag;
    QTest::newRow("table outside the value") << tableOutside;
    // The size stored in the bytes now promises 4 bytes more than there are.
    QTest::newRow("truncated") << written.left(written.size() - 4);
}

void tst_BinaryJson::invalidBytesGiveNullDocument()
{
    QFETCH(QByteArray, bytes);
    const QJsonDocument document = binaryJsonToDocument(bytes);
    QVERIFY(document.isNull());
    // A caller that does not check for null still gets an empty object.
    QVERIFY(document.object().isEmpty());
}

QTEST_MAIN(tst_BinaryJson)
#include "tst_binary_json.moc"
