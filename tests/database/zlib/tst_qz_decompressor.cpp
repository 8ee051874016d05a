/*
 * Checks that QZDecompressor inflates a zlib stream from another device, with the uncompressed
 * size given or with -1 for unknown. Streams come from Python's zlib or qCompress(), partly cut or
 * damaged on purpose. Opening checks modes, device and declared size, while faults in the stream
 * itself appear later, as read errors with a text in errorString(). The remaining tests cover the
 * output limit, seeking, and the state in which the source device is left.
 */
#include "database/zlib/qz_decompressor.h"
#include "zlib_test_data.h"

#include <QBuffer>
#include <QDataStream>
#include <QtEndian>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ZlibTestData;

class TestQZDecompressor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsZlibStream_data();
    void readsZlibStream();
    void readsCompressedRecordBlock();
    void readsSequentialDevice();
    void truncatedStreamIsReadError_data();
    void truncatedStreamIsReadError();
    void corruptStreamIsReadError_data();
    void corruptStreamIsReadError();
    void outputIsCapped_data();
    void outputIsCapped();
    void seeksByInflatingAgain();
    void closeLeavesDeviceAfterStream();
    void closesWithDevice();
    void openFailures_data();
    void openFailures();
};

void TestQZDecompressor::readsZlibStream_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("level");

    // Even for no data the stream has a header and a checksum, so there is input to read although
    // no output comes.
    QTest::newRow("empty") << QByteArray() << 6;
    QTest::newRow("1 byte") << QByteArray("x") << 6;
    QTest::newRow("4096 (skip piece)") << sample(4096, false) << 6;
    QTest::newRow("32767") << sample(32767, false) << 6;
    QTest::newRow("32768 (buffer)") << sample(32768, false) << 6;
    QTest::newRow("32769") << sample(32769, false) << 6;
    // Level 0 stores the data without compression, so the stream is larger than its output and
    // spans several 32768-byte buffers.
    QTest::newRow("100000 stored blocks") << sample(100000, true) << 0;
    QTest::newRow("3 MB random") << sample(3 * 1024 * 1024, false) << 9;
    QTest::newRow("3 MB text") << sample(3 * 1024 * 1024 + 5, true) << 9;
}

// Streams written by another zlib user, read whole with the size known (as the
// cloud driver does) and in odd pieces without it.
void TestQZDecompressor::readsZlibStream()
{
    QFETCH(QByteArray, data);
    QFETCH(int, level);
    const PythonRun compressed = pythonCompress(data, level);
    QVERIFY2(compressed.error.isEmpty(), qPrintable(compressed.error));
    QBuffer source;
    source.setData(compressed.output);
    QVERIFY(source.open(QIODevice::ReadOnly));

    {
        // Lives in its own block so that it is gone before the second decompressor uses the same
        // source.
        QZDecompressor known(&source, data.size());
        QVERIFY2(known.open(QIODevice::ReadOnly), qPrintable(known.errorString()));
        QCOMPARE(known.size(), data.size());
        // With the size known, the whole output is announced before anything has been inflated.
        QCOMPARE(known.bytesAvailable(), data.size());
        QCOMPARE(known.readAll(), data);
        QCOMPARE(known.bytesAvailable(), 0);
        QVERIFY(known.atEnd());
    }
    // The first pass has moved the source, and a decompressor starts at the device's current
    // position.
    QVERIFY(source.seek(0));
    {
        QZDecompressor unknown(&source, -1);
        QVERIFY2(unknown.open(QIODevice::ReadOnly), qPrintable(unknown.errorString()));
        // With the size unknown this must be positive even for the empty stream, or a caller that
        // asks first would stop before the read that finds the end.
        QVERIFY(unknown.bytesAvailable() > 0);
        // 7001 does not divide 32768 (four reads leave 4764 bytes), so reads keep straddling the
        // buffer's edges.
        const ReadOutcome outcome = readToEnd(unknown, 7001);
        QVERIFY2(!outcome.failed, qPrintable(unknown.errorString()));
        QCOMPARE(outcome.data, data);
        QVERIFY(unknown.atEnd());
        // Once the end is reached, the size is known from the output counted so far.
        QCOMPARE(unknown.size(), data.size());
    }
}

// The cloud driver's path: rows streamed by QDataStream, packed by qCompress,
// read back through the filter once the 4-byte length is taken off.
void TestQZDecompressor::readsCompressedRecordBlock()
{
    QList<QVariantList> rows;
    // Each row mixes an integer, a string, a double and an invalid QVariant, so that values of
    // different lengths and types follow one another.
    for (int i = 0; i < 2000; ++i)
        rows.append({i, QStringLiteral("row %1").arg(i), i * 0.25, QVariant()});
    QByteArray plain;
    {
        QDataStream out(&plain, QIODevice::WriteOnly);
        for (const QVariantList &row : rows)
            out << row;
    }
    const QByteArray block = qCompress(plain);
    // qCompress() puts the uncompressed length before the zlib stream as four big-endian bytes.
    const qint64 size = qFromBigEndian<quint32>(block.constData());
    QCOMPARE(size, plain.size());

    for (const bool truncated : {false, true}) {
        QBuffer source;
        // Skips the length field. In the truncated case about half of the block follows; -1 takes
        // everything up to the end.
        source.setData(block.mid(4, truncated ? block.size() / 2 : -1));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QZDecompressor decompressor(&source, size);
        QVERIFY2(decompressor.open(QIODevice::ReadOnly), qPrintable(decompressor.errorString()));
        QDataStream in(&decompressor);
        QList<QVariantList> read;
        // Stops at the first bad status, so a truncated block does not go on producing thousands
        // of empty rows. The last row appended may then be incomplete, which is why that case does
        // not compare rows.
        for (int i = 0; i < rows.size() && in.status() == QDataStream::Ok; ++i) {
            QVariantList row;
            in >> row;
            read.append(row);
        }
        if (truncated) {
            QVERIFY(in.status() != QDataStream::Ok);
            // QDataStream has just a status of its own; the actual reason has to be fetched from
            // the decompressor.
            QCOMPARE(decompressor.errorString(), QStringLiteral("unexpected end of compressed data"));
        } else {
            QCOMPARE(in.status(), QDataStream::Ok);
            QCOMPARE(read, rows);
            QVERIFY(decompressor.atEnd());
        }
    }
}

// A pipe has no positions: the end is where the inflated output reaches it.
void TestQZDecompressor::readsSequentialDevice()
{
    const QByteArray data = sample(200000, false);
    const PythonRun compressed = pythonCompress(data);
    QVERIFY2(compressed.error.isEmpty(), qPrintable(compressed.error));

    // Python merely echoes its input, which turns the compressed bytes into a device that cannot
    // seek.
    QProcess pipe;
    pipe.start(QStringLiteral("python3"),
               {QStringLiteral("-c"), QStringLiteral("import sys; sys.stdout.buffer.write(sys.stdin.buffer.read())")});
    QVERIFY(pipe.waitForStarted());
    pipe.write(compressed.output);
    pipe.closeWriteChannel();
    // Waits until all output has arrived, so that a short read means the end of the stream and not
    // a slow process.
    QVERIFY(pipe.waitForFinished());
    QVERIFY(pipe.isSequential());

    QZDecompressor decompressor(&pipe, data.size());
    QVERIFY2(decompressor.open(QIODevice::ReadOnly), qPrintable(decompressor.errorString()));
    // The decompressor takes this property over from its source.
    QVERIFY(decompressor.isSequential());
    const ReadOutcome outcome = readToEnd(decompressor, 10000);
    QVERIFY2(!outcome.failed, qPrintable(decompressor.errorString()));
    QCOMPARE(outcome.data, data);
    QVERIFY(decompressor.atEnd());
}

void TestQZDecompressor::truncatedStreamIsReadError_data()
{
    QTest::addColumn<int>("cut"); // bytes removed from the end; -1: keep only the 2-byte header
    QTest::addColumn<bool>("sizeKnown");

    for (const bool known : {true, false}) {
        const char *suffix = known ? " (size known)" : " (size unknown)";
        // A cut of 0 matches none of the branches in the test, so the source stays empty.
        QTest::addRow("nothing at all%s", suffix) << 0 << known;
        QTest::addRow("header only%s", suffix) << -1 << known;
        QTest::addRow("half%s", suffix) << -2 << known;
        // A zlib stream ends with a 4-byte Adler-32 checksum. Without it the data inflates
        // completely but remains unverified.
        QTest::addRow("checksum missing%s", suffix) << 4 << known;
        QTest::addRow("last byte missing%s", suffix) << 1 << known;
    }
}

// Every byte of the output may already be there; without the stream's end and
// checksum the read must still fail instead of ending quietly.
void TestQZDecompressor::truncatedStreamIsReadError()
{
    QFETCH(int, cut);
    QFETCH(bool, sizeKnown);
    // Static, so Python compresses the data once for all ten rows instead of once per row.
    static const QByteArray data = sample(100000, false);
    static const PythonRun compressed = pythonCompress(data);
    QVERIFY2(compressed.error.isEmpty(), qPrintable(compressed.error));
    const QByteArray &full = compressed.output;

    QByteArray shortened;
    if (cut == -1)
        shortened = full.left(2);
    else if (cut == -2)
        shortened = full.left(full.size() / 2);
    else if (cut > 0)
        shortened = full.left(full.size() - cut);
    // QBuffer works on the byte array it is given and does not own it, so the array is declared
    // first and outlives it.
    QBuffer source(&shortened);
    QVERIFY(source.open(QIODevice::ReadOnly));

    QZDecompressor decompressor(&source, sizeKnown ? data.size() : -1);
    // Opening succeeds even with an empty source, because the stream is not judged before the
    // first read.
    QVERIFY2(decompressor.open(QIODevice::ReadOnly), qPrintable(decompressor.errorString()));
    const ReadOutcome outcome = readToEnd(decompressor, 7001);
    QVERIFY(outcome.failed);
    QCOMPARE(decompressor.errorString(), QStringLiteral("unexpected end of compressed data"));
    // What was delivered before the failure must be genuine output, in order and from the
    // beginning.
    QVERIFY(data.startsWith(outcome.data));
    // After the failure nothing more is announced, even if the declared size promised 100000
    // bytes, and the next read gives nothing.
    QCOMPARE(decompressor.bytesAvailable(), 0);
    QCOMPARE(decompressor.read(1), QByteArray());
}

void TestQZDecompressor::corruptStreamIsReadError_data()
{
    QTest::addColumn<QString>("script"); // python: builds `out` from `data`
    QTest::addColumn<QString>("error");  // empty: any error text

    const QString compressed = QStringLiteral("out = bytearray(zlib.compress(data))\n");
    // The two header bytes, read as a big-endian number, must be divisible by 31. Flipping the
    // lowest bit changes that number by one, so the check always fails.
    QTest::newRow("header check") << compressed + QStringLiteral("out[1] ^= 1") << QStringLiteral("incorrect header check");
    // The last byte belongs to the checksum, so all blocks inflate properly and the error arises
    // at the very end.
    QTest::newRow("checksum") << compressed + QStringLiteral("out[-1] ^= 0xff") << QStringLiteral("incorrect data check");
    // Which error zlib finds depends on where the damage lands, so no text is fixed.
    QTest::newRow("damaged block") << compressed + QStringLiteral("out[len(out) // 3] ^= 0x55") << QString();
    // A window size of -15 tells zlib to write bare deflate data with neither header nor checksum.
    QTest::newRow("raw deflate without header")
        << QStringLiteral("c = zlib.compressobj(6, zlib.DEFLATED, -15)\nout = c.compress(data) + c.flush()") << QString();
    // The dictionary is announced in the stream's header. Inflating then stops to ask for it,
    // which is not a data error for zlib and needs a message of its own.
    QTest::newRow("preset dictionary")
        << QStringLiteral("c = zlib.compressobj(zdict=b'do re mi')\nout = c.compress(data) + c.flush()")
        << QStringLiteral("compressed data needs a preset dictionary");
}

void TestQZDecompressor::corruptStreamIsReadError()
{
    QFETCH(QString, script);
    QFETCH(QString, error);
    const QByteArray data = sample(100000, true);
    const PythonRun corrupt = runPython(QStringLiteral("import sys, zlib\ndata = sys.stdin.buffer.read()\n") + script
                                            + QStringLiteral("\nsys.stdout.buffer.write(out)"),
                                        data);
    QVERIFY2(corrupt.error.isEmpty(), qPrintable(corrupt.error));

    // The error must not depend on whether the size is declared, so each damaged stream is read
    // both ways.
    for (const qint64 size : {qint64(data.size()), qint64(-1)}) {
        QBuffer source;
        source.setData(corrupt.output);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QZDecompressor decompressor(&source, size);
        QVERIFY2(decompressor.open(QIODevice::ReadOnly), qPrintable(decompressor.errorString()));
        const ReadOutcome outcome = readToEnd(decompressor, 7001);
        QVERIFY(outcome.failed);
        if (!error.isEmpty())
            QCOMPARE(decompressor.errorString(), error);
    }
}

void TestQZDecompressor::outputIsCapped_data()
{
    QTest::addColumn<qint64>("declared");
    // Number of zeros the script compresses: actual >> 20 steps of 1 MB, then the rest. For 1001
    // there is no full step, just the 1001 bytes.
    QTest::addColumn<qint64>("actual");
    QTest::addColumn<bool>("accepted");

    constexpr qint64 cap = QZDecompressor::MaxUncompressedSize;
    QTest::newRow("exactly as declared") << qint64(1000) << qint64(1000) << true;
    // The declared size is an upper limit, not a promise; size() is corrected from 1000 to 500 at
    // the end.
    QTest::newRow("shorter than declared") << qint64(1000) << qint64(500) << true;
    QTest::newRow("one byte over declared") << qint64(1000) << qint64(1001) << false;
    // 0 is a real limit of no bytes at all; only a negative size means unknown.
    QTest::newRow("declared empty") << qint64(0) << qint64(1) << false;
    // The addition binds tighter than the stream operator, so the column receives the cap plus
    // one.
    QTest::newRow("unknown size, one byte over the cap") << qint64(-1) << cap + 1 << false;
}

// The declared size comes from the sender: the output never goes beyond it,
// nor beyond the cap when no size is given.
void TestQZDecompressor::outputIsCapped()
{
    QFETCH(qint64, declared);
    QFETCH(qint64, actual);
    QFETCH(bool, accepted);
    // Zeros in 1 MB steps: a tiny stream, built without holding the output.
    const PythonRun compressed = runPython(QStringLiteral("import sys, zlib\n"
                                                          "c = zlib.compressobj(1)\n"
                                                          "n = %1\n"
                                                          "for i in range(n >> 20):\n"
                                                          "    sys.stdout.buffer.write(c.compress(bytes(1 << 20)))\n"
                                                          "sys.stdout.buffer.write(c.compress(bytes(n & 0xfffff)) + c.flush())")
                                               .arg(actual));
    QVERIFY2(compressed.error.isEmpty(), qPrintable(compressed.error));
    QBuffer source;
    source.setData(compressed.output);
    QVERIFY(source.open(QIODevice::ReadOnly));

    QZDecompressor decompressor(&source, declared);
    QVERIFY2(decompressor.open(QIODevice::ReadOnly), qPrintable(decompressor.errorString()));
    const ReadOutcome outcome = readToEnd(decompressor, 1 << 20);
    QCOMPARE(outcome.failed, !accepted);
    const qint64 limit = declared < 0 ? QZDecompressor::MaxUncompressedSize : declared;
    // Holds for refused streams too: with 1000 declared and 1001 present, at most 1000 bytes get
    // out before the read fails.
    QVERIFY(outcome.data.size() <= limit);
    if (accepted) {
        QCOMPARE(outcome.data, QByteArray(actual, '\0'));
        QCOMPARE(decompressor.size(), actual);
    } else {
        // The text names the limit that applied, since the true size is not known when inflating
        // stops.
        QCOMPARE(decompressor.errorString(), QStringLiteral("compressed data inflates beyond %1 bytes").arg(limit));
    }
}

void TestQZDecompressor::seeksByInflatingAgain()
{
    const QByteArray data = sample(100000, false);
    const PythonRun compressed = pythonCompress(data);
    QVERIFY2(compressed.error.isEmpty(), qPrintable(compressed.error));
    QBuffer source;
    source.setData(compressed.output);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QZDecompressor decompressor(&source, data.size());
    QVERIFY(decompressor.open(QIODevice::ReadOnly));

    QCOMPARE(decompressor.read(50000), data.left(50000));
    // Deflate data can be read forwards only, so going back means returning the source to the
    // stream's start and inflating anew.
    QVERIFY(decompressor.seek(0));
    QCOMPARE(decompressor.read(100), data.left(100));
    // A forward seek from 100 has to inflate and drop 89900 bytes to reach 90000.
    QVERIFY(decompressor.seek(90000));
    // The position counts as reached at once: 100000 less 90000 leaves 10000.
    QCOMPARE(decompressor.bytesAvailable(), 10000);
    QCOMPARE(decompressor.read(100), data.mid(90000, 100));
    // Back again, this time to a position that is not the start, so restarting and skipping must
    // work together.
    QVERIFY(decompressor.seek(10));
    QCOMPARE(decompressor.readAll(), data.mid(10));
}

// Whatever follows the stream in the device stays for the next reader.
void TestQZDecompressor::closeLeavesDeviceAfterStream()
{
    const QByteArray data = sample(100000, false);
    const PythonRun compressed = pythonCompress(data);
    QVERIFY2(compressed.error.isEmpty(), qPrintable(compressed.error));
    const QByteArray prefix("HEAD");
    QBuffer source;
    source.setData(prefix + compressed.output + "TAIL");
    QVERIFY(source.open(QIODevice::ReadOnly));
    // The stream starts at position 4, so the decompressor must count from where the device
    // stands, not from 0.
    QVERIFY(source.seek(prefix.size()));

    QZDecompressor decompressor(&source, -1);
    QVERIFY(decompressor.open(QIODevice::ReadOnly));
    // No size is given, so the end is recognised from the stream itself and "TAIL" must not be
    // taken for data.
    QCOMPARE(decompressor.readAll(), data);
    decompressor.close();
    // Input is read in blocks and may run past the stream's end. By the time close() returns, the
    // source must stand right after the last compressed byte.
    QCOMPARE(source.pos(), prefix.size() + compressed.output.size());
    QCOMPARE(source.readAll(), QByteArray("TAIL"));
}

void TestQZDecompressor::closesWithDevice()
{
    const PythonRun compressed = pythonCompress("abc");
    QVERIFY2(compressed.error.isEmpty(), qPrintable(compressed.error));
    QBuffer source;
    source.setData(compressed.output);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QZDecompressor decompressor(&source, 3);
    QVERIFY(decompressor.open(QIODevice::ReadOnly));
    // Closing the source must close the decompressor with it, as it could not read on from a
    // closed device.
    source.close();
    QVERIFY(!decompressor.isOpen());
}

void TestQZDecompressor::openFailures_data()
{
    QTest::addColumn<QString>("source"); // "none", "missing file" or a buffer's open mode
    QTest::addColumn<QIODevice::OpenMode>("mode");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("error"); // for the missing file: its own error text

    const QIODevice::OpenMode read = QIODevice::ReadOnly;
    QTest::newRow("write only") << QStringLiteral("read") << QIODevice::OpenMode(QIODevice::WriteOnly) << qint64(-1)
                                << QStringLiteral("Cannot open decompression stream whith no read mode.");
    QTest::newRow("device open write only") << QStringLiteral("write") << read << qint64(-1) << QStringLiteral("Different open modes.");
    QTest::newRow("device in text mode") << QStringLiteral("text") << read << qint64(-1) << QStringLiteral("Source IO device is not binary.");
    QTest::newRow("no device") << QStringLiteral("none") << read << qint64(-1)
                               << QStringLiteral("Source IO device is not set.");
    // The error text stays empty here because the system's message is known only once opening has
    // failed.
    QTest::newRow("device cannot open") << QStringLiteral("missing file") << read << qint64(-1) << QString();
    // Refused at open() on the declared size alone, before any input is inflated.
    QTest::newRow("size above the cap")
        << QStringLiteral("read") << read << QZDecompressor::MaxUncompressedSize + 1
        << QStringLiteral("uncompressed size %1 is above the limit of %2 bytes")
               .arg(QZDecompressor::MaxUncompressedSize + 1)
               .arg(QZDecompressor::MaxUncompressedSize);
}

void TestQZDecompressor::openFailures()
{
    QFETCH(QString, source);
    QFETCH(QIODevice::OpenMode, mode);
    QFETCH(qint64, size);
    QFETCH(QString, error);

    QTemporaryDir folder;
    QBuffer buffer;
    // The temporary folder is new and empty, so this file cannot exist. It is handed over
    // unopened, which makes the decompressor try to open it.
    QFile missing(folder.filePath(QStringLiteral("missing.z")));
    QIODevice *device = &buffer;
    if (source == QLatin1String("none"))
        device = nullptr;
    else if (source == QLatin1String("missing file"))
        device = &missing;
    else if (source == QLatin1String("read"))
        QVERIFY(buffer.open(QIODevice::ReadOnly));
    else if (source == QLatin1String("write"))
        QVERIFY(buffer.open(QIODevice::WriteOnly));
    else if (source == QLatin1String("text"))
        QVERIFY(buffer.open(QIODevice::ReadOnly | QIODevice::Text));

    QZDecompressor decompressor(device, size);
    QVERIFY(!decompressor.open(mode));
    QVERIFY(!decompressor.isOpen());
    // For the missing file the device's own message must be passed on; it is read after open() has
    // failed, when QFile has set it.
    QCOMPARE(decompressor.errorString(), device == &missing ? missing.errorString() : error);
}

QTEST_GUILESS_MAIN(TestQZDecompressor)
#include "tst_qz_decompressor.moc"
