#include "core/file/file_helpers.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

#include <optional>

namespace {

// How line ends and the byte-order mark look in an encoding: lines are split at code
// units, so that a UTF-16 or UTF-32 file is not cut inside a character.
struct TCodeUnits
{
    qsizetype size = 1;
    bool bigEndian = false;

    uint at(const QByteArray &data, qsizetype pos) const
    {
        uint value = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const uint byte = uchar(data.at(pos + (bigEndian ? i : size - 1 - i)));
            value = (value << 8) | byte;
        }
        return value;
    }

    bool endsWith(const QByteArray &data, uint unit) const
    {
        return data.size() >= size && at(data, data.size() - size) == unit;
    }

    void set(QByteArray &data, qsizetype pos, uint unit) const
    {
        for (qsizetype i = 0; i < size; ++i) {
            const int shift = int(8 * (bigEndian ? size - 1 - i : i));
            data[pos + i] = char((unit >> shift) & 0xff);
        }
    }
};

constexpr uint lineFeed = 0x0a;
constexpr uint carriageReturn = 0x0d;

TCodeUnits codeUnitsOf(QStringConverter::Encoding encoding)
{
    switch (encoding) {
    case QStringConverter::Utf16LE:
        return {2, false};
    case QStringConverter::Utf16BE:
        return {2, true};
    case QStringConverter::Utf32LE:
        return {4, false};
    case QStringConverter::Utf32BE:
        return {4, true};
    default:
        return {1, false};
    }
}

// A bare carriage return (also one at the very end) becomes a line feed.
void normaliseCarriageReturns(QByteArray &data, const TCodeUnits &units)
{
    const qsizetype end = data.size() - data.size() % units.size;
    for (qsizetype pos = 0; pos < end; pos += units.size) {
        if (units.at(data, pos) != carriageReturn)
            continue;
        const qsizetype next = pos + units.size;
        if (next >= end || units.at(data, next) != lineFeed)
            units.set(data, pos, lineFeed);
    }
}

// The next raw line with its line feed, or nothing at the end.
std::optional<QByteArray> readRawLine(QIODevice &device, const TCodeUnits &units)
{
    if (device.atEnd())
        return std::nullopt;
    if (units.size == 1)
        return device.readLine();
    QByteArray line;
    while (!device.atEnd()) {
        const QByteArray unit = device.read(units.size);
        line.append(unit);
        if (unit.size() == units.size && units.at(unit, 0) == lineFeed)
            break;
    }
    return line;
}

void chopLineEnd(QByteArray &line, const TCodeUnits &units)
{
    if (units.endsWith(line, lineFeed))
        line.chop(units.size);
    if (units.endsWith(line, carriageReturn))
        line.chop(units.size);
}

} // namespace

QString documentsFilePath(const QString &fileName)
{
    if (QDir::isAbsolutePath(fileName))
        return fileName;
    return documentsPath() + u'/' + fileName;
}

QString documentsPath()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // QDir of an empty path is the working folder, which exists: check the text first.
    if (documents.isEmpty() || !QDir(documents).exists())
        return QDir::homePath();
    return documents;
}

bool makeFileDir(const QString &filePath)
{
    QString dir = QFileInfo(filePath).path();
    if (QDir::isRelativePath(dir))
        dir = QDir::home().filePath(dir);
    QDir().mkpath(dir);
    return QDir(dir).exists();
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString readUtf8File(const QString &path, QStringList &lines, bool normaliseLineEnds, bool withLineText)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("readUtf8File", "Cannot open file %1").arg(path);

    const QStringConverter::Encoding encoding =
        QStringConverter::encodingForData(file.peek(512)).value_or(QStringConverter::Utf8);
    const TCodeUnits units = codeUnitsOf(encoding);

    QBuffer buffer;
    QIODevice *source = &file;
    // Wide encodings are split in memory too: reading them a code unit at a time from
    // the file would be slow.
    if (normaliseLineEnds || units.size > 1) {
        QByteArray data = file.readAll();
        if (normaliseLineEnds)
            normaliseCarriageReturns(data, units);
        buffer.setData(data);
        if (!buffer.open(QIODevice::ReadOnly))
            return QCoreApplication::translate("readUtf8File", "Cannot open internal buffer for %1")
                .arg(path);
        source = &buffer;
    }

    // Each line is decoded on its own and statelessly, so that a character cut short at
    // the end of a line is an error of that line. The byte-order mark is removed by hand
    // from the first line; one further in is text.
    const QByteArray byteOrderMark = QStringEncoder(encoding).encode(QStringView(u"\uFEFF"));
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless
                                         | QStringConverter::Flag::ConvertInitialBom);
    int lineNumber = 0;
    while (std::optional<QByteArray> raw = readRawLine(*source, units)) {
        ++lineNumber;
        chopLineEnd(*raw, units);
        if (lineNumber == 1 && raw->startsWith(byteOrderMark))
            raw->remove(0, byteOrderMark.size());
        decoder.resetState();
        const QString line = decoder.decode(*raw);
        if (decoder.hasError()) {
            if (!withLineText)
                return QCoreApplication::translate("readUtf8File", "File %1 contains invalid utf-8 on line %2")
                    .arg(path, QString::number(lineNumber));
            return QCoreApplication::translate("readUtf8File",
                                               "File %1 contains invalid utf-8 on line %2\n%3\nhex %4")
                .arg(path, QString::number(lineNumber), line, QString::fromLatin1(raw->toHex()));
        }
        lines.append(line);
    }
    return {};
}

QString withFileSuffix(const QString &path, const QString &suffix)
{
    const QFileInfo info(path);
    if (info.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return info.path() + u'/' + info.completeBaseName() + u'.' + suffix;
}
