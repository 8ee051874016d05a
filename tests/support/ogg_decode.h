#pragma once

// Decodes an Ogg Vorbis file held in memory with libvorbisfile, for tests that show a
// supplied sound is sound and not silence. The test links vorbisfile itself.

#include <QtCore/QByteArray>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

struct TOggDecoded
{
    bool ok = false;
    double seconds = 0;
    // Full scale is 1.
    double rms = 0;
    double peak = 0;
};

namespace OggDecodeDetail {

struct MemoryFile
{
    QByteArray bytes;
    qsizetype position = 0;
};

inline size_t readMemory(void *target, size_t size, size_t count, void *source)
{
    auto *file = static_cast<MemoryFile *>(source);
    const size_t taken = std::min(size * count, size_t(file->bytes.size() - file->position));
    std::memcpy(target, file->bytes.constData() + file->position, taken);
    file->position += qsizetype(taken);
    return size == 0 ? 0 : taken / size;
}

} // namespace OggDecodeDetail

// Every channel's samples count towards the level; ok is false when the bytes do not decode.
inline TOggDecoded decodeOgg(const QByteArray &bytes)
{
    TOggDecoded result;
    OggDecodeDetail::MemoryFile file{bytes};
    OggVorbis_File vorbis;
    const ov_callbacks callbacks{OggDecodeDetail::readMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0)
        return result;
    const vorbis_info *info = ov_info(&vorbis, -1);
    double sum = 0;
    qint64 frames = 0;
    qint64 samples = 0;
    int section = 0;
    for (;;) {
        float **pcm = nullptr;
        const long read = ov_read_float(&vorbis, &pcm, 4096, &section);
        if (read < 0) {
            ov_clear(&vorbis);
            return result;
        }
        if (read == 0)
            break;
        for (int channel = 0; channel < info->channels; ++channel) {
            for (long i = 0; i < read; ++i) {
                const double value = pcm[channel][i];
                sum += value * value;
                result.peak = std::max(result.peak, std::fabs(value));
            }
        }
        frames += read;
        samples += read * info->channels;
    }
    result.ok = true;
    result.seconds = info->rate > 0 ? double(frames) / double(info->rate) : 0;
    result.rms = samples == 0 ? 0 : std::sqrt(sum / double(samples));
    ov_clear(&vorbis);
    return result;
}
