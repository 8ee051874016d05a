#include "core/task_result.h"
#include "sound/media/encoder_input_p.h"
#include "sound/media/pcm_source.h"

int readInterleavedFrames(TPcmSource *source, QList<float> &buffer, int maxFrames)
{
    const int channels = int(source->channels());
    TTaskResult readResult;
    float *out = buffer.data();
    int frames = 0;
    while (frames < maxFrames && source->read(&readResult)) {
        const float *frame = source->frame().constData();
        out = std::copy(frame, frame + channels, out);
        ++frames;
    }
    return frames;
}
