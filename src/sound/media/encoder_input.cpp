#include "core/task_result.h"
#include "sound/media/encoder_input_p.h"
#include "sound/media/pcm_source.h"

int readInterleavedFrames(TPcmSource *source, QList<float> &buffer, int maxFrames)
{
    const int channels = int(source->channels());
    TTaskResult readResult;
    int frames = 0;
    while (frames < maxFrames && source->read(&readResult)) {
        const QList<float> &frame = source->frame();
        std::copy(frame.cbegin(), frame.cbegin() + channels, buffer.begin() + qsizetype(frames) * channels);
        ++frames;
    }
    return frames;
}
