// WAV files and the sniffing that recognises them: from a file or blob (random access) and
// from a stream that can only be read forward, handed out in small pieces as a pipe does.

#include "../pcm_play_p.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <cstring>

namespace {

class TForwardOnlyDevice : public QIODevice
{
public:
    TForwardOnlyDevice(const char *data, qint64 size)
        : mData(data)
        , mSize(size)
    {
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return mSize - mOffset + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min({maxSize, qint64(4093), mSize - mOffset});
        if (count > 0)
            std::memcpy(data, mData + mOffset, size_t(count));
        mOffset += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const char *mData;
    qint64 mSize;
    qint64 mOffset = 0;
};

void playForwardOnly(const uint8_t *data, size_t size, bool extract)
{
    TForwardOnlyDevice device(reinterpret_cast<const char *>(data), qint64(size));
    if (!device.open(QIODevice::ReadOnly))
        return;
    std::unique_ptr<TPcmSource> source(TPcmSource::create(&device, nullptr));
    if (!source || source->kind() != TPcmSource::skWave)
        return;
    if (extract)
        kdfuzz::playToEnd(source.get(), 20, 120, true);
    else
        kdfuzz::playToEnd(source.get(), 0, 0, false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kdfuzz::start(kdfuzz::TQuiet::Everything);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kdfuzz::playBytes(data, size, TPcmSource::skWave);
    playForwardOnly(data, size, false);
    playForwardOnly(data, size, true);
    return 0;
}
