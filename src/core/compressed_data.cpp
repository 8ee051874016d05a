#include "core/compressed_data.h"

bool isQCompressed(const QByteArray &data)
{
    if (data.size() <= 6)
        return false;
    const auto cmf = uchar(data.at(4));
    const auto flg = uchar(data.at(5));
    // Deflate method, and header check bits that make the pair divisible by 31.
    return (cmf & 0x0f) == 8 && ((cmf << 8) | flg) % 31 == 0;
}

QByteArray uncompressIfCompressed(const QByteArray &data)
{
    if (!isQCompressed(data))
        return data;
    const QByteArray uncompressed = qUncompress(data);
    return uncompressed.isEmpty() ? data : uncompressed;
}
