/*
 * Passes frame reads through to the source, into a buffer the caller has already sized, and builds
 * encoder failures.
 */
#include "core/task_result.h"
#include "sound/media/encoder_input_p.h"
#include "sound/media/pcm_source.h"

int readInterleavedFrames(TPcmSource *source, QList<float> &buffer, int maxFrames, TTaskResult &readResult)
{
    return source->readFrames(buffer.data(), maxFrames, &readResult);
}

TTaskResult encoderError(const QString &message)
{
    return TTaskResult(message, TErrorTypeNS::etGeneralError);
}
