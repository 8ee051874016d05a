#include "notation/io/notation_native_container.h"

#include "notation/model/notation_logging.h"

#include <QtCore/QtEndian>

#include <zlib.h>

#include <algorithm>
#include <array>

namespace {

constexpr char kMagic[] = "KDML";
constexpr qsizetype kMagicSize = 4;
constexpr qsizetype kLengthSize = 4;

// Inflates the zlib stream in source into at most cap bytes; empty with error set when
// the stream is corrupt, ends early or would pass the cap.
QByteArray inflateCapped(QByteArrayView source, qsizetype cap, QString &error)
{
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK) {
        error = QStringLiteral("Unable to start decompressing the notation document.");
        return QByteArray();
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(source.data()));
    stream.avail_in = uInt(source.size());

    QByteArray xml;
    std::array<char, 64 * 1024> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(chunk.size()) - qsizetype(stream.avail_out);
        if (xml.size() + produced > cap) {
            error = QStringLiteral("The notation document is larger than %1 bytes.").arg(cap);
            break;
        }
        xml.append(chunk.data(), produced);
        // Input used up before the stream's end: the data was cut short.
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && produced == 0))
            status = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (error.isEmpty() && status != Z_STREAM_END)
        error = QStringLiteral("The compressed notation document is corrupt.");
    if (!error.isEmpty()) {
        qCWarning(lcNotationScore).noquote() << error;
        return QByteArray();
    }
    return xml;
}

} // namespace

bool hasNativeMagic(const QByteArray &data)
{
    return data.startsWith(kMagic);
}

QByteArray nativeUncompress(const QByteArray &data)
{
    QString error;
    return nativeUncompress(data, error);
}

QByteArray nativeUncompress(const QByteArray &data, QString &error, qsizetype cap)
{
    error.clear();
    if (!hasNativeMagic(data))
        return data;
    if (data.size() < kMagicSize + kLengthSize) {
        error = QStringLiteral("The compressed notation document is corrupt.");
        qCWarning(lcNotationScore).noquote() << error;
        return QByteArray();
    }
    const quint32 declared = qFromBigEndian<quint32>(data.constData() + kMagicSize);
    if (qsizetype(declared) > cap) {
        error = QStringLiteral("The notation document declares %1 bytes, more than the %2 allowed.")
                    .arg(declared)
                    .arg(cap);
        qCWarning(lcNotationScore).noquote() << error;
        return QByteArray();
    }
    // The declared length bounds the work too: a document that understates it stops a
    // little past it rather than at the cap.
    const qsizetype limit = std::min(cap, qsizetype(declared) + kNativeDeclaredLengthMargin);
    return inflateCapped(QByteArrayView(data).sliced(kMagicSize + kLengthSize), limit, error);
}

QByteArray nativeCompress(const QByteArray &xml)
{
    return QByteArray(kMagic) + qCompress(xml, -1);
}
