/*
 * Encodes a PCM source to Ogg Opus with libopusenc, which writes through callbacks to the output
 * device. Small batches of interleaved floats are fed in until a read gives no frames, and then
 * the encoder is drained. Failures leave by exception, while the encoder and the comments are
 * freed by their smart pointers.
 */
#include "sound/media/opus_encoder.h"

#include "sound/media/encoder_input_p.h"
#include "sound/media/pcm_source.h"

#include <QtCore/QIODevice>

#include <opus/opusenc.h>

#include <memory>

namespace {

constexpr int kOpusBatchFrames = 256;

// Returns 0 for success. A short write counts as a failure, which libopusenc passes on as an error
// code.
int writeCallback(void *user, const unsigned char *data, opus_int32 length)
{
    return static_cast<QIODevice *>(user)->write(reinterpret_cast<const char *>(data), length) == length ? 0 : 1;
}

// The library closes the output itself, so the caller must not expect the device to be open after
// a finished encode.
int closeCallback(void *user)
{
    static_cast<QIODevice *>(user)->close();
    return 0;
}

} // namespace

void TOpusEncoder::encodeStream()
{
    if (!mOutput->isOpen() && !mOutput->open(QIODevice::WriteOnly))
        throw encoderError(tr("Encoder: could not open output file"));
    std::unique_ptr<OggOpusComments, decltype(&ope_comments_destroy)> comments(ope_comments_create(),
                                                                               &ope_comments_destroy);
    ope_comments_add(comments.get(), "ENCODER", "Koldar Software Opus Encoder");
    const OpusEncCallbacks callbacks{writeCallback, closeCallback};
    int error = OPE_OK;
    // The 0 is the channel mapping family, the one for mono and stereo; a null encoder leaves the
    // reason in error.
    std::unique_ptr<OggOpusEnc, decltype(&ope_encoder_destroy)> encoder(
        ope_encoder_create_callbacks(&callbacks, mOutput, comments.get(), opus_int32(mSource->sampleRate()),
                                     int(mSource->channels()), 0, &error),
        &ope_encoder_destroy);
    if (!encoder)
        throw encoderError(QStringLiteral("unable to create encoder: %1").arg(QString::fromUtf8(ope_strerror(error))));
    // Holds one batch, 512 floats for a stereo source; the encoder is told frames, not floats.
    QList<float> buffer(qsizetype(mSource->channels()) * kOpusBatchFrames);
    qint64 written = 0;
    TTaskResult readResult;
    for (;;) {
        const int frames = readInterleavedFrames(mSource, buffer, kOpusBatchFrames, readResult);
        if (frames == 0)
            break;
        written += frames;
        const int code = ope_encoder_write_float(encoder.get(), buffer.constData(), frames);
        if (code != OPE_OK)
            throw encoderError(QStringLiteral("failed to encode: %1").arg(QString::fromUtf8(ope_strerror(code))));
    }
    // A source that gave no frame at all has not been converted, and an empty stream taken
    // for a success would be stored as the sound (libopusenc cannot drain it either).
    if (written == 0)
        throw readResult.wrapErrorType(tr("Unable to read the sound to convert."), TErrorTypeNS::etGeneralError);
    // The drain writes the last pages: a failure there leaves a cut file.
    const int drained = ope_encoder_drain(encoder.get());
    if (drained != OPE_OK)
        throw encoderError(QStringLiteral("failed to encode: %1").arg(QString::fromUtf8(ope_strerror(drained))));
}
