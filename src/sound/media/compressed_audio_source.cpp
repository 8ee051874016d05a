/*
 * Decodes compressed audio with FFmpeg, despite the Media Foundation in its names and messages,
 * and delivers it one float frame at a time. open connects the device to a demuxer, a codec and a
 * sample converter, all held in one Decoder. read serves frames from mBuffer and calls decodeNext
 * when that is used up. seek only moves the demuxer near the start frame; decodeNext then drops
 * the surplus, told by mSkipPending and mSkipFrames.
 */
#include "sound/media/compressed_audio_source.h"

#include "core/task_result.h"
#include "sound/media/audio_logging_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cerrno>
#include <mutex>

namespace {

constexpr int kIoBufferBytes = 32 * 1024;
// Format detection reads at most this much of the device.
constexpr int kProbeBytes = 1 << 20;
// The only demuxers used: MP3, MP4/M4A (mov), raw AAC and WMA (asf).
constexpr const char *kDemuxers = "mp3,mov,aac,asf";

// FFmpeg's read callback: the end of the data must be reported as AVERROR_EOF, not as a count of
// 0.
int readPacket(void *opaque, uint8_t *buffer, int size)
{
    auto *device = static_cast<QIODevice *>(opaque);
    const qint64 got = device->read(reinterpret_cast<char *>(buffer), size);
    if (got < 0)
        return AVERROR(EIO);
    return got == 0 ? AVERROR_EOF : int(got);
}

// FFmpeg's seek callback, returning the new position. With AVSEEK_SIZE it asks for the size and
// nothing moves. In a device of 1000 bytes, SEEK_END with -128 goes to 872; a target below 0 is
// refused.
int64_t seekDevice(void *opaque, int64_t offset, int whence)
{
    auto *device = static_cast<QIODevice *>(opaque);
    if (whence & AVSEEK_SIZE)
        return device->isSequential() ? AVERROR(ENOSYS) : device->size();
    qint64 target = offset;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        target += device->pos();
        break;
    case SEEK_END:
        target += device->size();
        break;
    default:
        return AVERROR(EINVAL);
    }
    return target >= 0 && device->seek(target) ? target : AVERROR(EIO);
}

// No demuxer may open anything beyond the device: no files, no network.
int refuseOpen(AVFormatContext *, AVIOContext **, const char *, int, AVDictionary **)
{
    return AVERROR(EPERM);
}

// FFmpeg's own notes on the streams it reads go to the console only for errors.
void quietenDecoderLog()
{
    // The log level is global to the process, so setting it once is enough for every source.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

QString hexError(int code)
{
    return QString::number(code, 16);
}

} // namespace

// Owns every FFmpeg object of one opened stream. The free functions accept null, so a half-built
// decoder can be destroyed at any step of open.
struct TMediaFoundationSource::Decoder {
    ~Decoder()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        // The format reads through io, so it is closed first, and with custom I/O it leaves io to
        // us. The buffer is freed through io because FFmpeg may have replaced the one allocated in
        // open, and avio_context_free does not free it.
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    AVIOContext *io = nullptr;
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    SwrContext *resampler = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    int stream = -1;
    // Set once the codec has been sent the null packet that makes it give up its last frames.
    bool inputEnded = false;
};

TMediaFoundationSource::TMediaFoundationSource(QIODevice *device, SourceKind kind, QObject *parent)
    : TPcmSource(device, kind, parent)
{
}

TMediaFoundationSource::~TMediaFoundationSource() = default;

// Returns null when opening fails, and the error text is dropped; call open directly to see it.
TMediaFoundationSource *TMediaFoundationSource::createOpened(QIODevice *device, SourceKind kind, QObject *parent)
{
    auto *source = new TMediaFoundationSource(device, kind, parent);
    TTaskResult result;
    if (!source->open(&result)) {
        delete source;
        return nullptr;
    }
    return source;
}

bool TMediaFoundationSource::open(TTaskResult *result)
{
    const auto fail = [result](const QString &message) {
        result->setError(message, TErrorTypeNS::etGeneralError);
        return false;
    };
    quietenDecoderLog();
    // The old decoder goes first, so after a failed reopen read reports an error instead of
    // serving the earlier stream.
    mDecoder.reset();
    mFramesInBuffer = mBufferIndex = 0;
    mSkipPending = false;
    QIODevice *device = mDevice.data();
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)))
        return fail(QStringLiteral("Media Foundation: Unable to open media file for reading."));

    // Built in a local and moved to mDecoder only when complete, so each early return below frees
    // what exists so far.
    auto decoder = std::make_unique<Decoder>();
    auto *ioBuffer = static_cast<unsigned char *>(av_malloc(kIoBufferBytes));
    // A sequential device gets no seek callback, which tells FFmpeg that the stream can only be
    // read forwards.
    decoder->io = ioBuffer ? avio_alloc_context(ioBuffer, kIoBufferBytes, 0, device, readPacket, nullptr,
                                                device->isSequential() ? nullptr : seekDevice)
                           : nullptr;
    if (!decoder->io) {
        // Until the I/O context exists nothing else owns the buffer.
        av_free(ioBuffer);
        return fail(QStringLiteral("Media Foundation: Could not create map stream.  Error: %1").arg(hexError(AVERROR(ENOMEM))));
    }
    decoder->format = avformat_alloc_context();
    if (!decoder->format)
        return fail(QStringLiteral("Media Foundation: Failed to create source.  Error: %1").arg(hexError(AVERROR(ENOMEM))));
    decoder->format->pb = decoder->io;
    decoder->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    decoder->format->io_open = refuseOpen;
    decoder->format->probesize = kProbeBytes;
    decoder->format->format_probesize = kProbeBytes;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "format_whitelist", kDemuxers, 0);
    int code = avformat_open_input(&decoder->format, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (code < 0) {
        // A failed open frees the context.
        decoder->format = nullptr;
        return fail(QStringLiteral("Media Foundation: Failed to create source.  Error: %1").arg(hexError(code)));
    }
    code = avformat_find_stream_info(decoder->format, nullptr);
    const AVCodec *codec = nullptr;
    if (code >= 0)
        code = av_find_best_stream(decoder->format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (code < 0 || !codec)
        return fail(QStringLiteral("Media Foundation: Could not configure decoder.  Error: %1").arg(hexError(code < 0 ? code : AVERROR_DECODER_NOT_FOUND)));
    // On success av_find_best_stream returns the stream's index, so code is not an error here.
    decoder->stream = code;
    AVStream *stream = decoder->format->streams[decoder->stream];
    decoder->codec = avcodec_alloc_context3(codec);
    code = decoder->codec ? avcodec_parameters_to_context(decoder->codec, stream->codecpar) : AVERROR(ENOMEM);
    if (code >= 0)
        code = avcodec_open2(decoder->codec, codec, nullptr);
    AVChannelLayout layout{};
    if (code >= 0) {
        // Some streams give only a channel count; the converter needs a real layout, so the
        // default one for that count is used.
        if (decoder->codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&layout, decoder->codec->ch_layout.nb_channels);
        else
            code = av_channel_layout_copy(&layout, &decoder->codec->ch_layout);
    }
    // Layout and rate are the same on both sides, so only the sample format changes, to
    // interleaved float, and the number of frames stays equal.
    if (code >= 0)
        code = swr_alloc_set_opts2(&decoder->resampler, &layout, AV_SAMPLE_FMT_FLT, decoder->codec->sample_rate,
                                   &layout, decoder->codec->sample_fmt, decoder->codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (code >= 0)
        code = swr_init(decoder->resampler);
    decoder->packet = av_packet_alloc();
    decoder->frame = av_frame_alloc();
    if (code >= 0 && (!decoder->packet || !decoder->frame))
        code = AVERROR(ENOMEM);
    if (code < 0)
        return fail(QStringLiteral("Media Foundation: Could not configure decoder.  Error: %1").arg(hexError(code)));

    const int rate = decoder->codec->sample_rate;
    const int channels = decoder->codec->ch_layout.nb_channels;
    if (rate <= 0 || channels <= 0)
        return fail(QStringLiteral("Media Foundation: Could not get stream properties.  Error: %1").arg(hexError(AVERROR_INVALIDDATA)));
    // The stream's own duration is preferred, then the container's in microseconds: 2500000 is 2.5
    // seconds, or 110250 frames at 44100 Hz. With neither, the frame count is 0.
    double seconds = 0.0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        seconds = double(stream->duration) * av_q2d(stream->time_base);
    else if (decoder->format->duration != AV_NOPTS_VALUE && decoder->format->duration > 0)
        seconds = double(decoder->format->duration) / AV_TIME_BASE;
    mSampleRate = quint32(rate);
    mChannels = quint32(channels);
    // Limited before the cast, since converting a double beyond the range of quint32 is undefined.
    mFrameCount = quint32(std::min(double(UINT32_MAX), double(rate) * seconds));
    resizeFrame(mChannels);
    mPosition = 0;
    qCDebug(lcCompressedSource) << "opened" << decoder->format->iformat->name << codec->name << rate << "Hz"
                                << channels << "channels," << mFrameCount << "frames";
    mDecoder = std::move(decoder);
    return applyPlayRange(result);
}

// Refills mBuffer and returns true only with at least one unread frame in it. Each turn asks the
// codec for output first and feeds it another packet only when it answers EAGAIN.
bool TMediaFoundationSource::decodeNext(TTaskResult *result)
{
    Decoder &d = *mDecoder;
    for (;;) {
        int code = avcodec_receive_frame(d.codec, d.frame);
        if (code == 0) {
            const int frames = d.frame->nb_samples;
            // Counted in samples, not frames: 1024 stereo frames need 2048 floats.
            mBuffer.resize(qsizetype(frames) * mChannels);
            auto *out = reinterpret_cast<uint8_t *>(mBuffer.data());
            const int converted = swr_convert(d.resampler, &out, frames,
                                              const_cast<const uint8_t **>(d.frame->extended_data), frames);
            qint64 frameStart = AV_NOPTS_VALUE;
            // Timestamps count from the first sample presented (after the decoder's own
            // trimming of encoder delay).
            if (d.frame->best_effort_timestamp != AV_NOPTS_VALUE)
                frameStart = av_rescale_q(d.frame->best_effort_timestamp, d.format->streams[d.stream]->time_base,
                                          AVRational{1, int(mSampleRate)});
            av_frame_unref(d.frame);
            if (converted < 0) {
                result->setError(QStringLiteral("Media Foundation read error.  Error: %1.").arg(hexError(converted)),
                                 TErrorTypeNS::etGeneralError);
                return false;
            }
            mFramesInBuffer = quint32(converted);
            mBufferIndex = 0;
            // The first block after a seek shows where the demuxer really landed. With start frame
            // 10000 and a block beginning at 9216, 784 frames are to be dropped; without a
            // timestamp none are.
            if (mSkipPending) {
                mSkipPending = false;
                if (frameStart != AV_NOPTS_VALUE && frameStart < qint64(mStartFrame))
                    mSkipFrames = qint64(mStartFrame) - frameStart;
            }
            // The surplus may span several blocks: 3000 frames with blocks of 1024 take 1024, 1024
            // and 952.
            if (mSkipFrames > 0) {
                const qint64 dropped = std::min<qint64>(mSkipFrames, mFramesInBuffer);
                mBufferIndex = quint32(dropped);
                mSkipFrames -= dropped;
            }
            // False for a block dropped whole or converted to no frames; the loop then decodes the
            // next one.
            if (mBufferIndex < mFramesInBuffer)
                return true;
            continue;
        }
        if (code == AVERROR_EOF)
            return failEndOfData(result, QStringLiteral("End of data"));
        if (code != AVERROR(EAGAIN)) {
            result->setError(QStringLiteral("Media Foundation read error.  Error: %1.").arg(hexError(code)),
                             TErrorTypeNS::etGeneralError);
            return false;
        }
        if (d.inputEnded)
            return failEndOfData(result, QStringLiteral("End of data"));
        code = av_read_frame(d.format, d.packet);
        if (code < 0) {
            if (code != AVERROR_EOF)
                qCDebug(lcCompressedSource) << "stream error" << hexError(code);
            // A read error ends the input just as a true end does, so frames still inside the
            // codec are delivered before the end is reported.
            d.inputEnded = true;
            avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        // Packets of other streams, such as a cover picture, are only released. Invalid data in an
        // audio packet is passed over, and decoding goes on with the next.
        if (d.packet->stream_index == d.stream) {
            code = avcodec_send_packet(d.codec, d.packet);
            if (code < 0 && code != AVERROR(EAGAIN) && code != AVERROR_INVALIDDATA) {
                av_packet_unref(d.packet);
                result->setError(QStringLiteral("Media Foundation read error.  Error: %1.").arg(hexError(code)),
                                 TErrorTypeNS::etGeneralError);
                return false;
            }
        }
        av_packet_unref(d.packet);
    }
}

bool TMediaFoundationSource::read(TTaskResult *result)
{
    // Cleared before any check, so a failed read leaves silence in the frame and not the previous
    // samples.
    mFrame.fill(0.0f);
    // An mEndFrame of 0 means no limit; otherwise the frame at mEndFrame itself is still read.
    if (mEndFrame != 0 && mPosition > mEndFrame)
        return failEndOfData(result);
    if (!mDecoder) {
        result->setError(QStringLiteral("Media Foundation: Unable to open media file for reading."),
                         TErrorTypeNS::etGeneralError);
        return false;
    }
    if (mBufferIndex >= mFramesInBuffer && !decodeNext(result))
        return false;
    const float *from = mBuffer.constData() + qsizetype(mBufferIndex) * mChannels;
    std::copy(from, from + mChannels, mFrame.begin());
    ++mBufferIndex;
    advanceFrame();
    return true;
}

// Moves to mStartFrame. A sequential device cannot go back, so it is left to skipToStart.
bool TMediaFoundationSource::seek(TTaskResult *result)
{
    QIODevice *device = mDevice.data();
    if (device && device->isSequential())
        return skipToStart(result);
    int code = AVERROR(EINVAL);
    if (mDecoder && mSampleRate > 0) {
        Decoder &d = *mDecoder;
        // Frames become the stream's time units: frame 88200 at 44100 Hz is 2000 in a time base of
        // 1/1000.
        const int64_t target = av_rescale_q(mStartFrame, AVRational{1, int(mSampleRate)},
                                            d.format->streams[d.stream]->time_base);
        // Backward lands at or before the target, and the excess can be dropped later; landing
        // after it would lose frames.
        code = av_seek_frame(d.format, d.stream, target, AVSEEK_FLAG_BACKWARD);
        // The very beginning can also be reached by byte position when seeking by time fails.
        if (code < 0 && mStartFrame == 0)
            code = avformat_seek_file(d.format, -1, INT64_MIN, 0, INT64_MAX, AVSEEK_FLAG_BYTE);
    }
    if (code < 0) {
        result->setError(tr("Media Foundation: Unable to seek to start position.  Error: %1.").arg(hexError(code)),
                         TErrorTypeNS::etGeneralError);
        return false;
    }
    // Discards frames from the old position and lets a codec that was already drained accept
    // packets again; inputEnded must be reset with it, or decodeNext would report the end at once.
    avcodec_flush_buffers(mDecoder->codec);
    mDecoder->inputEnded = false;
    // Marks the buffer as used up, so the next read decodes from the new position.
    mFramesInBuffer = mBufferIndex = 0;
    mSkipFrames = 0;
    mSkipPending = true;
    mPosition = mStartFrame;
    return true;
}
