// Ogg Vorbis files, recognised by the sniffing and decoded through libvorbisfile over the device.

#include "../pcm_play_p.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kdfuzz::start(kdfuzz::TQuiet::Everything);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kdfuzz::playBytes(data, size, TPcmSource::skOggVorbis);
    return 0;
}
