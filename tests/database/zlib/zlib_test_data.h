/*
 * Builds test input and runs it through python3 child processes, so that zlib streams can be
 * checked against a second implementation. Compression and decompression both go through one
 * runner that feeds stdin and collects stdout. A separate loop drains a QIODevice in pieces of a
 * chosen size.
 */
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// Sample data and python3's zlib module as an independent reader and writer.
namespace ZlibTestData {

// Incompressible bytes (deflate falls back to stored blocks) or repetitive text.
inline QByteArray sample(qsizetype size, bool compressible)
{
    QByteArray data(size, Qt::Uninitialized);
    if (compressible) {
        // The step of 7 shares no factor with 22, so it visits every letter, and i / 97 shifts the
        // pattern by one each 97 bytes: i = 96 gives index 12, i = 97 gives 680 % 22 = 20.
        for (qsizetype i = 0; i < size; ++i)
            data[i] = "do re mi fa sol la ti "[(i * 7 + i / 97) % 22];
    } else {
        // Seeding from the size makes the same size yield the same bytes on every run.
        QRandomGenerator random(quint32(size) + 17);
        for (qsizetype i = 0; i < size; ++i)
            data[i] = char(random.generate() & 0xff);
    }
    return data;
}

// An empty error marks success; empty output alone does not mean failure.
struct PythonRun
{
    QByteArray output;
    QString error;
};

inline PythonRun runPython(const QString &script, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    if (!process.waitForStarted())
        return {{}, QStringLiteral("python3 did not start: ") + process.errorString()};
    process.write(input);
    // The scripts read stdin to its end, so without this close they would block until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        return {{}, QStringLiteral("python3 failed: ") + QString::fromUtf8(process.readAllStandardError())};
    }
    return {process.readAllStandardOutput(), {}};
}

inline PythonRun pythonCompress(const QByteArray &data, int level = 6)
{
    return runPython(QStringLiteral("import sys, zlib\n"
                                    "sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read(), %1))")
                         .arg(level),
                     data);
}

// Accepts exactly one complete zlib stream and nothing after it.
inline PythonRun pythonDecompress(const QByteArray &stream)
{
    // A truncated stream leaves eof false, and trailing bytes land in unused_data; sys.exit with a
    // text then prints it to stderr and exits with 1, which runPython reports as an error.
    return runPython(QStringLiteral("import sys, zlib\n"
                                    "d = zlib.decompressobj()\n"
                                    "out = d.decompress(sys.stdin.buffer.read())\n"
                                    "if not d.eof or d.unused_data:\n"
                                    "    sys.exit('not one complete zlib stream')\n"
                                    "sys.stdout.buffer.write(out)"),
                     stream);
}

struct ReadOutcome
{
    QByteArray data;
    bool failed = false;
};

// Reads in pieces until the end (a read of 0) or an error (a read of -1).
inline ReadOutcome readToEnd(QIODevice &device, qint64 piece)
{
    ReadOutcome outcome;
    QByteArray buffer(piece, Qt::Uninitialized);
    for (;;) {
        const qint64 count = device.read(buffer.data(), piece);
        if (count < 0) {
            // Bytes read before the error stay in data.
            outcome.failed = true;
            return outcome;
        }
        if (count == 0)
            return outcome;
        outcome.data.append(buffer.constData(), count);
    }
}

} // namespace ZlibTestData
