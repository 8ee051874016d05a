/*
 * Encodes a PCM source to MP3 with LAME, batch after batch, into an output device. LAME must
 * accept the rate and channels before the output is opened; then each batch is encoded and written
 * until a read gives no frames, and a final flush writes what LAME still holds. Failures leave by
 * exception, and the LAME handle is freed on the way out.
 */
#include "sound/media/mp3_encoder.h"

#include "sound/media/encoder_input_p.h"
#include "sound/media/pcm_source.h"

#include <QtCore/QIODevice>

#include <lame/lame.h>

#include <memory>

namespace {

// With 8192 frames the output room is 10240 + 7200 = 17440 bytes; changing this resizes both the
// input and output buffers.
constexpr int kBatchFrames = 8192;
// LAME asks for 1.25 x frames + 7,200 bytes of room for one batch.
constexpr int kOutputBytes = kBatchFrames * 5 / 4 + 7200;

} // namespace

void TMP3Encoder::encodeStream()
{
    const int channels = int(mSource->channels());
    if (channels > 2)
        throw encoderError(tr("MP3 encoding supports at most two channels; this sound has %1.").arg(channels));
    QList<float> buffer(qsizetype(channels) * kBatchFrames);
    QByteArray output(kOutputBytes, '\0');
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame)
        throw encoderError(QStringLiteral("unable to create encoder"));
    lame_set_in_samplerate(lame.get(), int(mSource->sampleRate()));
    lame_set_num_channels(lame.get(), channels);
    lame_set_quality(lame.get(), 4);
    if (lame_init_params(lame.get()) < 0)
        throw encoderError(QStringLiteral("unable to create encoder: %1 Hz, %2 channels")
                               .arg(mSource->sampleRate())
                               .arg(channels));
    if (!mOutput->isOpen() && !mOutput->open(QIODevice::WriteOnly))
        throw encoderError(tr("Encoder: could not open output file"));
    // Zero bytes is a normal result, since LAME holds input back until it can finish an MP3 frame;
    // only negative counts are errors.
    const auto writeOut = [this, out](int bytes) {
        if (bytes < 0)
            throw encoderError(QStringLiteral("failed to encode: LAME error %1").arg(bytes));
        if (mOutput->write(reinterpret_cast<const char *>(out), bytes) != bytes)
            throw encoderError(QStringLiteral("failed to write the MP3 stream: %1").arg(mOutput->errorString()));
    };
    // A failed read ends the input: the stream holds what was read.
    TTaskResult readResult;
    for (;;) {
        const int frames = readInterleavedFrames(mSource, buffer, kBatchFrames, readResult);
        if (frames == 0)
            break;
        // The interleaved call expects two channels, so mono goes through the planar one with no
        // right channel.
        const int bytes = channels == 1
            ? lame_encode_buffer_ieee_float(lame.get(), buffer.constData(), nullptr, frames, out, kOutputBytes)
            : lame_encode_buffer_interleaved_ieee_float(lame.get(), buffer.constData(), frames, out, kOutputBytes);
        writeOut(bytes);
    }
    writeOut(lame_encode_flush(lame.get(), out, kOutputBytes));
}
