#include "core/compressed_data.h"

#include <zlib.h>

#include <algorithm>

namespace {

// Inflates the zlib stream after qCompress's length prefix; empty on any error, on a
// stream cut short, or when the result would pass maxSize.
QByteArray boundedUncompress(const QByteArray &data, qsizetype maxSize)
{
    constexpr qsizetype chunk = 64 * 1024;
    const auto declared = qsizetype((uchar(data[0]) << 24) | (uchar(data[1]) << 16) | (uchar(data[2]) << 8) | uchar(data[3]));

    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData() + 4));
    stream.avail_in = uInt(data.size() - 4);

    QByteArray result;
    result.reserve(std::min(std::max(declared, chunk), maxSize));
    int status = Z_OK;
    while (status == Z_OK) {
        const qsizetype used = result.size();
        const qsizetype room = std::min(chunk, maxSize - used + 1);
        if (room <= 0)
            break;
        result.resize(used + room);
        stream.next_out = reinterpret_cast<Bytef *>(result.data() + used);
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        result.resize(used + room - qsizetype(stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // the stream stops before its end
        if (result.size() > maxSize)
            break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || result.size() > maxSize)
        return QByteArray();
    return result;
}

} // namespace

bool isQCompressed(const QByteArray &data)
{
    if (data.size() <= 6)
        return false;
    const auto cmf = uchar(data.at(4));
    const auto flg = uchar(data.at(5));
    // Deflate method, and header check bits that make the pair divisible by 31.
    return (cmf & 0x0f) == 8 && ((cmf << 8) | flg) % 31 == 0;
}

QByteArray uncompressIfCompressed(const QByteArray &data, qsizetype maxSize)
{
    if (!isQCompressed(data))
        return data;
    const QByteArray uncompressed = boundedUncompress(data, maxSize);
    return uncompressed.isEmpty() ? data : uncompressed;
}
