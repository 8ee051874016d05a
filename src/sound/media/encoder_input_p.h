#pragma once

#include "core/task_result.h"

#include <QtCore/QList>

class TPcmSource;

// Fills the buffer with up to maxFrames interleaved frames read from the source; any failed
// read (the end of data or not) ends the input. Returns the frames read.
int readInterleavedFrames(TPcmSource *source, QList<float> &buffer, int maxFrames);
// Runs an encoder's conversion: a thrown TTaskResult becomes the result; progress ends at 100.
template <typename Encoder>
bool runEncoding(Encoder *encoder, bool &finished, TTaskResult &result)
{
    finished = false;
    bool ok = true;
    try {
        encoder->encodeStream();
        result.clear();
    } catch (const TTaskResult &thrown) {
        result = thrown;
        ok = false;
    }
    finished = true;
    Q_EMIT encoder->progress(100);
    return ok;
}
