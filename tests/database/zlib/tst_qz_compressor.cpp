/*
 * Checks that QZCompressor turns what is written to it into one complete zlib stream on a target
 * device, and that it reports failures. The good streams are read back by Python's zlib, so that
 * an error shared by the compressor and QZDecompressor cannot hide; one test also reads them with
 * QZDecompressor. The stream is complete only after close(), called directly or caused by closing
 * the target.
 */
#include "database/zlib/qz_compressor.h"
#include "database/zlib/qz_decompressor.h"
#include "zlib_test_data.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using namespace ZlibTestData;

class TestQZCompressor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesOneZlibStream_data();
    void writesOneZlibStream();
    void closingDeviceCompletesStream();
    void writeFailureIsReported();
    void openFailures_data();
    void openFailures();
};

void TestQZCompressor::writesOneZlibStream_data()
{
    QTest::addColumn<QByteArray>("data");
    // Size of each write() call; the last one may be shorter.
    QTest::addColumn<int>("piece");

    QTest::newRow("empty") << QByteArray() << 1;
    QTest::newRow("1 byte") << QByteArray("x") << 1;
    QTest::newRow("32767") << sample(32767, false) << 32767;
    QTest::newRow("32768 (buffer)") << sample(32768, false) << 32768;
    // Written as three pieces of 10007 bytes and one of 2748, so the last piece crosses the 32768
    // mark in the middle of a write.
    QTest::newRow("32769") << sample(32769, false) << 10007;
    QTest::newRow("100000") << sample(100000, false) << 100000;
    QTest::newRow("3 MB random") << sample(3 * 1024 * 1024, false) << 65536;
    QTest::newRow("3 MB text") << sample(3 * 1024 * 1024 + 5, true) << 10007;
}

// Another zlib reader must find exactly one complete stream, and our own
// decompressor must give the same bytes back.
void TestQZCompressor::writesOneZlibStream()
{
    QFETCH(QByteArray, data);
    QFETCH(int, piece);
    QBuffer target;
    QVERIFY(target.open(QIODevice::WriteOnly));
    QZCompressor compressor;
    compressor.setDevice(&target);
    QVERIFY2(compressor.open(QIODevice::WriteOnly), qPrintable(compressor.errorString()));
    // For empty data the loop makes no write at all, and close() alone must still produce a valid
    // empty stream.
    for (qsizetype at = 0; at < data.size(); at += piece) {
        const qsizetype count = qMin<qsizetype>(piece, data.size() - at);
        QCOMPARE(compressor.write(data.constData() + at, count), count);
    }
    // Before closing, size() already counts the uncompressed bytes taken in, not the compressed
    // ones written out.
    QCOMPARE(compressor.size(), data.size());
    // The end of the stream and its checksum are written here, so the target must not be examined
    // earlier.
    compressor.close();
    const QByteArray stream = target.data();

    const PythonRun inflated = pythonDecompress(stream);
    QVERIFY2(inflated.error.isEmpty(), qPrintable(inflated.error));
    QCOMPARE(inflated.output, data);

    QBuffer source;
    source.setData(stream);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QZDecompressor decompressor(&source, data.size());
    QVERIFY2(decompressor.open(QIODevice::ReadOnly), qPrintable(decompressor.errorString()));
    QCOMPARE(decompressor.readAll(), data);
    QVERIFY(decompressor.atEnd());
}

void TestQZCompressor::closingDeviceCompletesStream()
{
    const QByteArray data = sample(100000, false);
    QBuffer target;
    QVERIFY(target.open(QIODevice::WriteOnly));
    QZCompressor compressor;
    compressor.setDevice(&target);
    QVERIFY(compressor.open(QIODevice::WriteOnly));
    QCOMPARE(compressor.write(data), data.size());

    // The target is closed first, not the compressor. QIODevice::close() emits aboutToClose()
    // while the device can still be written, the last chance to add the stream's end.
    target.close();
    QVERIFY(!compressor.isOpen());
    const PythonRun inflated = pythonDecompress(target.data());
    QVERIFY2(inflated.error.isEmpty(), qPrintable(inflated.error));
    QCOMPARE(inflated.output, data);
}

void TestQZCompressor::writeFailureIsReported()
{
    // This Linux device refuses every write as if the disk were full. Unbuffered matters:
    // otherwise QFile would accept the bytes into its own buffer and the failure would show up
    // later.
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("/dev/full is not available here");
    QZCompressor compressor;
    compressor.setDevice(&full);
    QVERIFY(compressor.open(QIODevice::WriteOnly));
    // Random data hardly shrinks, so 200000 bytes force output to the device during write()
    // instead of leaving it all for close().
    const QByteArray data = sample(200000, false);
    QVERIFY(compressor.write(data) < data.size());
    // The device's own reason is passed on, and after the failure further writes return -1.
    QCOMPARE(compressor.errorString(), full.errorString());
    QCOMPARE(compressor.write(data), -1);
}

void TestQZCompressor::openFailures_data()
{
    QTest::addColumn<QString>("source"); // "none" or a buffer's open mode
    QTest::addColumn<QIODevice::OpenMode>("mode");
    QTest::addColumn<QString>("error");

    const QIODevice::OpenMode write = QIODevice::WriteOnly;
    // The target is writable here, so the refusal can come only from the requested mode. The
    // explicit OpenMode is needed because a row value must have exactly the column's type, and
    // ReadOnly alone is a plain enum value.
    QTest::newRow("read only") << QStringLiteral("write") << QIODevice::OpenMode(QIODevice::ReadOnly)
                               << QStringLiteral("Cannot open compression stream whith no write mode.");
    QTest::newRow("device open read only") << QStringLiteral("read") << write << QStringLiteral("Different open modes.");
    QTest::newRow("device in text mode") << QStringLiteral("text") << write
                                         << QStringLiteral("Target IO device is not binary.");
    QTest::newRow("no device") << QStringLiteral("none") << write << QStringLiteral("Target IO device is not set.");
}

void TestQZCompressor::openFailures()
{
    QFETCH(QString, source);
    QFETCH(QIODevice::OpenMode, mode);
    QFETCH(QString, error);

    QBuffer buffer;
    if (source == QLatin1String("read"))
        QVERIFY(buffer.open(QIODevice::ReadOnly));
    else if (source == QLatin1String("write"))
        QVERIFY(buffer.open(QIODevice::WriteOnly));
    else if (source == QLatin1String("text"))
        QVERIFY(buffer.open(QIODevice::WriteOnly | QIODevice::Text));

    QZCompressor compressor;
    compressor.setDevice(source == QLatin1String("none") ? nullptr : &buffer);
    QVERIFY(!compressor.open(mode));
    QVERIFY(!compressor.isOpen());
    QCOMPARE(compressor.errorString(), error);
    // A refused open must leave the target untouched, without even a stream header.
    QVERIFY(buffer.data().isEmpty());
}

QTEST_GUILESS_MAIN(TestQZCompressor)
#include "tst_qz_compressor.moc"
