// Standard MIDI files as the program takes them in: played as a media source (whole and cut
// to a play range), opened in the notation editor as parts, read bar by bar as a drill's
// question, and adapted and written back as a lesson's jazz progression is.

#include "core/task_result.h"
#include "fuzz_start.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/midi_source.h"
#include "sound/midi/smf.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

void playAsSource(QByteArray &bytes, int startMs, int endMs)
{
    QBuffer device(&bytes);
    if (!device.open(QIODevice::ReadOnly))
        return;
    TMidiSource source(&device);
    source.setPlayRange(startMs, endMs);
    TTaskResult result;
    if (!source.open(&result))
        return;
    (void)source.durationMsecs();
    int value = 0;
    for (const int type : {TMediaSource::MetaKeyTonality, TMediaSource::MetaKeySignature, TMediaSource::MetaTempo,
                           TMediaSource::MetaTimeSig})
        source.metadataInt(type, &value);
    // The player walks the events from the start index to the end.
    const TSMF &smf = source.smf();
    for (int index = source.startIndex(); index < smf.eventCount(); ++index)
        (void)smf.eventAt(index);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kdfuzz::start(kdfuzz::TQuiet::Everything);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    playAsSource(bytes, 0, 0);
    playAsSource(bytes, 300, 1500);

    TSMF smf;
    if (!smf.loadFromBlob(bytes, -1).isEmpty())
        return 0;
    TMidiPlayParts parts;
    smf.toParts(parts);
    for (int bar = 1; bar <= 4; ++bar)
        (void)smf.trackToNoteString(false, {1}, false, bar);

    TSMF adapted = smf;
    adapted.adjustJazChoPro(false, true, true, true);
    TSMF again;
    (void)again.loadFromBlob(adapted.toBytes(), -1);
    return 0;
}
