// Ogg Opus files, recognised by the sniffing and decoded through libopusfile over the device.

#include "../pcm_play_p.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kdfuzz::start(kdfuzz::TQuiet::Everything);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kdfuzz::playBytes(data, size, TPcmSource::skOpus);
    return 0;
}
