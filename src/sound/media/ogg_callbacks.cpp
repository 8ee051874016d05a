/*
 * Adapts QIODevice reads, seeks and positions to what libvorbisfile and libopusfile expect, each
 * with its own argument order and error convention.
 */
#include "sound/media/ogg_callbacks_p.h"

namespace {

QIODevice *asDevice(void *device)
{
    return static_cast<QIODevice *>(device);
}

} // namespace

size_t oggReadCallback(void *buffer, size_t size, size_t count, void *device)
{
    // A failed read is reported as no data, since size_t cannot carry a negative code.
    const qint64 got = asDevice(device)->read(static_cast<char *>(buffer), qint64(size * count));
    return got < 0 ? 0 : size_t(got);
}

int opusReadCallback(void *device, unsigned char *buffer, int bytes)
{
    const qint64 got = asDevice(device)->read(reinterpret_cast<char *>(buffer), bytes);
    return got < 0 ? -1 : int(got);
}

int oggSeekCallback(void *device, int64_t offset, int origin)
{
    QIODevice *io = asDevice(device);
    qint64 target = offset;
    // Origin 1 counts from the current position and 2 from the end: offset -10 with origin 2 on a
    // 100-byte device gives 90.
    if (origin == 1)
        target += io->pos();
    else if (origin == 2)
        target += io->size();
    else if (origin != 0)
        return -1;
    return target >= 0 && io->seek(target) ? 0 : -1;
}

long oggTellCallback(void *device)
{
    return long(asDevice(device)->pos());
}

int64_t opusTellCallback(void *device)
{
    return asDevice(device)->pos();
}
