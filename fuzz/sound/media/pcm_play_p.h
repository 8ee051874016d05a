#pragma once

// What the sound harnesses share: the bytes go to the source the sniffing builds for them,
// which is opened and read to the end as the wave output plays it, once whole and once as
// an extract with a play range and a start moved to a zero crossing.

#include "core/task_result.h"
#include "fuzz_start.h"
#include "sound/media/pcm_source.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kdfuzz {

inline void playToEnd(TPcmSource *source, int startMs, int endMs, bool adjustStartToZero)
{
    source->setPlayRange(startMs, endMs);
    source->setAdjustStartToZero(adjustStartToZero);
    TTaskResult result;
    if (!source->open(&result))
        return;
    (void)source->durationMsecs();
    if (!source->seek(&result))
        return;
    // The channel count the output was opened with, as the wave output reads each frame.
    const quint32 channels = source->channels();
    volatile float sink = 0.0f;
    while (source->read(&result)) {
        const QList<float> &frame = source->frame();
        for (quint32 c = 0; c < channels; ++c)
            sink = sink + frame.value(qsizetype(c));
    }
}

// Plays the bytes from a random-access device when the sniffing gives the wanted kind; the
// device is the one the program opens for a file or a downloaded blob.
inline void playBytes(const uint8_t *data, size_t size, TPcmSource::SourceKind wanted)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool extract : {false, true}) {
        QBuffer device(&bytes);
        if (!device.open(QIODevice::ReadOnly))
            return;
        std::unique_ptr<TPcmSource> source(TPcmSource::create(&device, nullptr));
        if (!source || source->kind() != wanted)
            return;
        if (extract)
            playToEnd(source.get(), 20, 120, true);
        else
            playToEnd(source.get(), 0, 0, false);
    }
}

} // namespace kdfuzz
